/*
 * Loads a table's whole text and turns a failed read or a text without content into a
 * ConfigFormatError.
 */
#include "core/LocalModel.h"

#include "core/ConfigFormatError.h"
#include "core/LocalData.h"
#include "engine/platform/Resources.h"

#include <algorithm>

std::string LocalModel::LoadData() const {
    const std::string file(dataPath());
    auto loaded = engine::Resources::ReadText(file);
    if (!loaded.text) throw ConfigFormatError(file, 0, loaded.reason);
    const std::string& text = *loaded.text;
    // all_of is true for an empty range, so this also catches the empty file.
    if (std::all_of(text.begin(), text.end(), [](char c) { return LocalData::IsBlank(c); })) {
        throw ConfigFormatError(file, 0, text.empty() ? "empty file" : "only blanks");
    }
    return std::move(*loaded.text);
}
