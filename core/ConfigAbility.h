#pragma once
// Config tables of abilities: the ability table (whose row class is also the base of every ability), the
// candidates of the level-up choice and the magician, and the angel's and the devil's offers.

#include "core/LocalData.h"
#include "core/LocalModelKeyed.h"
#include "core/LocalModelSingle.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <vector>

class EntityBase;

namespace Config {

// An ability row, and the base of every ability class. An ability object is made from its row by class
// name (AbilityClassRegistry), never parsed; the three operations do nothing here. Abilities are held by
// shared pointer (their owner's list); Handle() is the weak handle effects and markers keep.
struct AbilityBase : LocalData, std::enable_shared_from_this<AbilityBase> {
    int id = 0;
    int stack = 0;          // how often the ability may be installed on one entity
    std::string name;       // language key
    std::string des;        // language key; empty = not listed on the equipment page
    std::string className;  // the class that implements it

    // Set by ability code.
    engine::Ref<EntityBase> attacker;
    engine::Ref<EntityBase> victim;

    void ReadData(const std::string& text) override;

    virtual void Install(EntityBase& owner);
    virtual void Trigger(EntityBase& target);
    virtual void Uninstall();

    // Empty for an object no shared pointer holds (a table row).
    [[nodiscard]] std::weak_ptr<AbilityBase> Handle() { return weak_from_this(); }
};

class Ability final : public LocalModelKeyed<int, AbilityBase> {
public:
    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/AbilityConfig"; }

protected:
    [[nodiscard]] int GetKey(const AbilityBase& row) const override { return row.id; }
};

// An ability offered from chapter `chapter` on, with weight `ratio`.
struct ExtraSkillBase : LocalData {
    int id = 0;  // an ability id
    int chapter = 0;
    int ratio = 0;

    void ReadData(const std::string& text) override;
};

class ExtraSkill final : public LocalModelKeyed<int, ExtraSkillBase> {
public:
    // The rows offered in `chapter`: all of them in file order when there are at most `quantify`; otherwise
    // `quantify` distinct rows in draw order, each a ratio-weighted pick among the not yet drawn rows of
    // positive ratio (fewer when fewer such rows exist).
    [[nodiscard]] std::vector<const ExtraSkillBase*> GetExtraSkill(int chapter, int quantify) const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/ExtraSkillConfig"; }

protected:
    [[nodiscard]] int GetKey(const ExtraSkillBase& row) const override { return row.id; }
};

struct NpcAngelBase : LocalData {
    int defaultAbilityID = 0;  // always offered
    std::vector<int> listRandomAbilityID;
    std::vector<int> listRandomAbilityRatio;  // weights, same positions

    void ReadData(const std::string& text) override;
};

class NpcAngel final : public LocalModelSingle<NpcAngelBase> {
public:
    // [one weighted pick of the random abilities (0 when none), defaultAbilityID].
    [[nodiscard]] std::vector<int> GetListAbilityID() const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/NpcAngelsConfig"; }
};

struct NpcDevilBase : LocalData {
    int loseHpRatio = 0;  // read by no operation
    std::vector<int> listRandomAbilityID;
    std::vector<int> listRandomAbilityRatio;  // weights, same positions

    void ReadData(const std::string& text) override;
};

class NpcDevil final : public LocalModelSingle<NpcDevilBase> {
public:
    // One weighted pick of the random abilities; 0 when none.
    [[nodiscard]] int GetAbilityID() const;

    [[nodiscard]] std::string_view dataPath() const override { return "DataCSV/NpcDevilConfig"; }
};

}  // namespace Config
