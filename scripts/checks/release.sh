#!/usr/bin/env bash
# The plain Release build a player makes (`cmake -S . -B build -DCMAKE_BUILD_TYPE=Release`), with GCC and without the
# developer tools, as the release preset builds it: the game must build and start without them.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build/check-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=gcc \
  -DCMAKE_CXX_COMPILER=g++ -DSTILLSHOT_WARNINGS_AS_ERRORS=ON -DSTILLSHOT_DEV_TOOLS=OFF >/dev/null
cmake --build build/check-release -j "$(nproc)"
# Built without the tools, the game refuses the developer menu and says why.
ctest --test-dir build/check-release -R '^Executable\.DeveloperToolsOnlyInTheDeveloperBuild$' --output-on-failure \
  --no-tests=error
# The long scripted plays (a whole chapter, every boss room) take minutes of game time: they run here, optimised,
# and are disabled in the sanitizer build.
ctest --test-dir build/check-release -L long --output-on-failure -j "$(nproc)"
