#!/usr/bin/env bash
# Fresh machine to test results: installs what is missing, then runs every check, as CI does (scripts/checks/):
# the format check, the debug build with AddressSanitizer and UndefinedBehaviorSanitizer and every test on it,
# a plain Release build with GCC, and the whole tree built with Clang. Warnings are errors in every build.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh

# ccache keeps rebuilds short; paths are taken relative to the source tree, so another clone reuses the cache.
if command -v ccache >/dev/null; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
fi

for check in format debug release clang; do
  echo "== $check"
  bash "scripts/checks/$check.sh"
done
echo "== every check passed"
