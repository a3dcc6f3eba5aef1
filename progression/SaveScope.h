#pragma once
// Writes of save records that belong together: a payment and what it bought. While a scope is open, the saves the
// progression managers make at once only mark their record; the outermost scope writes every marked record in one
// store transaction when it commits or ends, so a crash keeps both or neither. Without an open scope a save is
// written at once. Main thread only.

#include "core/GameData.h"

#include <typeindex>
#include <vector>

class SaveScope {
public:
    SaveScope();
    ~SaveScope();
    SaveScope(const SaveScope&) = delete;
    SaveScope& operator=(const SaveScope&) = delete;

    // Writes what was marked so far (the outermost scope only; an inner one leaves it to the outer). False when the
    // store refused or the write was not this scope's to make.
    bool Commit();

    // Saves record T now, or marks it while a scope is open.
    template <class T>
    static bool Save() {
        if (depth == 0) return GameData::Save<T>();
        Mark(typeid(T));
        return true;
    }
    [[nodiscard]] static bool IsOpen() { return depth > 0; }

private:
    static void Mark(const std::type_info& type);

    static inline int depth = 0;
    static inline std::vector<std::type_index> pending;
};
