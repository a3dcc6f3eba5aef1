#pragma once
// The base of every config table. A table names its resource text asset (dataPath) and parses it once in
// Initialize; afterwards it is read-only. Create<T>() makes and parses a table in one step.

#include <memory>
#include <string>
#include <string_view>

class LocalModel {
public:
    virtual ~LocalModel() = default;

    // True once the table's text was found and parsed; a missing or blank file leaves the table empty.
    bool isInitialized = false;

    // Resource path of the table's text asset, for example "DataCSV/ItemConfig".
    [[nodiscard]] virtual std::string_view dataPath() const = 0;

    // Parse the table; throws ConfigFormatError when the text breaks the format.
    virtual void Initialize() = 0;

    // The asset's whole text into `text`; false when it is missing, empty or only blanks.
    [[nodiscard]] bool TryGetData(std::string& text) const;

    template <class T>
    [[nodiscard]] static std::unique_ptr<T> Create() {
        auto table = std::make_unique<T>();
        table->Initialize();
        return table;
    }
};
