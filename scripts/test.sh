#!/usr/bin/env bash
# Sets up, builds (with address and undefined-behaviour sanitizers) and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
build="$root/build-test"
# QUENLOR_CMAKE_OPTIONS adds options, e.g. "-DQUENLOR_WERROR=ON" as CI does
# (an option set once stays in build-test's cache until set otherwise).
read -r -a options <<<"${QUENLOR_CMAKE_OPTIONS:-}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DQUENLOR_SANITIZE=ON -DQUENLOR_BUILD_BENCH=ON \
  "${options[@]}" >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
cd "$build" && ctest --output-on-failure -j"$(nproc)" "$@"
