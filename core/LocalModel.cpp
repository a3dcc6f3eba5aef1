#include "core/LocalModel.h"

#include "core/LocalData.h"
#include "engine/platform/Resources.h"

#include <algorithm>

bool LocalModel::TryGetData(std::string& text) const {
    text = engine::Resources::LoadText(dataPath());
    return std::any_of(text.begin(), text.end(), [](char c) { return !LocalData::IsBlank(c); });
}
