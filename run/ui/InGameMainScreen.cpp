/*
 * Builds the HUD shown during a run and connects it to other systems through function slots.
 * Create lays out the object tree while the screen is inactive, sets the references and then
 * activates it; Awake fills the RunHud, CombatHooks and HeroHooks slots, and OnDestroy empties
 * them. Calls through the slots end in small setters, in the fade, or in spawners that put pooled
 * bars and labels on two world layers. The fade is a per-frame step that shares its direction, its
 * callback and the panel's alpha with the call that starts it.
 */
#include "run/ui/InGameMainScreen.h"

#include "combat/CombatHooks.h"
#include "combat/HPChangeLabel.h"
#include "combat/HPSliderBase.h"
#include "combat/HeroHooks.h"
#include "combat/Joystick.h"
#include "core/GameLanguage.h"
#include "core/GameMaster.h"
#include "core/GameResource.h"
#include "core/GameUpdate.h"
#include "core/ObjectPool.h"
#include "core/ui/ItemLabel.h"
#include "core/ui/PopupManager.h"
#include "core/ui/SafeArea.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UISlider.h"
#include "core/ui/UISliderFading.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/LevelManager.h"
#include "run/RunHud.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The HUD's colours: a dark translucent well behind bars and counters, the experience and boss fills.
constexpr engine::Color hudWell{0.05f, 0.07f, 0.13f, 0.72f};
constexpr engine::Color expFill{0.36f, 0.80f, 0.98f, 1.0f};
constexpr engine::Color bossFill{0.90f, 0.22f, 0.24f, 1.0f};
constexpr engine::Color bossBehind{1.0f, 0.86f, 0.62f, 1.0f};
constexpr engine::Color padColour{1.0f, 1.0f, 1.0f, 0.18f};
constexpr engine::Color knobColour{1.0f, 1.0f, 1.0f, 0.55f};

// Floating-number colours by hit type: miss, normal, blaze, freeze, bolt, poison, critical, headshot, healing,
// invincible.
constexpr std::array<engine::Color, InGameMainScreen::hitTypeCount> hitColours{{
    {0.80f, 0.82f, 0.88f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.55f, 0.15f, 1.0f},
    {0.45f, 0.85f, 1.0f, 1.0f},
    {0.98f, 0.92f, 0.30f, 1.0f},
    {0.55f, 0.92f, 0.35f, 1.0f},
    {1.0f, 0.25f, 0.22f, 1.0f},
    {1.0f, 0.40f, 0.75f, 1.0f},
    {0.35f, 1.0f, 0.50f, 1.0f},
    {1.0f, 0.82f, 0.30f, 1.0f},
}};

// A layer of world-following widgets: it fills the canvas, so its children's anchored positions (anchored at
// its lower-left corner) are points of the reference UI.
engine::RectTransform& WorldLayer(const std::string& name, engine::Transform& parent) {
    return UIFactory::Rect(name, parent, Placement::Fill());
}

// A fill inside a bar's well: a slider on a holder just inside the well, stretching its coloured fill.
UISlider& FillSlider(const std::string& name, engine::Transform& well, engine::Color colour) {
    engine::RectTransform& holder = UIFactory::Rect(name, well, Placement::Fill(4));
    engine::Image& fill = UIFactory::Panel("Fill", holder, Placement::Fill(), colour, 10);
    fill.raycastTarget = false;
    UISlider& slider = holder.gameObject().AddComponent<UISlider>();
    slider.fillRect = engine::RectTransform::Of(fill);
    // The bar only displays a value, so the player must not be able to drag it.
    slider.SetInteractable(false);
    return slider;
}

