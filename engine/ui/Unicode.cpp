/*
 * Wraps utf8proc to turn UTF-8 into code points and back, compose accents and change case, and
 * sorts characters into classes for line breaking. Normalize goes through Map, which first repairs
 * malformed text by a Decode and Encode round trip. The string case functions normalise, decode,
 * convert each code point, encode and normalise again. No state is kept between calls.
 */
#include "engine/ui/Unicode.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::u32string Unicode::Decode(std::string_view utf8) {
    std::u32string out;
    // Each code point or bad byte uses up at least one byte, so the byte count is an upper bound
    // and the loop never reallocates.
    out.reserve(utf8.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(utf8.size());
    while (remaining > 0) {
        utf8proc_int32_t codepoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes, remaining, &codepoint);
        // Steps over one byte, not the whole broken sequence, so decoding picks up again at the
        // next readable byte: 41 FF 42 gives 'A', U+FFFD, 'B'.
        if (length <= 0 || codepoint < 0) {
            out.push_back(replacementCharacter);
            ++bytes;
            --remaining;
            continue;
        }
        out.push_back(static_cast<char32_t>(codepoint));
        bytes += length;
        remaining -= length;
    }
    return out;
}

void Unicode::Append(std::string& utf8, char32_t codepoint) {
    utf8proc_uint8_t buffer[4];
    // Surrogates and values above U+10FFFF have no UTF-8 form; swapping them here keeps the output
    // well formed and the encoded length positive.
    if (!utf8proc_codepoint_valid(static_cast<utf8proc_int32_t>(codepoint))) codepoint = replacementCharacter;
    const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codepoint), buffer);
    utf8.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::string Unicode::Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t c : codepoints) Append(out, c);
    return out;
}

namespace {

// utf8proc_map allocates its result with malloc, so it has to be released with free, not delete.
struct FreeDeleter {
    void operator()(utf8proc_uint8_t* p) const { std::free(p); }
};

// utf8proc refuses malformed text as a whole; repair it first so one bad byte never loses a label.
std::string Repaired(std::string_view utf8) {
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    utf8proc_ssize_t remaining = static_cast<utf8proc_ssize_t>(utf8.size());
    while (remaining > 0) {
        utf8proc_int32_t codepoint = 0;
        const utf8proc_ssize_t length = utf8proc_iterate(bytes, remaining, &codepoint);
        // The first bad sequence sends the whole text through the round trip; well-formed text is
        // copied unchanged.
        if (length <= 0 || codepoint < 0) return Unicode::Encode(Unicode::Decode(utf8));
        bytes += length;
        remaining -= length;
    }
    return std::string(utf8);
}

std::string Map(std::string_view utf8, int options) {
    const std::string clean = Repaired(utf8);
    utf8proc_uint8_t* result = nullptr;
    // Without UTF8PROC_NULLTERM the given length counts, so a zero byte inside the text does not
    // end it.
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(clean.data()),
                     static_cast<utf8proc_ssize_t>(clean.size()), &result, static_cast<utf8proc_option_t>(options));
    // Takes ownership before the checks, so both returns below release the buffer.
    std::unique_ptr<utf8proc_uint8_t, FreeDeleter> owned(result);
    // On failure the caller still gets the repaired text, only not composed.
    if (length < 0 || !result) return clean;
    return std::string(reinterpret_cast<const char*>(result), static_cast<std::size_t>(length));
}

}  // namespace

std::string Unicode::Normalize(std::string_view utf8) { return Map(utf8, UTF8PROC_STABLE | UTF8PROC_COMPOSE); }

char32_t Unicode::ToUpper(char32_t codepoint) {
    // Maps one code point to one, so a letter whose capital needs several cannot expand here.
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codepoint)));
}

std::string Unicode::ToUpper(std::string_view utf8) {
    // Composing first lets an accented letter change case as one code point.
    std::u32string text = Decode(Normalize(utf8));
    for (char32_t& c : text) c = ToUpper(c);
    // Changing case can alter which code points combine, so the result is composed once more to
    // stay NFC.
    return Normalize(Encode(text));
}

std::string Unicode::ToLower(std::string_view utf8) {
    std::u32string text = Decode(Normalize(utf8));
    for (char32_t& c : text) c = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
    return Normalize(Encode(text));
}

bool Unicode::IsWhiteSpace(char32_t c) {
    // A line feed is not in the set, so callers have to test for it separately.
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0 || (c >= 0x2000 && c <= 0x200A);
}

bool Unicode::IsBreakAnywhere(char32_t c) {
    // U+3000 is left out, as it counts as white space. Closing marks such as U+3002 fall inside
    // these ranges, so a caller must also ask IsNoBreakBefore and IsNoBreakAfter.
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // CJK radicals
           (c >= 0x3001 && c <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, kana extensions
           (c >= 0x3400 && c <= 0x4DBF) ||  // ideographs extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x2FFFF);  // supplementary ideographs
}

bool Unicode::IsNoBreakBefore(char32_t c) {
    // Besides closing brackets and stops, this holds the long vowel mark U+30FC, the ellipsis
    // U+2026 and the closing quotes; U+2019 also serves as an apostrophe.
    switch (c) {
        case '!':
        case ')':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
        case ']':
        case '}':
        case '%':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case 0x2026:
        case 0x201D:
        case 0x2019:
            return true;
        default:
            return false;
    }
}

bool Unicode::IsNoBreakAfter(char32_t c) {
    // Each opener here has its closing partner in IsNoBreakBefore, so a new pair needs an entry in
    // both.
    switch (c) {
        case '(':
        case '[':
        case '{':
        case 0xFF08:
        case 0x300C:
        case 0x300E:
        case 0x3010:
        case 0x3008:
        case 0x300A:
        case 0x201C:
        case 0x2018:
            return true;
        default:
            return false;
    }
}

bool Unicode::IsCombiningMark(char32_t c) {
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC || category == UTF8PROC_CATEGORY_ME;
}

}  // namespace engine
