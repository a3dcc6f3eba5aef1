#!/usr/bin/env bash
# Every C++ file of the tree is as .clang-format writes it (fix with `clang-format -i <file>`).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  mapfile -t files < <(git ls-files '*.h' '*.cpp')
else
  mapfile -t files < <(find app core engine tests bench tools -name '*.h' -o -name '*.cpp')
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror
echo "format: ${#files[@]} files as .clang-format writes them"