// The joystick: its area over the lower screen, the pad at rest in the lower middle, the knob and the arc.
Joystick& MakeJoystick(engine::Transform& parent) {
    engine::RectTransform& area = UIFactory::Rect("Joystick", parent, {{0, 0}, {1, 0.55f}, {0, 0}, {0, 0}});
    engine::Image& catcher = area.gameObject().AddComponent<engine::Image>();
    // Invisible, but its raycast flag is left alone, unlike the other images here: this image
    // catches the touches for the whole area.
    catcher.color = engine::Color(0, 0, 0, 0);
    // A sibling of the pad with the same anchor and offset, so it marks the resting place
    // independently of where the pad is.
    engine::RectTransform& pin = UIFactory::Rect("Pin", area, {{0.5f, 0.2f}, {0.5f, 0.2f}, {0, 0}, {10, 10}});
    engine::Image& pad =
        UIFactory::Panel("Pad", area, {{0.5f, 0.2f}, {0.5f, 0.2f}, {0, 0}, {200, 200}}, padColour, 100);
    pad.raycastTarget = false;
    // The arc itself is transparent. Its tip sits at the top edge, so turning the arc about its
    // centre carries the tip round the pad's rim.
    engine::Image& arc = UIFactory::Panel("Arc", pad.transform(), Placement::Fill(0), engine::Color(0, 0, 0, 0));
    arc.raycastTarget = false;
    engine::Image& tip =
        UIFactory::Panel("Tip", arc.transform(), {{0.5f, 1}, {0.5f, 1}, {0, -10}, {40, 14}}, knobColour, 7);
    tip.raycastTarget = false;
    engine::Image& knob =
        UIFactory::Panel("Knob", pad.transform(), Placement::Centre({0, 0}, {88, 88}), knobColour, 44);
    knob.raycastTarget = false;
    Joystick& stick = area.gameObject().AddComponent<Joystick>();
    stick.joystick = engine::RectTransform::Of(pad);
    stick.knob = engine::RectTransform::Of(knob);
    stick.arc = engine::RectTransform::Of(arc);
    stick.pinPosition = &pin;
    return stick;
}

// Looks up a template to spawn from; nothing is instantiated here. A missing one is logged and
// comes back null, which the spawners check, so the HUD still works without that widget.
const engine::GameObject* WorldUI(std::string_view name) {
    const engine::GameObject* found = GameResource::Get("WorldUIPrefab").GetResource<engine::GameObject>(name);
    if (!found) engine::Debug::LogError(std::string("HUD: no template ") + std::string(name) + " in WorldUIPrefab");
    return found;
}

}  // namespace

