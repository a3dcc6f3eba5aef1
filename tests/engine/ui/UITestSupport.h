/*
 * Gives each UI test a fresh scene with simulated touch input, builders for rects and images, and
 * two geometric checks on generated meshes. SetUp fetches the scene's systems, sets the screen
 * size and then creates the canvas, which the input driver needs and so comes last. Tests place
 * objects with Child or Box, step time with Frame or update the UI directly, and then read the
 * widgets or their meshes.
 */
#pragma once
// A scene with one screen-space canvas at the 720 x 1280 reference, and small helpers for the UI tests.

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIInputDriver.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/GlTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace engine::test {

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        ui = &scene.GetSystem<UISystem>();
        events = &scene.GetSystem<EventSystem>();
        ui->SetScreenSize({720, 1280});
        canvasRect = &RectTransform::Create("Canvas");
        canvas = &canvasRect->gameObject().AddComponent<Canvas>();
        scaler = &canvasRect->gameObject().AddComponent<CanvasScaler>();
        scaler->screenMatchMode = ScreenMatchMode::Expand;
        input = std::make_unique<UIInputDriver>(scene, *canvas);
    }

    // A child rect: anchors, anchored position and size (and pivot).
    RectTransform& Child(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 position, Vector2 size, Vector2 pivot = Vector2(0.5f)) {
        // A null parent means the canvas, which is why Box can pass its own default straight on.
        RectTransform& rect = RectTransform::Create(name, parent ? parent : canvasRect);
        rect.SetPivot(pivot);
        rect.SetPlacement(anchorMin, anchorMax, position, size);
        return rect;
    }
    // A plain image centred at a canvas point.
    Image& Box(const std::string& name, Vector2 centre, Vector2 size, Color color = Color::White(),
               Transform* parent = nullptr) {
        // Both anchors sit at the parent's lower-left corner, so the centre counts from there and
        // not from the parent's middle: in a 300 x 300 parent, {150, 150} is the middle.
        RectTransform& rect = Child(name, parent, {0, 0}, {0, 0}, centre, size);
        Image& image = rect.gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) scene.Frame(1.0f / 60.0f);
    }

    // Declared before the input driver, so it is destroyed after it; the driver is built from this
    // scene and its canvas.
    Scene scene;
    UISystem* ui = nullptr;
    EventSystem* events = nullptr;
    RectTransform* canvasRect = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    std::unique_ptr<UIInputDriver> input;
};

// Total area of a mesh's triangles.
inline float MeshArea(const VertexHelper& mesh) {
    float area = 0;
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    // Adding 2 to k, instead of taking 2 from the unsigned size, keeps an empty list from wrapping
    // round to a huge bound.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vector3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        // Half the cross product of two edges; fabs makes the winding irrelevant. Legs of 10 and 4
        // give 40 * 0.5 = 20. Overlapping triangles are counted separately.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
    }
    return area;
}

// Whether a point lies inside one of a mesh's triangles.
inline bool MeshCovers(const VertexHelper& mesh, Vector2 p) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    auto side = [](Vector2 a, Vector2 b, Vector2 q) { return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x); };
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vector2 a(v[i[k]].position), b(v[i[k + 1]].position), c(v[i[k + 2]].position);
        const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
        // The point is inside when it lies on the same side of the three edges. Both signs are
        // accepted, so either winding works, and zero counts as inside, so a point on an edge is
        // covered.
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
    }
    return false;
}

}  // namespace engine::test
