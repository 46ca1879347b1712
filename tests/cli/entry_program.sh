#!/usr/bin/env bash
# The program's entry: `quenlor` links no Qt library (the window is the
# program quenlor-window, which it starts), and finds the window program
# both in the build tree and where `cmake --install` puts it. Without a
# display the window program answers with its own message and status,
# which shows that it was started with the arguments given.
# Usage: entry_program.sh BUILD_DIR QUENLOR WORKDIR
set -uo pipefail
build=$1 quenlor=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail=0
check() {  # WHAT PROGRAM ARGS...: no display, exit 2, the window's message
    local what=$1
    shift
    local out status
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" 2>&1)
    status=$?
    if [ $status -ne 2 ] || ! grep -q "no display to open the window on" <<<"$out"; then
        echo "$what: status $status, said: $out"
        fail=1
    fi
}

if readelf -d "$quenlor" | grep -i "NEEDED.*libQt"; then
    echo "quenlor links Qt"
    fail=1
fi
check "build tree" "$quenlor"
check "build tree, --screenshot" "$quenlor" --screenshot "$work/shot.png" some.voc

if ! cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    exit 1
fi
check "installed" "$work/prefix/bin/quenlor"
# The window program finds the installed guide by its path from its folder.
guide=$(strings -e l "$work/prefix/libexec/quenlor/quenlor-window" | grep -m1 '^[^/].*guida\.html$')
if [ -z "$guide" ] || ! [ -f "$work/prefix/libexec/quenlor/$guide" ]; then
    echo "the window program looks for the guide at libexec/quenlor/$guide"
    fail=1
fi
# Called through a link, as from a folder on PATH.
ln -s "$work/prefix/bin/quenlor" "$work/quenlor"
check "installed, through a link" "$work/quenlor"
# Without the window program: a message naming where it was looked for.
mv "$work/prefix/libexec/quenlor" "$work/moved"
out=$("$work/prefix/bin/quenlor" 2>&1)
status=$?
if [ $status -ne 2 ] || ! grep -q "cannot start the window program $work/prefix/libexec/quenlor/quenlor-window" <<<"$out"; then
    echo "without the window program: status $status, said: $out"
    fail=1
fi
# The command line needs no window program.
"$work/prefix/bin/quenlor" translate "$work/prefix/share/quenlor/samples/itaing.voc" \
    <<<"il gatto" >"$work/out.txt" 2>/dev/null && [ -s "$work/out.txt" ] ||
    { echo "quenlor translate failed without the window program"; fail=1; }
[ $fail -eq 0 ] && echo "entry checked"
exit $fail
