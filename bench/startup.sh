#!/usr/bin/env bash
# Start-up: the time from start to the window shown of the program beside a
# minimal Qt window built the same way (bench_ref_window: the program's kind of
# window, size and translucent background, without content), measured in turns
# in one run on a private X display, all inside a private network with one
# simulated processor (the program searches it at start-up). Prints the
# medians and their ratios to the reference. For comparison it measures a bare
# opaque window too, and the reference with one OpenGL canvas in it (the
# program opens on a page with such a canvas, which makes every drawing of the
# window a composition through OpenGL).
#
# usage: sudo bench/startup.sh BUILD_DIR [--runs N] [--trace]
set -euo pipefail
runs=9
trace=()
build_dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --runs) shift; runs="${1:?--runs needs a number}" ;;
    --trace) trace=(--trace) ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build_dir="$1" ;;
  esac
  shift
done
[[ -n "$build_dir" ]] || { sed -n '12p' "$0" | sed 's/^# //' >&2; exit 2; }
[[ "$runs" =~ ^[0-9]+$ ]] || { echo "startup: --runs takes a whole number" >&2; exit 2; }
build_dir="$(cd "$build_dir" && pwd)"
[[ -x "$build_dir/bin/bench_startup" ]] || { echo "startup: $build_dir/bin/bench_startup is missing (libxcb-damage0-dev?)" >&2; exit 1; }

source "$(dirname "$0")/../scripts/private_env.sh"
private_env_start startup "$build_dir" bench_ref_window
private_env_start_peer

ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_startup" --runs "$runs" "${trace[@]}" \
  -- "$build_dir/bin/KOV_417" \
  -- "$build_dir/bin/bench_ref_window" \
  -- "$build_dir/bin/bench_ref_window" --opaque \
  -- "$build_dir/bin/bench_ref_window" --opengl
