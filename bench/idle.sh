#!/usr/bin/env bash
# Idle: the CPU the program uses while it sits on line with a selected
# processor that sends a heartbeat every second, beside, in the same run and
# over the same seconds, a bare Qt window with an 800 ms timer
# (bench_ref_window). The program runs inside a private network with one
# simulated processor, both programs on a private X display. Prints the share
# of one core each used and their ratio.
#
# usage: sudo bench/idle.sh BUILD_DIR [--seconds N] [--screenshot FILE.png]
set -euo pipefail
seconds=30
screenshot=""
build_dir=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seconds) shift; seconds="${1:?--seconds needs a number}" ;;
    --screenshot) shift; screenshot="${1:?--screenshot needs a file name}" ;;
    -h|--help) sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build_dir="$1" ;;
  esac
  shift
done
[[ -n "$build_dir" ]] || { sed -n '9p' "$0" | sed 's/^# //' >&2; exit 2; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "idle: --seconds takes a whole number above 0" >&2; exit 2; }
build_dir="$(cd "$build_dir" && pwd)"

source "$(dirname "$0")/../scripts/private_env.sh"
private_env_start idle "$build_dir" bench_ref_window
private_env_start_peer

ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/KOV_417" >"$work/program.log" 2>&1 &
program=$!
started_pids+=("$program")
ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_ref_window" >"$work/reference.log" 2>&1 &
reference=$!
started_pids+=("$reference")

# On line: the program found the processor and asked for its whole state.
for _ in $(seq 150); do
  grep -q "short 0x0800" "$work/peer.log" && break
  sleep 0.1
done
grep -q "short 0x0800" "$work/peer.log" || private_env_fail "the program did not select the processor; its log: $(tail -5 "$work/program.log")"
sleep 3 # the answer is read and the progress closes

# CPU time of every thread of a process, in nanoseconds.
cpu_ns() {
  local sum=0 t v
  for t in /proc/"$1"/task/*/schedstat; do
    read -r v _ <"$t" 2>/dev/null || continue
    sum=$((sum + v))
  done
  echo "$sum"
}

for pid in "$program" "$reference"; do
  kill -0 "$pid" 2>/dev/null || private_env_fail "a program ended early; logs: $(tail -5 "$work/program.log" "$work/reference.log")"
done
p0=$(cpu_ns "$program"); r0=$(cpu_ns "$reference"); t0=$(date +%s%N)
sleep "$seconds"
p1=$(cpu_ns "$program"); r1=$(cpu_ns "$reference"); t1=$(date +%s%N)

[[ -z "$screenshot" ]] || private_env_screenshot "$screenshot" || true

awk -v p=$((p1 - p0)) -v r=$((r1 - r0)) -v t=$((t1 - t0)) -v s="$seconds" 'BEGIN {
  printf "idle CPU over %d s, share of one core (on line, heartbeat every second):\n", s
  printf "  program    KOV_417                    %6.3f %%\n", 100 * p / t
  printf "  reference  bench_ref_window (800 ms)  %6.3f %%\n", 100 * r / t
  if (r > 0) printf "  ratio program / reference: %.2f\n", p / r
}'
