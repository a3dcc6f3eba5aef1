#pragma once
// The game's own element on-hit abilities (blaze, freeze, bolt) as a test or a benchmark installs them by hand,
// without the ability table: a fresh ability of one stack under the id given.

#include "combat/abilities/Blaze.h"
#include "combat/abilities/Bolt.h"
#include "combat/abilities/Freeze.h"

#include <memory>

namespace combat_test {

struct ElementTestAbility {
    enum class Kind { Blaze, Freeze, Lightning };

    static std::shared_ptr<Config::AbilityBase> Make(Kind kind, int id) {
        std::shared_ptr<Config::AbilityBase> ability;
        switch (kind) {
            case Kind::Blaze:
                ability = std::make_shared<Blaze>();
                break;
            case Kind::Freeze:
                ability = std::make_shared<Freeze>();
                break;
            case Kind::Lightning:
                ability = std::make_shared<Bolt>();
                break;
        }
        ability->id = id;
        ability->stack = 1;
        return ability;
    }
};

}  // namespace combat_test
