/*
 * Draws and turns a prize wheel whose result is settled before it moves. Open resets the wheel,
 * pauses the game and calls InitUI, where a derived wheel fills listReward, shows it with
 * ShowPrizes and draws the winner with RandomIndexSlot. The start button hooks Spin into the
 * updates; Spin turns the wheel to targetAngle and then calls OnDone, where the derived wheel
 * pays. One index links listReward, listSlot and listRectTransform, so their orders must agree.
 * Close does not end the pause: the derived wheel calls ReleasePause itself.
 */
#include "run/ui/MagicianUIPopup.h"

#include "core/Config.h"
#include "core/GameUpdate.h"
#include "core/LanguageKey.h"
#include "core/MonoUtil.h"
#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionUI.h"
#include "run/ui/MagicianUIAdPopup.h"
#include "run/ui/MagicianUIBeginPopup.h"
#include "run/ui/MagicianUIRandomPopup.h"
#include "run/ui/MagicianUIRouletteSlot.h"
#include "run/ui/RunUI.h"

#include <cmath>
#include <string>
#include <type_traits>

namespace {

// The sizes depend on each other. A slot reaches from 158 - 62 = 96 to 158 + 62 = 220, clear of
// the hub's radius of 35 and inside the wheel's 240. At 60 degrees apart, neighbouring centres are
// 158 apart, which leaves 34 between discs of 124.
constexpr float wheelRadius = 240;
constexpr float slotRadius = 158;
constexpr float slotSize = 124;

MagicianUIRouletteSlot& MakeSlot(engine::Transform& wheel, int index) {
    // Sine for x and cosine for y put slot 0 at the top, under the pointer, and the next ones
    // clockwise: slot 1 at 60 degrees lands at about (137, 79).
    const float radians = static_cast<float>(index) * MagicianUIPopup::slotAngle * 3.14159265f / 180.0f;
    const engine::Vector2 at{slotRadius * std::sin(radians), slotRadius * std::cos(radians)};
    const engine::Color face =
        index % 2 == 0 ? engine::Color{0.30f, 0.36f, 0.62f, 1} : engine::Color{0.22f, 0.26f, 0.46f, 1};
    engine::Image& disc = UIFactory::Panel("Slot" + std::to_string(index), wheel,
                                           Placement::Centre(at, {slotSize, slotSize}), face, slotSize / 2);
    disc.raycastTarget = false;
    engine::Image& large = ProgressionUI::Icon("IconLarge", disc.transform(), Placement::Fill(10));
    engine::Image& medium = ProgressionUI::Icon("IconMedium", disc.transform(), Placement::Centre({0, 12}, {66, 66}));
    engine::Text& amount = ProgressionUI::Value("LabelQuantify", disc.transform(), 26,
                                                Placement{{0, 0}, {1, 0}, {0, 26}, {-16, 34}}, UIStyle::gold);
    amount.fontStyle = engine::FontStyle::Bold;
    MagicianUIRouletteSlot& slot = disc.gameObject().AddComponent<MagicianUIRouletteSlot>();
    slot.iconLarge = &large;
    slot.iconMedium = &medium;
    slot.labelQuantify = &amount;
    return slot;
}

}  // namespace

