// The web time endpoint's answer: a body that reads is a finite time within the years the clock trusts.

#include "core/GameNetwork.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto seconds = GameNetwork::ParseWebTime(fuzz::Text(data, size));
    if (!seconds) return 0;
    fuzz::Expect(std::isfinite(*seconds) && *seconds >= 1577836800 && *seconds < 4102444800);
    return 0;
}
