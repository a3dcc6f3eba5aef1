#pragma once
// The registry of the save records in the key-value store (engine::KeyValueStore::Default()). Init loads every
// record once, writing defaults for the ones never stored; Load<T>() hands out the one live instance of a record;
// Save<T>() writes one record at once (for changes that go with a payment or a reward); the save-all writes, in
// one transaction, every record that differs from what the store holds (a record that failed to be written stays
// different, so the next save-all writes it again). A stored text that does not read as its record, or is larger
// than maxRecordBytes, is kept aside under "<key>.damaged" (the first free "<key>.damaged.N") in the same
// transaction as the record's defaults. When that start-up write fails, Init throws and nothing is ever written
// over the stored texts.

#include "core/DataSave.h"
#include "engine/platform/KeyValueStore.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

class GameData {
public:
    static inline bool isInitialized = false;

    // A stored text above this size is treated as damaged (a runaway record must not stall start-up).
    static constexpr std::size_t maxRecordBytes = 16u << 20;

    // Loads (or creates) all twelve records, in registry order. Throws std::runtime_error naming the save file and
    // the reason when the store cannot be read or the start-up writes (defaults, damaged texts) fail; the registry
    // then stays uninitialised, so no later save writes anything. Calling it again starts over (tests).
    static void Init();

    // The live record of type T; null before Init or when T is not one of the records.
    template <class T>
    [[nodiscard]] static T* Load() {
        static_assert(std::is_base_of_v<DataSave, T>);
        Entry* entry = Find(std::type_index(typeid(T)));
        return entry ? static_cast<T*>(entry->record.get()) : nullptr;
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
    // Writes every changed record in one transaction (nothing to write is a success); false when the store
    // refused (the changes stay pending) or before Init.
    static bool SaveAllDataToLocalDevice();
    // Why the last write failed, naming the save file; empty after a success.
    [[nodiscard]] static const std::string& LastSaveError() { return lastSaveError; }

    // The store key of a record type: the outer name, "+", the record name ("Data+User").
    [[nodiscard]] static std::string KeyOf(const std::type_info& type);

private:
    // What the registry does with a record of some type.
    struct RecordOps {
        std::string (*write)(const DataSave&);
        bool (*equal)(const DataSave&, const DataSave&);
        std::unique_ptr<DataSave> (*copy)(const DataSave&);
    };
    struct Entry {
        std::type_index type;
        std::string key;
        std::unique_ptr<DataSave> record;
        std::unique_ptr<DataSave> stored;  // the record as the store holds it: read at Init or last written
        const RecordOps* ops;
    };

    // Builds one record from the store (or from its defaults) and registers it; what must be written goes into
    // `writes`.
    template <class T>
    static void LoadRecord(const engine::KeyValueStore& store, engine::KeyValueStore::Batch& writes);
    [[nodiscard]] static Entry* Find(std::type_index type);
    static bool SaveOne(const std::type_info& type);
    // Writes the entries in one transaction; on success they count as stored.
    static bool Write(const std::vector<Entry*>& entries);

    static inline std::vector<Entry> dataCollection;
    static inline std::string lastSaveError;
};