InGameMainScreen& InGameMainScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("InGameMainScreen", layer, Placement::Fill());
    // Inactive while it is built, so that adding the component does not run Awake before the
    // references it needs are set.
    screen.gameObject().SetActive(false);
    engine::RectTransform& content = UIFactory::Rect("Content", screen, Placement::Fill());
    // Hidden separately from the screen: the screen goes active at the end of Create to wake the
    // component, while the visible part waits for the popup to be opened.
    content.gameObject().SetActive(false);

    // the world's layers first, so the bars and counters cover them
    engine::RectTransform& hp = WorldLayer("ContentHp", content);
    // Created after the bars' layer, so damage numbers draw over health bars.
    engine::RectTransform& damage = WorldLayer("ContentDamage", content);
    Joystick& stick = MakeJoystick(content);

    // the top of the screen, inside the safe area
    engine::RectTransform& safe = UIFactory::Rect("Safe", content, Placement::Fill());
    safe.gameObject().AddComponent<SafeArea>().panel = &safe;

    // coins at the left
    engine::Image& coinWell = UIFactory::Panel("Coins", safe, {{0, 1}, {0, 1}, {110, -62}, {180, 60}}, hudWell, 30);
    coinWell.raycastTarget = false;
    engine::Image& coinIcon =
        UIFactory::Panel("Icon", coinWell.transform(), {{0, 0.5f}, {0, 0.5f}, {30, 0}, {48, 48}}, UIStyle::gold, 24);
    coinIcon.sprite = GameResource::GetSprite("CommonUI", "IconCurrencyUI_Coin");
    coinIcon.raycastTarget = false;
    // The label stretches with the well: it is 180 - 76 = 104 wide and centred 34 right of the
    // well's middle, so it runs from 72 to 176 and clears the icon, which ends at 30 + 24 = 54.
    engine::Text& coins = UIFactory::Label("Label", coinWell.transform(), "0", 32, UIStyle::text,
                                           engine::TextAnchor::MiddleLeft, {{0, 0}, {1, 1}, {34, 0}, {-76, 0}});
    coins.fontStyle = engine::FontStyle::Bold;

    // pause at the right
    UIButton& pause = UIFactory::Button("ButtonPause", safe, {{1, 1}, {1, 1}, {-62, -62}, {84, 84}}, UIStyle::header);
    // The two strokes of the pause sign are 12 wide and centred 12 from the middle, which leaves a
    // gap of 12 between them.
    for (const float x : {-12.0f, 12.0f}) {
        engine::Image& stroke =
            UIFactory::Panel("Bar", pause.transform(), Placement::Centre({x, 0}, {12, 38}), UIStyle::text, 4);
        stroke.raycastTarget = false;
    }

    // the room's progress: room number, level and the experience or boss bar
    engine::RectTransform& progress = UIFactory::Rect("Progress", safe, Placement::TopBand(120, 200));
    engine::CanvasGroup& progressGroup = progress.gameObject().AddComponent<engine::CanvasGroup>();
    // Set on the group so that it covers the children too, including the room badge, whose own
    // raycast flag is not cleared.
    progressGroup.blocksRaycasts = false;
    engine::Image& roomBadge =
        UIFactory::Panel("Room", progress, {{0.5f, 1}, {0.5f, 1}, {0, -20}, {120, 64}}, hudWell, 32);
    engine::Text& room = UIFactory::Label("Label", roomBadge.transform(), "0", 40, UIStyle::gold);
    room.fontStyle = engine::FontStyle::Bold;
    // the level at the bar's left, the max-level marker in its place at the top level
    const Placement levelSlot{{0.5f, 1}, {0.5f, 1}, {-245, -110}, {120, 40}};
    engine::Image& levelWell = UIFactory::Panel("LevelSlot", progress, levelSlot, hudWell, 18);
    levelWell.raycastTarget = false;
    UIText& level = UIFactory::Label<UIText>("Level", levelWell.transform(), "", 26, UIStyle::text);
    level.key = std::string(levelKey);
    // A starting argument, so the text has a level to format before the first ChangeLevel.
    level.args = std::vector<FormatArg>{1};
    level.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(level);
    UIText& maxLevel = UIFactory::Label<UIText>("MaxLevel", levelWell.transform(), "", 26, UIStyle::gold);
    maxLevel.key = std::string(maxLevelKey);
    maxLevel.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(maxLevel);
    // The marker shares the well with the level label, so it starts hidden; LabelLevelEnable swaps
    // the two.
    maxLevel.gameObject().SetActive(false);

    // the experience bar
    const Placement barSlot{{0.5f, 1}, {0.5f, 1}, {55, -110}, {460, 36}};
    // The bar runs from 55 - 230 = -175 to 285 and the level slot ends at -245 + 60 = -185, a gap
    // of 10. The boss bar uses the same slot, so moving one moves both.
    engine::Image& expWell = UIFactory::Panel("ExpBar", progress, barSlot, hudWell, 14);
    expWell.raycastTarget = false;
    UISlider& exp = FillSlider("Exp", expWell.transform(), expFill);
    UISliderFading& expFading = exp.gameObject().AddComponent<UISliderFading>();
    expFading.uiSlider = &exp;

    // the boss bar in the same place: the health fill over its trailing fill
    engine::Image& bossWell = UIFactory::Panel("BossBar", progress, barSlot, hudWell, 14);
    bossWell.raycastTarget = false;
    HPSliderBase& boss = bossWell.gameObject().AddComponent<HPSliderBase>();
    // This fill must be made before the health fill: they are siblings, and the later one draws on
    // top.
    boss.fillBarBehind = &FillSlider("Behind", bossWell.transform(), bossBehind);
    boss.fillBarHealth = &FillSlider("Health", bossWell.transform(), bossFill);
    // the boss's name across the bar
    UIText& bossName = UIFactory::Label<UIText>("Name", bossWell.transform(), "", 22, UIStyle::text,
                                                engine::TextAnchor::MiddleCenter, Placement::Fill(2));
    bossName.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(bossName);
    // The experience bar is the one shown at first; the enableSlider slot swaps them.
    bossWell.gameObject().SetActive(false);

    // the gate's fade covers everything
    engine::Image& black = UIFactory::Panel("Fade", content, Placement::Fill(), engine::Color(0, 0, 0, 1));
    black.raycastTarget = false;
    engine::CanvasGroup& fade = black.gameObject().AddComponent<engine::CanvasGroup>();
    fade.alpha = 0;
    fade.blocksRaycasts = false;

    InGameMainScreen& hud = screen.gameObject().AddComponent<InGameMainScreen>();
    hud.popup = &content.gameObject();
    hud.blockOnEnable = false;
    hud.internalClose = true;
    hud.iconCoinPos = &coinIcon.transform();
    hud.labelRoom = &room;
    hud.labelCoin = &coins;
    hud.labelLevel = &level;
    hud.labelMaxLevel = &maxLevel.gameObject();
    hud.joystick = &stick;
    hud.buttonPause = &pause;
    hud.contentHp = &hp;
    hud.contentDamage = &damage;
    hud.sliderExp = &exp;
    hud.sliderExpFading = &expFading;
    hud.sliderBoss = &boss;
    hud.labelBossName = &bossName;
    hud.fadingPanel = &fade;
    hud.progressGroup = &progressGroup;
    hud.hpSliderHero = WorldUI("HPSliderHero");
    hud.hpSliderMonster = WorldUI("HPSliderMonster");
    hud.hpChangeLabel = WorldUI("HPChangeLabel");
    hud.itemLabel = WorldUI("ItemLabel");
    hud.listHpColor = hitColours;
    // Runs Awake, which now finds the pause button set and publishes the slots.
    screen.gameObject().SetActive(true);
    return hud;
}

