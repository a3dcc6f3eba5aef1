/*
 * Steps particles and trails each frame, then turns cameras, renderers and canvases into FrameData
 * for a RenderDevice to draw. Components join and leave lists held here; a list being walked only
 * gets holes, which are closed once the walk is over. BuildFrame sorts the cameras, fills one pass
 * for each and then attaches canvases and debug lines. Render sends the result to the window,
 * RenderToPixels to an offscreen target that is read back. Passes, draw lists and scratch buffers
 * are reused, so a built frame holds only until the next build.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/StableSort.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// Lists that components join and leave, also while the list is being walked (a collision handler may disable
// an object): leaving clears the slot, and the holes are closed after the walk.
template <class T>
void Remove(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) *it = nullptr;
}
template <class T>
void Compact(std::vector<T*>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}
template <class T>
void AddUnique(std::vector<T*>& list, T& item) {
    // An item already present stays where it is; one that left and comes back goes to the end.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// The six planes of a view-projection matrix, each (normal, distance) with the inside positive.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& vp) {
    // glm matrices are column-major, so after the transpose m[i] is row i. A point is inside when
    // -w <= x <= w, and likewise for y and z, which gives row 3 plus or minus each other row.
    const glm::mat4 m = glm::transpose(vp);
    std::array<Vector4, 6> planes{m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With unit normals, p.w and the dot product are real distances that can be compared with a
    // radius.
    for (Vector4& p : planes) p /= glm::length(Vector3(p));
    return planes;
}

bool SphereVisible(const std::array<Vector4, 6>& planes, const Vector3& center, float radius) {
    for (const Vector4& p : planes) {
        // Rejects a sphere wholly behind one plane: with radius 2, a distance of -3 is out and -1
        // is kept. Near the frustum's corners a sphere outside may still pass, which costs a draw
        // but loses nothing visible.
        if (glm::dot(Vector3(p), center) + p.w < -radius) return false;
    }
    return true;
}

std::shared_ptr<Texture> MakeSoftDot() {
    constexpr int size = 64;
    auto texture = Texture::Create(size, size);
    texture->name = "SoftDot";
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1: x = 0 gives about -0.984 and x = 63 about 0.984, so the
            // dot is symmetric.
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            // Without the clamp the square below would rise again outside the circle, to about
            // 0.88 in the corners; with it they are fully transparent.
            const float r2 = std::min(1.0f, dx * dx + dy * dy);
            const float a = (1.0f - r2) * (1.0f - r2);
            texture->SetPixel(x, y, {1, 1, 1, a});
        }
    }
    return texture;
}

}  // namespace

RenderSystem::RenderSystem(Scene& scene) : scene_(scene), device_(CreateNullRenderDevice()) {
    // After every other system's steps: particles follow the frame's animation, drawing comes last.
    order = 100;
}

RenderSystem::~RenderSystem() = default;

const Texture& RenderSystem::SoftDotTexture() {
    static const std::shared_ptr<Texture> texture = MakeSoftDot();
    return *texture;
}

void RenderSystem::SetDevice(std::unique_ptr<RenderDevice> device) {
    // device_ is never left null, so the frame steps use it without a check.
    device_ = device ? std::move(device) : CreateNullRenderDevice();
}

void RenderSystem::SetScreenSize(int width, int height) {
    screen_ = {std::max(1, width), std::max(1, height)};
    target_ = screen_;
}

// registration

void RenderSystem::AddCamera(Camera& camera) { AddUnique(cameras_, camera); }
void RenderSystem::RemoveCamera(Camera& camera) { Remove(cameras_, camera); }
template <class T>
void RenderSystem::Join(RendererList<T>& list, T& item, std::size_t Renderer::*slot) {
    // The item remembers its own index, which makes joining and leaving free of searches. Drawing
    // and stepping use separate slots because a particle system or trail can be in two lists at
    // once.
    std::size_t& at = item.*slot;
    if (at < list.items.size() && list.items[at] == &item) return;
    // holes outnumbering the renderers are closed here too, so a scene stepped without frames stays small
    if (list.walks == 0 && list.holes > 16 && list.holes > list.items.size() / 2) CloseHoles(list, slot);
    // Read the size only now, as closing holes may have shortened the list: 40 entries with 24
    // holes shrink to 16, and the newcomer gets slot 16.
    at = list.items.size();
    list.items.push_back(&item);
}

template <class T>
void RenderSystem::Leave(RendererList<T>& list, T& item, std::size_t Renderer::*slot) {
    std::size_t& at = item.*slot;
    if (at < list.items.size() && list.items[at] == &item) {
        list.items[at] = nullptr;
        ++list.holes;
    }
    // The largest size_t fails the bounds test in Join and Leave, so leaving twice does nothing
    // and joining again appends.
    at = static_cast<std::size_t>(-1);
}

template <class T>
void RenderSystem::CloseHoles(RendererList<T>& list, std::size_t Renderer::*slot) {
    // Moving items during a walk would make its index skip some of them.
    if (list.walks > 0 || list.holes == 0) return;
    std::size_t kept = 0;
    // Writes never overtake reads, so this works in place and keeps the order: [A, null, C]
    // becomes [A, C], and C's slot changes from 2 to 1.
    for (T* item : list.items) {
        if (!item) continue;
        (*item).*slot = kept;
        list.items[kept++] = item;
    }
    list.items.resize(kept);
    list.holes = 0;
}

void RenderSystem::AddRenderer(Renderer& renderer) { Join(renderers_, renderer, &Renderer::drawnSlot_); }
void RenderSystem::RemoveRenderer(Renderer& renderer) { Leave(renderers_, renderer, &Renderer::drawnSlot_); }
void RenderSystem::AddParticleSystem(ParticleSystem& system) { Join(particles_, system, &Renderer::steppedSlot_); }
void RenderSystem::RemoveParticleSystem(ParticleSystem& system) { Leave(particles_, system, &Renderer::steppedSlot_); }
void RenderSystem::AddTrail(TrailRenderer& trail) { Join(trails_, trail, &Renderer::steppedSlot_); }
void RenderSystem::RemoveTrail(TrailRenderer& trail) { Leave(trails_, trail, &Renderer::steppedSlot_); }
void RenderSystem::AddCanvas(Canvas2DSource& canvas) { AddUnique(canvases_, canvas); }
void RenderSystem::RemoveCanvas(Canvas2DSource& canvas) { Remove(canvases_, canvas); }

std::vector<Camera*> RenderSystem::Cameras() const {
    std::vector<Camera*> sorted;
    SortCameras(sorted);
    return sorted;
}

void RenderSystem::SortCameras(std::vector<Camera*>& sorted) const {
    sorted.clear();
    for (Camera* camera : cameras_) {
        if (camera) sorted.push_back(camera);
    }
    // a short list: StableSort sorts it in place, without its buffer
    std::vector<Camera*> none;
    StableSort(sorted, none, [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
}

// The first tagged camera in joining order wins, whatever its depth.
Camera* RenderSystem::MainCamera() const {
    for (Camera* camera : cameras_) {
        if (camera && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

// frame steps

void RenderSystem::AfterUpdate() {
    // While walks is above zero, Leave only clears slots and neither Join nor CloseHoles moves
    // anything.
    ++particles_.walks;
    // Systems that join during the walk land past this count and wait for the next one. Indexing
    // also survives a reallocation by push_back, which iterators would not.
    const std::size_t count = particles_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* system = particles_.items[i];
        if (!system) continue;
        system->Simulate(system->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    --particles_.walks;
    // Must follow the decrement, or CloseHoles would return at once.
    CloseHoles(particles_, &Renderer::steppedSlot_);
}

void RenderSystem::AfterLateUpdate() {
    ++trails_.walks;
    const std::size_t count = trails_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (TrailRenderer* trail = trails_.items[i]) trail->Sample(Time::time());
    }
    --trails_.walks;
    CloseHoles(trails_, &Renderer::steppedSlot_);
}

void RenderSystem::Render() {
    if (!drawEachFrame) {
        // BuildFrame normally closes these holes; without drawing it has to happen here.
        CloseHoles(renderers_, &Renderer::drawnSlot_);
        return;
    }
    target_ = screen_;
    BuildFrame(screen_.x, screen_.y);
    // The frame is built even for a back-end without pixels; only the drawing is skipped.
    if (device_->DrawsPixels()) device_->DrawFrame(frame_, false);
}

bool RenderSystem::RenderToPixels(int width, int height, std::vector<std::uint8_t>& rgba, Camera* onlyCamera) {
    rgba.clear();
    if (!device_->DrawsPixels()) {
        Debug::LogError("RenderSystem: the " + std::string(device_->name()) +
                        " back-end draws no pixels; offscreen rendering needs a GL context");
        return false;
    }
    target_ = {std::max(1, width), std::max(1, height)};
    // Read by AddDebugLines, which leaves its lines out of captures unless showInScreenshots is
    // set.
    capturing_ = true;
    BuildFrame(target_.x, target_.y, onlyCamera);
    capturing_ = false;
    device_->DrawFrame(frame_, true);
    target_ = screen_;
    return device_->ReadPixels(rgba);
}

// building

DrawList2D& RenderSystem::CanvasList(std::size_t index) {
    while (canvasLists_.size() <= index) canvasLists_.push_back(std::make_unique<DrawList2D>());
    // Each list has its own allocation, so growing the vector does not move lists that passes
    // already point to.
    return *canvasLists_[index];
}

const FrameData& RenderSystem::BuildFrame(int width, int height, Camera* onlyCamera) {
    const Vector2Int previousTarget = target_;
    target_ = {std::max(1, width), std::max(1, height)};
    ++buildCounter_;
    canvasListsUsed_ = 0;
    frame_.width = target_.x;
    frame_.height = target_.y;
    frame_.originX = origin_.x;
    frame_.originY = origin_.y;
    frame_.light = light;
    frame_.overlays.clear();

    std::vector<Camera*>& cameras = frameCameras_;
    SortCameras(cameras);
    // Replaces the sorted list outright, so the given camera is drawn even if it never joined.
    if (onlyCamera) cameras.assign(1, onlyCamera);
    frame_.passes.resize(cameras.size());
    for (std::size_t i = 0; i < cameras.size(); ++i) BuildPass(*cameras[i], frame_.passes[i]);

    // Canvases: those of a drawn camera go with its pass, those without one over everything.
    std::vector<Canvas2DSource*>& canvases = frameCanvases_;
    canvases.clear();
    for (Canvas2DSource* canvas : canvases_) {
        if (canvas) canvases.push_back(canvas);
    }
    StableSort(canvases, canvasSorting_, [](const Canvas2DSource* a, const Canvas2DSource* b) {
        return a->canvasSortingOrder() < b->canvasSortingOrder();
    });
    for (Canvas2DSource* canvas : canvases) {
        Camera* camera = canvas->canvasCamera();
        std::vector<const DrawList2D*>* into = nullptr;
        if (!camera) {
            // A picture from one chosen camera leaves out canvases that belong to no camera.
            if (!onlyCamera) into = &frame_.overlays;
        } else {
            for (std::size_t i = 0; i < cameras.size(); ++i) {
                if (cameras[i] == camera) into = &frame_.passes[i].canvases;
            }
        }
        if (!into) continue;
        DrawList2D& list = CanvasList(canvasListsUsed_++);
        list.Reset(target_.x, target_.y);
        canvas->BuildDrawList(list);
        if (!list.IsEmpty()) into->push_back(&list);
    }
    AddDebugLines(cameras, onlyCamera);
    Compact(canvases_);
    CloseHoles(renderers_, &Renderer::drawnSlot_);
    Compact(cameras_);
    renderedFrame_ = buildCounter_;
    target_ = previousTarget;
    return frame_;
}

void RenderSystem::AddDebugLines(const std::vector<Camera*>& cameras, Camera* onlyCamera) {
    const DebugDraw* debug = scene_.FindSystem<DebugDraw>();
    if (!debug || debug->LineCount() == 0 || (capturing_ && !debug->showInScreenshots) || cameras.empty()) return;
    Camera* camera = onlyCamera ? onlyCamera : MainCamera();
    // Falls back to the camera with the lowest depth, the first in the sorted list.
    if (!camera) camera = cameras.front();
    DrawList2D& list = CanvasList(canvasListsUsed_++);
    list.Reset(target_.x, target_.y);
    debug->BuildDrawList(*camera, list);
    if (list.IsEmpty()) return;
    if (onlyCamera) {
        // With onlyCamera there is exactly one pass, so back() is that camera's.
        frame_.passes.back().canvases.push_back(&list);
    } else {
        frame_.overlays.push_back(&list);
    }
}

void RenderSystem::BuildPass(Camera& camera, CameraPass& pass) {
    pass.meshes.clear();
    pass.opaque.clear();
    pass.effectVertices.clear();
    pass.effectIndices.clear();
    pass.effects.clear();
    pass.transparent.clear();
    pass.canvases.clear();
    pass.shadows = {};

    const Rect r = camera.pixelRect();
    pass.viewport = {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
                     static_cast<int>(std::lround(r.width)), static_cast<int>(std::lround(r.height))};
    pass.view = camera.worldToCameraMatrix();
    pass.projection = camera.projectionMatrix();
    const Transform& t = camera.transform();
    pass.cameraPosition = t.position();
    pass.cameraForward = t.forward();
    pass.orthographic = camera.orthographic;
    pass.clearColor = camera.clearFlags == CameraClearFlags::SolidColor;
    // SolidColor clears colour and depth, Nothing clears neither, and any other value clears depth
    // alone.
    pass.clearDepth = camera.clearFlags != CameraClearFlags::Nothing;
    pass.background = camera.backgroundColor;

    PassBuilder builder(pass, passScratch_, t.right(), t.up(), t.forward());
    const auto planes = FrustumPlanes(pass.projection * pass.view);
    ++renderers_.walks;
    const std::size_t count = renderers_.items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Renderer* renderer = renderers_.items[i];
        if (!renderer) continue;
        if ((camera.cullingMask & Layers::Bit(renderer->gameObject().layer())) == 0) continue;
        const Bounds bounds = renderer->worldBounds();
        // The sphere reaches the box's corners: extents (3, 4, 0) give radius 5.
        if (!SphereVisible(planes, bounds.center, glm::length(bounds.extents))) continue;
        renderer->Collect(builder);
        renderer->MarkDrawn(buildCounter_);
    }
    --renderers_.walks;
    builder.FinishShadows(SoftDotTexture(), light.shadowAlpha);

    // Opaque meshes grouped by shader, mesh and texture (fewer state changes); transparent ones back to front.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [&](std::uint32_t a, std::uint32_t b) {
        // The sorted values are indices into pass.meshes, so the draws themselves stay in place.
        const MeshDraw& x = pass.meshes[a];
        const MeshDraw& y = pass.meshes[b];
        if (x.shader != y.shader) return x.shader < y.shader;
        if (x.mesh != y.mesh) return x.mesh->id() < y.mesh->id();
        return x.texture < y.texture;
    });
    StableSort(pass.transparent, transparentSorting_, [](const TransparentDraw& a, const TransparentDraw& b) {
        // sortingOrder outranks distance: order 0 at distances 5 and 9 and order 1 at 20 are drawn
        // as 9, 5, 20.
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

}  // namespace engine
