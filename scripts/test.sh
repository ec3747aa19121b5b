#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. OpenGL drawing tests
# need an X server: without a display the whole run goes under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
rm -rf "$BUILD_DIR/test-artifacts"
bash scripts/with_display.sh ctest --test-dir "$BUILD_DIR" --output-on-failure -j"${JOBS:-$(nproc)}"
echo "Test artefacts (screenshots): $BUILD_DIR/test-artifacts"

# The Windows variant: its platform values, control-panel hot-plug and
# portable file handling are built here and their tests run (one at a time:
# that build keeps its settings file beside the program).
WIN_BUILD_DIR=${WIN_BUILD_DIR:-build-win}
bash scripts/build.sh "$WIN_BUILD_DIR" -DKOV_WINDOWS_VARIANT=ON -DKOV_BUILD_BENCH=OFF --target kov_platform_tests
bash scripts/with_display.sh ctest --test-dir "$WIN_BUILD_DIR" --output-on-failure -L platform
bash scripts/fuzz.sh
