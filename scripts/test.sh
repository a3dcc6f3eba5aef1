#!/usr/bin/env bash
# Fresh machine to test results: installs what is missing, then runs every check, as CI does. Each check is a script
# of its own in scripts/checks/, run in the order of the list below (a new check is a new script there and a new
# name in the list):
#   format   every C++ file as .clang-format writes it
#   debug    the debug preset (AddressSanitizer + UndefinedBehaviorSanitizer, GCC) and every test on it
#   release  a plain -DCMAKE_BUILD_TYPE=Release build with GCC
#   clang    the whole tree built with Clang
#   fuzz     every reader of outside input fuzzed for 20 s (Clang, libFuzzer)
# Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh

# ccache keeps rebuilds short; paths are taken relative to the source tree, so another clone reuses the cache.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi

for check in format debug release clang fuzz; do
  echo "== $check"
  start=$SECONDS
  bash "scripts/checks/$check.sh"
  echo "== $check passed in $((SECONDS - start)) s"
done
echo "== every check passed"
