#pragma once
// A data folder of its own for one test: files written into it by resource path, the resource loader pointed at
// it while the object lives.

#include "engine/platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempDataDir {
public:
    explicit TempDataDir(const std::string& purpose) : previous(engine::Resources::DataDir()) {
        static int counter = 0;
        dir = std::filesystem::path(STILLSHOT_TEST_OUTPUT_DIR) / purpose /
              (std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetDataDir(dir);
    }
    ~TempDataDir() {
        engine::Resources::SetDataDir(previous);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // `file` relative to the data folder, with its extension ("Language/English.txt").
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::create_directories((dir / file).parent_path());
        std::ofstream(dir / file, std::ios::binary) << text;
    }
    void Remove(const std::string& file) const { std::filesystem::remove(dir / file); }
    void Clear() const {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }

    std::filesystem::path dir;

private:
    std::filesystem::path previous;
};
