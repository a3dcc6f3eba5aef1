#!/usr/bin/env bash
# Fresh machine to test results: installs what is missing, builds the debug (sanitizer) preset, runs every test.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake --preset debug
cmake --build build/debug -j "$(nproc)"
ctest --test-dir build/debug --output-on-failure -j "$(nproc)" --timeout 120
# The fuzz run (bash fuzz/run.sh: every reader of outside input for 20 s, Clang and libFuzzer) is left out until
# Clang 14 compiles the tree again: it crashes instantiating ComponentTypeBuilder<ParticleSystem>::Field in
# engine/core/ComponentRegistry.h (engine/render/RenderComponents.cpp).
