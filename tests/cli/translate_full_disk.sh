#!/usr/bin/env bash
# Golden test of a full disk: `quenlor translate` and the window's
# "traduzione file" write onto a small file system that has no room left,
# and the earlier complete translations stay as they were.
# Usage: translate_full_disk.sh QUENLOR WORKDIR EXPECTED. The file system is
# a tmpfs mounted in a namespace of its own (`unshare -rm`); where none can
# be mounted the test says why and exits 77 (skipped).
set -uo pipefail
quenlor=$1 work=$2 expected=${3:-}
here=$(cd "$(dirname "$0")" && pwd)
if [ "$expected" != inside ]; then
    rm -rf "$work" && mkdir -p "$work/disco" || exit 1
    if ! unshare -rm true 2>"$work.why"; then
        echo "skipped: no mount namespace: $(cat "$work.why")" >&2
        exit 77
    fi
    unshare -rm bash "$0" "$quenlor" "$work" inside >"$work.transcript"
    status=$?
    [ $status -eq 77 ] && exit 77
    [ $status -eq 0 ] || { cat "$work.transcript"; exit 1; }
    sed -i "s|$work|\${WORK}|g" "$work.transcript"
    diff -u "$expected" "$work.transcript"
    exit
fi
cd "$work" || exit 1
if ! mount -t tmpfs -o size=256k tmpfs disco 2>mount.why; then
    echo "skipped: no tmpfs can be mounted: $(cat mount.why)" >&2
    exit 77
fi
. "$here/cases_common.sh"

printf 'casa=house\r\ngatto=cat\r\nil=the\r\nla=the\r\n' >it.voc
printf '' >it.PRC
# A translation longer than what the earlier one took on the disk.
for i in $(seq 1000); do printf 'la casa\r\nil gatto e il cane\r\n'; done >testo.txt
# The earlier translations, complete, then the disk filled to the last block.
for f in disco/out.txt disco/testo.ASC disco/ignote.txt tradotto.txt ignote.txt; do
    printf 'The house\r\nThe cat\r\n' >"$f"
done
cp testo.txt disco/testo.txt
head -c 1000000 /dev/zero >disco/pieno 2>/dev/null
echo "== disk: $(df --output=avail -k disco | tail -1 | tr -d ' ') KB free"
earlier() {
    printf 'The house\r\nThe cat\r\n' | cmp -s - "$1" && echo "-- $1 as it was" ||
        echo "-- $1 CHANGED: $(wc -c <"$1") bytes"
}

run it.voc testo.txt disco/out.txt
earlier disco/out.txt
run it.voc testo.txt disco/nuovo.txt
# A failure of the translation keeps both files; the translation goes in
# place before the list, so a failure of the list alone keeps the list.
run it.voc --unknown ignote.txt testo.txt disco/out.txt
earlier disco/out.txt
earlier ignote.txt
run it.voc --unknown disco/ignote.txt testo.txt tradotto.txt
earlier disco/ignote.txt
echo "-- tradotto.txt: $(wc -l <tradotto.txt) lines"
echo "== quenlor --script: traduzione file of disco/testo.txt"
printf 'answer file it.voc\nclick aprifile\nanswer file disco/testo.txt\nclick tradFil\n' >t.qscript
"$quenlor" --script t.qscript 2>&1 | grep -v "^filedialog"
earlier disco/testo.ASC
ls disco