template <class T>
T& MagicianUIPopup::Build(engine::Transform& layer, const char* name, const char* startKey) {
    const DialogParts dialog = UIFactory::DialogScreen(name, layer, {660, 900});
    dialog.close.gameObject().SetActive(false);
    dialog.title.key = "label_magician_title"_key;
    dialog.title.color = UIStyle::gold;
    engine::Transform& body = dialog.body.transform();

    // the wheel with its rim, the slots 60 degrees apart, and the pointer over it
    UIFactory::Panel("Rim", body, Placement::Centre({0, 30}, {2 * wheelRadius + 20, 2 * wheelRadius + 20}),
                     UIStyle::gold, wheelRadius + 10)
        .raycastTarget = false;
    engine::Image& face = UIFactory::Panel(
        "Wheel", body, Placement::Centre({0, 30}, {2 * wheelRadius, 2 * wheelRadius}), UIStyle::well, wheelRadius);
    face.raycastTarget = false;
    // The slots are made in index order, and Awake reads them back in child order; this is what
    // ties slot i to prize i.
    for (int i = 0; i < slotCount; ++i) MakeSlot(face.transform(), i);
    UIFactory::Panel("Hub", face.transform(), Placement::Centre({0, 0}, {70, 70}), UIStyle::gold, 35).raycastTarget =
        false;
    engine::Image& pointer =
        UIFactory::Panel("Pointer", body, Placement::Centre({0, 30 + wheelRadius + 4}, {44, 44}), UIStyle::close, 6);
    pointer.raycastTarget = false;
    pointer.rectTransform().SetLocalEulerAngles({0, 0, 45});

    UIButton& start = UIFactory::CaptionButton(
        "ButtonStart", body, Placement{{0.5f, 0}, {0.5f, 0}, {0, 80}, {340, 100}}, UIStyle::confirm, startKey, 40);

    T& popup = dialog.screen.gameObject().template AddComponent<T>();
    popup.popup = &dialog.content.gameObject();
    popup.internalClose = true;
    popup.wheel = &face.rectTransform();
    popup.buttonStart = &start;
    // Decided at compile time, because buttonBack is a member of the advert wheel; with a plain if
    // the other wheels would not compile.
    if constexpr (std::is_same_v<T, MagicianUIAdPopup>) {
        // the advert wheel: the way out without a spin, and the video mark on the start button
        UIButton& back = UIFactory::CaptionButton("ButtonBack", body, Placement::TopRight({-80, -52}, {130, 64}),
                                                  UIStyle::cancel, "label_back"_key, 28);
        popup.buttonBack = &back;
        engine::Image& video =
            ProgressionUI::Icon("Video", start.transform(), Placement{{0, 0.5f}, {0, 0.5f}, {44, 0}, {56, 56}});
        ProgressionUI::SetArt(video, "CommonUI", "IconUI_Video");
    }
    // Activated after the refs are set, as Awake needs the wheel to find its slots and the start
    // button to attach its listener.
    dialog.screen.gameObject().SetActive(true);
    return popup;
}

// The body of Build is in this file, so a new kind of wheel needs its own instantiation here to
// link.
template MagicianUIRandomPopup& MagicianUIPopup::Build<MagicianUIRandomPopup>(engine::Transform&, const char*,
                                                                              const char*);
template MagicianUIAdPopup& MagicianUIPopup::Build<MagicianUIAdPopup>(engine::Transform&, const char*, const char*);
template MagicianUIBeginPopup& MagicianUIPopup::Build<MagicianUIBeginPopup>(engine::Transform&, const char*,
                                                                            const char*);

void MagicianUIPopup::Awake() {
    PopupBehaviour::Awake();
    if (UIButton* button = buttonStart.Get())
        MonoUtil::AddListener(*button, {this, &MagicianUIPopup::ButtonStartCallback});
    // Both lists are filled together, so that an index means the same slot in each. Children
    // without a slot component, such as the hub, are passed over and take no index.
    listSlot.clear();
    listRectTransform.clear();
    if (engine::RectTransform* face = wheel.Get()) {
        for (int i = 0; i < face->childCount(); ++i) {
            engine::GameObject& child = face->GetChild(i)->gameObject();
            if (auto* slot = child.GetComponent<MagicianUIRouletteSlot>()) {
                listSlot.emplace_back(slot);
                listRectTransform.emplace_back(engine::RectTransform::Of(child));
            }
        }
    }
}

void MagicianUIPopup::Open() {
    if (UIButton* button = buttonStart.Get()) button->gameObject().SetActive(true);
    indexReward = 0;
    timing = 0;
    currentAngle = 0;
    spinning_ = false;
    if (engine::RectTransform* face = wheel.Get()) face->SetLocalEulerAngles({0, 0, 0});
    // Spin leaves the slots turned against the wheel, so they are set upright again together with
    // it.
    for (const auto& ref : listRectTransform) {
        if (engine::RectTransform* rect = ref.Get()) rect->SetLocalEulerAngles({0, 0, 0});
    }
    // If the last opening was closed without ReleasePause, its pause is still held and no second
    // one is taken.
    if (!holdsPause_) {
        GameUpdate::Pause();
        holdsPause_ = true;
    }
    PopupBehaviour::Open();
    // Comes after the reset above, which would otherwise wipe the winner that InitUI draws.
    InitUI();
}

void MagicianUIPopup::Close() {
    // A wheel closed in mid-spin is unhooked; otherwise Spin would go on turning it and OnDone
    // would still pay.
    if (spinning_) {
        GameUpdate::RemoveUpdateIgnore({this, &MagicianUIPopup::Spin});
        spinning_ = false;
    }
    PopupBehaviour::Close();
}

