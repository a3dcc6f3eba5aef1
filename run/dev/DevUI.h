#pragma once
// The developer screens' widgets: plain buttons with an English caption and a click action, and labels. The tools
// are in developer builds only and speak to developers, so their captions are not language keys.

#include "core/ui/UIFactory.h"

#include <functional>
#include <string>

class UIButton;
namespace engine {
class Behaviour;
class Text;
}  // namespace engine

class DevUI {
public:
    static constexpr engine::Color button{0.28f, 0.34f, 0.55f, 1.0f};
    static constexpr engine::Color chosen{0.86f, 0.62f, 0.22f, 1.0f};
    static constexpr engine::Color action{0.30f, 0.62f, 0.36f, 1.0f};
    static constexpr engine::Color bar{0.06f, 0.07f, 0.12f, 0.88f};

    // A button whose click runs `onClick` while `owner` lives; its caption is the button's first Text.
    static UIButton& Button(engine::Transform& parent, const std::string& name, const Placement& placement,
                            const std::string& caption, engine::Color color, const engine::Behaviour& owner,
                            std::function<void()> onClick, int fontSize = 24);
    static engine::Text& Label(engine::Transform& parent, const std::string& name, const Placement& placement,
                               const std::string& text, int fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft);
    // The caption of a button made by Button.
    static void SetCaption(UIButton& button, const std::string& caption);
    // A box of `size` whose top-left corner lies at `topLeft` in its parent's top-left corner's frame (y down).
    [[nodiscard]] static Placement At(engine::Vector2 topLeft, engine::Vector2 size);
};
