/*
 * Small builders that the progression screens put together. Most wrap a UIFactory element and add
 * the settings these screens share, such as untappable icons, text that shrinks to its box, or a
 * clipped scrolling grid. They keep no state; the caller gets a reference to the new element and
 * fills it in.
 */
#include "progression/ProgressionUI.h"

#include "core/GameResource.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

engine::SpriteRef ProgressionUI::Art(std::string_view list, std::string_view name) {
    return GameResource::GetSprite(list, name);
}

void ProgressionUI::SetArt(engine::Image& image, std::string_view list, std::string_view name) {
    image.sprite = Art(list, name);
    // Set both ways, because pooled cards are reused: an image hidden for lack of art must come
    // back when the next item has some.
    image.gameObject().SetActive(image.sprite != nullptr);
}

engine::Image& ProgressionUI::Icon(const std::string& name, engine::Transform& parent, const Placement& placement) {
    engine::Image& image = UIFactory::Panel(name, parent, placement, {1, 1, 1, 1});
    image.preserveAspect = true;
    // Icons lie on top of tappable cards; as raycast targets they would take the tap meant for the
    // button beneath.
    image.raycastTarget = false;
    return image;
}

engine::RectTransform& ProgressionUI::ScrollGrid(const std::string& name, engine::Transform& parent,
                                                 const Placement& placement, engine::Vector2 cellSize, int columns,
                                                 engine::Vector2 spacing) {
    // The view takes the drags (a clear image), clips its content and scrolls it vertically.
    engine::Image& view = UIFactory::Panel(name, parent, placement, {0, 0, 0, 0});
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.horizontal = false;
    scroll.movementType = engine::ScrollRect::MovementType::Clamped;

    engine::RectTransform& content = UIFactory::Rect("Content", view.transform(), {{0, 1}, {1, 1}, {0, 0}, {0, 0}});
    // With the pivot on the top edge, added rows extend the content downwards and the first row
    // stays where it is.
    content.SetPivot({0.5f, 1.0f});
    auto& grid = content.gameObject().AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = engine::TextAnchor::UpperCenter;
    // Half a gap above the first row and below the last. The cast drops the fraction: a spacing of
    // 15 gives 7.
    grid.padding.top = static_cast<int>(spacing.y / 2);
    grid.padding.bottom = static_cast<int>(spacing.y / 2);
    // The content starts with zero height; the fitter sets it from the rows of the grid, which
    // gives the scroll view something to scroll.
    content.gameObject().AddComponent<engine::ContentSizeFitter>().verticalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    scroll.content = &content;
    return content;
}

UIText& ProgressionUI::Caption(const std::string& name, engine::Transform& parent, std::string_view key, int fontSize,
                               const Placement& placement, engine::Color color, engine::TextAnchor alignment) {
    UIText& caption = UIFactory::Label<UIText>(name, parent, "", fontSize, color, alignment, placement);
    // The label is created with empty text; what it shows comes from the key.
    caption.key = key;
    UIFactory::FitToBox(caption);
    return caption;
}

engine::Text& ProgressionUI::Value(const std::string& name, engine::Transform& parent, int fontSize,
                                   const Placement& placement, engine::Color color, engine::TextAnchor alignment) {
    engine::Text& value = UIFactory::Label(name, parent, "", fontSize, color, alignment, placement);
    value.fontStyle = engine::FontStyle::Bold;
    UIFactory::FitToBox(value);
    return value;
}

engine::RectTransform& ProgressionUI::Frame(const std::string& name, engine::Transform& parent, float inset,
                                            float thickness, engine::Color color) {
    engine::RectTransform& frame = UIFactory::Rect(name, parent, Placement::Fill(inset));
    // Four strips leave the middle open, so the art under the frame stays visible. Each is centred
    // half a thickness inside its edge: at thickness 5 the top strip is centred 2.5 below the edge
    // and covers 0 to 5.
    const Placement edges[] = {
        {{0, 1}, {1, 1}, {0, -thickness / 2}, {0, thickness}},  // top
        {{0, 0}, {1, 0}, {0, thickness / 2}, {0, thickness}},   // bottom
        {{0, 0}, {0, 1}, {thickness / 2, 0}, {thickness, 0}},   // left
        {{1, 0}, {1, 1}, {-thickness / 2, 0}, {thickness, 0}},  // right
    };
    for (const Placement& edge : edges) UIFactory::Panel("Edge", frame, edge, color).raycastTarget = false;
    return frame;
}

engine::Transform& ProgressionUI::TemplateHolder(engine::Transform& parent) {
    engine::RectTransform& holder = UIFactory::Rect("Templates", parent, Placement::Centre({0, 0}, {0, 0}));
    // Switched off before it is returned, so a template built in it has an inactive parent from
    // the start.
    holder.gameObject().SetActive(false);
    return holder;
}
