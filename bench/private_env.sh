# Sourced by the benchmark scripts: a private network (scripts/netns.sh,
# bridge layout) with one simulated processor at 10.78.0.2, a private X
# display, a private HOME, and the clean-up of all of it on exit. The program
# searches on every local address and broadcasts: it is only ever started
# inside the PC's namespace made here ($ns_pc), with "${program_env[@]}".
#
#   private_env_start NAME BUILD_DIR   sets ns_pc, ns_dev, display, work, program_env
#   started_pids+=(PID)                 processes ended on exit

private_env_fail() {
  echo "$bench_name: $*" >&2
  exit 1
}

private_env_cleanup() {
  local rc=$? pid
  trap - EXIT INT TERM
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [[ -n "${net_name:-}" ]] && bash "$netns" down "$net_name" || true
  [[ -n "${work:-}" ]] && rm -rf "$work"
  exit "$rc"
}

private_env_start() {
  bench_name=$1
  build_dir=$2
  netns="$(cd "$(dirname "${BASH_SOURCE[0]}")/../scripts" && pwd)/netns.sh"
  started_pids=()
  [[ "$(id -u)" -eq 0 ]] || private_env_fail "network namespaces need root"
  command -v ip >/dev/null 2>&1 || private_env_fail "the 'ip' tool (iproute2) is missing"
  command -v Xvfb >/dev/null 2>&1 || private_env_fail "Xvfb is missing (Debian package xvfb)"
  for binary in KOV_417 kov_sim_peer bench_ref_window; do
    [[ -x "$build_dir/bin/$binary" ]] || private_env_fail "$build_dir/bin/$binary is missing: build first"
  done

  trap private_env_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  bash "$netns" sweep
  net_name="$$-${bench_name//[^A-Za-z0-9]/}"
  ns_pc="kov-$net_name-pc"
  ns_dev="kov-$net_name-d2"
  bash "$netns" up --layout bridge "$net_name" 2 >/dev/null || private_env_fail "could not create network namespaces"

  work="$(mktemp -d "/tmp/kov-$bench_name.XXXXXX")"
  mkdir -p "$work/home/Documents"

  # Xvfb picks a free display itself; it listens on its socket file, which
  # the namespaces reach.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started_pids+=("$!")
  display=""
  for _ in $(seq 100); do
    display="$(tr -dc 0-9 <"$work/display")"
    [[ -n "$display" && -S "/tmp/.X11-unix/X$display" ]] && break
    display=""
    sleep 0.1
  done
  [[ -n "$display" ]] || private_env_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  display=":$display"
  program_env=(env HOME="$work/home" XDG_RUNTIME_DIR="$work" DISPLAY="$display" QT_QPA_PLATFORM=xcb)
}

# Starts the simulated processor in its namespace, heartbeats every second.
private_env_start_peer() {
  ip netns exec "$ns_dev" "$build_dir/bin/kov_sim_peer" --bind 0.0.0.0 --announce 10.78.0.2 --port 61215 \
    --heartbeat-ms 1000 >"$work/peer.log" 2>&1 &
  started_pids+=("$!")
}
