#!/usr/bin/env bash
# Sets up, builds and starts Quenlor on the bundled sample vocabulary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quenlor
# The sample is opened from a copy, so that saving never changes the bundled files.
work="${XDG_DATA_HOME:-$HOME/.local/share}/quenlor/samples"
mkdir -p "$work"
for f in "$root"/samples/itaing.*; do
  [ -e "$work/$(basename "$f")" ] || cp "$f" "$work/"
done
if "$root/build/app/quenlor" --version | grep -q "headless"; then
  # Built without the desktop window: show a headless session instead.
  cd "$work/.." && exec "$root/build/app/quenlor" --script "$root/samples/demo.qscript"
fi
exec "$root/build/app/quenlor" "$work/itaing.voc"
