#pragma once
// An on-hit ability of the tests' own that starts one element routine on its victim, as the on-hit classes do:
// a blaze of 2 s, a freeze of 1 s or a chain lightning, each re-arming through the ability's handle.

#include "combat/abilities/ElementAbilities.h"
#include "core/ConfigAbility.h"

#include <memory>

namespace combat_test {

struct ElementTestAbility : Config::AbilityBase {
    enum class Kind { Blaze, Freeze, Lightning } kind = Kind::Blaze;

    static std::shared_ptr<ElementTestAbility> Make(Kind kind, int id) {
        auto ability = std::make_shared<ElementTestAbility>();
        ability->id = id;
        ability->stack = 1;
        ability->kind = kind;
        return ability;
    }

    void Install(EntityBase& owner) override { attacker = &owner; }
    void Trigger(EntityBase& target) override {
        EntityBase* host = attacker.Get();
        if (!host) return;
        const ElementAbilities::Victim source(host);
        switch (kind) {
            case Kind::Blaze:
                host->StartCoroutine(ElementAbilities::Blaze(source, &target, 2, Handle()));
                break;
            case Kind::Freeze:
                host->StartCoroutine(ElementAbilities::Freeze(source, &target, 1, Handle()));
                break;
            case Kind::Lightning:
                host->StartCoroutine(ElementAbilities::SummonLightning(source, &target, Handle()));
                break;
        }
    }
};

}  // namespace combat_test
