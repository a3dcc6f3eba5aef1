#include "core/ConfigAbility.h"

#include "core/Randomize.h"

#include <algorithm>

namespace Config {

namespace {

// A weighted pick over paired id and weight lists (the shorter length counts); 0 when empty.
int PickWeighted(const std::vector<int>& ids, const std::vector<int>& weights) {
    Randomize<int> picker;
    const std::size_t count = std::min(ids.size(), weights.size());
    for (std::size_t i = 0; i < count; ++i) picker.Add(ids[i], weights[i]);
    return picker.Mix().Result();
}

}  // namespace

void AbilityBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 5);
    id = getInteger(cells[0]);
    stack = getInteger(cells[1]);
    name = cells[2];
    des = cells[3];
    className = cells[4];
}

void AbilityBase::Install(EntityBase& /*owner*/) {}
void AbilityBase::Trigger(EntityBase& /*target*/) {}
void AbilityBase::Uninstall() {}

void ExtraSkillBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    id = getInteger(cells[0]);
    chapter = getInteger(cells[1]);
    ratio = getInteger(cells[2]);
}

std::vector<const ExtraSkillBase*> ExtraSkill::GetExtraSkill(int chapter, int quantify) const {
    std::vector<const ExtraSkillBase*> candidates;
    for (const auto& row : listData) {
        if (row.chapter <= chapter) candidates.push_back(&row);
    }
    if (static_cast<int>(candidates.size()) <= quantify) return candidates;

    // A drawn id leaves the draw, and a zero weight never enters it, so every Mix picks a new row and the
    // loop ends even when the table offers fewer drawable rows than asked for.
    Randomize<int> picker;
    for (const auto* row : candidates) {
        if (row->ratio > 0) picker.Add(row->id, row->ratio);
    }
    std::vector<const ExtraSkillBase*> chosen;
    auto& pool = picker.Container();
    while (static_cast<int>(chosen.size()) < quantify && !pool.empty()) {
        const int id = picker.Mix().Result();
        chosen.push_back(GetData(id));
        std::erase_if(pool, [id](const auto& pair) { return pair.first == id; });
    }
    return chosen;
}

void NpcAngelBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    defaultAbilityID = getInteger(cells[0]);
    listRandomAbilityID = getIntegerArray(cells[1]);
    listRandomAbilityRatio = getIntegerArray(cells[2]);
}

std::vector<int> NpcAngel::GetListAbilityID() const {
    if (!data) return {0, 0};
    return {PickWeighted(data->listRandomAbilityID, data->listRandomAbilityRatio), data->defaultAbilityID};
}

void NpcDevilBase::ReadData(const std::string& text) {
    const auto cells = ReadCells(text, 3);
    loseHpRatio = getInteger(cells[0]);
    listRandomAbilityID = getIntegerArray(cells[1]);
    listRandomAbilityRatio = getIntegerArray(cells[2]);
}

int NpcDevil::GetAbilityID() const {
    return data ? PickWeighted(data->listRandomAbilityID, data->listRandomAbilityRatio) : 0;
}

}  // namespace Config
