#!/usr/bin/env bash
# Golden test of `quenlor convert`: real glossaries of a CAT tool, a
# spreadsheet and a terminology database into vocabularies and back, with
# the command's messages, exit statuses and the files it wrote.
# Usage: convert_cases.sh QUENLOR WORKDIR [EXPECTED]: with EXPECTED, the
# transcript must equal it.
set -uo pipefail
quenlor=$1 work=$2 expected=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
. "$here/cases_common.sh"
golden "$0" "$quenlor" "$work" "$expected"
conv() {
    echo "== convert $*"
    "$quenlor" convert "$@" >out.txt 2>err.txt
    local status=$?
    [ -s out.txt ] && { echo "-- out"; show <out.txt; }
    echo "-- err"; show <err.txt
    echo "-- exit $status"
}

# A CAT tool's glossary: accents, a comment that is a notation and one that
# is not, a term without a target, a duplicate, a blank line.
printf 'Città\tcity\tsf\r\ngatto\tcat\tanimale domestico\r\nperché\tbecause\r\nlibro\t\r\n\r\nGatto\tcat\r\nmangiare\tto eat\t(v)\r\n' >glossario.tsv
conv glossario.tsv cat.voc
file cat.voc
conv cat.voc ritorno.tsv
file ritorno.tsv
# A spreadsheet's CSV: its header, a quoted comma, a quoted line break and
# doubled quotes.
printf 'source,target,comment\r\n"casa, grande","big house",sf\r\nnota,"a note\r\nover two lines",\r\n"detto ""così""",so-called,\r\n' >foglio.csv
conv foglio.csv foglio.voc
file foglio.voc
conv foglio.voc foglio2.csv
file foglio2.csv
# A terminology database: the first two languages by default, or those asked.
cat >termini.tbx <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<martif type="TBX" xml:lang="it">
  <text><body>
    <termEntry id="a1">
      <descrip type="definition">sm</descrip>
      <langSet xml:lang="it"><tig><term>cane</term></tig></langSet>
      <langSet xml:lang="en-GB"><tig><term>dog</term></tig></langSet>
      <langSet xml:lang="de"><tig><term>Hund</term></tig></langSet>
    </termEntry>
    <termEntry id="a2">
      <langSet xml:lang="it"><tig><term>qualità</term></tig></langSet>
      <langSet xml:lang="en"><tig><term>quality</term></tig></langSet>
    </termEntry>
    <termEntry id="a3">
      <langSet xml:lang="it"><tig><term>senza traduzione</term></tig></langSet>
    </termEntry>
  </body></text>
</martif>
XML
conv termini.tbx termini.voc
file termini.voc
conv --target-lang de termini.tbx tedesco.voc
file tedesco.voc
conv --utf8 termini.tbx utf8.voc
file utf8.voc
conv --target-lang en termini.voc indietro.tbx
file indietro.tbx
# Nothing is written when a character has no Windows-1252 code, when the XML
# is malformed, or when the two names are one file; an existing file stays.
printf 'vecchio=old\r\n' >esistente.voc
keep esistente.voc
printf 'citt\xc3\xa0\tcity\r\n\xc5\x81\xc3\xb3d\xc5\xba\tLodz\r\n' >polacco.tsv
conv polacco.tsv esistente.voc
kept esistente.voc
printf '<martif>\n<termEntry>\n</martif>\n' >rotto.tbx
conv rotto.tbx esistente.voc
kept esistente.voc
conv esistente.voc ./esistente.voc
ln -s esistente.voc collegamento.voc
conv collegamento.voc esistente.voc
kept esistente.voc
# Bad usage.
conv glossario.tsv
conv glossario.tsv x.doc
conv --colour glossario.tsv x.voc
conv assente.tsv x.voc
conv --help
