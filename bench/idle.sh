#!/usr/bin/env bash
# Idle: the CPU the program uses and how often it wakes while it sits on line
# with a selected processor that sends a heartbeat every second, beside, over
# the same seconds, two references (bench_ref_window): a bare Qt window with
# an 800 ms timer, and a plain Qt window with the same duties as the program
# (an OpenGL page, a 30 x 30 icon changing every 800 ms, a wake-up each
# second; --same-duties). All three run together on a private X display, the
# program inside a private network with one simulated processor. CPU time
# and wake-ups come from the scheduler's statistics of every thread
# (/proc/PID/task/*/schedstat: time on a CPU, and how many times the thread
# was put on one), not from clock ticks.
# Measured over ROUNDS rounds of SECONDS each; prints for each figure the
# median of the rounds and their range, and the program's excess over the
# bare window and its ratios to both references, each taken round by round.
# Goal: at most the bare window + 0.3 % of a core, and at most a quarter of
# the same-duty window.
#
# Then the timers that fire while the program idles on line: the program's
# window is built once more with a count of every timer event
# (bench_idle_timers). Only the link icon's blinker has something to do
# then; any other timer of the program that fires fails the run (exit 1).
#
# usage: sudo bench/idle.sh BUILD_DIR [--rounds N] [--seconds S] [--program PATH] [--screenshot FILE.png]
#   --program PATH: measure this program binary instead of BUILD_DIR/bin/KOV_417
#                   (an earlier build, say), beside this build's reference
set -euo pipefail
rounds=7
seconds=10
screenshot=""
build_dir=""
program_bin=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) shift; rounds="${1:?--rounds needs a number}" ;;
    --seconds) shift; seconds="${1:?--seconds needs a number}" ;;
    --program) shift; program_bin="${1:?--program needs a path}" ;;
    --screenshot) shift; screenshot="${1:?--screenshot needs a file name}" ;;
    -h|--help) sed -n '2,25p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build_dir="$1" ;;
  esac
  shift
done
usage_line=23
[[ -n "$build_dir" ]] || { sed -n "${usage_line}p" "$0" | sed 's/^# //' >&2; exit 2; }
[[ "$seconds" =~ ^[1-9][0-9]*$ ]] || { echo "idle: --seconds takes a whole number above 0" >&2; exit 2; }
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "idle: --rounds takes a whole number above 0" >&2; exit 2; }
build_dir="$(cd "$build_dir" && pwd)"
program_bin="${program_bin:-$build_dir/bin/KOV_417}"
[[ -x "$program_bin" ]] || { echo "idle: $program_bin is missing" >&2; exit 1; }

source "$(dirname "$0")/../scripts/private_env.sh"
private_env_start idle "$build_dir" bench_ref_window bench_idle_timers
private_env_start_peer

ip netns exec "$ns_pc" "${program_env[@]}" "$program_bin" >"$work/program.log" 2>&1 &
program=$!
started_pids+=("$program")
ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_ref_window" >"$work/reference.log" 2>&1 &
reference=$!
started_pids+=("$reference")
ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_ref_window" --same-duties >"$work/duties.log" 2>&1 &
duties=$!
started_pids+=("$duties")

# On line: the program found the processor and asked for its whole state.
for _ in $(seq 150); do
  grep -q "short 0x0800" "$work/peer.log" && break
  sleep 0.1
done
grep -q "short 0x0800" "$work/peer.log" || private_env_fail "the program did not select the processor; its log: $(tail -5 "$work/program.log")"
sleep 3 # the answer is read and the progress closes

# CPU time (ns) and wake-ups of all threads of a process: "ns runs".
sched_of() {
  local ns=0 runs=0 t a b c
  for t in /proc/"$1"/task/*/schedstat; do
    read -r a b c <"$t" 2>/dev/null || continue
    ns=$((ns + a))
    runs=$((runs + c))
  done
  echo "$ns $runs"
}

alive() {
  local pid
  for pid in "$program" "$reference" "$duties"; do
    kill -0 "$pid" 2>/dev/null || private_env_fail "a program ended early; logs: $(tail -5 "$work/program.log" "$work/reference.log" "$work/duties.log")"
  done
}

# Wake-ups of each thread of a process: "tid runs name" lines.
threads_of() {
  local t runs
  for t in /proc/"$1"/task/*; do
    read -r _ _ runs <"$t/schedstat" 2>/dev/null || continue
    echo "${t##*/} $runs $(cat "$t/comm" 2>/dev/null)"
  done
}