void InGameMainScreen::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* pause = buttonPause.Get()) pause->AddListener({this, &InGameMainScreen::OnPauseClick});
    FillSlots();
}

void InGameMainScreen::OnDestroy() {
    // A fade still running ends here, and a callback that has not run yet is dropped with the HUD.
    GameUpdate::RemoveUpdate({this, &InGameMainScreen::FadeStep});
    RunHud::Clear();
    // These lines mirror the hooks assigned in FillSlots; a hook added there needs its reset here
    // as well.
    CombatHooks::createHPChange = nullptr;
    CombatHooks::getHpSliderHero = nullptr;
    CombatHooks::getHpSliderMonster = nullptr;
    HeroHooks::joystick = nullptr;
    HeroHooks::joystickEnable = nullptr;
    HeroHooks::labelLevelEnable = nullptr;
}

void InGameMainScreen::FillSlots() {
    const engine::Ref<InGameMainScreen> self(this);
    // every slot reaches the HUD through its handle: a slot outliving the HUD does nothing
    const auto with = [self](auto action) {
        // For slots that return nothing. The action gets the live HUD as its first argument, so
        // setRoom(3) becomes ChangeRoom(3), and with the HUD gone the call is dropped. Slots that
        // return a value, or that must act without a HUD, are written out by hand.
        return [self, action](auto&&... args) {
            if (InGameMainScreen* hud = self.Get()) action(*hud, std::forward<decltype(args)>(args)...);
        };
    };
    RunHud::open = with([](InGameMainScreen& hud) { hud.Open(); });
    RunHud::close = with([](InGameMainScreen& hud) { hud.Close(); });
    // Not made with the wrapper above, because whenDark has to run even when there is no HUD to
    // darken: the next room is built in it.
    RunHud::fading = [self](std::function<void()> whenDark) {
        if (InGameMainScreen* hud = self.Get()) {
            hud->Fading(std::move(whenDark));
        } else if (whenDark) {
            whenDark();
        }
    };
    // The two bars occupy the same place, so one flag drives both: true shows experience and hides
    // the boss bar, false does the reverse.
    RunHud::enableSlider = with([](InGameMainScreen& hud, bool value) {
        hud.ExpSliderEnable(value);
        hud.BossHPSliderEnable(!value);
    });
    RunHud::setRoom = with([](InGameMainScreen& hud, int room) { hud.ChangeRoom(room); });
    RunHud::setCoins = with([](InGameMainScreen& hud, int coins) { hud.ChangeCoin(coins); });
    // At the top level the marker replaces the number and the bar is held full, whatever fill
    // says. The number is still updated while hidden, so it is current if the label comes back.
    RunHud::setLevel = with([](InGameMainScreen& hud, int level, float fill, bool maxLevel) {
        hud.LabelLevelEnable(!maxLevel);
        hud.ChangeLevel(level);
        hud.ChangeExp(maxLevel ? 1.0f : fill);
    });
    RunHud::setProgressAlpha = with([](InGameMainScreen& hud, float alpha) { hud.ProgressOpacity(alpha); });
    RunHud::showJoystick = with([](InGameMainScreen& hud, bool shown) { hud.JoystickEnable(shown); });
    RunHud::resetJoystick = with([](InGameMainScreen& hud) {
        if (Joystick* stick = hud.GetJoystick()) stick->ResetJoystick();
    });
    RunHud::despawnLabels = with([](InGameMainScreen& hud) {
        hud.ClearContentHP();
        hud.ClearContentDamage();
    });
    RunHud::createItemText = with([](InGameMainScreen& hud, engine::Transform& target, engine::Transform* player,
                                     const std::string& text) { hud.CreateItemText(target, player, text); });

    CombatHooks::createHPChange = with([](InGameMainScreen& hud, engine::Transform& target, int damage,
                                          HitType hitType) { hud.CreateHPChange(target, damage, hitType); });
    // Null means there is no bar to update: either the HUD is gone or SpawnBar had no template or
    // layer to work with. Callers have to check for it.
    CombatHooks::getHpSliderHero = [self](engine::Transform& target) -> HPSliderBase* {
        InGameMainScreen* hud = self.Get();
        return hud ? hud->GetHpSliderHero(target) : nullptr;
    };
    CombatHooks::getHpSliderMonster = [self](engine::Transform& target) -> HPSliderBase* {
        InGameMainScreen* hud = self.Get();
        return hud ? hud->GetHpSliderMonster(target) : nullptr;
    };
    HeroHooks::joystick = [self]() -> Joystick* {
        InGameMainScreen* hud = self.Get();
        return hud ? hud->GetJoystick() : nullptr;
    };
    HeroHooks::joystickEnable = with([](InGameMainScreen& hud, bool shown) { hud.JoystickEnable(shown); });
    HeroHooks::labelLevelEnable = with([](InGameMainScreen& hud, bool shown) { hud.LabelLevelEnable(shown); });
}

