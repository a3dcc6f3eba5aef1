/*
 * Wraps UIFactory for the developer screens, so that one call gives a button with its fitted
 * caption and its click action, and boxes can be placed by their top-left corner.
 */
#include "run/dev/DevUI.h"

#include "core/MonoUtil.h"
#include "core/ui/UIButton.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

UIButton& DevUI::Button(engine::Transform& parent, const std::string& name, const Placement& placement,
                        const std::string& caption, engine::Color color, const engine::Behaviour& owner,
                        std::function<void()> onClick, int fontSize) {
    UIButton& made = UIFactory::Button(name, parent, placement, color);
    made.soundName.clear();
    engine::Text& label = UIFactory::Label(name + "Caption", made.transform(), caption, fontSize);
    UIFactory::FitToBox(label);
    MonoUtil::AddListener(made, engine::Delegate<void()>::Owned(owner, std::move(onClick)));
    return made;
}

engine::Text& DevUI::Label(engine::Transform& parent, const std::string& name, const Placement& placement,
                           const std::string& text, int fontSize, engine::TextAnchor alignment) {
    engine::Text& label = UIFactory::Label(name, parent, text, fontSize, UIStyle::text, alignment, placement);
    return label;
}

void DevUI::SetCaption(UIButton& button, const std::string& caption) {
    // The search includes inactive objects, since captions are also set while the menu's content
    // is hidden.
    if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) label->text = caption;
}

// The anchor is the parent's top-left corner with y pointing up, and the position is the box's
// centre: {30, 110} with size {290, 80} becomes (175, -150).
Placement DevUI::At(engine::Vector2 topLeft, engine::Vector2 size) {
    return {{0, 1}, {0, 1}, {topLeft.x + size.x / 2, -(topLeft.y + size.y / 2)}, size};
}
