#!/usr/bin/env bash
# The program under a flood: the real main window beside a simulated
# processor, in private network namespaces that bench_flood makes for itself
# (nothing leaves this machine), while a flooder sends 50,000 hostile
# datagrams a second for 40 seconds and 1,000 forged discovery replies.
# Prints the program's memory before, during and after, how long clicks on
# the window waited, and whether the link still works afterwards.
#
#   sudo bash bench/flood.sh [BUILD_DIR] [--seconds S] [--rate DATAGRAMS_PER_S] [--forged N]
#
# BUILD_DIR (default build) must hold bin/bench_flood: build first
# (bash scripts/build.sh). bench_flood needs root (network namespaces) and
# iproute2 and says so when either is missing. Without a display the window
# is drawn by Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
if [[ $# -gt 0 && "$1" != --* ]]; then
  build_dir=$1
  shift
fi
if [[ ! -x "$build_dir/bin/bench_flood" ]]; then
  echo "flood: $build_dir/bin/bench_flood is missing: build first (bash scripts/build.sh)" >&2
  exit 1
fi
exec bash scripts/with_display.sh "$build_dir/bin/bench_flood" "$@"
