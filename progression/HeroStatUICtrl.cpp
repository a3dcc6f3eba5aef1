/*
 * Builds and fills one line of the hero's stat list. Create lays out a check icon, the stat text,
 * the unlock level and a dimming panel. InitUI writes the stat and switches the line between two
 * looks: an unlocked one has the check, a locked one the dimming and the level.
 */
#include "progression/HeroStatUICtrl.h"

#include "core/LanguageKey.h"
#include "core/ui/UIText.h"
#include "engine/ui/Image.h"
#include "progression/ProgressionUI.h"

HeroStatUICtrl& HeroStatUICtrl::Create(engine::Transform& parent) {
    engine::Image& line =
        UIFactory::Panel("HeroStatUICtrl", parent, Placement::Centre({0, 0}, {620, 52}), UIStyle::well, 16);
    line.raycastTarget = false;
    engine::Image& check =
        ProgressionUI::Icon("Checked", line.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {30, 0}, {40, 40}});
    ProgressionUI::SetArt(check, "CommonUI", "IconUI_Check");
    UIText& stat =
        ProgressionUI::Caption("Stat", line.transform(), "", 26, Placement{{0, 0}, {0.62f, 1}, {60, 0}, {-70, -6}},
                               UIStyle::text, engine::TextAnchor::MiddleLeft);
    UIText& level = ProgressionUI::Caption("Level", line.transform(), "label_unlock_level"_key, 24,
                                           Placement{{0.62f, 0}, {1, 1}, {0, 0}, {-20, -6}}, UIStyle::textSoft,
                                           engine::TextAnchor::MiddleRight);
    // Built after the icon and the stat text, so it is drawn over them.
    engine::Image& disable =
        UIFactory::Panel("Disable", line.transform(), Placement::Fill(), {0.04f, 0.05f, 0.10f, 0.45f}, 16);
    disable.raycastTarget = false;
    // the level stays readable over the dimming
    level.transform().SetAsLastSibling();

    HeroStatUICtrl& ctrl = line.gameObject().AddComponent<HeroStatUICtrl>();
    ctrl.labelLevel = &level;
    ctrl.labelStat = &stat;
    ctrl.iconChecked = &check.gameObject();
    ctrl.panelDisable = &disable.gameObject();
    return ctrl;
}

void HeroStatUICtrl::InitUI(int level, bool isUnlock, const std::string& name, std::vector<FormatArg> args) {
    if (UIText* label = labelStat.Get()) label->Text(name, std::move(args));
    if (engine::GameObject* check = iconChecked.Get()) check->SetActive(isUnlock);
    if (engine::GameObject* panel = panelDisable.Get()) panel->SetActive(!isUnlock);
    if (UIText* label = labelLevel.Get()) {
        label->gameObject().SetActive(!isUnlock);
        // The label keeps the key that Create gave it and just the argument changes. An unlocked
        // line leaves the old text in place, as the label is hidden.
        if (!isUnlock) label->Text(std::vector<FormatArg>{level});
    }
}
