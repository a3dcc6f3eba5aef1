/*
 * Builds a milestone card and switches its two independent marks, the lock and the enlarged look.
 * The visible parts all hang under an inner face, so scaling that face enlarges them together
 * while the outer card keeps the size that the row of cards is laid out by.
 */
#include "home/RewardChapterUICtrl.h"

#include "core/LanguageKey.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

#include <string>

RewardChapterUICtrl& RewardChapterUICtrl::Create(engine::Transform& parent) {
    engine::RectTransform& card = UIFactory::Rect("RewardChapterUICtrl", parent, Placement::Centre({0, 0}, {180, 200}));
    // The face is smaller than the card to leave room for activeScale: 132 x 150 grows to 171.6 x
    // 195, still inside 180 x 200.
    engine::Image& face = UIFactory::Panel("Main", card, Placement::Centre({0, 0}, {132, 150}), UIStyle::header, 20);
    // The face, caption and lock let touches through, as the card has no action of its own.
    face.raycastTarget = false;
    ProgressionUI::Icon("Gift", face.transform(), Placement::Centre({0, 18}, {84, 84})).sprite =
        ProgressionUI::Art("CommonUI", "IconSideBarUI_Gift");
    UIText& caption = ProgressionUI::Caption("Caption", face.transform(), "label_chapter"_key, 20,
                                             {{0, 0}, {1, 0}, {0, 38}, {-12, 26}}, UIStyle::textSoft);
    caption.raycastTarget = false;
    engine::Text& number =
        ProgressionUI::Value("LabelChapter", face.transform(), 30, {{0, 0}, {1, 0}, {0, 14}, {-12, 30}}, UIStyle::gold);
    number.fontStyle = engine::FontStyle::Bold;
    // Added last under the face, so its dark tint lies over the gift, caption and number.
    engine::Image& lock =
        UIFactory::Panel("IconLocked", face.transform(), Placement::Fill(), {0.05f, 0.06f, 0.12f, 0.7f}, 20);
    lock.raycastTarget = false;
    ProgressionUI::Icon("Lock", lock.transform(), Placement::Centre({0, 18}, {60, 60})).sprite =
        ProgressionUI::Art("CommonUI", "IconTaskbarUI_Lock");

    RewardChapterUICtrl& ctrl = card.gameObject().AddComponent<RewardChapterUICtrl>();
    ctrl.labelChapter = &number;
    ctrl.iconLocked = &lock.gameObject();
    ctrl.main = &face.rectTransform();
    return ctrl;
}

void RewardChapterUICtrl::InitUI(int chapter) {
    if (engine::Text* label = labelChapter.Get()) label->text = std::to_string(chapter);
}

void RewardChapterUICtrl::Active(bool locked, bool active) {
    if (engine::GameObject* lock = iconLocked.Get()) lock->SetActive(locked);
    // Set for both cases, so a card that is no longer the current one shrinks back to 1.
    const float scale = active ? activeScale : 1.0f;
    if (engine::RectTransform* face = main.Get()) face->SetLocalScale({scale, scale, 1});
}
