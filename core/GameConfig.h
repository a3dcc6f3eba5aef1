#pragma once
// The registry of config tables: Init creates every table once at start-up; afterwards callers fetch them by
// type (Get<Config::Item>()) and read them; tables and rows live until Clear or the end of the process.

#include "core/LocalModel.h"

#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Config {
class Stage;
}

class GameConfig {
public:
    // Creates every table in the fixed order. A table that breaks the format throws ConfigFormatError;
    // the registry then stays empty (IsInitialized false). Calling it again replaces every table.
    static void Init();
    // Empties the registry (tests, shutdown).
    static void Clear();
    // True once every table was created.
    [[nodiscard]] static bool IsInitialized() { return initialized; }

    // The table of a type; null before Init has finished or for a type that is not a table.
    [[nodiscard]] static const LocalModel* Get(std::type_index type);
    template <class T>
    [[nodiscard]] static const T* Get() {
        return dynamic_cast<const T*>(Get(std::type_index(typeid(T))));
    }
    // The stage table of chapter 1 .. Config::Stage::chapterCount; null otherwise or before Init.
    [[nodiscard]] static const Config::Stage* GetStage(int chapter);

    // Every table class in creation order, with a function that creates and parses it (the data checker
    // loads them one by one to report every broken file).
    struct TableEntry {
        std::type_index type;
        std::unique_ptr<LocalModel> (*create)();
        std::unique_ptr<LocalModel> (*makeEmpty)();  // not yet parsed (to parse a text of one's own)
        std::string dataPath;
        bool singleRecord = false;  // the whole file is one row
    };
    [[nodiscard]] static std::span<const TableEntry> Tables();

private:
    static bool initialized;
    static std::unordered_map<std::type_index, std::unique_ptr<LocalModel>> configCollection;
    static std::vector<const Config::Stage*> stages;  // index chapter - 1
};
