#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for FUZZ_SECONDS (default 30) from
# its seed corpus (the project loader also from the project files in
# tests/data/). Any crash, leak or undefined behaviour fails the run. Each
# target's rate (inputs run per second, on one core) is printed, and a table
# of them at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}
FUZZ_SECONDS=${FUZZ_SECONDS:-30}
mkdir -p "$FUZZ_DIR"
CC=clang CXX=clang++ cmake -S . -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKOV_BUILD_FUZZ=ON -DKOV_BUILD_TESTS=OFF -DKOV_BUILD_BENCH=OFF > "$FUZZ_DIR/configure.log" || { cat "$FUZZ_DIR/configure.log"; exit 1; }
targets=()
for src in tests/fuzz/fuzz_*.cpp; do
  [ -e "$src" ] || continue
  targets+=("$(basename "$src" .cpp)")
done
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no targets"
  exit 0
fi
cmake --build "$FUZZ_DIR" -j"${JOBS:-$(nproc)}" --target "${targets[@]}"
status=0
rates=()
for t in "${targets[@]}"; do
  seeds="tests/fuzz/corpus_${t#fuzz_}"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds/." "$work/"
  if [ "$t" = fuzz_project ]; then
    cp tests/data/*.KPro "$work/"
  fi
  echo "fuzz: $t for ${FUZZ_SECONDS}s"
  if ! ( cd "$FUZZ_DIR" && QT_LOGGING_RULES="*.debug=false" \
         "./bin/$t" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 -artifact_prefix="$PWD/$t-" \
         "$work" > "$t.log" 2>&1 ); then
    echo "fuzz: $t FOUND A PROBLEM (log: $FUZZ_DIR/$t.log)"
    tail -40 "$FUZZ_DIR/$t.log"
    status=1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$FUZZ_DIR/$t.log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$FUZZ_DIR/$t.log")
  line=$(printf "%-16s %10s inputs %8s execs/s" "$t" "${runs:-?}" "${rate:-?}")
  echo "fuzz: $line"
  rates+=("$line")
  rm -rf "$work"
done
echo "fuzz: rates over ${FUZZ_SECONDS}s each (inputs per second on one core; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)):"
printf '  %s\n' "${rates[@]}"
if [ $status -eq 0 ]; then echo "fuzz: ${#targets[@]} passed, 0 failed"; fi
exit $status
