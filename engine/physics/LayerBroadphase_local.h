#pragma once
// The collision world's broadphase: one of Bullet's dynamic AABB trees per layer, so a search walks only the
// layers it asks for (a projectile's sweep never walks the other projectiles). It keeps no pair cache: the world
// finds its pairs from the body colliders each step. Engine-internal; names Bullet.

#include "engine/core/Layers.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <array>
#include <cstdint>
#include <functional>

namespace engine::detail {

class LayerBroadphase final : public btBroadphaseInterface {
public:
    struct Proxy : btBroadphaseProxy {
        btDbvtNode* leaf = nullptr;
        int layer = 0;
    };
    // Which layer tree a new proxy goes into, from the collision object it is made for.
    using LayerOf = std::function<int(void* clientObject)>;

    explicit LayerBroadphase(LayerOf layerOf);
    ~LayerBroadphase() override;
    LayerBroadphase(const LayerBroadphase&) = delete;
    LayerBroadphase& operator=(const LayerBroadphase&) = delete;

    // Into another layer's tree.
    void MoveToLayer(btBroadphaseProxy* proxy, int layer);
    // Every proxy on the masked layers whose (fattened) box meets the box / the swept box of the ray.
    void Search(std::uint32_t layers, const btVector3& min, const btVector3& max, btBroadphaseAabbCallback& callback);
    void RaySearch(std::uint32_t layers, const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                   const btVector3& aabbMin, const btVector3& aabbMax);
    // A little tree rebalancing, once per step.
    void Optimize();

    // btBroadphaseInterface
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &noPairs_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &noPairs_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

private:
    std::array<btDbvt, Layers::count> trees_;
    btNullPairCache noPairs_;
    btNodeStack stack_;                                 // reused by every search
    btAlignedObjectArray<const btDbvtNode*> rayStack_;  // reused by every ray search
    LayerOf layerOf_;
};

}  // namespace engine::detail
