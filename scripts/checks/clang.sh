#!/usr/bin/env bash
# The whole tree built with Clang.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake -S . -B build/check-clang -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DSTILLSHOT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build/check-clang -j "$(nproc)"
