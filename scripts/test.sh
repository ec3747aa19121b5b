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
bash scripts/fuzz.sh
