#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
if [ -x scripts/demo.sh ] || [ -f scripts/demo.sh ]; then
  exec bash scripts/demo.sh "$BUILD_DIR"
fi
exec "$BUILD_DIR/bin/KOV_417"
