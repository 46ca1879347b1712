#!/usr/bin/env bash
# Golden test of `quenlor translate`: runs the cases below in a scratch folder
# and prints, for each, the command, its output, its messages, its exit
# status and the files it wrote, line ends shown ("^M" for CR), so that the
# whole transcript can be compared with translate.expected.
# Usage: translate_cases.sh QUENLOR WORKDIR [EXPECTED]: with EXPECTED, the
# transcript must equal it.
set -uo pipefail
quenlor=$1 work=$2 expected=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/cases_common.sh"
golden "$0" "$quenlor" "$work" "$expected"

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
# without a Windows-1252 code passes through, as a letter of the word that
# holds it, and is counted.
printf '\xef\xbb\xbfla citt\xc3\xa0 \xe2\x86\x92 la casa\n' >utf8.txt
run it.voc utf8.txt
printf 'Il gatto di \xc5\x81\xc3\xb3d\xc5\xba costa 5 \xe2\x82\xac.\n' >polacco.txt
run it.voc --layout polacco.txt
# The layout kept: one line for each line, blank lines too; punctuation,
# numbers and addresses in place, the case of the source word; a vocabulary
# that matches nothing gives the text back byte for byte.
printf 'La casa, 1.250,50 euro.\r\n\r\nIl GATTO: www.esempio.it/casa e nome@esempio.it\r\nl\x27uomo  e il pane\r\n' >impaginato.txt
run it.voc --layout impaginato.txt
run en.voc --layout impaginato.txt
run it.voc --layout --pronunciation impaginato.txt
# Untranslated words marked, with and without the layout.
run it.voc --mark-unknown testo.txt
run it.voc --mark-unknown --layout --highlight impaginato.txt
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
printf 'a\0b=x\r\n' >binario.voc
run binario.voc testo.txt
# The help, in the program's language.
run --help

# Numbers outside the window's ranges, or not wholly numbers: exit 1.
for option in "--similar -1" "--similar 2abc" "--similar 5" "--literal 0" "--literal 21" \
              "--permute 99" "--permute 1" "--permute 2,5"; do
    run it.voc $option testo.txt
done
# The bounds themselves, and a fraction, are what the boxes keep.
run it.voc --similar 4 --permute 8 --literal 20 testo.txt
run it.voc --similar 2.5 simili.txt
# A "¹" of the text is no similarity guess; the one after "cat" is.
printf 'la casa \xb9 e il gato\r\n' >apice.txt
run it.voc --similar 1 apice.txt

# A file the command reads is never written: the output or the list of
# unknown words naming the input, the vocabulary or the fragment file,
# also through a link or another name, or standard output appended to the
# input; and the output and the list are two files, also before they exist.
keep testo.txt; keep it.voc; keep it.PRC
ln -s testo.txt collegamento.txt
ln it.voc altro-nome.voc
run it.voc testo.txt testo.txt
run it.voc testo.txt collegamento.txt
run it.voc testo.txt ./altro-nome.voc
run it.voc --unknown it.voc testo.txt
run it.voc --unknown collegamento.txt testo.txt tradotto.txt
run it.voc --pronunciation testo.txt it.PRC
run it.voc --pronunciation --unknown it.PRC testo.txt
from testo.txt it.voc - collegamento.txt
echo "== it.voc testo.txt >>testo.txt"
"$quenlor" translate it.voc testo.txt >>testo.txt 2>err.txt; echo "-- exit $?"; show <err.txt
run it.voc --unknown nuovo.txt testo.txt ./nuovo.txt
kept testo.txt; kept it.voc; kept it.PRC
ls nuovo.txt 2>/dev/null

# Special files: a folder to translate or a folder as the output are refused
# at once; a device or a FIFO as the output is written as a stream.
mkdir cartella
mkfifo fifo
run it.voc cartella
run it.voc testo.txt /dev/null
cat fifo >dal_fifo.txt &
run it.voc testo.txt fifo
wait
file dal_fifo.txt
run it.voc testo.txt cartella
cat fifo >dal_fifo.txt &
run it.voc --unknown fifo testo.txt
wait
file dal_fifo.txt
run it.voc testo.txt /dev/full
ls cartella

