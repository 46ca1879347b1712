#!/usr/bin/env bash
# Builds the Debian package from a built folder (default build-release),
# unpacks it into a fresh folder root and checks what it holds: the files a
# desktop and a terminal need, the library packages it depends on, and that
# the unpacked program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-release}
log=$(cd "$build" && cpack -G DEB 2>&1) || { echo "$log"; exit 1; }
deb=$(ls -t "$build"/quenlor_*.deb | head -n1)
root=$(mktemp -d "${TMPDIR:-/tmp}/quenlor-package.XXXXXX")
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
fail=0
expect() {
  for f in "$@"; do
    [ -e "$root/$f" ] || { echo "missing from the package: /$f"; fail=1; }
  done
}
expect usr/bin/quenlor usr/libexec/quenlor/quenlor-window \
  usr/share/applications/quenlor.desktop \
  usr/share/mime/packages/quenlor.xml \
  usr/share/metainfo/quenlor.metainfo.xml \
  usr/share/icons/hicolor/256x256/apps/quenlor.png \
  usr/share/quenlor/samples/itaing.voc \
  usr/share/doc/quenlor/guida.html \
  usr/share/man/man1/quenlor.1.gz usr/share/man/man1/quenlor-translate.1.gz \
  usr/share/man/man1/quenlor-convert.1.gz \
  usr/share/bash-completion/completions/quenlor
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6; do
  grep -q "\b$p\b" <<<"$depends" || { echo "the package does not depend on $p: $depends"; fail=1; }
done
"$root/usr/bin/quenlor" --version >/dev/null || { echo "the unpacked program does not run"; fail=1; }
for page in "$root"/usr/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | groff -man -ww -z 2>&1 || true)
  [ -z "$warnings" ] || { echo "$(basename "$page"): $warnings"; fail=1; }
done
bash -n "$root/usr/share/bash-completion/completions/quenlor" || fail=1
[ $fail -eq 0 ] && echo "package $(basename "$deb"): $(dpkg-deb -c "$deb" | wc -l) entries, checked"
exit $fail
