#!/usr/bin/env bash
# Every option that `quenlor COMMAND --help` lists is described in its
# manual page. Usage: manpage_options_test.sh QUENLOR COMMAND PAGE.scd
set -uo pipefail
fail=0
for option in $("$1" "$2" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u); do
  grep -q -- "\*$option\*" "$3" || { echo "$option is not in $(basename "$3")"; fail=1; }
done
exit $fail
