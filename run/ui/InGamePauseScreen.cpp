/*
 * Builds and runs the pause dialog of a run: a grid of cards for the abilities in the run record,
 * and buttons for resuming, going home and the sound. Create makes the widgets once and hands them
 * to the component, Awake attaches the buttons, and each Open refreshes the sound icon and the
 * cards from the stored data. Open and Close share the flag holdsPause_, which pairs one
 * GameUpdate::Pause with one Resume. Resume, the corner button and a confirmed return home go
 * through Close, so the pause is given back on each of these ways out.
 */
#include "run/ui/InGamePauseScreen.h"

#include "core/Config.h"
#include "core/Data.h"
#include "core/GameData.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ObjectPool.h"
#include "core/SettingManager.h"
#include "core/ui/NoticeUIPopup.h"
#include "core/ui/PopupManager.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"
#include "run/LevelManager.h"
#include "run/ui/CardUIAbilityCtrl.h"
#include "run/ui/RunUI.h"

#include <string>
#include <vector>

InGamePauseScreen& InGamePauseScreen::Create(engine::Transform& layer) {
    const DialogParts dialog = UIFactory::DialogScreen("InGamePauseScreen", layer, {640, 860});
    dialog.title.key = "label_pause_title"_key;
    engine::Transform& body = dialog.body.transform();

    // the abilities held
    ProgressionUI::Caption("Heading", body, "label_pause_abilities"_key, 32, Placement::TopBand(150, 50, 40),
                           UIStyle::gold);
    engine::Image& well =
        UIFactory::Panel("AbilityWell", body, Placement{{0, 1}, {1, 1}, {0, -375}, {-60, 390}}, UIStyle::well, 20);
    engine::RectTransform& content =
        ProgressionUI::ScrollGrid("Abilities", well.transform(), Placement::Fill(6),
                                  {CardUIAbilityCtrl::size, CardUIAbilityCtrl::size}, 5, {8, 10});
    UIText& empty = ProgressionUI::Caption("LabelEmpty", well.transform(), "label_pause_no_ability"_key, 28,
                                           Placement::Fill(20), UIStyle::textSoft);
    // The template sits in a holder outside the grid, so the pass over the grid's children in Open
    // meets copies and not the original.
    CardUIAbilityCtrl& card = CardUIAbilityCtrl::Create(ProgressionUI::TemplateHolder(body));

    // Resume, Home and the sound switch
    UIButton& resume =
        UIFactory::CaptionButton("ButtonResume", body, Placement{{0.5f, 0}, {0.5f, 0}, {0, 200}, {420, 100}},
                                 UIStyle::confirm, "label_pause_resume"_key, 40);
    UIButton& home = UIFactory::CaptionButton("ButtonHome", body, Placement{{0.5f, 0}, {0.5f, 0}, {-60, 80}, {300, 88}},
                                              UIStyle::cancel, "label_home"_key, 34);
    UIButton& sound =
        UIFactory::Button("ButtonSound", body, Placement{{0.5f, 0}, {0.5f, 0}, {150, 80}, {96, 88}}, UIStyle::header);
    engine::Image& soundIcon = ProgressionUI::Icon("Icon", sound.transform(), Placement::Fill(14));

    InGamePauseScreen& screen = dialog.screen.gameObject().AddComponent<InGamePauseScreen>();
    screen.popup = &dialog.content.gameObject();
    screen.internalClose = true;
    screen.buttonResume = &resume;
    screen.buttonHome = &home;
    screen.buttonSound = &sound;
    screen.iconButtonSound = &soundIcon;
    screen.abilityContent = &content;
    screen.cardTemplate = &card;
    screen.labelEmpty = &empty.gameObject();
    // the corner button resumes too
    MonoUtil::AddListener(dialog.close, {&screen, &InGamePauseScreen::OnClickResume});
    // Awake reads the button refs, so the object is switched on after they are set; without them
    // the three buttons would get no listeners.
    dialog.screen.gameObject().SetActive(true);
    return screen;
}

void InGamePauseScreen::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonResume.Get())
        MonoUtil::AddListener(*button, {this, &InGamePauseScreen::OnClickResume});
    if (UIButton* button = buttonHome.Get()) MonoUtil::AddListener(*button, {this, &InGamePauseScreen::OnClickHome});
    if (UIButton* button = buttonSound.Get()) MonoUtil::AddListener(*button, {this, &InGamePauseScreen::OnClickSound});
}

