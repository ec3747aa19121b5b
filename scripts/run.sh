#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program beside a simulated
# processor in a show, inside a private network (scripts/demo.sh: the program
# never runs outside one). Options are the demo's, e.g. --xvfb --seconds 20.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
BUILD_DIR=${BUILD_DIR:-build}
exec bash scripts/demo.sh "$BUILD_DIR" "$@"
