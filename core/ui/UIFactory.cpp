/*
 * Builds the game's UI objects in code, each builder resting on a smaller one: Rect makes a placed
 * object, Panel gives one a coloured Image, and the backdrop, dialog, button and gem builders
 * stack panels. An object is attached to its parent as it is created, so work runs from the
 * outside in, and siblings that must lie on top are made later. Nothing is remembered between
 * calls; what a caller needs later has to be kept from the returned references.
 */
#include "core/ui/UIFactory.h"

#include "core/ui/UIButton.h"
#include "core/ui/UIText.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"

engine::RectTransform& UIFactory::Rect(const std::string& name, engine::Transform& parent, const Placement& placement) {
    engine::RectTransform& rect = engine::RectTransform::Create(name, &parent);
    rect.SetPlacement(placement.anchorMin, placement.anchorMax, placement.position, placement.size);
    return rect;
}

engine::Image& UIFactory::Panel(const std::string& name, engine::Transform& parent, const Placement& placement,
                                engine::Color color, float cornerRadius) {
    engine::Image& image = Rect(name, parent, placement).gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

engine::Image& UIFactory::Backdrop(const std::string& name, engine::Transform& parent, engine::Color top,
                                   engine::Color bottom, float share) {
    engine::Image& backdrop = Panel(name, parent, Placement::Fill(), top);
    constexpr int bands = 32;
    // The bands climb from the bottom edge, each 1/32 of `share` high. With a share of 0.5, band
    // 16 has t = 0.5, covers heights 0.25 to about 0.266 and is an even mix of the two colours.
    // Band 31 is still 1/32 short of `top`, so the join with the plain panel above is no bigger
    // than any other step.
    for (int i = 0; i < bands; ++i) {
        const float t = static_cast<float>(i) / bands;
        const engine::Color shade{bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                                  bottom.b + (top.b - bottom.b) * t, 1};
        const Placement band{{0, share * t}, {1, share * (t + 1.0f / bands)}, {0, 0}, {0, 0}};
        // Bands ignore taps, so the full-size panel behind them is the one object that receives
        // them.
        Panel("Band" + std::to_string(i), backdrop.transform(), band, shade).raycastTarget = false;
    }
    return backdrop;
}

engine::Image& UIFactory::Dialog(const std::string& name, engine::Transform& parent, const Placement& placement,
                                 float headerHeight) {
    // The edge's radius is larger by the same 3 units that the body is inset, so the border keeps
    // an even width round the corners: 29 outside, 26 inside.
    engine::Image& edge = Panel(name, parent, placement, UIStyle::panelEdge, UIStyle::radius + 3);
    auto& shadow = edge.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0, 0, 0, 0.45f};
    shadow.effectDistance = {0, -10};
    engine::Image& body = Panel("Body", edge.transform(), Placement::Fill(3), UIStyle::panel, UIStyle::radius);
    // For a height of 104 the header is centred 52 below the top and spans 0 to 104. Its square
    // base is centred at 104 - 13 = 91 and spans 78 to 104, just the strip where the radius of 26
    // rounds the lower corners. A height of 0 leaves the body plain.
    if (headerHeight > 0) {
        Panel("Header", body.transform(), Placement::TopBand(headerHeight / 2, headerHeight), UIStyle::header,
              UIStyle::radius);
        // squares off the header's lower corners
        Panel("HeaderBase", body.transform(), Placement::TopBand(headerHeight - UIStyle::radius / 2, UIStyle::radius),
              UIStyle::header);
    }
    // Callers get the body, not the edge, so what they add lies inside the border; the edge is the
    // body's parent.
    return body;
}

UIButton& UIFactory::Button(const std::string& name, engine::Transform& parent, const Placement& placement,
                            engine::Color color) {
    engine::Image& face = Panel(name, parent, placement, color, UIStyle::buttonRadius);
    auto& shadow = face.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = {0, 0, 0, 0.35f};
    shadow.effectDistance = {0, -6};
    // The button shares its object with the face, which lets DialogScreen fetch the Image from the
    // button to change its corners.
    return face.gameObject().AddComponent<UIButton>();
}

