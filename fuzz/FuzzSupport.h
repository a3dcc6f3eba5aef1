#pragma once
// What the fuzz targets share. The readers log a line for every bad input, which at thousands of inputs a second
// would drown the fuzzer's own output, so the log is silenced. Inputs that carry a choice (which table, which
// record) name it on their first line: "ItemConfig\n<the table's text>".

#include "engine/core/Debug.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace fuzz {

inline void QuietLog() { static const engine::Debug::ScopedSilence silence; }

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The first line (without its line feed) and the rest; without a line feed, an empty name and the whole input.
inline std::pair<std::string_view, std::string_view> SplitFirstLine(std::string_view input) {
    const std::size_t end = input.find('\n');
    if (end == std::string_view::npos) return {{}, input};
    return {input.substr(0, end), input.substr(end + 1)};
}

// Stops the run with a crash report when a property of the reader does not hold.
inline void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace fuzz
