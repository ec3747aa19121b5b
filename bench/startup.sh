#!/usr/bin/env bash
# Start-up: the time from start to the window mapped and to the window drawn
# of the program beside a bare Qt window holding one OpenGL canvas
# (bench_ref_window --opengl: the program's kind of window, size and
# translucent background, and the canvas that the program's start page holds,
# which makes every drawing of the window a composition through OpenGL).
# Measured in RUNS interleaved rounds on a private X display, all inside a
# private network with one simulated processor (the program searches it at
# start-up). Prints the medians with their range and the ratios to the
# reference, taken round by round. For comparison it measures the reference
# without the canvas and a bare opaque window too.
#
# usage: sudo bench/startup.sh BUILD_DIR [--runs N] [--program PATH] [--trace]
#   --program PATH: measure this program binary instead of BUILD_DIR/bin/KOV_417
set -euo pipefail
runs=9
trace=()
program_bin=""
build_dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) shift; runs="${1:?--runs needs a number}" ;;
    --trace) trace=(--trace) ;;
    --program) shift; program_bin="${1:?--program needs a path}" ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build_dir="$1" ;;
  esac
  shift
done
[[ -n "$build_dir" ]] || { sed -n '13p' "$0" | sed 's/^# //' >&2; exit 2; }
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "startup: --runs takes a whole number above 0" >&2; exit 2; }
build_dir="$(cd "$build_dir" && pwd)"
program_bin="${program_bin:-$build_dir/bin/KOV_417}"
[[ -x "$program_bin" ]] || { echo "startup: $program_bin is missing" >&2; exit 1; }
[[ -x "$build_dir/bin/bench_startup" ]] || { echo "startup: $build_dir/bin/bench_startup is missing (libxcb-damage0-dev?)" >&2; exit 1; }

source "$(dirname "$0")/../scripts/private_env.sh"
private_env_start startup "$build_dir" bench_ref_window
private_env_start_peer

ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_startup" --runs "$runs" "${trace[@]}" \
  -- "$program_bin" \
  -- "$build_dir/bin/bench_ref_window" --opengl \
  -- "$build_dir/bin/bench_ref_window" \
  -- "$build_dir/bin/bench_ref_window" --opaque
