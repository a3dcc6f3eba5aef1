#!/usr/bin/env bash
# The plain Release build a new user makes (`cmake -S . -B build -DCMAKE_BUILD_TYPE=Release`), with GCC.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build/check-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc \
  -DCMAKE_CXX_COMPILER=g++ -DSTILLSHOT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/check-release -j "$(nproc)"
# The long scripted plays (a whole chapter, every boss room) take minutes of game time: they run here, optimised,
# and are disabled in the sanitizer build.
ctest --test-dir build/check-release -L long --output-on-failure -j "$(nproc)"
