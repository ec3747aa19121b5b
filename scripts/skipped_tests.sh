#!/usr/bin/env bash
# The test functions that the last ctest run in a build folder skipped, with
# the reasons they gave (QtTest's "SKIP" lines, read from ctest's log of that
# run, BUILD_DIR/Testing/Temporary/LastTest.log, which keeps every test's
# whole output):
#
#   bash scripts/skipped_tests.sh BUILD_DIR ...   a list per folder ("none" when nothing was skipped)
#   bash scripts/skipped_tests.sh --raw BUILD_DIR one line per skip: TEST<tab>FUNCTION<tab>REASON
#
# A skip in initTestCase skips every function of its test program.
set -euo pipefail

raw=0
if [[ "${1:-}" == --raw ]]; then
  raw=1
  shift
fi
if [[ $# -eq 0 ]]; then
  sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi

skips() {
  local log="$1/Testing/Temporary/LastTest.log"
  if [[ ! -f "$log" ]]; then
    echo "skipped_tests.sh: no test run in $1 ($log is missing)" >&2
    return 1
  fi
  # A reason may run over several lines, up to QtTest's "Loc:" line (or its
  # next line of its own, should that be missing).
  LC_ALL=C awk -v OFS='\t' '
    function flush() {
      if (fn != "") print test, fn, reason
      fn = ""
    }
    /^[0-9]+\/[0-9]+ Test: / { flush(); sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
    /^<end of output>$/ { flush(); next }
    fn != "" && /^   Loc: \[/ { flush(); next }
    /^(PASS|FAIL!|XFAIL|XPASS|BPASS|BFAIL|BXPASS|BXFAIL|QWARN|QDEBUG|QINFO|QSYSTEM|QFATAL|RESULT) *: |^Totals: |^\*\*\*\*\*/ { flush() }
    fn != "" { line = $0; gsub(/^[ \t]+|[ \t]+$/, "", line); reason = reason (reason == "" ? "" : " ") line; next }
    /^SKIP   : / {
      flush()
      line = substr($0, 10)
      # Class::function(tag) reason: the tag of a data row may hold ") ".
      cut = index(line, "() ")
      if (cut > 0) cut++
      else cut = index(line, ") ")
      if (cut == 0) { fn = line; reason = "" } else { fn = substr(line, 1, cut); reason = substr(line, cut + 2) }
      sub(/^[ \t]+/, "", reason)
    }
    END { flush() }
  ' "$log"
}

status=0
for dir in "$@"; do
  if ((raw)); then
    skips "$dir" || status=1
    continue
  fi
  list=$(skips "$dir" | sort -s -t$'\t' -k1,1) || { status=1; continue; }
  if [[ -z "$list" ]]; then
    echo "Skipped test functions ($dir): none"
    continue
  fi
  echo "Skipped test functions ($dir): $(wc -l <<<"$list")"
  while IFS=$'\t' read -r test fn reason; do
    whole=""
    [[ "$fn" == *::initTestCase\(\) ]] && whole=" (the whole test program)"
    echo "  $test  $fn$whole: $reason"
  done <<<"$list"
done
exit $status
