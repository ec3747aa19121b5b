#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. OpenGL drawing tests
# need an X server: without a display the whole run goes under Xvfb. Ends with
# the test functions that skipped, and why (scripts/skipped_tests.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
WIN_BUILD_DIR=${WIN_BUILD_DIR:-build-win}

# Runs ctest in a build folder; a failed run still lists what it skipped.
run_tests() {
  local dir=$1 status=0
  shift
  bash scripts/with_display.sh ctest --test-dir "$dir" --output-on-failure "$@" || status=$?
  if ((status != 0)); then
    bash scripts/skipped_tests.sh "$dir" || true
    exit "$status"
  fi
}

bash scripts/install-deps.sh
bash scripts/build.sh
rm -rf "$BUILD_DIR/test-artifacts"
run_tests "$BUILD_DIR" -j"${JOBS:-$(nproc)}"
echo "Test artefacts (screenshots): $BUILD_DIR/test-artifacts"

# The Windows variant: its platform values, control-panel hot-plug and
# portable file handling are built here and their tests run (one at a time:
# that build keeps its settings file beside the program).
bash scripts/build.sh "$WIN_BUILD_DIR" -DKOV_WINDOWS_VARIANT=ON -DKOV_BUILD_BENCH=OFF --target kov_platform_tests
run_tests "$WIN_BUILD_DIR" -L platform
bash scripts/fuzz.sh
bash scripts/skipped_tests.sh "$BUILD_DIR" "$WIN_BUILD_DIR"
