#pragma once
// The current language and its texts. Every text the player sees is a key looked up here; only the current
// language's file "Language/<Name>" is held. Static members only; main thread only.
//
// Language file: lines separated by line feeds, each "key|text". A carriage return before the line feed is not
// part of the text; a piece after a second "|" is dropped; a line without "|" (also the empty line after a final
// line break) or a repeated key breaks the file. A text may encode a line break as backslash + n (see UIText).

#include "core/LanguageFormatError.h"
#include "engine/platform/Device.h"

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class GameLanguage {
public:
    using Language = engine::SystemLanguage;

    // The path pattern of the language files; {0} is the language's name.
    static constexpr std::string_view dataPath = "Language/{0}";
    // Whether the device language may be taken over at the first start.
    static inline bool deviceLanguageSync = true;
    // Set after the first load.
    static inline bool IsInitialized = false;
    static inline Language currentSystemLanguage = Language::English;
    // The offered languages; the saved setting is a position in this list.
    static constexpr std::array<Language, 8> listSystemLanguage = {
        Language::English,    Language::Chinese, Language::Korean,  Language::Japanese,
        Language::Portuguese, Language::Russian, Language::Spanish, Language::Vietnamese,
    };

    // Start-up: the device-language step on the saved records, load the current language, refresh every text
    // widget. Throws LanguageFormatError when the file is missing, empty or breaks the format.
    static void Init();
    // The current language's text of a key; empty when the key is absent or nothing is loaded.
    [[nodiscard]] static std::string LoadText(std::string_view key);
    // Switch to another offered language, load its file and refresh every text widget of the scene (inactive
    // ones too). The current language or one that is not offered: nothing. A file that does not load leaves the
    // language as it was (logged).
    static void ChangeLanguage(Language language);
    // The language at position clamp(index, 0, 7).
    [[nodiscard]] static Language GetLanguage(int index);
    // The position of a language in the list; -1 when it is not offered.
    [[nodiscard]] static int IndexOf(Language language);

    // The device-language step. `userStatus` is Data::User::userStatus before the profile is set up: -1 means
    // this is the very first start, when the device language (if offered) becomes the saved choice. Afterwards
    // the saved index names the language; an index outside the list reads as English and is stored as 0.
    static void DeviceLanguageSync(int userStatus, int& settingLanguage, Language deviceLanguage);

    // Loads the current language's file into the dictionary. Throws LanguageFormatError (line 0 for the whole
    // file) when it is missing, unreadable, empty or blank, or breaks the format; the texts loaded before stay.
    static void LoadLanguageData();
    // The (key, text) pairs of a language file's text, in file order; `file` names it in errors. Throws
    // LanguageFormatError at the first fault, or, given `problems`, collects every fault and keeps the good lines.
    [[nodiscard]] static std::vector<std::pair<std::string, std::string>> ParseLanguageFile(
        std::string_view text, const std::string& file, std::vector<LanguageFormatError>* problems = nullptr);
    // The resource path of a language's file ("Language/English").
    [[nodiscard]] static std::string FilePath(Language language);

    // Forget every loaded text and go back to English, not initialised (tests).
    static void Reset();

private:
    static void RefreshTexts();

    static inline std::unordered_map<std::string, std::string> languageDict;
};
