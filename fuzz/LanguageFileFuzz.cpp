// Language files: a file either loads or names its first fault; collecting the faults instead finds a fault exactly
// when loading stops, and keeps the same texts otherwise.

#include "core/GameLanguage.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = fuzz::Text(data, size);
    std::vector<LanguageFormatError> problems;
    const auto collected = GameLanguage::ParseLanguageFile(text, "Language/Fuzz", &problems);
    try {
        const auto entries = GameLanguage::ParseLanguageFile(text, "Language/Fuzz");
        fuzz::Expect(problems.empty() && entries == collected);
    } catch (const LanguageFormatError& error) {
        fuzz::Expect(!problems.empty() && error.Line() == problems.front().Line());
    }
    return 0;
}
