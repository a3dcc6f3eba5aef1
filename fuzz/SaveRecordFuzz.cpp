// Save records: the stored text of a record named on the first line ("User", "Tracking" ...; other names pick one
// by their length). A text that reads gives a record that writes and reads back the same.

#include "core/Data.h"
#include "core/DataSave.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

namespace {

template <class T>
void ReadBack(std::string_view text) {
    T record;
    std::string error;
    if (!RecordJson::Read(text, record, error)) {
        fuzz::Expect(!error.empty());
        return;
    }
    T again;
    fuzz::Expect(RecordJson::Read(RecordJson::Write(record), again, error));
    fuzz::Expect(RecordCompare::Equal(record, again));
}

using Reader = void (*)(std::string_view);
const struct {
    std::string_view name;
    Reader read;
} records[] = {
    {"User", ReadBack<Data::User>},
    {"Setting", ReadBack<Data::Setting>},
    {"Talent", ReadBack<Data::Talent>},
    {"Shop", ReadBack<Data::Shop>},
    {"DailyReward", ReadBack<Data::DailyReward>},
    {"DailyGift", ReadBack<Data::DailyGift>},
    {"Hero", ReadBack<Data::Hero>},
    {"Equip", ReadBack<Data::Equip>},
    {"Battle", ReadBack<Data::Battle>},
    {"Tutorial", ReadBack<Data::Tutorial>},
    {"Monetization", ReadBack<Data::Monetization>},
    {"Tracking", ReadBack<Data::Tracking>},
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [name, text] = fuzz::SplitFirstLine(fuzz::Text(data, size));
    Reader read = records[name.size() % std::size(records)].read;
    for (const auto& record : records) {
        if (record.name == name) read = record.read;
    }
    read(text);
    return 0;
}
