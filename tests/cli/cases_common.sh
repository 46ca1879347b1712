# The helpers of the command-line golden tests (sourced; $quenlor names the
# program): each case prints its command, output, messages and exit status,
# line ends shown ("^M" for CR, "$" for LF).
show() { sed -e 's/\r/^M/g' -e 's/$/$/'; }
# run ARGS...: standard input empty; from FILE ARGS...: read from FILE.
run() { from /dev/null "$@"; }
from() {
    local source=$1
    shift
    if [ "$source" = /dev/null ]; then echo "== $*"; else echo "== $* <$source"; fi
    "$quenlor" translate "$@" <"$source" >out.txt 2>err.txt
    local status=$?
    echo "-- out"; show <out.txt
    echo "-- err"; show <err.txt
    echo "-- exit $status"
}
file() { echo "-- file $1"; show <"$1"; }
# Whether FILE still holds what it held when `keep FILE` was said.
keep() { cp "$1" "$1.kept"; }
kept() { cmp -s "$1" "$1.kept" && echo "-- $1 unchanged" || echo "-- $1 CHANGED"; }

# golden SCRIPT QUENLOR WORK [EXPECTED]: with EXPECTED, runs SCRIPT again
# without it and compares its transcript with EXPECTED, and the script ends;
# without, WORK becomes the current folder, empty.
golden() {
    local script=$1 program=$2 work=$3 expected=${4:-}
    if [ -n "$expected" ]; then
        mkdir -p "$(dirname "$work")" || exit 1
        bash "$script" "$program" "$work" >"$work.transcript" || exit 1
        diff -u "$expected" "$work.transcript"
        exit
    fi
    rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
}