# Each round: "program_ns program_runs reference_ns reference_runs elapsed_ns
# duties_ns duties_runs".
: >"$work/rounds"
threads_of "$program" >"$work/threads0"
all0=$(date +%s%N)
for _ in $(seq "$rounds"); do
  alive
  read -r pn0 pr0 <<<"$(sched_of "$program")"
  read -r rn0 rr0 <<<"$(sched_of "$reference")"
  read -r dn0 dr0 <<<"$(sched_of "$duties")"
  t0=$(date +%s%N)
  sleep "$seconds"
  read -r pn1 pr1 <<<"$(sched_of "$program")"
  read -r rn1 rr1 <<<"$(sched_of "$reference")"
  read -r dn1 dr1 <<<"$(sched_of "$duties")"
  t1=$(date +%s%N)
  echo "$((pn1 - pn0)) $((pr1 - pr0)) $((rn1 - rn0)) $((rr1 - rr0)) $((t1 - t0))" \
    "$((dn1 - dn0)) $((dr1 - dr0))" >>"$work/rounds"
done
alive

[[ -z "$screenshot" ]] || private_env_screenshot "$screenshot" || true

echo "idle on line, heartbeat every second: $rounds rounds of $seconds s, program and references side by side"
echo "  (median of the rounds [lowest .. highest]; excess and ratios are taken round by round)"
echo "  program     $(basename "$program_bin")"
echo "  reference   bench_ref_window: a bare Qt window with an 800 ms timer"
echo "  same duties bench_ref_window --same-duties: a plain Qt window with an OpenGL page, a 30 x 30"
echo "              icon changing every 800 ms and a wake-up each second"
awk -v width=38 "$(cat "$(dirname "$0")/rounds.awk")"'
  {
    n++
    pc[n] = 100 * $1 / $5; rc[n] = 100 * $3 / $5; dc[n] = pc[n] - rc[n]; qc[n] = $3 > 0 ? $1 / $3 : 0
    sc[n] = 100 * $6 / $5; fc[n] = $6 > 0 ? $1 / $6 : 0
    pw[n] = 1e9 * $2 / $5; rw[n] = 1e9 * $4 / $5; qw[n] = $4 > 0 ? $2 / $4 : 0
    sw[n] = 1e9 * $7 / $5; fw[n] = $7 > 0 ? $2 / $7 : 0
  }
  END {
    print "CPU, share of one core:"
    show("program", pc, n, "%6.3f %%")
    show("reference (bare)", rc, n, "%6.3f %%")
    show("same duties", sc, n, "%6.3f %%")
    show("program - reference", dc, n, "%+6.3f %%")
    show("program / reference", qc, n, "%6.2f  ")
    show("program / same duties", fc, n, "%6.2f  ")
    sort(dc, n); sort(fc, n)
    printf "  goal: at most the reference + 0.300 %%: %s (median excess %+.3f %%)\n",
           med(dc, n) <= 0.3 ? "met" : "NOT met", med(dc, n)
    printf "  goal: at most a quarter of the same-duty window: %s (median ratio %.2f)\n",
           med(fc, n) <= 0.25 ? "met" : "NOT met", med(fc, n)
    print "wake-ups (times a thread was put on a CPU), per second:"
    show("program", pw, n, "%6.2f  ")
    show("reference (bare)", rw, n, "%6.2f  ")
    show("same duties", sw, n, "%6.2f  ")
    show("program / reference", qw, n, "%6.2f  ")
    show("program / same duties", fw, n, "%6.2f  ")
  }' "$work/rounds"

# Where the program's wake-ups come from: each thread that woke in the rounds.
threads_of "$program" >"$work/threads1"
all1=$(date +%s%N)
echo "wake-ups of the program's threads over all rounds, per second:"
awk -v t=$((all1 - all0)) 'NR == FNR { before[$1] = $2; next }
  { d = $2 - before[$1]; if (d > 0) printf "  %-38s %6.2f\n", $3 " (" $1 ")", 1e9 * d / t }' \
  "$work/threads0" "$work/threads1"

# The census needs the program's addresses: end the program first.
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
echo "timers that fire while the program idles on line:"
set +e
ip netns exec "$ns_pc" "${program_env[@]}" "$build_dir/bin/bench_idle_timers" --seconds "$seconds" 2>"$work/census.log"
census=$?
set -e
if [[ $census -ne 0 ]]; then
  echo "idle: timers with nothing to do fired (or the census could not run); its log:" >&2
  tail -5 "$work/census.log" >&2
  exit 1
fi
