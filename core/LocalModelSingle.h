#pragma once
// A single-record table: the whole file (not split into lines, not trimmed) is one row.

#include "core/ConfigFormatError.h"
#include "core/LocalModel.h"

#include <optional>

template <class T>
class LocalModelSingle : public LocalModel {
public:
    static constexpr bool singleRecord = true;

    // The one row; empty until the table was parsed.
    std::optional<T> data;

    void Parse(const std::string& text) override {
        T row;
        try {
            row.ReadData(text);
        } catch (const ConfigFormatError& error) {
            throw error.At(std::string(dataPath()), 1);
        }
        data = std::move(row);
        isInitialized = true;
    }
};
