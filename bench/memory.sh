#!/usr/bin/env bash
# Memory: the resident memory (RSS) and the proportional share of it (PSS:
# each shared page divided among the processes that map it) of the program on
# line with a selected processor, beside a bare Qt window holding one OpenGL
# canvas (bench_ref_window --opengl; the program opens on a page with such a
# canvas). Each round starts both afresh side by side, waits until the program
# has read the processor's whole state and both have settled, reads their
# /proc/PID/smaps_rollup and ends them: the libraries both map count half to
# each, as the machine's other processes weigh on both alike. Both on a
# private X display, the program inside a private network with one simulated
# processor. Prints the median of ROUNDS rounds with their range, and the
# ratios taken round by round, then where the memory of the last round lies,
# mapping by mapping kind (bench/memory_kinds.sh).
#
# usage: sudo bench/memory.sh BUILD_DIR [--rounds N] [--program PATH]
#   --program PATH: measure this program binary instead of BUILD_DIR/bin/KOV_417
set -euo pipefail
rounds=7
build_dir=""
program_bin=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --rounds) shift; rounds="${1:?--rounds needs a number}" ;;
    --program) shift; program_bin="${1:?--program needs a path}" ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) build_dir="$1" ;;
  esac
  shift
done
[[ -n "$build_dir" ]] || { sed -n '15p' "$0" | sed 's/^# //' >&2; exit 2; }
[[ "$rounds" =~ ^[1-9][0-9]*$ ]] || { echo "memory: --rounds takes a whole number above 0" >&2; exit 2; }
build_dir="$(cd "$build_dir" && pwd)"
program_bin="${program_bin:-$build_dir/bin/KOV_417}"
[[ -x "$program_bin" ]] || { echo "memory: $program_bin is missing" >&2; exit 1; }

source "$(dirname "$0")/../scripts/private_env.sh"
private_env_start memory "$build_dir" bench_ref_window
private_env_start_peer

# "rss_kib pss_kib" of a process.
memory_of() {
  awk '/^Rss:/ { r = $2 } /^Pss:/ { p = $2 } END { print r, p }' "/proc/$1/smaps_rollup"
}

start() {
  ip netns exec "$ns_pc" "${program_env[@]}" "$@" >>"$work/$(basename "$1").log" 2>&1 &
  started_pids+=("$!")
}

alive() {
  kill -0 "$1" 2>/dev/null || private_env_fail "a program ended early: $(tail -5 "$work"/*.log)"
}

inquiries() { grep -c "short 0x0800" "$work/peer.log" || true; }

: >"$work/rounds"
for _ in $(seq "$rounds"); do
  before=$(inquiries)
  start "$program_bin"
  program=$!
  start "$build_dir/bin/bench_ref_window" --opengl
  reference=$!
  # On line: this run of the program asked the processor for its whole state.
  for _ in $(seq 300); do
    [[ $(inquiries) -gt $before ]] && break
    alive "$program"
    sleep 0.1
  done
  [[ $(inquiries) -gt $before ]] || private_env_fail "the program did not select the processor: $(tail -5 "$work"/*.log)"
  sleep 3 # settled: the whole state read, the windows drawn
  alive "$program"
  alive "$reference"
  echo "$(memory_of "$program") $(memory_of "$reference")" >>"$work/rounds"
  cp "/proc/$program/smaps" "$work/program.smaps"
  cp "/proc/$reference/smaps" "$work/reference.smaps"
  kill "$program" "$reference" 2>/dev/null || true
  wait "$program" "$reference" 2>/dev/null || true
done

echo "memory on line: $rounds rounds, program and reference side by side, started afresh each round"
echo "  (median of the rounds [lowest .. highest]; ratios are taken round by round)"
echo "  program    $(basename "$program_bin"), on line with one processor"
echo "  reference  bench_ref_window --opengl: a bare Qt window holding one OpenGL canvas"
awk -v width=24 "$(cat "$(dirname "$0")/rounds.awk")"'
  {
    n++
    pr[n] = $1 / 1024; pp[n] = $2 / 1024; rr[n] = $3 / 1024; rp[n] = $4 / 1024
    qr[n] = $1 / $3; qp[n] = $2 / $4
  }
  END {
    print "RSS:"
    show("program", pr, n, "%6.1f MiB")
    show("reference", rr, n, "%6.1f MiB")
    show("program / reference", qr, n, "%6.3f    ")
    print "PSS:"
    show("program", pp, n, "%6.1f MiB")
    show("reference", rp, n, "%6.1f MiB")
    show("program / reference", qp, n, "%6.3f    ")
    sort(qr, n); sort(qp, n)
    printf "  goal: RSS at most 1.15 x the reference: %s; PSS at most 1.25 x: %s\n",
           med(qr, n) <= 1.15 ? "met" : "NOT met", med(qp, n) <= 1.25 ? "met" : "NOT met"
  }' "$work/rounds"

echo "where it lies in the last round, by kind of mapping (KiB; kinds under 512 KiB in both folded):"
bash "$(dirname "$0")/memory_kinds.sh" --min 512 program="$work/program.smaps" reference="$work/reference.smaps"