// labels and bars

void InGameMainScreen::ChangeRoom(int room) {
    if (engine::Text* label = labelRoom.Get()) label->text = std::to_string(room);
}

void InGameMainScreen::ChangeCoin(int coin) {
    if (engine::Text* label = labelCoin.Get()) label->text = std::to_string(coin);
}

void InGameMainScreen::ChangeLevel(int level) {
    if (UIText* label = labelLevel.Get()) label->Text(levelKey, std::vector<FormatArg>{level});
}

// The label and the marker are set to opposite states, so the well shows one of them and not both.
void InGameMainScreen::LabelLevelEnable(bool value) {
    if (UIText* label = labelLevel.Get()) label->gameObject().SetActive(value);
    if (engine::GameObject* marker = labelMaxLevel.Get()) marker->SetActive(!value);
}

void InGameMainScreen::ExpSliderEnable(bool value) {
    // the slider sits in the bar's well
    if (UISlider* bar = sliderExp.Get()) bar->transform().parent()->gameObject().SetActive(value);
}

void InGameMainScreen::BossHPSliderEnable(bool value) {
    if (HPSliderBase* bar = sliderBoss.Get()) bar->gameObject().SetActive(value);
}

void InGameMainScreen::ChangeExp(float normalize) {
    // Values outside the range are accepted and limited, so 1.3 shows as a full bar.
    const float value = std::clamp(normalize, 0.0f, 1.0f);
    // The change is animated only while the bar is visible. During a boss fight its well is
    // hidden, so the value is set directly and is already right when the bar returns.
    if (UISliderFading* fading = sliderExpFading.Get(); fading && fading->gameObject().activeInHierarchy()) {
        fading->FadeToValue(value);
    } else if (UISlider* bar = sliderExp.Get()) {
        bar->SetValue(value);
    }
}

