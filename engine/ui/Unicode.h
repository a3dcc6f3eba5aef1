#pragma once
// UTF-8 text helpers for the UI: decoding that never fails (bad bytes read as U+FFFD), composition of accents
// into single letters, and upper-casing for every script the game shows.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Unicode {
public:
    static constexpr char32_t replacementCharacter = 0xFFFD;

    // Code points of a UTF-8 text; malformed sequences become U+FFFD, one per bad byte.
    [[nodiscard]] static std::u32string Decode(std::string_view utf8);
    [[nodiscard]] static std::string Encode(std::u32string_view codepoints);
    static void Append(std::string& utf8, char32_t codepoint);

    // Canonical composition (NFC): "e" + combining circumflex + dot below -> one letter, as the fonts hold
    // Vietnamese letters precomposed. Malformed input is repaired first.
    [[nodiscard]] static std::string Normalize(std::string_view utf8);

    // Upper case of every letter that has one (Latin with accents, Cyrillic, Greek, Vietnamese ...); letters
    // without a single upper-case form and other scripts stay as they are. Result is normalised (NFC).
    [[nodiscard]] static std::string ToUpper(std::string_view utf8);
    [[nodiscard]] static char32_t ToUpper(char32_t codepoint);
    [[nodiscard]] static std::string ToLower(std::string_view utf8);

    // Classes used by line breaking.
    [[nodiscard]] static bool IsWhiteSpace(char32_t c);
    // Ideographs, kana and other characters that allow a line break before and after them.
    [[nodiscard]] static bool IsBreakAnywhere(char32_t c);
    // Closing punctuation that must not start a line ("，", "。", ")", "!" ...).
    [[nodiscard]] static bool IsNoBreakBefore(char32_t c);
    // Opening punctuation that must not end a line ("(", "「" ...).
    [[nodiscard]] static bool IsNoBreakAfter(char32_t c);
    // Combining marks (no advance of their own).
    [[nodiscard]] static bool IsCombiningMark(char32_t c);
};

}  // namespace engine
