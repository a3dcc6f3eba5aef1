#!/usr/bin/env bash
# The debug preset (AddressSanitizer + UndefinedBehaviorSanitizer), then every test on it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
cmake --preset debug >/dev/null
cmake --build build/debug -j "$(nproc)"
# A failed test runs once more: LeakSanitizer's own exit check still crashes now and then ("Tracer caught signal 11")
# after a test that draws has passed. A test that really fails fails both times.
ctest --test-dir build/debug --output-on-failure -j "$(nproc)" --timeout 120 --repeat until-pass:2
