#!/usr/bin/env bash
# The program under a flood: the real main window beside a simulated
# processor, in private network namespaces that bench_flood makes for itself
# (nothing leaves this machine), while a flooder sends 50,000 hostile
# datagrams a second for 40 seconds and 1,000 forged discovery replies.
# Prints the program's memory before, during and after, how long clicks on
# the window waited, and whether the link still works afterwards.
#
#   bash bench/flood.sh [BUILD_DIR] [--seconds S] [--rate DATAGRAMS_PER_S] [--forged N]
#
# Needs root (network namespaces) and iproute2; builds bench_flood in
# BUILD_DIR (default build) when it is missing. Without a display the window
# is drawn by Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build
if [[ $# -gt 0 && "$1" != --* ]]; then
  build_dir=$1
  shift
fi
if [[ "$(id -u)" -ne 0 ]]; then
  echo "flood: network namespaces need root; run it as: sudo bash $0" >&2
  exit 1
fi
if ! command -v ip >/dev/null 2>&1; then
  echo "flood: the 'ip' tool (iproute2) is missing" >&2
  exit 1
fi
if [[ ! -x "$build_dir/bin/bench_flood" ]]; then
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build "$build_dir" -j"$(nproc)" --target bench_flood
fi
run=("$build_dir/bin/bench_flood" "$@")
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}"
else
  "${run[@]}"
fi
