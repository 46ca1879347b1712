#!/usr/bin/env bash
# Sets up, builds and starts Quenlor on the bundled sample vocabulary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUENLOR_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target quenlor
# The sample is opened from a copy, so that saving never changes the bundled
# files. The copy used to live in quenlor/samples, where
# `cmake --install build --prefix ~/.local` puts the installed samples: a copy
# found there is carried over, so that its changes are kept.
data="${XDG_DATA_HOME:-$HOME/.local/share}/quenlor"
work="$data/work/samples"
mkdir -p "$work"
for f in "$root"/samples/itaing.*; do
  name=$(basename "$f")
  [ -e "$work/$name" ] && continue
  if [ -e "$data/samples/$name" ]; then cp "$data/samples/$name" "$work/"; else cp "$f" "$work/"; fi
done
if "$root/build/app/quenlor" --version | grep -q "headless"; then
  # Built without the desktop window: show a headless session instead.
  cd "$work/.." && exec "$root/build/app/quenlor" --script "$root/samples/demo.qscript"
fi
exec "$root/build/app/quenlor" "$work/itaing.voc"
