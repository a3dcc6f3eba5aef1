/*
 * Turns a key into shown text in ChangeText, which the Text overloads, Start and a language change
 * all run. Arguments stay set when only the key changes.
 */
#include "core/ui/UIText.h"

#include "core/GameLanguage.h"
#include "engine/ui/Unicode.h"

#include <algorithm>
#include <cctype>

namespace {
std::string WithLineBreaks(std::string text) {
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}
}  // namespace

void UIText::Start() {
    engine::Text::Start();
    ChangeText();
}

void UIText::Text(std::string_view newKey) {
    key = newKey;
    ChangeText();
}

void UIText::Text(std::string_view newKey, std::vector<FormatArg> newArgs) {
    args = std::move(newArgs);
    key = newKey;
    ChangeText();
}

void UIText::Text(std::vector<FormatArg> newArgs) {
    args = std::move(newArgs);
    ChangeText();
}

void UIText::ChangeText() {
    // An empty key passes this test too, since all_of is true for an empty range.
    if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; })) return;
    // Line breaks are converted before upper-casing, which would turn the marker into "\N".
    // Upper-casing comes last, so it covers the arguments as well.
    std::string shown = WithLineBreaks(GameLanguage::LoadText(key));
    if (args) shown = GameUtil::CreateString(shown, std::span<const FormatArg>(*args));
    text = isUpper ? engine::Unicode::ToUpper(shown) : std::move(shown);
}
