#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for
# SECONDS (default 60), FUZZ_JOBS targets at a time (default 1). Seeds come
# from the samples, the test data and the scenario scripts; each target's
# corpus grows in build-fuzz/corpus/TARGET. A crash, a sanitizer report or a
# hang fails the run and leaves its input in fuzz-findings/TARGET/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=${FUZZ_JOBS:-1}
targets=(vocabulary_loader pronunciation_reader line_translation transcription script_parser
         translate_command)

"$root/scripts/install-deps.sh"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUENLOR_BUILD_FUZZ=ON -DQUENLOR_BUILD_QT=OFF -DQUENLOR_BUILD_TESTS=OFF >/dev/null
cores=$(nproc)
cmake --build "$build" -j"$(( cores < 8 ? cores : 8 ))" --target "${targets[@]/%/_fuzz}"

# ---- Seeds
seeds="$build/seeds"
rm -rf "$seeds"
for t in "${targets[@]}"; do mkdir -p "$seeds/$t" "$build/corpus/$t"; done
cp "$root"/samples/*.voc "$root"/tests/data/*.voc "$seeds/vocabulary_loader/"
cp "$root"/samples/*.PR? "$seeds/pronunciation_reader/"
cp "$root"/samples/*.qscript "$root"/tests/scenarios/*.qscript "$seeds/script_parser/"
# Quoted texts of the scenario scripts are the lines to translate; the
# first byte of a seed picks the options (transcription: the direction).
n=0
while IFS= read -r text; do
  n=$((n + 1))
  { printf "\\$(printf %03o $((n % 256)))"; printf '%s' "$text"; } >"$seeds/line_translation/s$n"
done < <(grep -ho '"[^"]*"' "$root"/tests/scenarios/*.qscript "$root"/samples/*.qscript |
         tr -d '"' | sort -u | head -400)
# Texts for the command line: the line seeds (UTF-8 texts of the scripts)
# with a second byte of options, some with a byte-order mark.
n=0
for f in "$seeds"/line_translation/s*; do
  n=$((n + 1))
  { printf "\\$(printf %03o $((n * 37 % 256)))"; head -c 1 "$f"
    [ $((n % 5)) -eq 0 ] && printf '\357\273\277'
    tail -c +2 "$f"; printf '\r\n'; } >"$seeds/translate_command/s$n"
done
for f in "$root"/samples/*.PR?; do
  for d in 0 1; do
    { printf "\\$(printf %03o $d)"; cat "$f"; printf '\0la casa grande e bella, oggi non vado a casa.'; } \
      >"$seeds/transcription/$(basename "$f").$d"
  done
done

# ---- Runs
findings="$root/fuzz-findings"
logs="$build/logs"
mkdir -p "$logs"
shm=/dev/shm
[ -d "$shm" ] && [ -w "$shm" ] || shm=${TMPDIR:-/tmp}
run() {
  local t=$1 max_len=4096
  case $t in vocabulary_loader|pronunciation_reader) max_len=70000 ;; esac
  # Each target runs in a scratch folder of its own, where the script parser
  # finds copies of the samples and the test data.
  local work="$build/work/$t"
  rm -rf "$work"
  mkdir -p "$work" "$findings/$t"
  cp -r "$root/samples" "$work/samples"
  cp -r "$root/tests/data" "$work/data"
  (cd "$work" && TMPDIR="$shm" "$build/fuzz/${t}_fuzz" "$build/corpus/$t" "$seeds/$t" \
     -max_total_time="$seconds" -max_len="$max_len" -timeout=20 -rss_limit_mb=3072 \
     -print_final_stats=1 -artifact_prefix="$findings/$t/" >"$logs/$t.log" 2>&1)
}
declare -A status
pids=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  echo "fuzzing $t for ${seconds}s"
  run "$t" &
  pids+=("$!:$t")
done
failed=0
for p in "${pids[@]}"; do
  if wait "${p%%:*}"; then status[${p#*:}]=ok; else status[${p#*:}]=FAILED; failed=1; fi
done
for t in "${targets[@]}"; do
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$logs/$t.log" | grep -o '[0-9]*$' || true)
  echo "$t: ${status[$t]}, ${runs:-?} executions (log: $logs/$t.log)"
  if [ "${status[$t]}" != ok ]; then
    grep -m 20 -E 'ERROR|SUMMARY|Test unit written|==[0-9]+==' "$logs/$t.log" || true
  fi
done
rmdir "$findings"/* "$findings" 2>/dev/null || true
exit $failed
