/*
 * Settles which language is in use and turns its file into a dictionary of texts. Init corrects
 * the saved language index, loads the file and tells the scene's text widgets to refresh;
 * ChangeLanguage repeats the load and refresh for a new language. The save records must be loaded
 * before Init, which reads the user status and may change the language index in the live record.
 */
#include "core/GameLanguage.h"

#include "core/Data.h"
#include "core/GameData.h"
#include "core/LanguageFormatError.h"
#include "core/ui/UIText.h"
#include "engine/core/Debug.h"
#include "engine/core/Scene.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <unordered_set>

namespace {
// The unsigned char parameter matters: bytes above 127 in UTF-8 text could otherwise reach
// std::isspace as negative values, which is undefined. An empty text also counts as blank.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string GameLanguage::FilePath(Language language) {
    std::string path(dataPath);
    path.replace(path.find("{0}"), 3, engine::Device::LanguageName(language));
    return path;
}

std::vector<std::pair<std::string, std::string>> GameLanguage::ParseLanguageFile(
    std::string_view text, const std::string& file, std::vector<LanguageFormatError>* problems) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::unordered_set<std::string_view> keys;
    // Returns only when faults are being collected, so each caller must skip the bad line itself
    // with continue.
    auto fail = [&](int line, std::string reason) {
        LanguageFormatError error(file, line, std::move(reason));
        if (!problems) throw error;
        problems->push_back(std::move(error));
    };
    int lineNumber = 0;
    std::size_t start = 0;
    // The <= gives one more pass after a final line break. "a|b\n" has size 4, so start is 4 after
    // the first line, and the second pass sees an empty line and reports it.
    while (start <= text.size()) {
        ++lineNumber;
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const bool last = end == text.size();
        start = end + 1;

        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) {
            fail(lineNumber, !line.empty() ? "no \"|\" between key and text"
                             : last        ? "line break after the last line"
                                           : "blank line");
            continue;
        }
        const std::string_view key = line.substr(0, bar);
        std::string_view rest = line.substr(bar + 1);
        // For "a|b|c" the rest is "b|c" and is cut to "b". Without a second bar, find gives npos
        // and substr keeps everything.
        rest = rest.substr(0, rest.find('|'));  // a further piece is dropped
        // The set holds views into the caller's text, not copies. When faults are collected, the
        // first text of a repeated key is the one kept.
        if (!keys.insert(key).second) {
            fail(lineNumber, "key \"" + std::string(key) + "\" appears again");
            continue;
        }
        entries.emplace_back(std::string(key), std::string(rest));
    }
    return entries;
}

void GameLanguage::LoadLanguageData() {
    const std::string file = FilePath(currentSystemLanguage);
    const auto loaded = engine::Resources::ReadText(file);
    // every language holds every text: a file without any is a broken install, like a malformed one
    if (!loaded.text) throw LanguageFormatError(file, 0, loaded.reason);
    if (IsBlank(*loaded.text)) throw LanguageFormatError(file, 0, loaded.text->empty() ? "empty file" : "only blanks");
    // Parsing ends before the dictionary is cleared, so a throw here leaves the earlier texts in
    // place.
    auto entries = ParseLanguageFile(*loaded.text, file);
    languageDict.clear();
    for (auto& [key, value] : entries) languageDict.emplace(std::move(key), std::move(value));
    IsInitialized = true;
}

std::string GameLanguage::LoadText(std::string_view key) {
    const auto it = languageDict.find(std::string(key));
    return it == languageDict.end() ? std::string() : it->second;
}

int GameLanguage::IndexOf(Language language) {
    const auto it = std::find(listSystemLanguage.begin(), listSystemLanguage.end(), language);
    return it == listSystemLanguage.end() ? -1 : static_cast<int>(it - listSystemLanguage.begin());
}

GameLanguage::Language GameLanguage::GetLanguage(int index) {
    return listSystemLanguage[std::clamp(index, 0, static_cast<int>(listSystemLanguage.size()) - 1)];
}

// Works on the caller's index in place and does not save it. With Korean as the device language, a
// first start sets the index to 2; a later start with a stored 9 resets it to 0.
void GameLanguage::DeviceLanguageSync(int userStatus, int& settingLanguage, Language deviceLanguage) {
    if (userStatus == -1 && deviceLanguageSync) {
        if (const int index = IndexOf(deviceLanguage); index >= 0) settingLanguage = index;
    }
    if (settingLanguage < 0 || settingLanguage >= static_cast<int>(listSystemLanguage.size())) settingLanguage = 0;
    currentSystemLanguage = listSystemLanguage[settingLanguage];
}

void GameLanguage::ChangeLanguage(Language language) {
    if (language == currentSystemLanguage || IndexOf(language) < 0) return;
    const Language previous = currentSystemLanguage;
    // Must be set before the load, since LoadLanguageData takes its file path from it; the catch
    // block puts the old value back. The index in Data::Setting is not touched here.
    currentSystemLanguage = language;
    try {
        LoadLanguageData();
    } catch (const LanguageFormatError& error) {
        // the shipped files are checked, so this is a damaged install: keep the language that works
        engine::Debug::LogError(std::string(error.what()) + " (language not changed)");
        currentSystemLanguage = previous;
        return;
    }
    RefreshTexts();
}

void GameLanguage::Reset() {
    languageDict.clear();
    IsInitialized = false;
    currentSystemLanguage = Language::English;
}

void GameLanguage::RefreshTexts() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (UIText* widget : scene->FindObjectsOfType<UIText>(true)) widget->OnLanguageChange();
}

void GameLanguage::Init() {
    Data::User* user = GameData::Load<Data::User>();
    Data::Setting* setting = GameData::Load<Data::Setting>();
    assert(user && setting && "the save records load before the language");
    DeviceLanguageSync(user->userStatus, setting->language, engine::Device::Language());
    LoadLanguageData();
    RefreshTexts();
}
