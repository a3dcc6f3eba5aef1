#pragma once
// A throw-away copy of the valid fixture data set (tables and room maps) that a data checker test may break,
// the scratch folder it lives in, and helpers to read the problems the checker reports.

#include "tools/datacheck/DataCheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

// A fresh, empty folder under the test output (test-output/<area>/<process>-<n>), removed with this object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& area) {
        static int counter = 0;
        dir_ = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / area /
               (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

class DataFolder {
public:
    DataFolder() {
        for (const char* folder : {"DataCSV", "DataMap"}) {
            std::filesystem::copy(std::filesystem::path(STILLSHOT_CORE_FIXTURES) / folder, dir / folder,
                                  std::filesystem::copy_options::recursive);
        }
    }

    // Tables by name ("ItemConfig" is DataCSV/ItemConfig.txt).
    [[nodiscard]] std::string Read(const std::string& table) const { return ReadFile("DataCSV/" + table + ".txt"); }
    void Write(const std::string& table, const std::string& text) const {
        WriteFile("DataCSV/" + table + ".txt", text);
    }
    // Replaces the first occurrence of `from` in a table's text.
    void Replace(const std::string& table, const std::string& from, const std::string& to) const {
        std::string text = Read(table);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        Write(table, text.replace(at, from.size(), to));
    }
    void Remove(const std::string& table) const { RemoveFile("DataCSV/" + table + ".txt"); }

    // Any file by its path in the data folder ("DataMap/Chapter1/Room_N_1_1.json"); folders are made as needed.
    [[nodiscard]] std::string ReadFile(const std::string& file) const {
        std::ifstream in(dir / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void WriteFile(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((dir / file).parent_path());
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    void RemoveFile(const std::string& file) const { std::filesystem::remove(dir / file); }

    [[nodiscard]] std::vector<DataProblem> Check() const { return DataCheck::Run(dir); }

private:
    ScratchFolder scratch{"datacheck"};
    const std::filesystem::path& dir = scratch.path();
};

inline std::string Describe(const std::vector<DataProblem>& problems) {
    std::string text;
    for (const auto& p : problems) text += p.file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
    return text;
}

inline bool Has(const std::vector<DataProblem>& problems, const std::string& file, int line, const std::string& part) {
    for (const auto& p : problems) {
        if (p.file == file && p.line == line && p.message.find(part) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