# Texts refused as the window refuses them, the earlier translation kept:
# a NUL byte, a line longer than 65536 bytes (also from an endless stream
# and from a 400 MB line), a transcription longer than its limit.
printf 'La casa.\r\n' >prima.txt
keep prima.txt
printf 'la casa\r\nil \0gatto\r\n' >nul.txt
run it.voc nul.txt prima.txt
from /dev/zero it.voc
head -c 65536 /dev/zero | tr '\0' a >limite.txt
printf '\r\n' >>limite.txt
cp limite.txt lunga.txt
printf 'a\r\n' >>lunga.txt
sed -i '1s/^/a/' lunga.txt
run it.voc limite.txt tradotto.txt
echo "-- file tradotto.txt: $(wc -c <tradotto.txt) bytes"
run it.voc lunga.txt prima.txt
echo "== it.voc - prima.txt <(400 MB without a line end)"
head -c 400000000 /dev/zero | tr '\0' a | "$quenlor" translate it.voc - prima.txt 2>&1 | show
echo "-- exit ${PIPESTATUS[2]}"
cp it.voc crescita.voc
{ head -c 60000 /dev/zero | tr '\0' x; printf '=a\r\n'; } >crescita.PRC
printf 'a a a a a a a a a a a a a a a a a a a a\r\n' >aaa.txt
run crescita.voc --pronunciation aaa.txt prima.txt
kept prima.txt

# The output file takes the text's encoding, also from a stream: a
# byte-order mark first, UTF-8 known from the first non-ASCII bytes.
from utf8.txt it.voc - fuori.txt
file fuori.txt
printf '\xef\xbb\xbf' >solo-bom.txt
run it.voc solo-bom.txt tradotto.txt
echo "-- file tradotto.txt: $(od -An -tx1 tradotto.txt)"

# Entries the look-up can never find (a lemma the canonical form changes,
# entries out of order) are told in one line; --fix-vocabulary formats and
# sorts the copy in memory as "formatta frasi" does, and the file stays.
printf 'casa=house\r\nPerch\xe9=why\r\nbread=pane\r\ngatto=cat\r\nil=the\r\nl'"'"'uomo=the man\r\n' >storto.voc
keep storto.voc
printf 'Il gatto, perch\xe9 la casa e l'"'"'uomo\r\n' >storto.txt
run storto.voc storto.txt
run storto.voc --fix-vocabulary storto.txt
run storto.voc --fix-vocabulary --reverse english.txt
kept storto.voc
# No limit of 500,000 entries: the last of 500,001 is found.
awk 'BEGIN { for (i = 0; i < 500000; i++) printf "a%07d=x\r\n", i; printf "zucca=pumpkin\r\n" }' >grande.voc
printf 'la zucca\r\n' >zucca.txt
run grande.voc zucca.txt

# --files: each text into its ".ASC" file, one summary line for each and the
# total; a file that fails is told, the others go on, and the exit is 2.
# "--" ends the options.
cp testo.txt primo.txt
cp simili.txt secondo.txt
run it.voc --files primo.txt secondo.txt
file primo.ASC
file secondo.ASC
run it.voc --similar 1 --unknown ignote.txt --files primo.txt manca.txt secondo.txt
file secondo.ASC
file ignote.txt
# Two texts whose translations would go to one file: the second is refused.
cp simili.txt primo.TXT
run it.voc --files primo.txt primo.TXT
file primo.ASC
printf 'la nave\r\n' >./-nave.txt
run it.voc --files -- -nave.txt
file ./-nave.ASC
run it.voc -- -nave.txt
run it.voc --files
run it.voc --files -

# A long text is translated on several threads into the same bytes as on
# one, with the same summary and list, whatever the options; a text refused
# far into it is refused so, the earlier translation kept. --threads wants
# a number from 1 to 64.
awk 'BEGIN { split("la casa il gatto nave pane citt\xe0 cassa gato e di.", w, " ");
             for (i = 0; i < 4000; i++) { s = ""; for (j = 0; j < 9; j++) s = s w[(i * 7 + j * 3) % 11 + 1] " ";
                                          print s } }' >lungo.txt
for options in "" "--similar 1 --permute 3 --sections" "--layout --pronunciation" \
               "--no-formatted --mark-unknown --highlight"; do
    "$quenlor" translate it.voc $options --threads 1 --unknown uno.txt lungo.txt uno.out 2>uno.err
    "$quenlor" translate it.voc $options --threads 4 --unknown molti.txt lungo.txt molti.out 2>molti.err
    if cmp -s uno.out molti.out && cmp -s uno.txt molti.txt && cmp -s uno.err molti.err; then
        echo "-- the same on 4 threads: $options ($(wc -l <molti.out) lines)"
    else
        echo "-- NOT the same on 4 threads: $options"
    fi
done
"$quenlor" translate it.voc --threads 1 lungo.txt uno.out 2>/dev/null
cp lungo.txt lungo1.txt
run it.voc --threads 4 --files lungo1.txt
cmp -s lungo1.ASC uno.out && echo "-- the same with --files on 4 threads" || echo "-- NOT the same with --files"
{ cat lungo.txt; printf 'il \0gatto\r\n'; cat lungo.txt; } >lungo-nul.txt
run it.voc --threads 3 lungo-nul.txt prima.txt
kept prima.txt
for option in "--threads 0" "--threads 65" "--threads x" "--threads"; do
    run it.voc $option testo.txt
done
