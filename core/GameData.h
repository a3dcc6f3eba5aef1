#pragma once
// The registry of the save records in the key-value store (engine::KeyValueStore::Default()). Init loads every
// record once, writing defaults for the ones never stored; Load<T>() hands out the one live instance of a record;
// Save<T>() writes one record at once (for changes that go with a payment or a reward); the save-all writes every
// record in one transaction. A stored text that does not read as its record is kept aside under
// "<key>.damaged" and the record starts from its defaults.

#include "core/DataSave.h"
#include "engine/platform/KeyValueStore.h"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

class GameData {
public:
    static inline bool isInitialized = false;

    // Loads (or creates) all twelve records, in registry order. Calling it again starts over (tests).
    static void Init();

    // The live record of type T; null before Init or when T is not one of the records.
    template <class T>
    [[nodiscard]] static T* Load() {
        static_assert(std::is_base_of_v<DataSave, T>);
        return static_cast<T*>(Find(typeid(T)));
    }
    // Writes one record; false when nothing was written (before Init, not a record, or the store refused).
    template <class T>
    static bool Save() {
        static_assert(std::is_base_of_v<DataSave, T>);
        return SaveOne(typeid(T));
    }
    // Writes these records in one transaction (a payment and what it bought); false when nothing was written.
    template <class... T>
    static bool SaveTogether() {
        static_assert((std::is_base_of_v<DataSave, T> && ...));
        return SaveSeveral({std::type_index(typeid(T))...});
    }
    static bool SaveSeveral(const std::vector<std::type_index>& types);
    // Writes every record in one transaction; false when nothing was written.
    static bool SaveAllDataToLocalDevice();

    // The store key of a record type: the outer name, "+", the record name ("Data+User").
    [[nodiscard]] static std::string KeyOf(const std::type_info& type);

private:
    struct Entry {
        std::type_index type;
        std::string key;
        std::unique_ptr<DataSave> record;
        std::string (*write)(const DataSave&);
    };

    // Builds one record from the store (or from its defaults) and registers it; what must be written goes into
    // `writes`.
    template <class T>
    static void LoadRecord(const engine::KeyValueStore& store, engine::KeyValueStore::Batch& writes);
    [[nodiscard]] static DataSave* Find(const std::type_info& type);
    static bool SaveOne(const std::type_info& type);

    static inline std::vector<Entry> dataCollection;
};