void InGamePauseScreen::OnApplicationPause(bool paused) {
    const LevelManager* run = LevelManager::Existing();
    // Coming back to the foreground (paused is false) does nothing here, so the player resumes by
    // hand. The run manager may not exist when the app is paused, hence the null check.
    if (!paused || !run || !run->isPlaying || IsOpen()) return;
    // the in-run HUD may be open beneath (its object is named after its class); any other screen keeps its place
    const PopupBehaviour* top = PopupManager::Top();
    // With no popup open, or with the HUD as the one open popup, the screen opens. The HUD plus
    // one dialog makes a count of 2, and nothing happens.
    if (PopupManager::Count() == 0 || (PopupManager::Count() == 1 && top && top->gameObject().name == hudName)) Open();
}

void InGamePauseScreen::Open() {
    // A second Open while the pause is still held must not take another, since Close gives back
    // just one.
    if (!holdsPause_) {
        GameUpdate::Pause();
        holdsPause_ = true;
    }
    UpdateSoundIcon();

    // the cards of the abilities held, one per pick
    if (engine::Transform* content = abilityContent.Get()) {
        // The cards on show are collected before any is despawned, so the loop over the children
        // does not depend on what Despawn does to the list it walks.
        std::vector<engine::GameObject*> shown;
        for (int i = 0; i < content->childCount(); ++i) {
            if (engine::GameObject& child = content->GetChild(i)->gameObject(); child.activeSelf())
                shown.push_back(&child);
        }
        for (engine::GameObject* card : shown) ObjectPool::Despawn(*card);
        const Data::Battle* record = GameData::Load<Data::Battle>();
        const CardUIAbilityCtrl* original = cardTemplate.Get();
        // A copy of the held ids. Without a run record it is empty, which leaves the grid bare and
        // shows the label at the end.
        const std::vector<int> held = record ? record->listAbility : std::vector<int>();
        for (const int id : held) {
            const Config::AbilityBase* row = original ? RunUI::AbilityRow(id) : nullptr;
            // An id without a config row, or a missing template, gives no card; the ids after it
            // are still tried.
            if (!row) continue;
            engine::GameObject& copy = ObjectPool::Spawn(original->gameObject(), content);
            // The scale is set on each copy, because a copy from the pool may have been used or
            // scaled elsewhere before.
            copy.transform().SetLocalScale(engine::Vector3(1.0f));
            if (auto* card = copy.GetComponent<CardUIAbilityCtrl>()) {
                card->SetAbilityIcon(ProgressionUI::Art("AbilityIcon", row->className));
            }
        }
        if (engine::GameObject* empty = labelEmpty.Get()) empty->SetActive(held.empty());
    }
    PopupBehaviour::Open();
}

void InGamePauseScreen::Close() {
    if (holdsPause_) {
        // The flag is cleared before Resume, so a Close reached from inside that call could not
        // release the pause twice.
        holdsPause_ = false;
        GameUpdate::Resume();
    }
    PopupBehaviour::Close();
}

void InGamePauseScreen::OnClickHome() {
    NoticeUIPopup* notice = PopupManager::Get<NoticeUIPopup>();
    if (!notice) return;
    // The confirmation may be answered after this screen is gone, so the callback holds a Ref and
    // asks it again instead of keeping a bare pointer.
    const engine::Ref<InGamePauseScreen> self(this);
    notice->InitUI(std::string("label_home"_key), std::string("notice_return_home"_key), nullptr, [self] {
        // Closing first gives back this screen's pause before the run is left. The way home is
        // taken even if the screen no longer exists.
        if (InGamePauseScreen* screen = self.Get()) screen->Close();
        LevelManager::Instance().BacktoHomeScreen();
    });
}

void InGamePauseScreen::OnClickSound() {
    SettingManager::Instance().SoundToggle();
    UpdateSoundIcon();
}

void InGamePauseScreen::UpdateSoundIcon() {
    const Data::Setting* setting = GameData::Load<Data::Setting>();
    // Without a stored setting the sound counts as on.
    const bool on = !setting || setting->sound;
    if (engine::Image* icon = iconButtonSound.Get()) {
        ProgressionUI::SetArt(*icon, "CommonUI", on ? "IconUI_SoundOn" : "IconUI_SoundOff");
    }
}
