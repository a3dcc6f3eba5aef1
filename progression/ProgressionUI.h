#pragma once
// Building blocks shared by the progression screens, in the look of UIFactory: art from the asset lists, scrolling
// grids, section headings, small number labels and the templates that pooled cards are copied from.

#include "core/ui/UIFactory.h"
#include "engine/render/Sprite.h"

#include <string>
#include <string_view>

class UIText;
namespace engine {
class Image;
class GridLayoutGroup;
}  // namespace engine

class ProgressionUI {
public:
    // The art of an asset list ("CommonUI", "EquipIcon", "TalentIcon"); null when the list lacks it.
    [[nodiscard]] static engine::SpriteRef Art(std::string_view list, std::string_view name);
    // Puts the art on an image (keeping its proportions); hides the image when there is no such art.
    static void SetArt(engine::Image& image, std::string_view list, std::string_view name);

    // An image that shows art and lets taps through.
    static engine::Image& Icon(const std::string& name, engine::Transform& parent, const Placement& placement);
    // A vertical scroll view filling `placement` whose content is a grid of `columns` cells; returns the content.
    static engine::RectTransform& ScrollGrid(const std::string& name, engine::Transform& parent,
                                             const Placement& placement, engine::Vector2 cellSize, int columns,
                                             engine::Vector2 spacing);
    // A caption by language key that shrinks to fit its box.
    static UIText& Caption(const std::string& name, engine::Transform& parent, std::string_view key, int fontSize,
                           const Placement& placement, engine::Color color = UIStyle::text,
                           engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A plain number or short text that shrinks to fit its box.
    static engine::Text& Value(const std::string& name, engine::Transform& parent, int fontSize,
                               const Placement& placement, engine::Color color = UIStyle::text,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A frame of `thickness` just inside `parent`'s edges (less `inset`; negative: outside), on an object of its own
    // that lets taps through; returns that object.
    static engine::RectTransform& Frame(const std::string& name, engine::Transform& parent, float inset,
                                        float thickness, engine::Color color);
    // A holder for card templates: inactive, outside every layout, never drawn.
    static engine::Transform& TemplateHolder(engine::Transform& parent);
};
