/*
 * Holds the save records in memory and moves them to and from the key-value store as JSON. Init
 * loads every record, queuing defaults for missing or damaged ones into one batch, and must
 * succeed before anything can be found or saved. Beside each live record sits a snapshot of its
 * last loaded or written state. Saves refresh that snapshot after the store accepts them, and the
 * save-all compares against it to pick what to write.
 */
#include "core/GameData.h"

#include "core/Data.h"
#include "core/TypeName.h"
#include "engine/core/Debug.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Where a damaged stored text is kept: "<key>.damaged", or the first free "<key>.damaged.N" when an earlier damaged
// text already sits there (none is ever overwritten).
std::string DamagedKeyFor(const engine::KeyValueStore& store, const std::string& key) {
    const std::string base = key + ".damaged";
    if (!store.HasKey(base)) return base;
    for (int n = 2;; ++n) {
        std::string candidate = base + "." + std::to_string(n);
        if (!store.HasKey(candidate)) return candidate;
    }
}

// Rounds up to whole megabytes, so 1048577 bytes reads "2 MB" and a single byte "1 MB".
std::string SizeText(std::size_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB"; }

}  // namespace

// The key comes from the class name, with nesting written as "+": Data::User becomes Data+User.
// Renaming a record class therefore changes its key, and saves under the old key are no longer
// found.
std::string GameData::KeyOf(const std::type_info& type) {
    std::string name = TypeName(type);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, "+");
    }
    return name;
}

template <class T>
void GameData::LoadRecord(const engine::KeyValueStore& store, engine::KeyValueStore::Batch& writes) {
    // One set of functions per record type, static because entries keep a pointer to it. The casts
    // hold because this function creates the entry's record, and the copies made from it, as T.
    static const RecordOps ops{
        [](const DataSave& record) { return RecordJson::Write(static_cast<const T&>(record)); },
        [](const DataSave& a, const DataSave& b) {
            return RecordCompare::Equal(static_cast<const T&>(a), static_cast<const T&>(b));
        },
        [](const DataSave& record) -> std::unique_ptr<DataSave> {
            return std::make_unique<T>(static_cast<const T&>(record));
        },
    };
    Entry entry{typeid(T), KeyOf(typeid(T)), std::make_unique<T>(), nullptr, &ops};
    // Refers to the heap object owned by the entry, which at this point holds the defaults.
    auto& record = static_cast<T&>(*entry.record);
    const auto stored = store.Read(entry.key, maxRecordBytes);
    using Status = engine::KeyValueStore::ReadResult::Status;
    if (stored.status == Status::Failed) {
        // Defaults written now would replace a save that merely could not be read: stop start-up instead.
        throw std::runtime_error("cannot read save record \"" + entry.key + "\" from " + store.File().string() + ": " +
                                 store.LastError());
    }
    // a damaged text goes aside (copied inside the store: it may be huge) in the batch that writes the defaults
    const auto keepAside = [&](const std::string& why) {
        const std::string damagedKey = DamagedKeyFor(store, entry.key);
        engine::Debug::LogError("Save record \"" + entry.key + "\" in " + store.File().string() + " " + why +
                                ": kept as \"" + damagedKey + "\", the record starts from its defaults");
        writes.CopyToNewKey(entry.key, damagedKey);
        // `record` still has its defaults here, because stored text is parsed into a separate
        // object.
        writes.Set(entry.key, RecordJson::Write(record));
    };
    if (stored.status == Status::Missing) {
        writes.Set(entry.key, RecordJson::Write(record));
    } else if (stored.status == Status::TooLarge) {
        keepAside("is larger than " + SizeText(maxRecordBytes) + " (" + SizeText(stored.size) + ")");
    } else {
        // Read may leave its target partly filled when it fails, so it works on a fresh T. Members
        // absent from the text keep the defaults of that T.
        T parsed;
        std::string error;
        if (RecordJson::Read(stored.value, parsed, error)) {
            record = std::move(parsed);
        } else {
            keepAside("does not read (" + error + ")");
        }
    }
    // A record whose text lacked some members counts as unchanged: the defaults filled in for them
    // reach the store when the record is next written.
    entry.stored = ops.copy(record);
    dataCollection.push_back(std::move(entry));
}

