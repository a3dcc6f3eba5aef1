// Room maps as the data checker reads them: a map either reads, with a positive height, or says why not.

#include "fuzz/FuzzSupport.h"
#include "tools/datacheck/StageRoomMaps.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto map = datacheck::ParseRoomMap(fuzz::Text(data, size), error);
    fuzz::Expect(map ? map->height >= 1 : !error.empty());
    return 0;
}
