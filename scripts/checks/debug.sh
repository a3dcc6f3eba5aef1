#!/usr/bin/env bash
# The debug preset (AddressSanitizer + UndefinedBehaviorSanitizer), then every test on it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset debug >/dev/null
cmake --build build/debug -j "$(nproc)"
ctest --test-dir build/debug --output-on-failure -j "$(nproc)" --timeout 120
