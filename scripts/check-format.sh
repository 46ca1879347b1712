#!/usr/bin/env bash
# Checks that every C++ file under src, app, tests, bench and fuzz is formatted as
# .clang-format says; exits non-zero and names the files that are not.
# --fix rewrites them in place instead. CLANG_FORMAT names the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
clang_format=${CLANG_FORMAT:-clang-format}
if ! command -v "$clang_format" >/dev/null; then
  echo "check-format: $clang_format not found (scripts/install-deps.sh installs it)" >&2
  exit 2
fi
cd "$root"
mapfile -d '' files < <(find src app tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
if [ "${1:-}" = "--fix" ]; then
  "$clang_format" -i -- "${files[@]}"
  exit 0
fi
if ! "$clang_format" --dry-run -Werror -- "${files[@]}"; then
  echo "check-format: run scripts/check-format.sh --fix to reformat" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
