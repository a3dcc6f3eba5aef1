// datacheck <data folder>: prints every problem of the game data as "file:line: message" and exits 0 only
// when there is none.
#include "tools/datacheck/DataCheck.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: datacheck <data folder>\n");
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    if (!std::filesystem::is_directory(dataDir)) {
        std::fprintf(stderr, "datacheck: %s is not a folder\n", argv[1]);
        return 2;
    }
    const auto problems = DataCheck::Run(dataDir);
    for (const auto& problem : problems) {
        if (problem.line > 0) {
            std::printf("%s:%d: %s\n", problem.file.c_str(), problem.line, problem.message.c_str());
        } else {
            std::printf("%s: %s\n", problem.file.c_str(), problem.message.c_str());
        }
    }
    if (!problems.empty()) {
        std::printf("datacheck: %zu problem(s) in %s\n", problems.size(), argv[1]);
        return 1;
    }
    std::printf("datacheck: %s is clean\n", argv[1]);
    return 0;
}