UIButton& UIFactory::CaptionButton(const std::string& name, engine::Transform& parent, const Placement& placement,
                                   engine::Color color, std::string_view key, int fontSize) {
    UIButton& button = Button(name, parent, placement, color);
    // The text starts empty because UIText loads it from the key when it starts.
    auto& caption = Label<UIText>("Caption", button.transform(), "", fontSize, UIStyle::text,
                                  engine::TextAnchor::MiddleCenter, Placement::Fill(16));
    caption.fontStyle = engine::FontStyle::Bold;
    caption.key = key;
    FitToBox(caption);
    return button;
}

DialogParts UIFactory::DialogScreen(const std::string& name, engine::Transform& layer, engine::Vector2 size) {
    constexpr float headerHeight = 104;
    engine::RectTransform& screen = Rect(name, layer, Placement::Fill());
    screen.gameObject().SetActive(false);
    // Hidden on its own, so activating the screen does not yet show the dialog; `content` needs
    // its own activation.
    engine::RectTransform& content = Rect("Popup", screen, Placement::Centre({0, 20}, size));
    content.gameObject().SetActive(false);
    engine::Image& body = Dialog("Dialog", content, Placement::Fill(), headerHeight);

    // The side inset of 70 keeps a long title clear of the close button, which reaches 52 units in
    // from the right edge.
    auto& title = Label<UIText>("Title", body.transform(), "", 40, UIStyle::text, engine::TextAnchor::MiddleCenter,
                                Placement::TopBand(headerHeight / 2, headerHeight, 70));
    title.fontStyle = engine::FontStyle::Bold;
    FitToBox(title);

    // A child of `content` rather than of the body, so it hides with the dialog yet may overhang
    // it: the centre is 18 inside the corner and half the size is 34, so it sticks out by 16.
    UIButton& close = Button("ButtonClose", content, Placement::TopRight({-18, -18}, {68, 68}), UIStyle::close);
    // Half of 68, which turns the rounded square into a circle.
    close.GetComponent<engine::Image>()->cornerRadius = 34;
    Label("Cross", close.transform(), "\u00D7", 52).fontStyle = engine::FontStyle::Bold;
    return {screen, content, body, title, close};
}

engine::RectTransform& UIFactory::GemIcon(engine::Transform& parent, const Placement& placement) {
    engine::RectTransform& holder = Rect("Gem", parent, placement);
    // A square turned by 45 degrees is about 1.41 times as wide, so 0.70 keeps the gem inside its
    // placement: a size of 100 gives a side of 70 and a diagonal of about 99. The size is read
    // directly, so a placement that stretches with its parent, such as Fill(), would give no
    // usable side.
    const engine::Vector2 side = placement.size * 0.70f;
    engine::Image& stone = Panel("Stone", holder, Placement::Centre({0, 0}, side), UIStyle::gem, side.x * 0.18f);
    stone.rectTransform().SetLocalEulerAngles({0, 0, 45});
    stone.raycastTarget = false;
    engine::Image& shine =
        Panel("Shine", stone.transform(), Placement::Centre({-side.x * 0.16f, side.y * 0.16f}, side * 0.34f),
              {1, 1, 1, 0.75f}, side.x * 0.08f);
    shine.raycastTarget = false;
    return holder;
}

void UIFactory::FitToBox(engine::Text& label) {
    label.resizeTextForBestFit = true;
    label.resizeTextMaxSize = label.fontSize;
    // Multiplying before dividing keeps whole numbers from collapsing to 0: a size of 40 gives 24.
    // Both limits are taken from the font size at this moment, so set the size first and call
    // again if it changes.
    label.resizeTextMinSize = label.fontSize * 3 / 5;
}

void UIFactory::SetUpLabel(engine::Text& label, const std::string& text, int fontSize, engine::Color color,
                           engine::TextAnchor alignment) {
    label.text = text;
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    // Labels let taps through, so pressing a caption reaches the button under it.
    label.raycastTarget = false;
}
