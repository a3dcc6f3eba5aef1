#pragma once
// The data checker's frame. DataCheck::Run loads every config table of a data folder one by one (a table
// that breaks the format is reported and left out), then runs every registered check over what loaded.
// A check is a function that reads tables and files through DataCheckContext and reports problems; it
// registers itself with a DataCheckRegistration at namespace scope in its own file.

#include "core/LocalModel.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Config {
class Stage;
}

// One problem: the file relative to the data folder, its 1-based line (0 = the file as a whole), what is wrong.
struct DataProblem {
    std::string file;
    int line = 0;
    std::string message;
    bool operator==(const DataProblem&) const = default;
};

class DataCheckContext {
public:
    // Points the resource loader at `dataDir` and loads every table.
    explicit DataCheckContext(const std::filesystem::path& dataDir);

    // A loaded table; null when its file is missing, blank or broken (already reported).
    template <class T>
    [[nodiscard]] const T* Table() const {
        const auto found = tables.find(std::type_index(typeid(T)));
        return found == tables.end() ? nullptr : dynamic_cast<const T*>(found->second.get());
    }
    [[nodiscard]] const LocalModel* Table(std::type_index type) const;
    // The loaded stage table of a chapter, or null.
    [[nodiscard]] const Config::Stage* StageTable(int chapter) const;

    // The raw text of a resource (resource path without extension); nullopt when missing.
    [[nodiscard]] std::optional<std::string> RawText(std::string_view resourcePath) const;

    void Report(std::string file, int line, std::string message);
    // A problem of row `row` (0-based, file order) of a keyed table, or of a single-record table's row.
    void ReportRow(const LocalModel& table, std::size_t row, std::string message);
    void ReportFile(const LocalModel& table, std::string message);

    // "DataCSV/ItemConfig" -> "DataCSV/ItemConfig.txt"
    [[nodiscard]] static std::string FileOf(std::string_view resourcePath);

    [[nodiscard]] const std::vector<DataProblem>& Problems() const { return problems; }
    // Lines already reported for a file (so a later check does not report them twice).
    [[nodiscard]] bool IsReported(std::string_view file, int line) const;

private:
    std::unordered_map<std::type_index, std::unique_ptr<LocalModel>> tables;
    std::vector<DataProblem> problems;
};

using DataCheckFunction = void (*)(DataCheckContext&);

class DataCheck {
public:
    static void Register(std::string name, DataCheckFunction check);
    // Every problem of the data folder: table loading first, then the checks in name order.
    [[nodiscard]] static std::vector<DataProblem> Run(const std::filesystem::path& dataDir);
};

struct DataCheckRegistration {
    DataCheckRegistration(std::string name, DataCheckFunction check) { DataCheck::Register(std::move(name), check); }
};
