// Touching pairs and their trigger and collision events.

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld_local.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>

namespace engine {

using detail::ColliderProxy;
using detail::Contact;
using detail::ContactKind;

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Transform& Collision::transform() const { return collider->transform(); }

namespace {

// Solid colliders within this distance touch (bodies are pushed out to touching, not beyond).
constexpr float contactOffset = 0.01f;

bool IsMovingBody(const ColliderProxy& proxy) { return proxy.body && !proxy.body->isKinematic; }

// Every active and enabled behaviour on the collider's object, unless the object is inactive or being destroyed.
template <class Fn>
void Deliver(Collider& receiver, Fn&& fn) {
    GameObject& object = receiver.gameObject();
    if (!object.activeInHierarchy() || object.IsDestroying()) return;
    const Ref<GameObject> alive(&object);
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        auto* behaviour = object.components()[i]->AsBehaviour();
        if (behaviour && behaviour->isActiveAndEnabled()) fn(*behaviour);
        if (!alive) return;
    }
}

enum class Phase { Enter, Stay, Exit };

// `live`: the contact in the list, for enter and stay events. A first side's handler that ends the contact (its
// exits go out at once) leaves the second side without the event; exits go only to the sides that entered.
void Send(const Contact& contact, Phase phase, Contact* live = nullptr) {
    for (int side = 0; side < 2; ++side) {
        if (live && live->dead) return;
        const std::uint8_t bit = side == 0 ? 1 : 2;
        if (phase == Phase::Exit && !(contact.entered & bit)) continue;
        if (phase == Phase::Enter && live) live->entered |= bit;
        Collider* self = (side == 0 ? contact.a : contact.b).Get();
        Collider* other = (side == 0 ? contact.b : contact.a).Get();
        if (!self || !other) return;
        if (contact.kind == ContactKind::Trigger) {
            Deliver(*self, [&](Behaviour& b) {
                if (phase == Phase::Enter)
                    b.OnTriggerEnter(*other);
                else if (phase == Phase::Stay)
                    b.OnTriggerStay(*other);
                else
                    b.OnTriggerExit(*other);
            });
        } else {
            Collision collision;
            collision.collider = other;
            collision.rigidbody = other->attachedRigidbody();
            collision.point = contact.point;
            collision.normal = side == 0 ? contact.normal : -contact.normal;
            Deliver(*self, [&](Behaviour& b) {
                if (phase == Phase::Enter)
                    b.OnCollisionEnter(collision);
                else
                    b.OnCollisionExit(collision);
            });
        }
    }
}

}  // namespace

void PhysicsWorld::Impl::FindContacts() {
    // Every pair has a body collider in it: search around each one on the layers it collides with. A pair of two
    // body colliders is taken from the older one's side only.
    found.clear();
    for (BodyRecord& record : bodies) {
        for (ColliderProxy* self : record.colliders) {
            const int selfLayer = detail::LiveLayer(*self);
            CollectCandidates(Physics::GetLayerCollisionMask(selfLayer), self->broadphaseMin, self->broadphaseMax);
            for (ColliderProxy* other : candidates) {
                if (other == self || !other->collider || other->body == self->body) continue;
                if (other->body && other->id < self->id) continue;
                if (!detail::LayersCollide(selfLayer, detail::LiveLayer(*other))) continue;
                ContactKind kind = ContactKind::Collision;
                float reach = contactOffset;
                if (self->isTrigger || other->isTrigger) {
                    kind = ContactKind::Trigger;
                    reach = 0.0f;
                } else if (!IsMovingBody(*self) && !IsMovingBody(*other)) {
                    continue;
                }
                ColliderProxy* a = self;
                ColliderProxy* b = other;
                if (a->id > b->id) std::swap(a, b);
                const detail::Proximity proximity = detail::Measure(a->convex, b->convex);
                if (proximity.distance > reach) continue;
                Contact contact;
                contact.idA = a->id;
                contact.idB = b->id;
                contact.kind = kind;
                contact.a = Ref<Collider>(a->collider);
                contact.b = Ref<Collider>(b->collider);
                contact.normal = proximity.normal;
                contact.point = proximity.point + proximity.normal * (proximity.distance * 0.5f);
                found.push_back(std::move(contact));
            }
        }
    }
    std::sort(found.begin(), found.end(), [](const Contact& x, const Contact& y) { return x.KeyLess(y); });
}

void PhysicsWorld::Impl::MergeContacts() {
    merged.clear();
    ended.clear();
    std::size_t i = 0, j = 0;
    while (i < contacts.size() || j < found.size()) {
        if (j == found.size() || (i < contacts.size() && contacts[i].KeyLess(found[j]))) {
            if (!contacts[i].dead && contacts[i].entered) ended.push_back(contacts[i]);
            ++i;
        } else if (i == contacts.size() || found[j].KeyLess(contacts[i])) {
            merged.push_back(found[j++]);
        } else {
            Contact kept = found[j++];
            kept.entered = contacts[i++].entered;
            merged.push_back(std::move(kept));
        }
    }
    contacts.swap(merged);
}

void PhysicsWorld::Impl::DispatchContacts() {
    ++dispatching;
    // Handlers only mark contacts dead (never add or erase), so indices stay valid during the loops.
    for (std::size_t i = 0; i < ended.size(); ++i) Send(ended[i], Phase::Exit);
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        if (contacts[i].dead) continue;
        const Contact copy = contacts[i];
        if (!copy.entered)
            Send(copy, Phase::Enter, &contacts[i]);
        else if (copy.kind == ContactKind::Trigger)
            Send(copy, Phase::Stay, &contacts[i]);
    }
    --dispatching;
    CompactContacts();
}

void PhysicsWorld::Impl::EndContactsOf(const Collider& collider, bool sendExits) {
    std::vector<Contact> exits;
    for (Contact& contact : contacts) {
        if (contact.dead || (contact.a.Address() != &collider && contact.b.Address() != &collider)) continue;
        contact.dead = true;
        contactsHaveDead = true;
        if (contact.entered && sendExits) exits.push_back(contact);
    }
    if (!dispatching) CompactContacts();
    for (const Contact& contact : exits) Send(contact, Phase::Exit);
}

void PhysicsWorld::Impl::CompactContacts() {
    if (!contactsHaveDead || dispatching) return;
    contacts.erase(std::remove_if(contacts.begin(), contacts.end(), [](const Contact& c) { return c.dead; }),
                   contacts.end());
    contactsHaveDead = false;
}

}  // namespace engine
