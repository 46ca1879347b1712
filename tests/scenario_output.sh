#!/usr/bin/env bash
# Prints what a scenario script outputs, run as CTest runs it (scratch folder
# with the samples and test data), so that a new .expected can be checked by
# hand. Usage: tests/scenario_output.sh BUILD_DIR NAME
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$1 name=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$root/samples" "$work/samples"
cp -r "$root/tests/data" "$work/data"
setup="$root/tests/scenarios/$name.setup.cmake"
[ -f "$setup" ] && cmake -DWORKDIR="$work" -P "$setup"
# The scratch folder differs from run to run: it is shown as ${PWD}.
cd "$work" && "$build/app/quenlor" --script "$root/tests/scenarios/$name.qscript" | sed "s|$work|\${PWD}|g"
