#pragma once
// A text widget that shows the current language's text of a key, optionally formatted with arguments and
// upper-cased, and follows language changes. An empty or blank key leaves the text as it was set.
// "\n" (backslash, n) in a text becomes a line break, with and without arguments.

#include "core/GameUtil.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class UIText : public engine::Text {
public:
    // Format arguments; none: the loaded text is shown as it is (placeholders included).
    std::optional<std::vector<FormatArg>> args;
    // The text key (set in the template or by code).
    std::string key;
    // Show the text upper-cased (in every script that has upper case).
    bool isUpper = false;

    // Set the key, the key and the arguments, or the arguments, and refresh.
    void Text(std::string_view newKey);
    void Text(std::string_view newKey, std::vector<FormatArg> newArgs);
    void Text(std::vector<FormatArg> newArgs);

    // A language change: refresh.
    void OnLanguageChange() { ChangeText(); }
    // Show the text of the key now.
    void ChangeText();

protected:
    void Start() override;
};