void MagicianUIPopup::ReleasePause() {
    if (!holdsPause_) return;
    // Cleared first, so a repeated call returns above and does not resume on behalf of another
    // holder.
    holdsPause_ = false;
    GameUpdate::Resume();
}

void MagicianUIPopup::RandomIndexSlot() {
    const int prizes = static_cast<int>(listReward.size());
    indexReward = prizes > 0 ? engine::Random::Range(0, prizes) : 0;
    // Turning the wheel by the slot's own angle brings that slot to the top: index 2 gives 120
    // degrees plus wholeTurns. For this to hold, wholeTurns must be a multiple of 360.
    targetAngle = static_cast<float>(indexReward) * slotAngle + wholeTurns;
}

void MagicianUIPopup::ButtonStartCallback() {
    // An empty list must not spin, as OnDone reads listReward at the winning index.
    if (spinning_ || listReward.empty()) return;
    // The button stays hidden after the spin as well, and the next Open shows it again; one
    // opening thus gives one spin.
    if (UIButton* button = buttonStart.Get()) button->gameObject().SetActive(false);
    spinning_ = true;
    // The game is paused while the wheel is open, so the spin is hooked into the updates that pass
    // unscaled time.
    GameUpdate::AddUpdateIgnore({this, &MagicianUIPopup::Spin});
}

void MagicianUIPopup::Spin(float unscaledDeltaTime) {
    // stops when the 4 s have passed, on the target, whatever the curve gives at its end
    const float progress = timing / spinSeconds;
    const bool done = progress >= 1;
    const float eased = done ? 1.0f : curve.Evaluate(progress);
    currentAngle = targetAngle * eased;
    if (engine::RectTransform* face = wheel.Get()) face->SetLocalEulerAngles({0, 0, currentAngle});
    for (const auto& ref : listRectTransform) {
        // Each slot turns back by the wheel's angle, which keeps its icon and amount upright while
        // it travels round.
        if (engine::RectTransform* rect = ref.Get()) rect->SetLocalEulerAngles({0, 0, -currentAngle});
    }
    if (!done) {
        // The time is added after drawing, so the first call shows the wheel at the curve's start.
        timing += unscaledDeltaTime;
        return;
    }
    // Unhooked and marked as stopped before OnDone, so the prize is paid once and a Close from
    // there has no spin left to stop.
    GameUpdate::RemoveUpdateIgnore({this, &MagicianUIPopup::Spin});
    spinning_ = false;
    OnDone();
}

engine::Vector3 MagicianUIPopup::WinningSlotPosition() const {
    const auto index = static_cast<std::size_t>(indexReward);
    const engine::RectTransform* rect = index < listRectTransform.size() ? listRectTransform[index].Get() : nullptr;
    // Without a slot at the winning index the origin is returned, so the caller still gets a
    // usable start for its flying icons.
    return rect ? rect->position() : engine::Vector3(0.0f);
}

void MagicianUIPopup::ShowPrizes(bool coinAmounts) {
    for (std::size_t i = 0; i < listSlot.size(); ++i) {
        MagicianUIRouletteSlot* slot = listSlot[i].Get();
        if (!slot) continue;
        const bool has = i < listReward.size();
        // Slots beyond the prize list are hidden: four prizes on six slots would leave the last
        // two dark.
        slot->gameObject().SetActive(has);
        if (!has) continue;
        const auto& [type, value] = listReward[i];
        if (type == GoodsType::Skill) {
            // For a skill the value is an ability id, not an amount, so it picks the large icon
            // and no number is shown.
            const Config::AbilityBase* row = RunUI::AbilityRow(value);
            slot->SetIconLarge(row ? ProgressionUI::Art("AbilityIcon", row->className) : nullptr);
            slot->Enable(true, false, false);
            continue;
        }
        // A type that is neither skill nor gem gets the coin icon.
        slot->SetIconMedium(
            ProgressionUI::Art("CommonUI", type == GoodsType::Gem ? "IconCurrencyUI_Gem" : "IconCurrencyUI_Coin"));
        slot->SetQuantify(value);
        // Gems show their amount in any case, coins only if the caller asks for it.
        slot->Enable(false, true, coinAmounts || type == GoodsType::Gem);
    }
}
