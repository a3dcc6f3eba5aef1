#pragma once
// The scene's renderer (scene.GetSystem<RenderSystem>()): keeps the cameras, renderers and canvases of the scene,
// steps particles (after Update) and trails (after LateUpdate), and draws every frame: each enabled camera in
// ascending depth (its layers' objects, then the canvases that use it), then the canvases without a camera.
// Drawing goes to the back-end: the null back-end until SetDevice gives another (GL, with a GlContext).
//
// The CPU side of a frame (BuildFrame) is the same with every back-end. Offscreen rendering draws into a target of
// any pixel size and reads it back (RenderToPixels, and SaveScreenshot / RenderCameraToPng in Screenshot.h).

#include "engine/core/Scene.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/FrameData.h"
#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Camera;
class Renderer;
class ParticleSystem;
class TrailRenderer;
class Texture;

// A particle's move in one step, for collision: a sphere of `radius` swept from `from` to `to`.
struct ParticleCast {
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float radius = 0.0f;
    std::uint32_t layerMask = 0xFFFFFFFFu;
};
struct ParticleCastHit {
    GameObject* object = nullptr;  // the object of the collider hit
    Vector3 point{0.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float fraction = 0.0f;  // of the way from `from` to `to`, 0..1
};
// Finds the first collider a swept particle touches. Physics provides it; without one particles pass through.
using ParticleCollisionQuery = std::function<bool(const ParticleCast&, ParticleCastHit&)>;

class RenderSystem final : public SceneSystem {
public:
    static constexpr int defaultScreenWidth = 720;
    static constexpr int defaultScreenHeight = 1280;

    explicit RenderSystem(Scene& scene);
    ~RenderSystem() override;

    // Back-end.
    void SetDevice(std::unique_ptr<RenderDevice> device);  // null: the null back-end
    [[nodiscard]] RenderDevice& device() { return *device_; }

    // The screen's size in pixels (the game view in the window, or the headless size). Default 720 x 1280.
    void SetScreenSize(int width, int height);
    [[nodiscard]] Vector2Int ScreenSize() const { return screen_; }
    // Where the screen's bottom-left corner sits in the window's framebuffer, for a letterboxed view (pixels).
    void SetScreenOrigin(int x, int y) { origin_ = {x, y}; }
    // What cameras render into right now: an offscreen target while one is drawn, the screen otherwise.
    [[nodiscard]] Vector2Int CurrentTargetSize() const { return target_; }

    // Lighting of the world (one soft directional light with sky/ground ambient).
    LightSettings light;

    // Frames: Render() draws to the screen each frame while this is set.
    bool drawEachFrame = true;
    void AfterUpdate() override;
    void AfterLateUpdate() override;
    void Render() override;
    [[nodiscard]] std::int64_t LastRenderedFrame() const { return renderedFrame_; }

    // The CPU side of one frame at a target size (all cameras, or only one and no overlay canvases). The scene's
    // DebugDraw lines, when it has any, go over everything, seen through the main camera (or the one camera).
    const FrameData& BuildFrame(int width, int height, Camera* onlyCamera = nullptr);
    // Draw into an offscreen target and read it back (RGBA8, top row first). False, with one log line, when the
    // back-end draws no pixels. Debug lines are left out unless DebugDraw::showInScreenshots is set.
    [[nodiscard]] bool RenderToPixels(int width, int height, std::vector<std::uint8_t>& rgba,
                                      Camera* onlyCamera = nullptr);

    // Registration (components do this themselves when enabled and disabled).
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    void AddRenderer(Renderer& renderer);
    void RemoveRenderer(Renderer& renderer);
    void AddParticleSystem(ParticleSystem& system);
    void RemoveParticleSystem(ParticleSystem& system);
    void AddTrail(TrailRenderer& trail);
    void RemoveTrail(TrailRenderer& trail);
    void AddCanvas(Canvas2DSource& canvas);
    void RemoveCanvas(Canvas2DSource& canvas);

    // Enabled cameras in drawing order (ascending depth, then enabling order).
    [[nodiscard]] std::vector<Camera*> Cameras() const;
    [[nodiscard]] Camera* MainCamera() const;
    [[nodiscard]] std::size_t RendererCount() const { return renderers_.items.size() - renderers_.holes; }

    // Particle collisions (see ParticleCollisionQuery).
    void SetParticleCollisionQuery(ParticleCollisionQuery query) { particleQuery_ = std::move(query); }
    [[nodiscard]] const ParticleCollisionQuery& particleCollisionQuery() const { return particleQuery_; }

    // A soft white dot (particles, shadows), made once.
    [[nodiscard]] static const Texture& SoftDotTexture();

private:
    // Renderers join and leave in constant time, also while their list is walked (a collision handler may
    // disable an object): leaving clears the renderer's slot, and the holes are closed when no walk runs.
    template <class T>
    struct RendererList {
        std::vector<T*> items;
        std::size_t holes = 0;
        int walks = 0;  // walks in progress: no closing of holes meanwhile
    };
    template <class T>
    static void Join(RendererList<T>& list, T& item, std::size_t Renderer::*slot);
    template <class T>
    static void Leave(RendererList<T>& list, T& item, std::size_t Renderer::*slot);
    template <class T>
    static void CloseHoles(RendererList<T>& list, std::size_t Renderer::*slot);

    // The enabled cameras in drawing order, into `sorted` (cleared first).
    void SortCameras(std::vector<Camera*>& sorted) const;
    void BuildPass(Camera& camera, CameraPass& pass);
    void AddDebugLines(const std::vector<Camera*>& cameras, Camera* onlyCamera);
    DrawList2D& CanvasList(std::size_t index);

    Scene& scene_;
    std::unique_ptr<RenderDevice> device_;
    Vector2Int screen_{defaultScreenWidth, defaultScreenHeight};
    Vector2Int target_{defaultScreenWidth, defaultScreenHeight};
    Vector2Int origin_{0, 0};
    std::vector<Camera*> cameras_;
    RendererList<Renderer> renderers_;
    RendererList<ParticleSystem> particles_;
    RendererList<TrailRenderer> trails_;
    std::vector<Canvas2DSource*> canvases_;
    std::vector<std::unique_ptr<DrawList2D>> canvasLists_;
    std::size_t canvasListsUsed_ = 0;
    // Scratch of BuildFrame, kept from frame to frame so that building a frame allocates nothing once warm.
    std::vector<Camera*> frameCameras_;
    std::vector<Canvas2DSource*> frameCanvases_;
    std::vector<Canvas2DSource*> canvasSorting_;
    std::vector<TransparentDraw> transparentSorting_;
    PassBuilder::Scratch passScratch_;
    FrameData frame_;
    ParticleCollisionQuery particleQuery_;
    std::int64_t renderedFrame_ = -1;
    std::int64_t buildCounter_ = 0;
    bool capturing_ = false;  // RenderToPixels is building its frame
};

}  // namespace engine
