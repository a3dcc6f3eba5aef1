#pragma once
// The in-run HUD: the room number, the run's coins, the hero's level (or the max-level marker), the experience bar
// or a boss's HP bar, the pause button and the joystick; the layers of floating numbers, item labels and HP bars;
// and the black fade of a gate. Opened at a run's start and closed at its end. While it exists it fills the run's
// HUD slots (RunHud), combat's floating numbers and HP bars (CombatHooks) and the hero's joystick (HeroHooks).

#include "combat/HitType.h"
#include "core/LanguageKey.h"
#include "core/ui/PopupBehaviour.h"
#include "engine/math/Math.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class HPSliderBase;
class Joystick;
class UIButton;
class UISlider;
class UISliderFading;
class UIText;
namespace engine {
class CanvasGroup;
class GameObject;
class Text;
class Transform;
}  // namespace engine

class InGameMainScreen : public PopupBehaviour {
public:
    // Opacity change of the fade per second of game time (0.4 s each way).
    static constexpr float fadeSpeed = 2.5f;
    // The colours of floating numbers by hit type, index = HitType value.
    static constexpr std::size_t hitTypeCount = 10;

    // the fade
    float alphaDir = 0;  // +1 while darkening, -1 while clearing
    std::function<void()> callback;

    // the widgets
    engine::Ref<engine::Transform> iconCoinPos;
    engine::Ref<engine::Text> labelRoom;
    engine::Ref<engine::Text> labelCoin;
    engine::Ref<UIText> labelLevel;
    engine::Ref<engine::GameObject> labelMaxLevel;
    engine::Ref<Joystick> joystick;
    engine::Ref<UIButton> buttonPause;
    engine::Ref<engine::Transform> contentHp;
    engine::Ref<engine::Transform> contentDamage;
    engine::Ref<UISlider> sliderExp;
    engine::Ref<UISliderFading> sliderExpFading;
    engine::Ref<HPSliderBase> sliderBoss;
    engine::Ref<UIText> labelBossName;  // over the boss bar, shown and hidden with it
    engine::Ref<engine::CanvasGroup> fadingPanel;
    engine::Ref<engine::CanvasGroup> progressGroup;
    // templates (the asset list "WorldUIPrefab")
    const engine::GameObject* hpSliderHero = nullptr;
    const engine::GameObject* hpSliderMonster = nullptr;
    const engine::GameObject* hpChangeLabel = nullptr;
    const engine::GameObject* itemLabel = nullptr;
    std::array<engine::Color, hitTypeCount> listHpColor{};

    // The HUD in the game's look under `layer` (the home layer: below the in-run screens and dialogs).
    static InGameMainScreen& Create(engine::Transform& layer);

    // labels and bars
    void ChangeRoom(int room);
    void ChangeCoin(int coin);
    void ChangeLevel(int level);
    // The level label when true, the max-level marker when false.
    void LabelLevelEnable(bool value);
    void ExpSliderEnable(bool value);
    void BossHPSliderEnable(bool value);
    // The experience bar fades to `normalize` (0..1).
    void ChangeExp(float normalize);
    void ChangeBossHp(int maxHp, int currentHp);
    // The boss's name (a language key) over the boss bar; an empty key leaves the label empty.
    void ChangeBossName(const std::string& key);
    void JoystickEnable(bool value);
    [[nodiscard]] Joystick* GetJoystick() const { return joystick.Get(); }
    void ProgressOpacity(float alpha);

    // The gate's fade: dark in 0.4 s, `whenDark` once, clear again in 0.4 s (game time).
    void Fading(std::function<void()> whenDark);
    [[nodiscard]] bool IsFading() const { return alphaDir != 0; }

    // the layers
    // A floating number at the target: "Miss", "Headshot" and "Invincible" as words, else the number.
    void CreateHPChange(engine::Transform& target, int damage, HitType hitType);
    void CreateItemText(engine::Transform& target, engine::Transform* player, const std::string& text);
    [[nodiscard]] HPSliderBase* GetHpSliderHero(engine::Transform& target);
    [[nodiscard]] HPSliderBase* GetHpSliderMonster(engine::Transform& target);
    // Every active child of the layer back to its pool, last child first.
    void ClearContentHP();
    void ClearContentDamage();

    // The text and colour a floating number shows for a hit.
    [[nodiscard]] std::string HitText(int damage, HitType hitType) const;
    [[nodiscard]] engine::Color HitColor(HitType hitType) const;

    // The language keys of the words and labels.
    static constexpr std::string_view missKey = "hud_miss"_key;
    static constexpr std::string_view headshotKey = "hud_headshot"_key;
    static constexpr std::string_view invincibleKey = "hud_invincible"_key;
    static constexpr std::string_view levelKey = "hud_level"_key;  // one argument: the level
    static constexpr std::string_view maxLevelKey = "hud_max_level"_key;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void FadeStep(float deltaTime);
    void OnPauseClick();
    void FillSlots();
    HPSliderBase* SpawnBar(const engine::GameObject* original, engine::Transform& target);
};
