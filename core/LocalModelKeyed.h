#pragma once
// A keyed table: one row per line (split at line feeds, trailing blanks and carriage returns stripped),
// no header, keys unique. A blank line, a line break after the last row, a short row or a repeated key
// throws ConfigFormatError naming the file and the line.

#include "core/ConfigFormatError.h"
#include "core/LocalData.h"
#include "core/LocalModel.h"

#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

template <class Key, class T>
class LocalModelKeyed : public LocalModel {
public:
    static constexpr bool singleRecord = false;

    // Key of each row to its position in listData.
    std::unordered_map<Key, int> indexDict;
    // The rows in file order.
    std::vector<T> listData;

    // The row with that key; null when absent or when the table was not parsed.
    [[nodiscard]] const T* GetData(const Key& key) const {
        const auto found = indexDict.find(key);
        return found == indexDict.end() ? nullptr : &listData[static_cast<std::size_t>(found->second)];
    }

    void Parse(const std::string& text) override {
        const std::string file(dataPath());
        std::size_t start = 0;
        for (int line = 1;; ++line) {
            const std::size_t end = text.find('\n', start);
            const bool last = end == std::string::npos;
            std::string rowText = text.substr(start, last ? std::string::npos : end - start);
            StripTrailingBlanks(rowText);
            if (rowText.empty()) {
                throw ConfigFormatError(file, line, last ? "line break after the last row" : "blank line");
            }
            T row;
            try {
                row.ReadData(rowText);
            } catch (const ConfigFormatError& error) {
                throw error.At(file, line);
            }
            const auto [at, added] = indexDict.emplace(GetKey(row), static_cast<int>(listData.size()));
            if (!added) {
                throw ConfigFormatError(
                    file, line,
                    "duplicate key " + KeyText(at->first) + " (first on line " + std::to_string(at->second + 1) + ")");
            }
            listData.push_back(std::move(row));
            if (last) break;
            start = end + 1;
        }
        isInitialized = true;
    }

protected:
    // The key of a row; each table names its key column.
    [[nodiscard]] virtual Key GetKey(const T& row) const = 0;

private:
    static void StripTrailingBlanks(std::string& text) {
        std::size_t size = text.size();
        while (size > 0 && LocalData::IsBlank(text[size - 1])) --size;
        text.resize(size);
    }

    static std::string KeyText(const Key& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return "\"" + key + "\"";
        } else {
            return std::to_string(key);
        }
    }
};
