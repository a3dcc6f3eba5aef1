#pragma once
// Carried by every pooled copy: the group it was last spawned into and the template it was made from, so a pool
// hands a parked copy out only for its own template.

#include "engine/core/Component.h"

#include <string>

namespace engine {
class GameObject;
}

class PoolIdentity : public engine::Component {
public:
    // The holder group of the last spawn ("Bullets", "Particles" ...); empty when spawned without one.
    std::string group;

    // Set by the pool. Not copied by cloning: a clone of a pooled copy belongs to no template.
    engine::Ref<const engine::GameObject> source;
    bool parked = false;  // queued in its pool (inactive)
};
