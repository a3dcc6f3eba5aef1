/*
 * Mirrors a scene's colliders as Bullet collision objects and keeps that mirror in step with their
 * transforms, layers and bodies. Adding a collider files a ColliderProxy in its layer's list; Sync
 * later rebuilds a proxy whose recorded transform version no longer matches. SyncAll also moves
 * proxies between layers and regroups them under their bodies, and FixedStep runs it before and
 * after the bodies step, then handles contacts. Bullet supplies the shapes, the bounding boxes and
 * the collision world, while bodies and contacts are handled by the engine's own code.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

using detail::ColliderProxy;
using detail::LayerEntry;

// shapes

namespace detail {

// The margin is a fifth of the smallest half extent, kept between 0.0001 and 0.01, so that a thin
// box does not get a margin out of proportion to its size. A half extent of 0.5 gives 0.1, cut to
// 0.01; one of 0.02 gives 0.004.
void InitBoxShape(btBoxShape& box) {
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btScalar smallest = std::min({half.x(), half.y(), half.z()});
    box.setMargin(std::clamp(smallest * btScalar(0.2), btScalar(0.0001), btScalar(0.01)));
}

// Builds the Bullet shape for a size. Radii and box half extents are raised to at least 0.0001, so
// a collider scaled to zero still has a valid shape.
std::unique_ptr<btConvexShape> MakeShape(const ShapeSize& size) {
    switch (size.kind) {
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(size.radius, 0.0001f));
        case ColliderShape::Kind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(glm::max(size.halfExtents, Vector3(0.0001f))));
            InitBoxShape(*box);
            return box;
        }
        case ColliderShape::Kind::Capsule: {
            const btScalar radius = std::max(size.radius, 0.0001f);
            // Bullet's capsule height runs between the centres of the two caps and leaves the caps
            // out. Half height 0.5 with radius 0.5 gives height 1 and a capsule 2 units long.
            const btScalar height = size.halfHeight * 2.0f;
            if (size.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, height);
            if (size.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, height);
            // Bullet's plain capsule stands along Y, which serves axis 1 and any value other than
            // 0 or 2.
            return std::make_unique<btCapsuleShape>(radius, height);
        }
    }
    return nullptr;
}

// The layer the object has now. proxy.layer is the list the proxy is filed in, and the two can
// differ until the next SyncAll.
int LiveLayer(const ColliderProxy& proxy) { return proxy.collider->gameObject().layer(); }

bool LayersCollide(int a, int b) { return (Physics::GetLayerCollisionMask(a) & Layers::Bit(b)) != 0; }

}  // namespace detail

// world

PhysicsWorld::Impl::Impl() {
    // We never use Bullet's contact manifolds or algorithms, so its pools stay small.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 16;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
    config = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    // The broadphase asks for an object's layer through this callback, so a proxy needs its user
    // pointer and layer set before it is added to the world. Register does both ahead of its first
    // Sync.
    broadphase = std::make_unique<detail::LayerBroadphase>(
        [](void* object) { return detail::ProxyOf(static_cast<btCollisionObject*>(object)).layer; });
    world = std::make_unique<btCollisionWorld>(dispatcher.get(), broadphase.get(), config.get());
    // Boxes are refreshed one by one in UpdateBroadphase when a collider changes, so Bullet need
    // not recompute those of unmoved objects.
    world->setForceUpdateAllAabbs(false);
}

// Colliders and bodies may outlive the world, so their back pointers are cleared. RemoveCollider
// and RemoveBody then return early for them. Proxies in the layer lists are held by raw pointer
// and must be deleted here; those in spare own themselves through unique_ptr.
PhysicsWorld::Impl::~Impl() {
    for (auto& list : layers) {
        for (LayerEntry& entry : list) {
            if (entry.proxy->inBroadphase) world->removeCollisionObject(&entry.proxy->object);
            entry.proxy->collider->world_ = nullptr;
            entry.proxy->collider->proxy_ = nullptr;
            delete entry.proxy;
        }
    }
    for (const BodyRecord& record : bodies) record.body->world_ = nullptr;
}

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : impl_(std::make_unique<Impl>()) {
    order = -100;  // before the renderer and other systems, so contacts and debug lines are ready for them
}

// Defaulted here, where Impl is a complete type and can be deleted.
PhysicsWorld::~PhysicsWorld() = default;

std::size_t PhysicsWorld::ColliderCount() const { return impl_->colliderCount; }

std::size_t PhysicsWorld::ContactCount() const {
    // Ended contacts can stay in the list marked dead, so its size would count too many.
    return static_cast<std::size_t>(std::count_if(impl_->contacts.begin(), impl_->contacts.end(),
                                                  [](const detail::Contact& c) { return !c.dead; }));
}

// registration

ColliderProxy& PhysicsWorld::Impl::Register(Collider& collider) {
    std::unique_ptr<ColliderProxy> made;
    // A reused proxy keeps its old Bullet shape and builtSize, so Sync can skip building a new one
    // if the size matches. The other fields that tie it to a collider are reset below.
    if (!spare.empty()) {
        made = std::move(spare.back());
        spare.pop_back();
    } else {
        made = std::make_unique<ColliderProxy>();
    }
    ColliderProxy& proxy = *made.release();  // owned through the layer lists from here on
    proxy.object.setUserPointer(&proxy);
    proxy.collider = &collider;
    proxy.id = collider.GetInstanceID();
    proxy.isTrigger = collider.isTrigger();
    proxy.body = nullptr;
    // An impossible generation and a chain length of -1 both mark the body lookup as not cached,
    // so ResolveBody walks the parents on the first Sync.
    proxy.bodyGeneration = ~0ull;
    proxy.chainLength = -1;
    proxy.inBroadphase = false;
    proxy.layer = collider.gameObject().layer();
    auto& list = layers[static_cast<std::size_t>(proxy.layer)];
    proxy.layerIndex = list.size();
    list.push_back({&collider.transform(), detail::staleVersion, &proxy});
    ++colliderCount;
    // Synced at once, so the collider has a shape, a position and a broadphase entry before its
    // next use.
    Sync(list.back());
    return proxy;
}

void PhysicsWorld::Impl::Unregister(ColliderProxy& proxy) {
    if (proxy.inBroadphase) world->removeCollisionObject(&proxy.object);
    proxy.inBroadphase = false;
    auto& list = layers[static_cast<std::size_t>(proxy.layer)];
    assert(proxy.layerIndex < list.size() && list[proxy.layerIndex].proxy == &proxy);
    // Removal swaps the last entry into the gap, so the moved proxy must learn its new index.
    // Removing A from {A, B, C} leaves {C, B} with C at index 0. List order therefore says nothing
    // about creation order.
    if (proxy.layerIndex + 1 != list.size()) {
        list[proxy.layerIndex] = list.back();
        list[proxy.layerIndex].proxy->layerIndex = proxy.layerIndex;
    }
    list.pop_back();
    // Body records hold raw proxy pointers until the next SyncAll, and this proxy may soon serve
    // another collider, so it is taken out of them now.
    for (BodyRecord& record : bodies) {
        for (auto* members : {&record.colliders, &record.solids}) {
            members->erase(std::remove(members->begin(), members->end(), &proxy), members->end());
        }
    }
    --colliderCount;
    proxy.collider = nullptr;
    proxy.body = nullptr;
    // Ownership goes back from the layer list to a unique_ptr; the proxy waits here for the next
    // Register.
    spare.emplace_back(&proxy);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (collider.world_) return;
    ColliderProxy& proxy = impl_->Register(collider);
    collider.world_ = this;
    collider.proxy_ = &proxy;
}

void PhysicsWorld::RemoveCollider(Collider& collider, bool sendExits) {
    auto* proxy = static_cast<ColliderProxy*>(collider.proxy_);
    if (!proxy) return;
    // Out of the world first, so the exit handlers' queries no longer see it.
    impl_->Unregister(*proxy);
    // Cleared before the exits are sent, so a handler that removes the same collider again returns
    // at the null check.
    collider.world_ = nullptr;
    collider.proxy_ = nullptr;
    impl_->EndContactsOf(collider, sendExits);
}

// Only marks the entry as stale; the new shape is read at the next sync, so several changes in a
// row cost one rebuild. The trigger flag is copied at once because Sync does not read it.
void PhysicsWorld::ColliderChanged(Collider& collider) {
    auto* proxy = static_cast<ColliderProxy*>(collider.proxy_);
    if (!proxy) return;
    proxy->isTrigger = collider.isTrigger();
    impl_->layers[static_cast<std::size_t>(proxy->layer)][proxy->layerIndex].version = detail::staleVersion;
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    if (body.world_) return;
    auto& bodies = impl_->bodies;
    // Records stay sorted by instance ID, whatever the order of adding. With IDs 3 and 9 present,
    // ID 5 goes to slot 1 and 9 moves to slot 2, which is why the indices are renumbered
    // afterwards.
    const auto at =
        std::lower_bound(bodies.begin(), bodies.end(), body.GetInstanceID(),
                         [](const Impl::BodyRecord& r, std::uint64_t id) { return r.body->GetInstanceID() < id; });
    bodies.insert(at, {&body, {}, {}});
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i].body->index_ = i;
    body.world_ = this;
    body.resolvedPosition_ = body.transform().position();
    // A new body can sit above colliders already in the world. The new generation makes their
    // cached body lookups invalid.
    ++impl_->bodyGeneration;
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    if (!body.world_) return;
    auto& bodies = impl_->bodies;
    assert(body.index_ < bodies.size() && bodies[body.index_].body == &body);
    // Erased in place instead of swapped with the last, to keep the ID order.
    bodies.erase(bodies.begin() + static_cast<std::ptrdiff_t>(body.index_));
    for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i].body->index_ = i;
    body.world_ = nullptr;
    ++impl_->bodyGeneration;
    // No record may keep pointing at a body that can be freed before the next sync.
    for (auto& list : impl_->layers) {
        for (LayerEntry& entry : list) {
            if (entry.proxy->body == &body) {
                entry.proxy->body = nullptr;
                // SyncLayers compares versions and not generations, so the stale mark is what
                // makes it look for another body higher up.
                entry.version = detail::staleVersion;
            }
        }
    }
}

// syncing

Rigidbody* PhysicsWorld::Impl::ResolveBody(ColliderProxy& proxy) {
    const Transform* own = &proxy.collider->transform();
    if (proxy.bodyGeneration == bodyGeneration && proxy.chainLength >= 0) {
        // Still the same chain of parents up to the body (or to the root)?
        const Transform* t = own;
        bool same = true;
        for (int i = 0; i < proxy.chainLength && same; ++i) {
            t = t->parent();
            // Cached parents are never null, so a chain that has become shorter fails here and the
            // loop ends before it follows a null pointer.
            same = t == proxy.chain[static_cast<std::size_t>(i)];
        }
        // With a body found, changes above it do not matter. Without one, the chain must still end
        // at a root, since a new parent there could bring a body.
        if (same && (proxy.body || !t->parent())) return proxy.body;
    }
    proxy.body = nullptr;
    proxy.bodyGeneration = bodyGeneration;
    proxy.chainLength = 0;
    for (const Transform* t = own; t; t = t->parent()) {
        if (t != own) {
            if (proxy.chainLength < ColliderProxy::maxChain) {
                proxy.chain[static_cast<std::size_t>(proxy.chainLength++)] = t;
            } else {
                // -1 means the chain does not fit in the cache, so the next call walks again.
                proxy.chainLength = -1;
            }
        }
        // A body that is not in the world is passed over, and the search goes on upwards.
        if (auto* body = t->gameObject().GetComponent<Rigidbody>(); body && body->IsInWorld()) {
            proxy.body = body;
            break;
        }
        if (proxy.chainLength < 0) {
            // Too deep to cache: keep walking without recording.
            for (const Transform* up = t->parent(); up; up = up->parent()) {
                if (auto* body = up->gameObject().GetComponent<Rigidbody>(); body && body->IsInWorld()) {
                    proxy.body = body;
                    break;
                }
            }
            break;
        }
    }
    return proxy.body;
}

// Needs the object's shape and transform to be set already, since Bullet computes the box from
// them. The handle read below exists only once the object has been added.
void PhysicsWorld::Impl::UpdateBroadphase(ColliderProxy& proxy) {
    if (proxy.inBroadphase) {
        world->updateSingleAabb(&proxy.object);
    } else {
        world->addCollisionObject(&proxy.object);
        proxy.inBroadphase = true;
    }
    proxy.broadphaseMin = proxy.object.getBroadphaseHandle()->m_aabbMin;
    proxy.broadphaseMax = proxy.object.getBroadphaseHandle()->m_aabbMax;
}

void PhysicsWorld::Impl::Sync(LayerEntry& entry) {
    ColliderProxy& proxy = *entry.proxy;
    const ColliderShape shape = proxy.collider->WorldShape();
    const detail::ShapeSize size{shape.kind, shape.halfExtents, shape.radius, shape.halfHeight, shape.axis};
    // Only a change of size builds a new shape; moving or turning a collider allocates none.
    if (!proxy.shape || !(size == proxy.builtSize)) {
        proxy.shape = detail::MakeShape(size);
        proxy.builtSize = size;
        proxy.object.setCollisionShape(proxy.shape.get());
    }
    proxy.worldShape = shape;
    proxy.convex = detail::Convex::From(shape);
    proxy.object.setWorldTransform(detail::ToBt(shape.position, shape.rotation));
    // Recording the version is what clears the stale mark. Without it the entry would be synced
    // again on each pass.
    entry.version = entry.transform->version();
    ResolveBody(proxy);
    UpdateBroadphase(proxy);
}

// The light pass: refreshes changed colliders on the masked layers only. It neither moves
// colliders between layers nor rebuilds the body lists; SyncAll does both.
void PhysicsWorld::Impl::SyncLayers(std::uint32_t mask) {
    for (int layer = 0; layer < Layers::count; ++layer) {
        if (!(mask & Layers::Bit(layer))) continue;
        for (LayerEntry& entry : layers[static_cast<std::size_t>(layer)]) {
            if (entry.transform->version() != entry.version) Sync(entry);
        }
    }
}

// Rebuilds the body lists and obstacleLayers from nothing while refreshing colliders, so entries
// left from the last pass cannot survive. Relies on each body's index_ matching its slot in
// bodies.
void PhysicsWorld::Impl::SyncAll() {
    for (BodyRecord& record : bodies) {
        record.colliders.clear();
        record.solids.clear();
    }
    obstacleLayers = 0;
    for (int layer = 0; layer < Layers::count; ++layer) {
        auto& list = layers[static_cast<std::size_t>(layer)];
        for (std::size_t i = 0; i < list.size();) {
            ColliderProxy& proxy = *list[i].proxy;
            // The generation test catches colliders that did not move but whose body may have been
            // added or removed.
            if (list[i].transform->version() != list[i].version || proxy.bodyGeneration != bodyGeneration) {
                Sync(list[i]);
            }
            const int live = detail::LiveLayer(proxy);
            if (live != layer) {
                // Moved to another layer: into that layer's list (the swapped-in record is looked at next).
                auto& target = layers[static_cast<std::size_t>(live)];
                target.push_back(list[i]);
                proxy.layer = live;
                proxy.layerIndex = target.size() - 1;
                if (proxy.inBroadphase) broadphase->MoveToLayer(proxy.object.getBroadphaseHandle(), live);
                if (i + 1 != list.size()) {
                    list[i] = list.back();
                    list[i].proxy->layerIndex = i;
                }
                list.pop_back();
                // While layer 5 is being visited, a collider now on layer 7 is filed when that
                // list comes up, and filing it here too would list it twice. One now on layer 2
                // has missed its turn, so it falls through and is filed here.
                if (live > layer) continue;  // its own list comes later and files it under the body there
            } else {
                ++i;
            }
            // Marks layers that hold at least one solid collider with no body or with a kinematic
            // one.
            if (!proxy.isTrigger && (!proxy.body || proxy.body->isKinematic)) {
                obstacleLayers |= Layers::Bit(proxy.layer);
            }
            if (!proxy.body) continue;
            BodyRecord& record = bodies[proxy.body->index_];
            record.colliders.push_back(&proxy);
            if (!proxy.isTrigger) record.solids.push_back(&proxy);
        }
    }
}

// Fills the shared candidates list, which the next call overwrites, so a caller must finish with
// it first. Boxes that merely touch count as overlapping.
void PhysicsWorld::Impl::CollectCandidates(std::uint32_t layerMask, const btVector3& min, const btVector3& max) {
    // The broadphase's leaves are fattened: keep only the exact boxes that overlap.
    struct Collect final : btBroadphaseAabbCallback {
        std::vector<ColliderProxy*>* out = nullptr;
        btVector3 min, max;
        bool process(const btBroadphaseProxy* proxy) override {
            if (TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax)) {
                out->push_back(&detail::ProxyOf(proxy));
            }
            return true;
        }
    } collect;
    candidates.clear();
    collect.out = &candidates;
    collect.min = min;
    collect.max = max;
    broadphase->Search(layerMask, min, max, collect);
}

// the step

void PhysicsWorld::SyncTransforms() { impl_->SyncAll(); }

// The order matters: bodies step against current colliders and layers, the second sync picks up
// the transforms they moved, and contacts are then found at the final positions before being
// merged and dispatched.
void PhysicsWorld::FixedStep(float /*fixedDelta*/) {
    impl_->broadphase->Optimize();
    impl_->SyncAll();
    impl_->StepBodies();
    impl_->SyncAll();
    impl_->FindContacts();
    impl_->MergeContacts();
    impl_->DispatchContacts();
}

