#pragma once
// Test helpers for config tables: a throw-away data folder with table files written by the test, and the
// fixture data set (a complete, valid set of tables).

#include "engine/platform/Resources.h"

#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>
#include <string_view>

namespace testing_support {

inline std::filesystem::path FixtureDataDir() { return STILLSHOT_CORE_FIXTURES; }

// Makes Resources read from a fresh folder for the life of the object; the previous folder comes back after.
class TempDataDir {
public:
    TempDataDir() : previous(engine::Resources::DataDir()) {
        static int counter = 0;
        dir = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / "core-data" /
              (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "DataCSV");
        engine::Resources::SetDataDir(dir);
    }
    ~TempDataDir() {
        engine::Resources::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // Writes data/<resourcePath>.txt byte for byte.
    void Write(std::string_view resourcePath, std::string_view text) const {
        WriteFile(std::string(resourcePath) + ".txt", text);
    }
    // Writes data/<file> (a path with its extension) byte for byte.
    void WriteFile(const std::string& file, std::string_view text) const {
        const auto path = dir / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Copies every table of the fixture set in.
    void CopyFixtures() const {
        std::filesystem::copy(
            FixtureDataDir() / "DataCSV", dir / "DataCSV",
            std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return dir; }

private:
    std::filesystem::path previous;
    std::filesystem::path dir;
};

// While alive, the process runs in a locale whose decimal separator is a comma: the C++ global locale always,
// the C locale too when the machine has such a locale installed.
class CommaDecimalLocale {
public:
    CommaDecimalLocale() : previousGlobal(std::locale::global(std::locale(std::locale::classic(), new Comma))) {
        for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"}) {
            if (std::setlocale(LC_ALL, name)) break;
        }
    }
    ~CommaDecimalLocale() {
        std::setlocale(LC_ALL, "C");
        std::locale::global(previousGlobal);
    }
    CommaDecimalLocale(const CommaDecimalLocale&) = delete;
    CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

private:
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    std::locale previousGlobal;
};

}  // namespace testing_support
