#!/usr/bin/env bash
# Installs what building, running and testing Quenlor needs on Debian, if missing.
set -euo pipefail
packages=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core xvfb xauth xdg-utils
          clang-format python3 appstream desktop-file-utils
          libhunspell-dev hunspell-it  # stems of inflected forms
          fortunes-it debian-reference-it  # real Italian prose for the benchmarks
          libxml2-dev scdoc  # glossary exchange files; manual pages
          clang libclang-rt-dev)  # clang and libFuzzer: scripts/fuzz.sh
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
