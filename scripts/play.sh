#!/usr/bin/env bash
# Fresh machine to playing: installs what is missing, builds the release preset and starts the game.
# With no display it runs headless for a bounded time and writes a screenshot instead.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build/release -j "$(nproc)" --target stillshot
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/app/stillshot "$@"
fi
shot="${XDG_DATA_HOME:-$HOME/.local/share}/stillshot/screenshot.png"
echo "No display found: running headless for 10 seconds of game time."
build/release/app/stillshot --headless --frames 600 --screenshot "$shot" "$@"
echo "Screenshot of the last frame: $shot"
