#!/usr/bin/env bash
# Builds the program and its tests with clang and a sanitizer, then runs the
# whole test suite under it:
#
#   bash scripts/sanitize.sh address   # AddressSanitizer + UndefinedBehaviorSanitizer (build-asan/)
#   bash scripts/sanitize.sh thread    # ThreadSanitizer (build-tsan/)
#
# Any report fails the run. Qt, glib, Mesa and the other system libraries are
# not built with the sanitizer; what they alone cause (their own leaks, locks
# ThreadSanitizer cannot see inside them) is listed in scripts/sanitizers/,
# each entry with its reason. Nothing of the program's own code is
# suppressed. Extra arguments go to ctest (for example -R tst_hub).
#
# The run ends with the test functions that skipped, and why. A skip passes
# only when the normal build skips that function too on this machine (no
# root, no network namespaces, ...): the test programs that skipped are run
# again in the normal build (NORMAL_BUILD_DIR, default build/, built first),
# and a function that runs there but skipped here fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-}
shift || true
case "$kind" in
  address)
    dir=${BUILD_DIR:-build-asan}
    flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    ;;
  thread)
    dir=${BUILD_DIR:-build-tsan}
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    ;;
  *)
    sed -n '2,18p' "$0" | sed 's/^# \{0,1\}//' >&2
    exit 2
    ;;
esac
bash scripts/install-deps.sh
supp="$PWD/scripts/sanitizers"
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOV_BUILD_BENCH=OFF \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" > /dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"

# Libraries stay loaded to the end (see keep_libraries_loaded.c).
cc -shared -fPIC -o "$dir/keep_libraries_loaded.so" "$supp/keep_libraries_loaded.c"
export LD_PRELOAD="$(cd "$dir" && pwd)/keep_libraries_loaded.so${LD_PRELOAD:+:$LD_PRELOAD}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp:print_suppressions=0"
# Mesa's software renderer (the GL tests) draws in the calling thread instead
# of worker threads of its own, which ThreadSanitizer cannot follow.
export LP_NUM_THREADS=0
rm -rf "$dir/test-artifacts"
status=0
bash scripts/with_display.sh ctest --test-dir "$dir" --output-on-failure -j"${JOBS:-$(nproc)}" --timeout 900 "$@" \
  || status=$?
if ((status != 0)); then
  bash scripts/skipped_tests.sh "$dir" || true
  echo "sanitize ($kind): the test suite FAILED"
  exit "$status"
fi

# What skipped here must skip in the normal build too: those test programs
# run there, uninstrumented, under the same conditions.
skipped=$(bash scripts/skipped_tests.sh --raw "$dir" | cut -f1,2)
unshared=""
if [[ -n "$skipped" ]]; then
  normal=${NORMAL_BUILD_DIR:-build}
  programs=$(cut -f1 <<<"$skipped" | sort -u | paste -sd '|')
  echo "sanitize ($kind): running the test programs that skipped here in the normal build ($normal)"
  unset LD_PRELOAD ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS TSAN_OPTIONS LP_NUM_THREADS
  bash scripts/build.sh "$normal" > "$dir/normal-build.log" 2>&1 \
    || { tail -40 "$dir/normal-build.log"; echo "sanitize ($kind): the normal build FAILED"; exit 1; }
  rm -rf "$normal/test-artifacts"
  if ! bash scripts/with_display.sh ctest --test-dir "$normal" --output-on-failure -j"${JOBS:-$(nproc)}" \
       -R "^($programs)\$"; then
    echo "sanitize ($kind): those test programs FAILED in the normal build"
    exit 1
  fi
  # A program that skipped in its initTestCase there ran none of its functions.
  shared=$(bash scripts/skipped_tests.sh --raw "$normal" | cut -f1,2)
  unshared=$(awk -F'\t' 'FNR == NR { seen[$0] = 1; if ($2 ~ /::initTestCase\(\)$/) whole[$1] = 1; next }
                         !($0 in seen) && !($1 in whole)' <(printf '%s\n' "$shared") <(printf '%s\n' "$skipped"))
fi
bash scripts/skipped_tests.sh "$dir"
if [[ -n "$unshared" ]]; then
  echo "sanitize ($kind): FAILED: these skipped here, but the normal build runs them on this machine:"
  sed 's/^/  /; s/\t/  /' <<<"$unshared"
  exit 1
fi
[[ -z "$skipped" ]] || echo "sanitize ($kind): the normal build skips each of these too on this machine"
echo "sanitize ($kind): the test suite passed with no report"
