#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. OpenGL drawing tests
# need an X server: without a display the whole run goes under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
rm -rf "$BUILD_DIR/test-artifacts"
run=(ctest --test-dir "$BUILD_DIR" --output-on-failure -j"$(nproc)")
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
else
  "${run[@]}"
fi
echo "Test artefacts (screenshots): $BUILD_DIR/test-artifacts"

# The Windows variant: its platform values and control-panel hot-plug are
# built here and their tests run (one at a time: that build keeps its settings
# file beside the program).
WIN_BUILD_DIR=${WIN_BUILD_DIR:-build-win}
cmake -S . -B "$WIN_BUILD_DIR" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} -DKOV_WINDOWS_VARIANT=ON \
  -DKOV_BUILD_BENCH=OFF > /dev/null
cmake --build "$WIN_BUILD_DIR" -j"$(nproc)" --target kov_platform_tests
win_run=(ctest --test-dir "$WIN_BUILD_DIR" --output-on-failure -L platform)
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${win_run[@]}"
else
  "${win_run[@]}"
fi
bash scripts/fuzz.sh
