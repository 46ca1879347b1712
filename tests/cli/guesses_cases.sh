#!/usr/bin/env bash
# Golden test of the guesses of `quenlor translate`: similarity by single
# words (--similar-words) and the stems of inflected forms (--stems,
# --stems-dictionary), with the Debian Italian dictionary and with the
# tests' own. Usage as translate_cases.sh: guesses_cases.sh QUENLOR WORKDIR
# [EXPECTED].
set -uo pipefail
quenlor=$1 work=$2 expected=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$here/../data" && pwd)
. "$here/cases_common.sh"
golden "$0" "$quenlor" "$work" "$expected"

printf '2500=two thousand five hundred\r\ncasa=house\r\ncitt\xe0=city\r\ne=and\r\ngato=cat\r\ngatto(sm)=cat\r\nil=the\r\nmangiare=eat\r\nnero=black\r\nnon=not\r\ntuono=thunder\r\n' >it.voc

# "tu non" is two words, "250" a number: by words neither is guessed, and
# each "gatta" is marked.
printf 'Tu non sai: la gatta costa 250 euro, e la gatta dorme.\n' >simili.txt
run it.voc --similar 2 simili.txt
run it.voc --similar 2 --similar-words simili.txt
# Without --similar, --similar-words changes nothing.
run it.voc --similar-words simili.txt
# Inflected forms by the Italian dictionary: the first stem the vocabulary
# holds, marked at every occurrence; a word it holds is not guessed.
printf 'I gatti neri mangiavano, i gatti dormivano; il gatto.\n' >forme.txt
run it.voc --stems forme.txt
run it.voc --stems --similar 1 --similar-words forme.txt
# A dictionary of one's own (UTF-8, "SET UTF-8"), a UTF-8 text.
cp "$data/radici.aff" "$data/radici.dic" .
printf '\xef\xbb\xbfGati e citt\xc3\xa0ne\n' >proprio.txt
run it.voc --stems --stems-dictionary radici proprio.txt
# A dictionary that is not there: exit 2, and no translation written.
run it.voc --stems --stems-dictionary assente forme.txt tradotto.txt
[ -e tradotto.txt ] && echo "-- tradotto.txt written" || echo "-- tradotto.txt not written"
run it.voc --stems-dictionary