void InGameMainScreen::ChangeBossHp(int maxHp, int currentHp) {
    if (HPSliderBase* bar = sliderBoss.Get()) bar->UpdateHp(maxHp, currentHp);
}

void InGameMainScreen::ChangeBossName(const std::string& key) {
    UIText* label = labelBossName.Get();
    if (!label) return;
    // An empty key blanks the label. The key is cleared as well as the text, so nothing of the
    // previous boss's name stays behind.
    if (key.empty()) {
        label->key.clear();
        label->text.clear();
    } else {
        label->Text(key);
    }
}

void InGameMainScreen::JoystickEnable(bool value) {
    Joystick* stick = joystick.Get();
    if (!stick) return;
    // Reset both when showing and when hiding, and before the switch, so that a drag in progress
    // is not carried over to the next time the stick is shown.
    stick->ResetJoystick();
    stick->gameObject().SetActive(value);
}

void InGameMainScreen::ProgressOpacity(float alpha) {
    if (engine::CanvasGroup* group = progressGroup.Get()) group->alpha = std::clamp(alpha, 0.0f, 1.0f);
}

// the fade

void InGameMainScreen::Fading(std::function<void()> whenDark) {
    engine::CanvasGroup* panel = fadingPanel.Get();
    // With no panel there is no dark moment to wait for, so the callback runs at once, inside this
    // call.
    if (!panel) {
        if (whenDark) whenDark();
        return;
    }
    // Starts from clear even if a fade is already running. A callback still waiting from that fade
    // is replaced below and will not run.
    panel->alpha = 0;
    alphaDir = 1;
    callback = std::move(whenDark);
    // From here FadeStep does the work frame by frame; Fading itself returns before the screen is
    // dark.
    GameUpdate::AddUpdate({this, &InGameMainScreen::FadeStep});
}

void InGameMainScreen::FadeStep(float deltaTime) {
    engine::CanvasGroup* panel = fadingPanel.Get();
    if (!panel) return;
    // The direction is 1 while darkening, -1 while clearing and 0 at rest. The clamp lands exactly
    // on the limits that the tests below look for: alpha 0.95 plus a step of 0.1 gives 1, not
    // 1.05.
    panel->alpha = std::clamp(panel->alpha + deltaTime * alphaDir * fadeSpeed, 0.0f, 1.0f);
    if (alphaDir > 0 && panel->alpha >= 1) {
        // The direction is turned and the callback emptied before the callback runs. It may call
        // Fading, which sets both, and changing them afterwards would overwrite the new fade.
        alphaDir = -1;
        // the next room is built behind the dark screen; the callback may start another fade
        std::function<void()> run = std::move(callback);
        // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly.
        callback = nullptr;
        if (run) run();
    } else if (alphaDir < 0 && panel->alpha <= 0) {
        alphaDir = 0;
        // The step removes itself while GameUpdate is calling it, so the update list has to
        // tolerate removal during its own pass.
        GameUpdate::RemoveUpdate({this, &InGameMainScreen::FadeStep});
    }
}

// the layers

std::string InGameMainScreen::HitText(int damage, HitType hitType) const {
    // Three types show a word and ignore the damage value. The others, healing included, show the
    // number as passed: -5 keeps its minus sign, and 5 gets no plus.
    switch (hitType) {
        case HitType::Miss:
            return GameLanguage::LoadText(missKey);
        case HitType::Headshot:
            return GameLanguage::LoadText(headshotKey);
        case HitType::Invincible:
            return GameLanguage::LoadText(invincibleKey);
        default:
            return std::to_string(damage);
    }
}

engine::Color InGameMainScreen::HitColor(HitType hitType) const {
    // The enum's numeric value is the table index, so hitColours must keep the order of HitType.
    // Adding or moving a type means changing the table with it.
    const int index = static_cast<int>(hitType);
    // values outside the table show as normal hits
    if (index < 0 || index >= static_cast<int>(hitTypeCount)) return listHpColor[1];
    return listHpColor[static_cast<std::size_t>(index)];
}

