// The eight language files: each keeps the file format (a "|" on every line, no repeated key, no line break
// after the last line), they hold the same keys, and every key that the game's code or a table names is in all
// of them. Runs when the data folder has a Language folder (the table fixtures of other checks have none).
#include "core/Config.h"
#include "core/GameLanguage.h"
#include "engine/platform/Resources.h"
#include "tools/datacheck/DataCheck.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

namespace fs = std::filesystem;

// Key -> where it is used ("core/Foo.cpp:12", "DataCSV/ItemConfig.txt line 3").
using KeyUses = std::map<std::string, std::string>;

struct LanguageFile {
    std::string file;  // relative to the data folder
    std::set<std::string> keys;
    bool present = false;
};

bool HasLanguageFolder() { return !engine::Resources::List("Language").empty(); }

std::vector<LanguageFile> ReadLanguageFiles(DataCheckContext* report) {
    std::vector<LanguageFile> files;
    for (GameLanguage::Language language : GameLanguage::listSystemLanguage) {
        LanguageFile entry;
        const std::string path = GameLanguage::FilePath(language);
        entry.file = path + ".txt";
        if (const auto text = engine::Resources::TryLoadText(path)) {
            entry.present = true;
            std::vector<LanguageFormatError> problems;
            for (auto& [key, value] : GameLanguage::ParseLanguageFile(*text, entry.file, &problems)) {
                entry.keys.insert(key);
            }
            if (report) {
                for (const auto& problem : problems) report->Report(entry.file, problem.Line(), problem.Reason());
            }
        } else if (report) {
            report->Report(entry.file, 0, "missing language file");
        }
        files.push_back(std::move(entry));
    }
    return files;
}

void RequireKeys(DataCheckContext& data, const KeyUses& uses) {
    for (const LanguageFile& file : ReadLanguageFiles(nullptr)) {
        if (!file.present) continue;  // reported by the format check
        for (const auto& [key, where] : uses) {
            if (!file.keys.contains(key)) data.Report(file.file, 0, "no text for key \"" + key + "\" (" + where + ")");
        }
    }
}

// Format of each file, and the same keys in all of them.
void CheckLanguageFiles(DataCheckContext& data) {
    if (!HasLanguageFolder()) return;
    const std::vector<LanguageFile> files = ReadLanguageFiles(&data);
    KeyUses all;
    for (const LanguageFile& file : files) {
        for (const std::string& key : file.keys) all.emplace(key, "in " + file.file);
    }
    RequireKeys(data, all);
}

// Every "..."_key literal in the game's sources beside the data folder (none for a data folder elsewhere).
void CheckCodeKeys(DataCheckContext& data) {
    if (!HasLanguageFolder()) return;
    fs::path dataDir = fs::absolute(engine::Resources::DataDir());
    if (!dataDir.has_filename()) dataDir = dataDir.parent_path();  // "data/"
    const fs::path root = dataDir.parent_path();
    static const char* const folders[] = {"core", "services", "progression", "combat", "run", "enemies", "home", "app"};
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)"_key)re");
    KeyUses uses;
    for (const char* folder : folders) {
        std::error_code ec;
        if (!fs::is_directory(root / folder, ec)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder, ec)) {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const auto first = line.find_first_not_of(" \t");
                if (first != std::string::npos && line.compare(first, 2, "//") == 0) continue;  // examples in comments
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it) {
                    if ((*it)[1].length() == 0) continue;
                    uses.emplace((*it)[1].str(),
                                 fs::relative(path, root, ec).generic_string() + ":" + std::to_string(number));
                }
            }
        }
    }
    RequireKeys(data, uses);
}

// The language keys that the tables hold (names, descriptions, sub-titles).
void CheckTableKeys(DataCheckContext& data) {
    if (!HasLanguageFolder()) return;
    KeyUses uses;
    auto use = [&](const LocalModel& table, std::size_t row, const std::string& key) {
        if (key.empty()) return;  // an empty key is "no text" by the table's rules
        uses.emplace(key, DataCheckContext::FileOf(table.dataPath()) + " line " + std::to_string(row + 1));
    };
    auto keyed = [&](const auto* table, auto&& keysOf) {
        if (!table) return;
        for (std::size_t i = 0; i < table->listData.size(); ++i) {
            for (const std::string* key : keysOf(table->listData[i])) use(*table, i, *key);
        }
    };
    auto single = [&](const auto* table, auto&& keysOf) {
        if (!table || !table->data) return;
        for (const std::string* key : keysOf(*table->data)) use(*table, 0, *key);
    };
    using Keys = std::vector<const std::string*>;
    keyed(data.Table<Config::Item>(), [](const auto& row) { return Keys{&row.name}; });
    keyed(data.Table<Config::Hero>(), [](const auto& row) { return Keys{&row.name}; });
    keyed(data.Table<Config::Stats>(), [](const auto& row) { return Keys{&row.des}; });
    keyed(data.Table<Config::Material>(), [](const auto& row) { return Keys{&row.idName, &row.idDes}; });
    keyed(data.Table<Config::Talent>(), [](const auto& row) { return Keys{&row.name, &row.des}; });
    keyed(data.Table<Config::Ability>(), [](const auto& row) { return Keys{&row.name, &row.des}; });
    keyed(data.Table<Config::Chapter>(), [](const auto& row) { return Keys{&row.name, &row.des}; });
    single(data.Table<Config::ChestSilver>(), [](const auto& row) { return Keys{&row.name, &row.des}; });
    single(data.Table<Config::ChestGolden>(), [](const auto& row) { return Keys{&row.name, &row.des, &row.sub}; });
    single(data.Table<Config::ChestGoldenPack>(), [](const auto& row) { return Keys{&row.name, &row.des, &row.sub}; });
    RequireKeys(data, uses);
}

const DataCheckRegistration languageFiles("language files", CheckLanguageFiles);
const DataCheckRegistration codeKeys("language keys of the code", CheckCodeKeys);
const DataCheckRegistration tableKeys("language keys of the tables", CheckTableKeys);

}  // namespace
