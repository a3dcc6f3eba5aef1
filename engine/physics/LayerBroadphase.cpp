/*
 * Keeps a collider's exact box in its proxy and a fattened copy as a leaf in the tree of its
 * layer, so small moves leave the tree alone. A proxy's layer and leaf have to change together,
 * since the layer names the tree that the leaf is removed from. Bullet's own rayTest and aabbTest
 * go through the layered searches with all layers set. Those searches reuse member stacks, so a
 * callback must not start another search of the same kind, nor may two threads share one.
 */
#include "engine/physics/LayerBroadphase_local.h"

#include <algorithm>
#include <cassert>

namespace engine::detail {

namespace {

// Leaves are fattened by this much, so a collider creeping along does not restructure its tree every step.
constexpr btScalar leafMargin = 0.1f;

// Passes tree leaves on to a broadphase callback. The result of process is dropped, so a callback
// cannot end the walk by what it returns.
struct Leaves final : btDbvt::ICollide {
    btBroadphaseAabbCallback* callback = nullptr;
    void Process(const btDbvtNode* leaf) override { callback->process(static_cast<btBroadphaseProxy*>(leaf->data)); }
};

// A box from 0 to 1 becomes a leaf from -0.1 to 1.1 on that axis.
btDbvtVolume Fattened(const btVector3& min, const btVector3& max) {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    volume.Expand(btVector3(leafMargin, leafMargin, leafMargin));
    return volume;
}

}  // namespace

LayerBroadphase::LayerBroadphase(LayerOf layerOf) : layerOf_(std::move(layerOf)) {}

// The trees do not own the proxies: one still present here would never be deleted. The check
// exists only where assert is enabled.
LayerBroadphase::~LayerBroadphase() {
    for ([[maybe_unused]] const btDbvt& tree : trees_) {
        assert(tree.empty() && "every collision object leaves before the broadphase");
    }
}

btBroadphaseProxy* LayerBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int /*shapeType*/,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* /*dispatcher*/) {
    auto* proxy = new Proxy();
    proxy->m_clientObject = userPtr;
    proxy->m_collisionFilterGroup = collisionFilterGroup;
    proxy->m_collisionFilterMask = collisionFilterMask;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    // Clamped because the layer indexes trees_ here and in later calls on this proxy.
    proxy->layer = std::clamp(layerOf_(userPtr), 0, Layers::count - 1);
    proxy->leaf = trees_[static_cast<std::size_t>(proxy->layer)].insert(Fattened(aabbMin, aabbMax), proxy);
    return proxy;
}

void LayerBroadphase::destroyProxy(btBroadphaseProxy* base, btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(base);
    // The leaf goes first, as it points back to the proxy about to be deleted.
    trees_[static_cast<std::size_t>(proxy->layer)].remove(proxy->leaf);
    delete proxy;
}

void LayerBroadphase::setAabb(btBroadphaseProxy* base, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* /*dispatcher*/) {
    auto* proxy = static_cast<Proxy*>(base);
    // The exact box is stored before the early return, so getAabb stays accurate even when the
    // leaf is left as it was.
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    // With a leaf from -0.1 to 1.1, a box moved from 0..1 to 0.05..1.05 still fits; at 0.2..1.2 it
    // does not, and the leaf is refitted with a new margin.
    if (proxy->leaf->volume.Contain(btDbvtVolume::FromMM(aabbMin, aabbMax))) return;
    btDbvtVolume volume = Fattened(aabbMin, aabbMax);
    trees_[static_cast<std::size_t>(proxy->layer)].update(proxy->leaf, volume);
}

void LayerBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void LayerBroadphase::MoveToLayer(btBroadphaseProxy* base, int layer) {
    auto* proxy = static_cast<Proxy*>(base);
    layer = std::clamp(layer, 0, Layers::count - 1);
    if (proxy->layer == layer) return;
    // Removal frees the old node, so the leaf pointer is replaced by the one from the new tree.
    // The old layer must still be in place for this step.
    trees_[static_cast<std::size_t>(proxy->layer)].remove(proxy->leaf);
    proxy->layer = layer;
    proxy->leaf = trees_[static_cast<std::size_t>(layer)].insert(Fattened(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
}

void LayerBroadphase::Search(std::uint32_t layers, const btVector3& min, const btVector3& max,
                             btBroadphaseAabbCallback& callback) {
    Leaves leaves;
    leaves.callback = &callback;
    // The query box is compared with fattened leaves, so the callback can receive proxies whose
    // exact boxes lie just outside it.
    const btDbvtVolume bounds = btDbvtVolume::FromMM(min, max);
    for (int layer = 0; layer < Layers::count; ++layer) {
        btDbvt& tree = trees_[static_cast<std::size_t>(layer)];
        if ((layers & Layers::Bit(layer)) && tree.m_root)
            tree.collideTVNoStackAlloc(tree.m_root, bounds, stack_, leaves);
    }
}

void LayerBroadphase::RaySearch(std::uint32_t layers, const btVector3& from, const btVector3& to,
                                btBroadphaseRayCallback& callback, const btVector3& aabbMin, const btVector3& aabbMax) {
    Leaves leaves;
    leaves.callback = &callback;
    for (int layer = 0; layer < Layers::count; ++layer) {
        btDbvt& tree = trees_[static_cast<std::size_t>(layer)];
        if (!(layers & Layers::Bit(layer)) || !tree.m_root) continue;
        // The callback must arrive with its inverse direction, signs and maximum length filled in.
        // The given box is relative to the ray and widens the leaves for a swept shape; a plain
        // ray uses a zero box.
        tree.rayTestInternal(tree.m_root, from, to, callback.m_rayDirectionInverse, callback.m_signs,
                             callback.m_lambda_max, aabbMin, aabbMax, rayStack_, leaves);
    }
}

void LayerBroadphase::Optimize() {
    for (btDbvt& tree : trees_) {
        // One pass reinserts a single leaf per tree, which spreads the cost of rebalancing over
        // many calls.
        if (tree.m_root) tree.optimizeIncremental(1);
    }
}

void LayerBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    RaySearch(Layers::all, rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void LayerBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    Search(Layers::all, aabbMin, aabbMax, callback);
}

void LayerBroadphase::calculateOverlappingPairs(btDispatcher* /*dispatcher*/) {}

void LayerBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // This zero box at the origin is the answer when all trees are empty. The first root replaces
    // it instead of merging, otherwise the origin would be pulled into bounds that lie far from
    // it.
    btDbvtVolume bounds = btDbvtVolume::FromCR(btVector3(0, 0, 0), 0);
    bool any = false;
    for (const btDbvt& tree : trees_) {
        if (!tree.m_root) continue;
        if (any)
            Merge(bounds, tree.m_root->volume, bounds);
        else
            bounds = tree.m_root->volume;
        any = true;
    }
    // Taken from the roots, so the result includes the leaves' margins and can exceed the exact
    // boxes.
    aabbMin = bounds.Mins();
    aabbMax = bounds.Maxs();
}

}  // namespace engine::detail
