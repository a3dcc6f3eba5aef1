#!/usr/bin/env bash
# Every reader of outside input fuzzed for a short, bounded time (Clang, libFuzzer and the sanitizers).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
bash fuzz/run.sh 20
