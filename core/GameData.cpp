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

}  // namespace

std::string GameData::KeyOf(const std::type_info& type) {
    std::string name = TypeName(type);
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
        name.replace(at, 2, "+");
    }
    return name;
}

template <class T>
void GameData::LoadRecord(const engine::KeyValueStore& store, engine::KeyValueStore::Batch& writes) {
    Entry entry{typeid(T), KeyOf(typeid(T)), std::make_unique<T>(),
                [](const DataSave& record) { return RecordJson::Write(static_cast<const T&>(record)); }};
    auto& record = static_cast<T&>(*entry.record);
    const auto stored = store.Read(entry.key);
    if (stored.status == engine::KeyValueStore::ReadResult::Status::Failed) {
        // Defaults written now would replace a save that merely could not be read: stop start-up instead.
        throw std::runtime_error("cannot read save record \"" + entry.key + "\" from " + store.File().string() + ": " +
                                 store.LastError());
    }
    if (stored.status == engine::KeyValueStore::ReadResult::Status::Missing) {
        writes.Set(entry.key, RecordJson::Write(record));
    } else {
        const std::string& text = stored.value;
        T parsed;
        std::string error;
        if (RecordJson::Read(text, parsed, error)) {
            record = std::move(parsed);
        } else {
            const std::string damagedKey = DamagedKeyFor(store, entry.key);
            engine::Debug::LogError("Save record \"" + entry.key + "\" in " + store.File().string() +
                                    " does not read (" + error + "): kept as \"" + damagedKey +
                                    "\", the record starts from its defaults");
            writes.Set(damagedKey, text);
            writes.Set(entry.key, RecordJson::Write(record));
        }
    }
    dataCollection.push_back(std::move(entry));
}

void GameData::Init() {
    isInitialized = false;
    dataCollection.clear();
    const engine::KeyValueStore& store = engine::KeyValueStore::Default();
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
    // Defaults of new records and damaged texts kept aside, together (the store logs a failure itself).
    if (!writes.IsEmpty()) (void)engine::KeyValueStore::Default().Write(writes);
    isInitialized = true;
}

DataSave* GameData::Find(const std::type_info& type) {
    if (!isInitialized) return nullptr;
    const auto it = std::find_if(dataCollection.begin(), dataCollection.end(),
                                 [&](const Entry& entry) { return entry.type == std::type_index(type); });
    return it == dataCollection.end() ? nullptr : it->record.get();
}

bool GameData::SaveOne(const std::type_info& type) {
    const auto it = std::find_if(dataCollection.begin(), dataCollection.end(),
                                 [&](const Entry& entry) { return entry.type == std::type_index(type); });
    if (!isInitialized || it == dataCollection.end()) return false;
    return engine::KeyValueStore::Default().SetString(it->key, it->write(*it->record));
}

bool GameData::SaveSeveral(const std::vector<std::type_index>& types) {
    if (!isInitialized || types.empty()) return false;
    engine::KeyValueStore::Batch batch;
    for (const std::type_index& type : types) {
        const auto it = std::find_if(dataCollection.begin(), dataCollection.end(),
                                     [&](const Entry& entry) { return entry.type == type; });
        if (it == dataCollection.end()) return false;
        batch.Set(it->key, it->write(*it->record));
    }
    return engine::KeyValueStore::Default().Write(batch);
}

bool GameData::SaveAllDataToLocalDevice() {
    if (!isInitialized) return false;
    engine::KeyValueStore::Batch batch;
    for (const Entry& entry : dataCollection) batch.Set(entry.key, entry.write(*entry.record));
    return engine::KeyValueStore::Default().Write(batch);
}