// debug drawing

namespace {

void DrawShape(DebugLineSink& sink, DebugLayer layer, const ColliderShape& shape, const Color& color) {
    switch (shape.kind) {
        case ColliderShape::Kind::Box:
            DebugLines::DrawBox(sink, layer, shape.position, shape.rotation, shape.halfExtents, color);
            break;
        case ColliderShape::Kind::Sphere:
            DebugLines::DrawSphere(sink, layer, shape.position, shape.rotation, shape.radius, color);
            break;
        case ColliderShape::Kind::Capsule: {
            const glm::mat3 basis = glm::mat3_cast(shape.rotation);
            // The columns of the rotation matrix are the capsule's own axes. For axis 1, along is
            // Y, u is Z and v is X; the modulo wraps the index round.
            const Vector3 along = basis[shape.axis];
            const Vector3 u = basis[(shape.axis + 1) % 3];
            const Vector3 v = basis[(shape.axis + 2) % 3];
            const Vector3 top = shape.position + along * shape.halfHeight;
            const Vector3 bottom = shape.position - along * shape.halfHeight;
            for (const Vector3& end : {top, bottom}) {
                DebugLines::DrawCircle(sink, layer, end, u, v, shape.radius, color);
                DebugLines::DrawCircle(sink, layer, end, u, along, shape.radius, color);
                DebugLines::DrawCircle(sink, layer, end, v, along, shape.radius, color);
            }
            // Four lines join the caps along the sides, at the radius in each direction across the
            // axis.
            for (const Vector3& side : {u, -u, v, -v}) {
                sink.DrawLine(layer, top + side * shape.radius, bottom + side * shape.radius, color);
            }
            break;
        }
    }
}

}  // namespace

void PhysicsWorld::DrawDebug(DebugLineSink& sink) const {
    const bool colliders = sink.IsDrawing(DebugLayer::Colliders);
    const bool triggers = sink.IsDrawing(DebugLayer::Triggers);
    for (const auto& list : impl_->layers) {
        for (const LayerEntry& entry : list) {
            const bool trigger = entry.proxy->isTrigger;
            if (trigger ? !triggers : !colliders) continue;
            // Takes the shape from the collider instead of the proxy's copy, so the outline is
            // right even if the collider moved after the last sync.
            DrawShape(sink, trigger ? DebugLayer::Triggers : DebugLayer::Colliders, entry.proxy->collider->WorldShape(),
                      trigger ? Color(1.0f, 0.8f, 0.1f) : Color(0.2f, 1.0f, 0.3f));
        }
    }
}

void PhysicsWorld::Render() {
    // Without a sink nothing is drawn and the colliders are not visited.
    if (DebugLineSink* sink = DebugLines::Sink()) DrawDebug(*sink);
}

}  // namespace engine
