#!/usr/bin/env bash
# Every option that `quenlor translate --help` lists is described in its
# manual page. Usage: manpage_options_test.sh QUENLOR PAGE.scd
set -uo pipefail
fail=0
for option in $("$1" translate --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "\*$option\*" "$2" || { echo "$option is not in $(basename "$2")"; fail=1; }
done
exit $fail
