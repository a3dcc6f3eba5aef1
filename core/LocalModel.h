#pragma once
// The base of every config table. A table names its resource text asset (dataPath) and parses it once in
// Initialize (throwing ConfigFormatError when the file is missing, empty or breaks the format); afterwards it is
// read-only. Create<T>() makes and parses a table in one step.

#include <memory>
#include <string>
#include <string_view>

class LocalModel {
public:
    virtual ~LocalModel() = default;

    // True once the table's text was found and parsed.
    bool isInitialized = false;

    // Resource path of the table's text asset, for example "DataCSV/ItemConfig".
    [[nodiscard]] virtual std::string_view dataPath() const = 0;

    // Read the table's file and parse it; throws ConfigFormatError when the file is missing, empty or breaks the
    // format.
    virtual void Initialize() { Parse(LoadData()); }
    // Parse the table from its text (a table kind's own format); throws ConfigFormatError naming dataPath.
    virtual void Parse(const std::string& text) = 0;

    // The asset's whole text. A file that is missing, cannot be read or holds only blanks throws ConfigFormatError
    // naming it: every table of the game holds rows, so such a file is a broken install and stops start-up.
    [[nodiscard]] std::string LoadData() const;

    template <class T>
    [[nodiscard]] static std::unique_ptr<T> Create() {
        auto table = std::make_unique<T>();
        table->Initialize();
        return table;
    }
};
