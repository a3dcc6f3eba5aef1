/*
 * Shows a timed message without any input from the player. Create builds the screen and its clip,
 * Awake takes the display time from that clip, and InitUI opens the message and registers Step for
 * unscaled time. Step counts up to the display time, unregisters, closes and runs the fade-out
 * action.
 */
#include "core/ui/MessageUIScreen.h"

#include "core/GameUpdate.h"
#include "core/ui/UIFactory.h"
#include "core/ui/UIText.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

#include <nlohmann/json.hpp>

namespace {

// In over a fifth of a second, rising; out over the last 0.4 s, rising on. Times in seconds, heights in UI units
// above the centre of the screen.
constexpr const char* showClip = R"({
    "name": "MessageShow", "length": 2.0,
    "tracks": [
        {"path": "", "property": "CanvasGroup.alpha", "value": [[0, 0], [0.2, 1], [1.6, 1], [2.0, 0]]},
        {"path": "", "property": "position", "y": [[0, 90], [0.2, 120], [1.6, 128], [2.0, 150]]}
    ]})";

}  // namespace

MessageUIScreen& MessageUIScreen::Create(engine::Transform& layer) {
    engine::RectTransform& screen = UIFactory::Rect("MessageUIScreen", layer, Placement::Fill());
    screen.gameObject().SetActive(false);
    engine::Image& pill =
        UIFactory::Panel("Popup", screen, Placement::Centre({0, 120}, {640, 112}), {0.04f, 0.05f, 0.10f, 0.86f}, 56);
    pill.raycastTarget = false;
    pill.gameObject().SetActive(false);
    pill.gameObject().AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
    auto& label = UIFactory::Label<UIText>("Message", pill.transform(), "", 34, UIStyle::text,
                                           engine::TextAnchor::MiddleCenter, Placement::Fill(24));
    auto& player = pill.gameObject().AddComponent<engine::Animation>();
    player.playAutomatically = false;
    player.ignoreTimeScale = true;
    player.defaultClip = "MessageShow";
    player.AddClip(engine::AnimationClip::FromJson(nlohmann::json::parse(showClip)), player.defaultClip);

    MessageUIScreen& message = screen.gameObject().AddComponent<MessageUIScreen>();
    message.blockOnEnable = false;
    message.popup = &pill.gameObject();
    message.labelMessage = &label;
    // Activated only once the fields are set, since Awake reads the clip through the pill's
    // animation.
    screen.gameObject().SetActive(true);
    return message;
}

void MessageUIScreen::Awake() {
    PopupBehaviour::Awake();
    // The pill is inactive at this point, so the search has to include inactive children.
    animator = GetComponentInChildren<engine::Animation>(true);
    engine::Animation* player = animator.Get();
    // Without an animation lifeTime stays 0, and a message closes on its first step.
    if (!player) return;
    animationClip = player->defaultClip;
    if (const engine::AnimationState* clip = player->GetState(animationClip)) lifeTime = clip->length();
}

void MessageUIScreen::InitUI(const std::string& message, std::function<void()> fadeOut) {
    onFadeOut = std::move(fadeOut);
    if (UIText* label = labelMessage.Get()) label->Text(message);
    Open();
    // A message shown while another is still up starts the count again, with its own text and
    // action.
    elapsed = 0;
    GameUpdate::AddUpdateIgnore(GameUpdate::FrameCallback(this, &MessageUIScreen::Step));
    if (engine::Animation* player = animator.Get()) player->Play(animationClip);
}

void MessageUIScreen::Step(float unscaledDeltaTime) {
    // The test comes before the addition, so closing waits for the step after the time is reached:
    // with a length of 2 s and steps of 0.5 s, the fourth step reaches 2 and the fifth closes.
    if (elapsed < lifeTime) {
        elapsed += unscaledDeltaTime;
        return;
    }
    GameUpdate::RemoveUpdateIgnore(GameUpdate::FrameCallback(this, &MessageUIScreen::Step));
    Close();
    // The action is moved out and the field emptied before the call, after closing. The action can
    // thus show the next message through InitUI without having that message closed or its new
    // action wiped.
    const auto fadeOut = std::move(onFadeOut);
    onFadeOut = nullptr;
    if (fadeOut) fadeOut();
}
