// Config tables: the text of any table kind, named on the first line by its file ("ItemConfig"); other names pick
// a table by their length. A table either parses or throws ConfigFormatError.

#include "core/ConfigFormatError.h"
#include "core/GameConfig.h"
#include "fuzz/FuzzSupport.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [name, text] = fuzz::SplitFirstLine(fuzz::Text(data, size));
    const auto tables = GameConfig::Tables();
    const GameConfig::TableEntry* entry = &tables[name.size() % tables.size()];
    for (const auto& table : tables) {
        if (table.dataPath == "DataCSV/" + std::string(name)) entry = &table;
    }
    const auto table = entry->makeEmpty();
    try {
        table->Parse(std::string(text));
        fuzz::Expect(table->isInitialized);
    } catch (const ConfigFormatError& error) {
        fuzz::Expect(error.File() == entry->dataPath);
    }
    return 0;
}
