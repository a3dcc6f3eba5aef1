#pragma once
// Walks a little, then fires an aimed random 15-bullet fan (drawn once a life) and, after the next walk, summons one
// creep of row 105 within 3 of where it was set up; fan and summon in turn until it has summoned ten in this life,
// then only fans.

#include "enemies/monsters/Boss.h"
#include "engine/core/TemplateRef.h"

class Monster_10 : public Boss {
public:
    static constexpr int maxSpawn = 10;  // creeps a life

    engine::TemplateRef creepTemplate;  // template: what it summons
    int spawnCount = 0;                 // creeps summoned in this life

    [[nodiscard]] std::vector<std::string_view> PlayedStates() const override { return {"Run", "Range"}; }

protected:
    void BuildMachine() override;
};
