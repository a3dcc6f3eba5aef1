// The settings file: whatever it holds, the settings read are texts, and the rest is left out.

#include "core/GameSettings.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto settings = GameSettings::Parse(fuzz::Text(data, size), "settings.json");
    fuzz::Expect(settings.size() <= size);
    return 0;
}