void GameData::Init() {
    // Lowered first and raised at the very end, so if a load throws midway, Find keeps returning
    // null even though some entries are already in the collection.
    isInitialized = false;
    dataCollection.clear();
    lastSaveError.clear();
    const engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // Shared by all the loads below, which only queue their writes; the store is written once,
    // after the last record.
    engine::KeyValueStore::Batch writes;
    LoadRecord<Data::User>(store, writes);
    LoadRecord<Data::Setting>(store, writes);
    LoadRecord<Data::Talent>(store, writes);
    LoadRecord<Data::Shop>(store, writes);
    LoadRecord<Data::DailyReward>(store, writes);
    LoadRecord<Data::DailyGift>(store, writes);
    LoadRecord<Data::Hero>(store, writes);
    LoadRecord<Data::Equip>(store, writes);
    LoadRecord<Data::Battle>(store, writes);
    LoadRecord<Data::Tutorial>(store, writes);
    LoadRecord<Data::Monetization>(store, writes);
    LoadRecord<Data::Tracking>(store, writes);
    // Defaults of new records and damaged texts kept aside, together. Until they are in the store nothing may be
    // written over a damaged text, so a failure stops here, with the registry left uninitialised.
    if (!writes.IsEmpty() && !engine::KeyValueStore::Default().Write(writes)) {
        dataCollection.clear();
        throw std::runtime_error("cannot write the save file " + store.File().string() + ": " + store.LastError());
    }
    isInitialized = true;
}

// The pointer leads into dataCollection, so it must not be kept across another Init.
GameData::Entry* GameData::Find(std::type_index type) {
    if (!isInitialized) return nullptr;
    const auto it = std::find_if(dataCollection.begin(), dataCollection.end(),
                                 [&](const Entry& entry) { return entry.type == type; });
    return it == dataCollection.end() ? nullptr : &*it;
}

bool GameData::Write(const std::vector<Entry*>& entries) {
    // Nothing to write counts as success and leaves lastSaveError as it was.
    if (entries.empty()) return true;
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    engine::KeyValueStore::Batch batch;
    // All records go into a single batch, so one store call covers the whole group.
    for (const Entry* entry : entries) batch.Set(entry->key, entry->ops->write(*entry->record));
    if (!store.Write(batch)) {
        lastSaveError = "cannot write the save file " + store.File().string() + ": " + store.LastError();
        return false;
    }
    lastSaveError.clear();
    // Snapshots move forward after a successful write and not before. After a failure the changed
    // records still differ from theirs, so the next save-all tries them again.
    for (Entry* entry : entries) entry->stored = entry->ops->copy(*entry->record);
    return true;
}

bool GameData::SaveOne(const std::type_info& type) {
    Entry* entry = Find(type);
    // Writes without comparing to the snapshot; an unknown type or a call before Init gives false.
    return entry != nullptr && Write({entry});
}

bool GameData::SaveSeveral(const std::vector<std::type_index>& types) {
    // An empty request is refused here, unlike in Write, where an empty list succeeds.
    if (!isInitialized || types.empty()) return false;
    std::vector<Entry*> entries;
    for (const std::type_index& type : types) {
        Entry* entry = Find(type);
        // One unknown type rejects the whole group before anything is written.
        if (entry == nullptr) return false;
        entries.push_back(entry);
    }
    return Write(entries);
}

bool GameData::SaveAllDataToLocalDevice() {
    if (!isInitialized) return false;
    // only what differs from the store: usually one record of twelve changed since the last save-all
    std::vector<Entry*> changed;
    for (Entry& entry : dataCollection) {
        // Equality covers the members listed in Fields(), the same ones that are written; a change
        // to an unlisted member does not trigger a save.
        if (!entry.ops->equal(*entry.record, *entry.stored)) changed.push_back(&entry);
    }
    // With no differences the list is empty, and Write returns true without touching the store.
    return Write(changed);
}
