#pragma once
// Small helpers shared by the checks.

#include "engine/core/Templates.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/DataCheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace datacheck {

// The file of a template's asset path: "WorldUIPrefab/ItemLabel" -> "Templates/WorldUIPrefab/ItemLabel.json".
inline std::string TemplateFile(const std::string& path) { return "Templates/" + path + ".json"; }

// The template at an asset path, or null with the problem reported (the log line says why it does not read).
inline const engine::GameObject* RequireTemplate(DataCheckContext& data, const std::string& path) {
    const engine::GameObject* found = engine::Templates::Get(path);
    if (!found) data.Report(TemplateFile(path), 0, "is missing or does not read as a template");
    return found;
}

// Whether the data folder holds the asset list (lists not written in a data folder are not checked).
inline bool HasAssetList(std::string_view list) {
    return !engine::Resources::List("Templates/" + std::string(list)).empty();
}

// Reports, on row `row` of `table`, every id in `ids` that the keyed table `target` lacks (`what` names
// the kind of id). Nothing when the target did not load: its own problem is reported already.
template <class Target>
void RequireIds(DataCheckContext& data, const LocalModel& table, std::size_t row, const std::vector<int>& ids,
                const Target* target, std::string_view what) {
    if (!target) return;
    for (int id : ids) {
        if (!target->GetData(id)) {
            data.ReportRow(table, row,
                           std::string(what) + " " + std::to_string(id) + " is not in " +
                               DataCheckContext::FileOf(target->dataPath()));
        }
    }
}

template <class Target>
void RequireId(DataCheckContext& data, const LocalModel& table, std::size_t row, int id, const Target* target,
               std::string_view what) {
    RequireIds(data, table, row, std::vector<int>{id}, target, what);
}

// Reports lists that go together but differ in length.
inline void RequireSameLength(DataCheckContext& data, const LocalModel& table, std::size_t row, std::string_view first,
                              std::size_t firstSize, std::string_view second, std::size_t secondSize) {
    if (firstSize == secondSize) return;
    data.ReportRow(table, row,
                   std::string(first) + " has " + std::to_string(firstSize) + " entries but " + std::string(second) +
                       " has " + std::to_string(secondSize));
}

// Keys of a keyed table that must run 1, 2, 3 ... in file order (positions are used as keys).
template <class Table, class KeyOf>
void RequireConsecutiveKeys(DataCheckContext& data, const Table* table, std::string_view what, KeyOf keyOf) {
    if (!table) return;
    for (std::size_t i = 0; i < table->listData.size(); ++i) {
        const int key = keyOf(table->listData[i]);
        if (key != static_cast<int>(i) + 1) {
            data.ReportRow(*table, i,
                           std::string(what) + " " + std::to_string(key) + " where " + std::to_string(i + 1) +
                               " is expected (" + std::string(what) + "s run 1, 2, 3 ... in file order)");
        }
    }
}

}  // namespace datacheck
