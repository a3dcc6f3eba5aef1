// Text formatting from data: any format, with no arguments, with some, with one of every kind. It never throws and
// never reads past its arguments (the address sanitizer sees to the second).

#include "core/GameUtil.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto format = fuzz::Text(data, size);
    (void)GameUtil::CreateString(format);
    (void)GameUtil::CreateString(format, 7, "text");
    (void)GameUtil::CreateString(format, std::int64_t{-1234567890123}, std::uint64_t{18446744073709551615u}, 3.25f,
                                 -0.5, true, std::string("\xE5\x8B\x87\xE8\x80\x85"), 'x', 0);
    return 0;
}
