/*
 * Implements the lookups and changes on the lists inside the save records. Lists are searched from
 * the front, so with duplicate ids the first entry counts. A level or count query reads a missing
 * entry as 0, while Upgrade, AddHero, SetMaterial and GetRecord append one.
 */
#include "core/Data.h"

#include <algorithm>
#include <climits>

namespace Data {

namespace {
// List is deduced as const in the const getters and as mutable elsewhere, so one helper yields the
// matching iterator for both.
template <class List, class Pred>
auto FindFirst(List& list, Pred pred) {
    return std::find_if(list.begin(), list.end(), pred);
}
}  // namespace

// Talent

int Talent::Getlevel(int id) const {
    const auto it = FindFirst(listData, [id](const TalentBase& t) { return t.id == id; });
    return it == listData.end() ? 0 : it->level;
}

void Talent::Upgrade(int id) {
    const auto it = FindFirst(listData, [id](const TalentBase& t) { return t.id == id; });
    if (it == listData.end()) {
        // A missing talent reads as level 0, so starting at 1 is the same single step up.
        listData.push_back(TalentBase{id, 1});
    } else {
        ++it->level;
    }
}

// Hero

void Hero::AddHero(int heroId) {
    if (!GetHero(heroId)) listData.push_back(HeroBase{heroId, 1});
}

HeroBase* Hero::GetHero(int heroId) {
    const auto it = FindFirst(listData, [heroId](const HeroBase& h) { return h.id == heroId; });
    return it == listData.end() ? nullptr : &*it;
}

HeroBase* Hero::GetHero() { return GetHero(id); }

int Hero::Getlevel(int heroId) const {
    const auto it = FindFirst(listData, [heroId](const HeroBase& h) { return h.id == heroId; });
    return it == listData.end() ? 0 : it->level;
}

bool Hero::SetDefaultHero(int heroId) {
    if (id != 0) return false;
    id = heroId;
    // A hero already listed keeps its level; just the selection changes.
    AddHero(heroId);
    return true;
}

// Equip

int Equip::GetMaterialCount(int materialId) const {
    const auto it = FindFirst(listMaterial, [materialId](const MaterialBase& m) { return m.id == materialId; });
    return it == listMaterial.end() ? 0 : it->count;
}

// The sum is formed in long long, so adding 1 to a stack of 2147483647 cannot overflow and is
// clamped back to 2147483647.
void Equip::SetMaterial(const MaterialBase& entry) {
    const auto it = FindFirst(listMaterial, [&](const MaterialBase& m) { return m.id == entry.id; });
    if (it == listMaterial.end()) {
        listMaterial.push_back(MaterialBase{entry.id, entry.count});
        return;
    }
    // Saturating: a stack never wraps around.
    it->count = static_cast<int>(std::clamp(static_cast<long long>(it->count) + entry.count,
                                            static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
    // Taking 5 from a stack of 5 leaves 0 and drops the entry, which GetMaterialCount then still
    // reports as 0. The iterator is invalid after the erase.
    if (it->count <= 0) listMaterial.erase(it);
}

// Battle

void Battle::Reset() {
    // A new field that belongs to a single run must be cleared here too, or its value carries over
    // into the next run.
    listItem.clear();
    listMaterial.clear();
    listAbility.clear();
    listAbilityNPC.clear();
    userXp = 0;
    battleXp = 0;
    coin = 0;
    heroHp = 0;
    heroMaxHp = 0;
    heroLevel = 0;
    selectRoom = 0;
    devilHpCost = 0;
}

// Tracking

PlayRecord& Tracking::GetRecord(int world, int room) {
    // Chapter and room must both match: room 3 of chapter 1 and room 3 of chapter 2 are separate
    // records.
    const auto it = FindFirst(listPlayRecord, [&](const PlayRecord& r) { return r.world == world && r.room == room; });
    if (it != listPlayRecord.end()) return *it;
    return listPlayRecord.emplace_back(PlayRecord{world, room, 0});
}

}  // namespace Data
