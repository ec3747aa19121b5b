# Sourced by the demo and the benchmark scripts: a private network
# (scripts/netns.sh, bridge layout) with one simulated processor at 10.78.0.2,
# an X display (a private Xvfb, or a local display the caller names), a private
# HOME, and the clean-up of all of it on exit. The program searches on every
# local address and broadcasts: it is only ever started inside the PC's
# namespace made here ($ns_pc), with "${program_env[@]}".
#
#   private_env_start NAME BUILD_DIR [--display D] [--screenshot] [BINARY ...]
#       checks what is needed (root, iproute2, Xvfb, BUILD_DIR/bin/KOV_417,
#       kov_sim_peer and each BINARY), then sets ns_pc, ns_dev, display, work
#       (a private folder; HOME is $work/home) and program_env. NAME starts
#       every message. --display D: the program's window opens on the local
#       display D instead of a private Xvfb. --screenshot: a screenshot tool
#       must be there (private_env_screenshot).
#   private_env_start_peer [OPTION ...]
#       starts the simulated processor in its namespace, logging to
#       $work/peer.log; OPTIONs are added to its address options (default:
#       --heartbeat-ms 1000, a heartbeat every second)
#   private_env_screenshot FILE         saves the whole display to FILE
#   private_env_fail MESSAGE            prints "NAME: MESSAGE" and exits 1
#   started_pids+=(PID)                 processes ended on exit

private_env_fail() {
  echo "$private_env_name: $*" >&2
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
  private_env_name=$1
  build_dir=$2
  shift 2
  local local_display="" screenshots=0 binary binaries=(KOV_417 kov_sim_peer)
  while [[ $# -gt 0 ]]; do
    case "$1" in
      --display) local_display=$2; shift ;;
      --screenshot) screenshots=1 ;;
      *) binaries+=("$1") ;;
    esac
    shift
  done
  netns="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/netns.sh"
  started_pids=()
  [[ "$(id -u)" -eq 0 ]] || private_env_fail "network namespaces need root; run it as: sudo $0 $build_dir"
  command -v ip >/dev/null 2>&1 || private_env_fail "the 'ip' tool (iproute2) is missing"
  if [[ -z "$local_display" ]]; then
    command -v Xvfb >/dev/null 2>&1 || private_env_fail "Xvfb is missing (Debian package xvfb)"
  fi
  if [[ $screenshots -eq 1 ]] && ! command -v import >/dev/null 2>&1 \
      && ! { command -v xwd >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; }; then
    private_env_fail "no screenshot tool: install imagemagick (import) or x11-apps with imagemagick (xwd + convert)"
  fi
  for binary in "${binaries[@]}"; do
    [[ -x "$build_dir/bin/$binary" ]] || private_env_fail "$build_dir/bin/$binary is missing: build first"
  done

  trap private_env_cleanup EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM

  # Networks left behind by a run that was killed outright.
  bash "$netns" sweep
  net_name="$$-${private_env_name//[^A-Za-z0-9]/}"
  ns_pc="kov-$net_name-pc"
  ns_dev="kov-$net_name-d2"
  bash "$netns" up --layout bridge "$net_name" 2 >/dev/null \
    || private_env_fail "could not create network namespaces (is this a container without CAP_SYS_ADMIN?)"

  work="$(mktemp -d "/tmp/kov-$private_env_name.XXXXXX")"
  mkdir -p "$work/home/Documents"

  if [[ -n "$local_display" ]]; then
    display=$local_display
  else
    # Xvfb picks a free display number itself and reports it, so two runs at
    # once cannot race for the same one. It listens on local sockets only and
    # stays outside the namespaces, where its display numbers are unique; the
    # program reaches it through the socket file.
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
  fi
  program_env=(env HOME="$work/home" XDG_RUNTIME_DIR="$work" DISPLAY="$display" QT_QPA_PLATFORM=xcb)
}

private_env_start_peer() {
  local options=("$@")
  [[ ${#options[@]} -gt 0 ]] || options=(--heartbeat-ms 1000)
  ip netns exec "$ns_dev" "$build_dir/bin/kov_sim_peer" --bind 0.0.0.0 --announce 10.78.0.2 --port 61215 \
    "${options[@]}" >"$work/peer.log" 2>&1 &
  started_pids+=("$!")
}

private_env_screenshot() {
  local file=$1
  mkdir -p "$(dirname "$file")" || return 1
  if command -v import >/dev/null 2>&1; then
    DISPLAY="$display" import -window root "$file" || return 1
  else
    DISPLAY="$display" xwd -root -silent | convert xwd:- "$file" || return 1
  fi
  echo "$private_env_name: screenshot saved to $file"
}