void InGameMainScreen::CreateHPChange(engine::Transform& target, int damage, HitType hitType) {
    engine::Transform* layer = contentDamage.Get();
    if (!hpChangeLabel || !layer) return;
    engine::GameObject& spawned = ObjectPool::Spawn(*hpChangeLabel, layer);
    // A pooled object may carry settings from its last use, so order, scale and position are set
    // again on each spawn. As the last sibling, the newest number draws on top.
    spawned.transform().SetAsLastSibling();
    spawned.transform().SetLocalScale(engine::Vector3(1.0f));
    if (engine::RectTransform* rect = engine::RectTransform::Of(spawned.transform())) {
        // The position is taken once. Init below is not given the target, so the number stays
        // where the hit happened when the target moves on.
        rect->SetAnchoredPosition(GameMaster::WorldToScreenPoint(target.position()));
    }
    if (auto* label = spawned.GetComponent<HPChangeLabel>()) label->Init(HitText(damage, hitType), HitColor(hitType));
}

void InGameMainScreen::CreateItemText(engine::Transform& target, engine::Transform* player, const std::string& text) {
    engine::Transform* layer = contentHp.Get();
    if (!itemLabel || !layer) return;
    engine::GameObject& spawned = ObjectPool::Spawn(*itemLabel, layer);
    // Item texts share the layer with the health bars, and as first sibling each one draws behind
    // them. No position is set here, because InitUI receives the target and the player.
    spawned.transform().SetAsFirstSibling();
    spawned.transform().SetLocalScale(engine::Vector3(1.0f));
    if (auto* label = spawned.GetComponent<ItemLabel>()) label->InitUI(target, player, text);
}

// Shared by the hero and monster bars. Null means no template, no layer, or a spawned object
// without an HPSliderBase; in that last case the object still sits on the layer until it is
// cleared. The bar belongs to the pool, so after ClearContentHP a caller must not go on using its
// pointer.
HPSliderBase* InGameMainScreen::SpawnBar(const engine::GameObject* original, engine::Transform& target) {
    engine::Transform* layer = contentHp.Get();
    if (!original || !layer) return nullptr;
    engine::GameObject& spawned = ObjectPool::Spawn(*original, layer);
    spawned.transform().SetLocalScale(engine::Vector3(1.0f));
    auto* bar = spawned.GetComponent<HPSliderBase>();
    if (bar) bar->InitUI(target);
    return bar;
}

HPSliderBase* InGameMainScreen::GetHpSliderHero(engine::Transform& target) { return SpawnBar(hpSliderHero, target); }

HPSliderBase* InGameMainScreen::GetHpSliderMonster(engine::Transform& target) {
    return SpawnBar(hpSliderMonster, target);
}

namespace {

void DespawnActiveChildren(engine::Transform* layer) {
    if (!layer) return;
    // Children are collected first and despawned afterwards, so the walk over the layer does not
    // depend on what Despawn does to its child list.
    std::vector<engine::GameObject*> active;
    for (int i = layer->childCount() - 1; i >= 0; --i) {
        engine::GameObject& child = layer->GetChild(i)->gameObject();
        // An inactive child is taken as already back in the pool and is not despawned a second
        // time.
        if (child.activeSelf()) active.push_back(&child);
    }
    for (engine::GameObject* child : active) ObjectPool::Despawn(*child);
}

}  // namespace

// Clears the item texts along with the bars, since CreateItemText spawns on the same layer.
void InGameMainScreen::ClearContentHP() { DespawnActiveChildren(contentHp.Get()); }

void InGameMainScreen::ClearContentDamage() { DespawnActiveChildren(contentDamage.Get()); }

// pause

void InGameMainScreen::OnPauseClick() {
    // Looked up by name at the moment of the click, so the HUD keeps no reference to the pause
    // screen. If none is found, the click does nothing.
    if (PopupBehaviour* pause = PopupManager::FindByName(LevelManager::pauseScreenName)) pause->Open();
}
