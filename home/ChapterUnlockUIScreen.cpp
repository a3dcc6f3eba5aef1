/*
 * Shows a newly opened chapter and holds back the way home until the player closes the screen.
 * InitUI stores the close action, swaps in the chapter's preview and texts, opens the popup and
 * starts a short guard during which it cannot be tapped away. When the guard ends, the full-screen
 * button appears, and its tap leads to Close, which removes the preview and runs the stored
 * action. The preview and the label texts come from the picker's static helpers, so both screens
 * present a chapter alike.
 */
#include "home/ChapterUnlockUIScreen.h"

#include "core/ConfigRun.h"
#include "core/GameConfig.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "home/ChapterUIScreen.h"
#include "progression/ProgressionUI.h"

#include <string>

ChapterUnlockUIScreen& ChapterUnlockUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("ChapterUnlockUIScreen", layer, Placement::Fill());
    screen.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Popup", screen, Placement::Fill());
    content.gameObject().SetActive(false);
    UIFactory::Backdrop("Backdrop", content, {0.04f, 0.06f, 0.12f, 0.96f}, UIStyle::skyLow, 0.6f);
    // The radius 320 is half of the 640 side, so the panel is a disc. It is decoration and is
    // taken out of the touch handling.
    UIFactory::Panel("Rays", content, Placement::Centre({0, 170}, {640, 640}), {1, 0.85f, 0.4f, 0.10f}, 320)
        .raycastTarget = false;
    UIText& title = ProgressionUI::Caption("Title", content, "title_new_chapter"_key, 56,
                                           Placement::TopBand(210, 90, 40), UIStyle::gold);
    title.fontStyle = engine::FontStyle::Bold;
    // Same position and size as the picker's view, so a preview template fits here without any
    // scaling of its own.
    engine::RectTransform& holder = UIFactory::Rect("ChapterContent", content, Placement::Centre({0, 150}, {720, 600}));
    UIText& name = ProgressionUI::Caption("LabelName", content, "", 46, Placement::Centre({0, -200}, {640, 70}));
    name.fontStyle = engine::FontStyle::Bold;
    UIText& length = ProgressionUI::Caption("LabelLength", content, "label_chapter_length"_key, 30,
                                            Placement::Centre({0, -260}, {600, 46}), UIStyle::gem);
    UIText& description = ProgressionUI::Caption("LabelDescription", content, "", 30,
                                                 Placement::Centre({0, -340}, {600, 100}), UIStyle::textSoft);
    // the whole screen is the close button, shown once the guard is over
    engine::Image& tap = UIFactory::Panel("ButtonTapToClose", content, Placement::Fill(), {0, 0, 0, 0});
    UIButton& close = tap.gameObject().AddComponent<UIButton>();
    ProgressionUI::Caption("Hint", tap.transform(), "label_tap_to_close"_key, 30,
                           Placement::Centre({0, -500}, {600, 50}), UIStyle::textSoft);

    ChapterUnlockUIScreen& unlock = screen.gameObject().AddComponent<ChapterUnlockUIScreen>();
    unlock.popup = &content.gameObject();
    unlock.buttonTapToClose = &close;
    unlock.labelName = &name;
    unlock.labelLength = &length;
    unlock.labelDescription = &description;
    unlock.chapterContent = &holder;
    screen.gameObject().SetActive(true);
    return unlock;
}

// The listener is added here and not in InitUI, which runs for every chapter shown and would add
// it again each time.
void ChapterUnlockUIScreen::Start() {
    if (UIButton* button = buttonTapToClose.Get()) {
        button->AddListener(UIButton::Callback(this, &ChapterUnlockUIScreen::Close));
    }
}

void ChapterUnlockUIScreen::InitUI(int chapter, std::function<void()> close) {
    onClose = std::move(close);
    // Hidden again at each showing, because the previous one left it active.
    if (UIButton* button = buttonTapToClose.Get()) button->gameObject().SetActive(false);
    if (engine::GameObject* old = worldUI.Get()) {
        // Hiding the old preview takes it off the screen at once, whenever its destruction takes
        // effect, so two previews are not seen together.
        old->SetActive(false);
        gameObject().scene().Destroy(*old);
    }
    // Cleared first so that the reference does not keep pointing at the destroyed preview when the
    // holder is gone.
    worldUI = nullptr;
    if (engine::Transform* holder = chapterContent.Get()) {
        worldUI = ChapterUIScreen::CreatePreview("WorldUI_" + std::to_string(chapter), *holder);
    }
    const auto* chapters = GameConfig::Get<Config::Chapter>();
    // A chapter without a row leaves the labels as they were, but the screen still opens, so the
    // close action can still be reached.
    if (const Config::ChapterBase* row = chapters ? chapters->GetData(chapter) : nullptr) {
        ChapterUIScreen::ShowChapter(*row, labelName.Get(), labelLength.Get(), labelDescription.Get());
    }
    // no tap closes it during the guard, the blocker's included
    internalClose = true;
    PopupBehaviour::Open();
    (void)MonoUtil::Schedule(*this, tapGuardSeconds, [this] {
        internalClose = false;
        // The screen may have been closed from code during the guard; the button is then left
        // hidden.
        if (UIButton* button = buttonTapToClose.Get(); button && IsOpen()) button->gameObject().SetActive(true);
    });
}

// The action is moved out and the field emptied before anything else runs, so a second Close finds
// nothing to call. It is called last, when this screen has finished its own work, because it may
// leave the scene or show this screen again with a new action.
void ChapterUnlockUIScreen::Close() {
    if (engine::GameObject* preview = worldUI.Get()) {
        preview->SetActive(false);
        gameObject().scene().Destroy(*preview);
    }
    worldUI = nullptr;
    const auto closed = std::move(onClose);
    onClose = nullptr;
    PopupBehaviour::Close();
    if (closed) closed();
}
