/*
 * Gathers the types marked while scopes are open, each once, and saves them together when the
 * outermost scope ends.
 */
#include "progression/SaveScope.h"

#include <algorithm>

SaveScope::SaveScope() { ++depth; }

SaveScope::~SaveScope() {
    if (depth == 1) (void)Commit();
    --depth;
}

bool SaveScope::Commit() {
    if (depth != 1) return false;
    std::vector<std::type_index> types;
    // Taken out first, so marks made during the save start a new list.
    types.swap(pending);
    return types.empty() || GameData::SaveSeveral(types);
}

void SaveScope::Mark(const std::type_info& type) {
    const std::type_index index(type);
    if (std::find(pending.begin(), pending.end(), index) == pending.end()) pending.push_back(index);
}
