#pragma once
// Building screens in code against the 720 x 1280 reference: placements, panels, labels and buttons in the game's
// look (the palette below). Every builder returns the new component; names are the objects' names.

#include "engine/math/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class UIButton;
class UIText;
namespace engine {
class Image;
}

// Where a rect sits in its parent: anchors, the pivot's offset from them, and the size beyond the anchors' span.
struct Placement {
    engine::Vector2 anchorMin{0.5f};
    engine::Vector2 anchorMax{0.5f};
    engine::Vector2 position{0.0f};
    engine::Vector2 size{100.0f};

    // A box of `size` whose centre lies `offset` from the parent's centre.
    [[nodiscard]] static Placement Centre(engine::Vector2 offset, engine::Vector2 size) {
        return {engine::Vector2(0.5f), engine::Vector2(0.5f), offset, size};
    }
    // The whole parent, less `inset` on every side.
    [[nodiscard]] static Placement Fill(float inset = 0) {
        return {engine::Vector2(0.0f), engine::Vector2(1.0f), engine::Vector2(0.0f), engine::Vector2(-2 * inset)};
    }
    // A band across the parent whose centre lies `fromTop` below the parent's top edge.
    [[nodiscard]] static Placement TopBand(float fromTop, float height, float sideInset = 0) {
        return {{0, 1}, {1, 1}, {0, -fromTop}, {-2 * sideInset, height}};
    }
    // A box of `size` whose centre lies `offset` from the parent's top-right corner (offset x negative = inwards).
    [[nodiscard]] static Placement TopRight(engine::Vector2 offset, engine::Vector2 size) {
        return {engine::Vector2(1.0f), engine::Vector2(1.0f), offset, size};
    }
};

// A dialog screen as DialogScreen builds it. The screen object is inactive: the caller adds the screen's component,
// fills its fields and then activates it, so its creation step sees them.
struct DialogParts {
    engine::RectTransform& screen;   // full-screen, the screen component's object
    engine::RectTransform& content;  // the dialog that Open shows (hidden)
    engine::Image& body;             // the dialog's face, under a header band
    UIText& title;                   // in the header band
    UIButton& close;                 // the round close button at the top-right corner
};

// The palette of the game's screens.
namespace UIStyle {
constexpr engine::Color backdrop{0.0f, 0.0f, 0.0f, 0.62f};  // behind dialogs
constexpr engine::Color sky{0.11f, 0.16f, 0.30f, 1.0f};     // home background
constexpr engine::Color skyLow{0.20f, 0.27f, 0.45f, 1.0f};
constexpr engine::Color panel{0.15f, 0.18f, 0.30f, 1.0f};  // dialog body
constexpr engine::Color panelEdge{0.42f, 0.50f, 0.78f, 1.0f};
constexpr engine::Color header{0.24f, 0.29f, 0.48f, 1.0f};
constexpr engine::Color well{0.08f, 0.10f, 0.18f, 1.0f};  // insets: bars, price fields
constexpr engine::Color text{0.95f, 0.96f, 1.0f, 1.0f};
constexpr engine::Color textSoft{0.76f, 0.80f, 0.92f, 1.0f};
constexpr engine::Color gold{1.0f, 0.80f, 0.30f, 1.0f};
constexpr engine::Color confirm{0.30f, 0.72f, 0.36f, 1.0f};
constexpr engine::Color cancel{0.45f, 0.49f, 0.62f, 1.0f};
constexpr engine::Color close{0.82f, 0.33f, 0.30f, 1.0f};
constexpr engine::Color gem{0.35f, 0.85f, 1.0f, 1.0f};
constexpr float radius = 26;  // dialog corners
constexpr float buttonRadius = 22;
}  // namespace UIStyle

class UIFactory {
public:
    // A bare UI object.
    static engine::RectTransform& Rect(const std::string& name, engine::Transform& parent, const Placement& placement);
    // A plain or rounded coloured rectangle.
    static engine::Image& Panel(const std::string& name, engine::Transform& parent, const Placement& placement,
                                engine::Color color, float cornerRadius = 0);
    // A full-size backdrop in `top`, shading towards `bottom` over its lower `share`; it takes every tap.
    static engine::Image& Backdrop(const std::string& name, engine::Transform& parent, engine::Color top,
                                   engine::Color bottom, float share);
    // A dialog body: an edge, the body inside it and, when `headerHeight` > 0, a header band; the body's image.
    static engine::Image& Dialog(const std::string& name, engine::Transform& parent, const Placement& placement,
                                 float headerHeight);
    // A text filling its parent (less `inset`), centred unless told otherwise; T is engine::Text or a subclass.
    template <class T = engine::Text>
    static T& Label(const std::string& name, engine::Transform& parent, const std::string& text, int fontSize,
                    engine::Color color = UIStyle::text,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    const Placement& placement = Placement::Fill()) {
        engine::RectTransform& rect = Rect(name, parent, placement);
        T& label = rect.gameObject().AddComponent<T>();
        SetUpLabel(label, text, fontSize, color, alignment);
        return label;
    }
    // A label for a box of fixed size: shrinks (to 60% at least) instead of wrapping or spilling when a language
    // needs more room.
    static void FitToBox(engine::Text& label);
    // A rounded button face with a drop shadow; its caption is added by the caller.
    static UIButton& Button(const std::string& name, engine::Transform& parent, const Placement& placement,
                            engine::Color color);
    // A button whose caption is the text of a language key, in bold, shrinking to fit.
    static UIButton& CaptionButton(const std::string& name, engine::Transform& parent, const Placement& placement,
                                   engine::Color color, std::string_view key, int fontSize);
    // A dialog of `size` on a full-screen screen object named `name` under `layer`, slightly above the centre.
    static DialogParts DialogScreen(const std::string& name, engine::Transform& layer, engine::Vector2 size);
    // A gem: a small tilted square with a highlight.
    static engine::RectTransform& GemIcon(engine::Transform& parent, const Placement& placement);

private:
    static void SetUpLabel(engine::Text& label, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment);
};
