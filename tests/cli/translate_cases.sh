#!/usr/bin/env bash
# Golden test of `quenlor translate`: runs the cases below in a scratch folder
# and prints, for each, the command, its output, its messages, its exit
# status and the files it wrote, line ends shown ("^M" for CR), so that the
# whole transcript can be compared with translate.expected.
# Usage: translate_cases.sh QUENLOR WORKDIR [EXPECTED]: with EXPECTED, the
# transcript must equal it.
set -uo pipefail
quenlor=$1 work=$2 expected=${3:-}
if [ -n "$expected" ]; then
    mkdir -p "$(dirname "$work")" || exit 1
    bash "$0" "$quenlor" "$work" >"$work.transcript" || exit 1
    diff -u "$expected" "$work.transcript"
    exit
fi
rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1

show() { sed -e 's/\r/^M/g' -e 's/$/$/'; }
run() {
    echo "== $*"
    "$quenlor" translate "$@" >out.txt 2>err.txt
    local status=$?
    echo "-- out"; show <out.txt
    echo "-- err"; show <err.txt
    echo "-- exit $status"
}
file() { echo "-- file $1"; show <"$1"; }

printf 'bread=pane\r\ncasa=house\r\ncitt\xe0=city\r\ngatto=cat\r\nil=the\r\nla=the\r\nnave=ship\r\npane=bread\r\n' >it.voc
printf 'aus=ouse\r\n' >it.PRC
printf 'city=citt\xe0\r\nhouse=casa\r\nthe=la\r\n' >en.voc
printf '' >it.PRA

# Lines ending in LF, sentences cut at full stops, groups of four lines.
printf 'La casa. Il pane\nla nave e il gatto.\nil gatto\nla casa\nla nave\n' >testo.txt
run it.voc testo.txt
run it.voc --no-formatted testo.txt
# Standard input and output, the transcription, the untranslated words.
echo "== it.voc --pronunciation --unknown ignote.txt <testo.txt"
"$quenlor" translate it.voc --pronunciation --unknown ignote.txt <testo.txt 2>err.txt | show
show <err.txt
file ignote.txt
# Similar spellings and the markers, highlighting, sections.
printf 'la cassa e il gato\r\n' >simili.txt
run it.voc --similar 1 simili.txt tradotto.txt
file tradotto.txt
run it.voc --highlight --sections simili.txt
# The other direction.
printf 'the house\r\n' >english.txt
run it.voc --reverse english.txt
# A UTF-8 text (with a byte-order mark) comes out in UTF-8; a character
# without a Windows-1252 code becomes "?" and is counted.
printf '\xef\xbb\xbfla citt\xc3\xa0 \xe2\x86\x92 la casa\n' >utf8.txt
run it.voc utf8.txt
# Bad usage: exit 1.
run
run it.voc --permute
run it.voc --colour testo.txt
run it.voc a b c d
# Files that cannot be read or written: exit 2.
run assente.voc testo.txt
run it.voc assente.txt
run it.voc --pronunciation --reverse testo.txt
run it.voc testo.txt cartella-assente/out.txt
