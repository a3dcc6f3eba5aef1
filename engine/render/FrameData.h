#pragma once
// What one frame draws, built on the CPU by RenderSystem and read by a back-end: one pass per camera with its
// meshes, its effect geometry (particles, lines, trails, ground shadows) and its 2D lists, then the overlay lists.
// Nothing here needs GL, so a headless run builds the same frame a window would draw.

#include "engine/math/Math.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture;

// One mesh with its material values.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    Matrix4x4 model{1.0f};
    Color color = Color::White();
    Color emission = Color::Black();
    const Texture* texture = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    BlendKind blend = BlendKind::Opaque;
};

// Effect geometry in world space (already facing the camera where it should).
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

struct EffectBatch {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Texture* texture = nullptr;  // null: plain colour
    BlendKind blend = BlendKind::Transparent;
};

// Transparent things are drawn back to front, meshes and effects mixed.
struct TransparentDraw {
    bool isMesh = false;
    std::uint32_t index = 0;  // into meshes or effects
    int sortingOrder = 0;
    float distance = 0;  // from the camera, world units
};

struct LightSettings {
    Vector3 direction = glm::normalize(Vector3(-0.35f, -1.0f, 0.45f));  // the way the light travels
    Color color{1.0f, 0.97f, 0.92f, 1.0f};
    float intensity = 0.62f;
    Color skyAmbient{0.44f, 0.47f, 0.54f, 1.0f};
    Color groundAmbient{0.26f, 0.23f, 0.22f, 1.0f};
    float rim = 0.22f;          // strength of the soft edge light
    float shadowAlpha = 0.32f;  // darkness of the blob shadows under objects (0 = none)
};

struct CameraPass {
    RectInt viewport;  // pixels of the target, origin at the bottom left
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    bool clearColor = true;
    bool clearDepth = true;
    Color background = Color::Black();

    std::vector<MeshDraw> meshes;
    std::vector<std::uint32_t> opaque;  // indices into meshes, grouped by shader and mesh
    std::vector<WorldVertex> effectVertices;
    std::vector<std::uint32_t> effectIndices;
    std::vector<EffectBatch> effects;
    EffectBatch shadows;  // blob shadows on the ground, drawn after the opaque meshes
    std::vector<TransparentDraw> transparent;
    std::vector<const DrawList2D*> canvases;  // after the 3D objects, in sorting order
};

struct FrameData {
    int width = 0;
    int height = 0;
    int originX = 0;  // where the screen's bottom-left corner sits in the window's framebuffer (letterboxing)
    int originY = 0;
    LightSettings light;
    std::vector<CameraPass> passes;
    std::vector<const DrawList2D*> overlays;  // screen canvases without a camera, over everything

    [[nodiscard]] std::size_t MeshCount() const;
    [[nodiscard]] std::size_t EffectTriangleCount() const;
};

// Handed to each renderer while a camera's pass is built.
class PassBuilder {
public:
    struct ShadowBlob {
        Vector3 point;
        float radiusX = 0, radiusZ = 0, alpha = 0;
        const void* group = nullptr;
    };
    // Working lists the builder's owner keeps from frame to frame, so that building a pass allocates nothing once
    // they have grown.
    struct Scratch {
        std::vector<ShadowBlob> shadows;
        std::vector<ShadowBlob> sorting;
        std::vector<const ShadowBlob*> kept;
    };

    PassBuilder(CameraPass& pass, Scratch& scratch, const Vector3& cameraRight, const Vector3& cameraUp,
                const Vector3& cameraForward)
        : pass_(pass), scratch_(scratch), right_(cameraRight), up_(cameraUp), forward_(cameraForward) {
        scratch_.shadows.clear();
    }

    [[nodiscard]] const Vector3& cameraPosition() const { return pass_.cameraPosition; }
    [[nodiscard]] const Vector3& cameraRight() const { return right_; }
    [[nodiscard]] const Vector3& cameraUp() const { return up_; }
    [[nodiscard]] const Vector3& cameraForward() const { return forward_; }

    void AddMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, int sortingOrder);

    // Effect geometry: Begin, then Vertex/Triangle calls (indices from the Begin), then End.
    void BeginEffect(const Material& material, const Texture* fallbackTexture, int sortingOrder,
                     const Vector3& sortPoint);
    std::uint32_t Vertex(const Vector3& position, const Vector2& uv, const Color& color);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void EndEffect();

    // A band through points that turns its face to the camera (lines, trails), inside Begin/EndEffect.
    struct RibbonPoint {
        Vector3 position;
        float width;
        Color color;
    };
    void AddRibbon(const std::vector<RibbonPoint>& points);

    // A soft dark ellipse on the ground plane under a point (radius in world units). Parts of one model (same
    // `group`, its parent transform) whose blob centre lies inside a bigger part's blob add none of their own.
    void AddShadow(const Vector3& groundPoint, float radiusX, float radiusZ, float alpha, const void* group);

    // Called once after every renderer has been collected.
    void FinishShadows(const Texture& texture, float darkness);

private:
    CameraPass& pass_;
    Scratch& scratch_;
    Vector3 right_, up_, forward_;
    Color effectTint_ = Color::White();
    int effectOrder_ = 0;
    float effectDistance_ = 0;
};

}  // namespace engine
