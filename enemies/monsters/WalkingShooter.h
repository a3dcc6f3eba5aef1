#pragma once
// Walk to a random point (around itself or around the hero), fire one aimed volley, rest, and walk again.

#include "enemies/Monster.h"
#include "enemies/states/CenterType.h"

#include <vector>

class WalkingShooter : public Monster {
public:
    std::vector<int> angles{90};  // the volley's shot angles; 90 is straight ahead

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    struct Walk {
        CenterType center = CenterType::Self;
        float maxDistance = 3;
        float minDistance = 1;
        bool startWalking = true;  // the first state is the walk (else the rest)
    };
    explicit WalkingShooter(Walk walk) : walk(walk) {}

    void BuildMachine() override;

private:
    Walk walk;
};
