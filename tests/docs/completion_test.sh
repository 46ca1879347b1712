#!/usr/bin/env bash
# The bash completion of quenlor, asked as bash asks it: COMPREPLY for a
# table of command lines. Usage: completion_test.sh COMPLETION QUENLOR_DIR
set -uo pipefail
shopt -s extglob
completion=$1
PATH="$(cd "$2" && pwd):$PATH"
source "$completion"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quenlor-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" && touch itaing.voc testo.txt && mkdir cartella
fail=0
# expect "WANTED" WORD...: completing the last word gives WANTED (sorted, blank-separated).
expect() {
  local wanted=$1
  shift
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _quenlor
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
  if [ "$got" != "$wanted" ]; then
    echo "completing '$*': got '$got', wanted '$wanted'"
    fail=1
  fi
}
expect "translate" quenlor tr
expect "convert itaing.voc translate" quenlor ""
expect "--help --script --version" quenlor -
expect "itaing.voc" quenlor it
expect "--similar --similar-words" quenlor translate itaing.voc --sim
expect "1 2 3 4" quenlor translate itaing.voc --similar ""
expect "--no-filter --no-formatted" quenlor translate itaing.voc --no-
expect "cartella itaing.voc" quenlor translate ""
expect "cartella itaing.voc testo.txt" quenlor translate itaing.voc --similar 2 ""
expect "testo.txt" quenlor translate itaing.voc te
expect "testo.txt" quenlor translate itaing.voc --unknown te
expect "--source-lang" quenlor convert --so
expect "cartella itaing.voc testo.txt" quenlor convert ""
expect "it" quenlor convert --target-lang i
exit $fail
