/*
 * Loads the config tables of a data folder, collects what is wrong with them, and runs the
 * registered checks over those that loaded. Building the context redirects the resource loader
 * first, so tables and raw texts come from the same folder. Loading problems and check findings
 * share one list, in the order reported.
 */
#include "tools/datacheck/DataCheck.h"

#include "core/ConfigFormatError.h"
#include "core/ConfigRun.h"
#include "core/GameConfig.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <map>

namespace {

// Registrations run during static initialization, across source files in no fixed order, so the
// map is built on the first call; a plain global might not exist yet.
std::map<std::string, DataCheckFunction>& Checks() {
    static std::map<std::string, DataCheckFunction> checks;
    return checks;
}

}  // namespace

DataCheckContext::DataCheckContext(const std::filesystem::path& dataDir) {
    engine::Resources::SetDataDir(dataDir);
    for (const auto& entry : GameConfig::Tables()) {
        try {
            auto table = entry.create();  // a missing or blank file throws like a broken one
            tables.emplace(entry.type, std::move(table));
        } catch (const ConfigFormatError& error) {
            Report(FileOf(error.File()), error.Line(), error.Reason());
        }
    }
}

const LocalModel* DataCheckContext::Table(std::type_index type) const {
    const auto found = tables.find(type);
    return found == tables.end() ? nullptr : found->second.get();
}

// Tables are keyed by type, not by chapter, so the loaded ones are scanned until a stage with that
// number turns up.
const Config::Stage* DataCheckContext::StageTable(int chapter) const {
    for (const auto& [type, table] : tables) {
        const auto* stage = dynamic_cast<const Config::Stage*>(table.get());
        if (stage && stage->ChapterNumber() == chapter) return stage;
    }
    return nullptr;
}

std::optional<std::string> DataCheckContext::RawText(std::string_view resourcePath) const {
    return engine::Resources::TryLoadText(resourcePath);
}

void DataCheckContext::Report(std::string file, int line, std::string message) {
    problems.push_back({std::move(file), line, std::move(message)});
}

void DataCheckContext::ReportRow(const LocalModel& table, std::size_t row, std::string message) {
    Report(FileOf(table.dataPath()), static_cast<int>(row) + 1, std::move(message));
}

void DataCheckContext::ReportFile(const LocalModel& table, std::string message) {
    Report(FileOf(table.dataPath()), 0, std::move(message));
}

std::string DataCheckContext::FileOf(std::string_view resourcePath) { return std::string(resourcePath) + ".txt"; }

bool DataCheckContext::IsReported(std::string_view file, int line) const {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const DataProblem& p) { return p.file == file && p.line == line; });
}

// A second check under the same name replaces the first.
void DataCheck::Register(std::string name, DataCheckFunction check) { Checks()[std::move(name)] = check; }

std::vector<DataProblem> DataCheck::Run(const std::filesystem::path& dataDir) {
    // Read before the context is built, because its constructor replaces the folder that is put
    // back below.
    const std::filesystem::path previous = engine::Resources::DataDir();
    DataCheckContext context(dataDir);
    for (const auto& [name, check] : Checks()) check(context);
    engine::Resources::SetDataDir(previous);
    return context.Problems();
}
