// The date format "MM/dd/yyyy HH:mm:ss": a text that reads is a date whose own text reads back to it.

#include "core/DateTime.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = DateTime::Parse(fuzz::Text(data, size));
    if (!parsed) return 0;
    const auto again = DateTime::Parse(parsed->ToString());
    fuzz::Expect(again && *again == *parsed);
    return 0;
}
