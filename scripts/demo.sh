#!/usr/bin/env bash
# Shows the KOV_417 program beside the simulated processor without any traffic
# leaving this machine.
#
# A private network of two namespaces (scripts/netns.sh, bridge layout) stands
# for the PC and the device network:
#   PC      10.78.0.1/24  runs KOV_417
#   device  10.78.0.2/24  runs kov_sim_peer --demo on port 61215
# Neither namespace has a route anywhere else. The processor is in the middle
# of a show (signals on several inputs, four layers, a key, logos, presets,
# AUX routing, a 3840 x 1080 output); the program starts with the show's
# project (scripts/demo.KPro, which names the inputs) as its current project.
#
# Without a display (or with --xvfb) the window is drawn by a private Xvfb;
# after a few seconds a screenshot is saved and everything is stopped. With a
# local X display the window opens there and the demo ends when the window is
# closed (or on Ctrl+C).
#
# usage: sudo scripts/demo.sh BUILD_DIR [--xvfb] [--seconds N] [--screenshot FILE.png]
# The build directory must hold bin/KOV_417 and bin/kov_sim_peer; this script
# builds nothing. The screenshot goes to BUILD_DIR/demo-screenshot.png unless
# --screenshot names another file.
set -euo pipefail

usage() {
  sed -n '2,22p' "$0" | sed 's/^# \{0,1\}//'
}

build_dir=""
force_xvfb=0
wait_seconds=8
screenshot=""
while [[ $# -gt 0 ]]; do
  case "$1" in
    --xvfb) force_xvfb=1 ;;
    --seconds) shift; wait_seconds="${1:?--seconds needs a number}" ;;
    --screenshot) shift; screenshot="${1:?--screenshot needs a file name}" ;;
    -h|--help) usage; exit 0 ;;
    -*) echo "demo: unknown option $1" >&2; usage >&2; exit 2 ;;
    *) if [[ -n "$build_dir" ]]; then echo "demo: one build directory only" >&2; exit 2; fi
       build_dir="$1" ;;
  esac
  shift
done
if [[ -z "$build_dir" ]]; then
  usage >&2
  exit 2
fi
if ! [[ "$wait_seconds" =~ ^[0-9]+$ ]]; then
  echo "demo: --seconds takes a whole number" >&2
  exit 2
fi

build_dir="$(cd "$build_dir" && pwd)"
program="$build_dir/bin/KOV_417"
peer="$build_dir/bin/kov_sim_peer"
for binary in "$program" "$peer"; do
  if [[ ! -x "$binary" ]]; then
    echo "demo: $binary is missing; build the targets KOV_417 and kov_sim_peer_app first" >&2
    exit 1
  fi
done
[[ -n "$screenshot" ]] || screenshot="$build_dir/demo-screenshot.png"

if [[ "$(id -u)" -ne 0 ]]; then
  echo "demo: network namespaces need root; run it as: sudo $0 $build_dir" >&2
  exit 1
fi
if ! command -v ip >/dev/null 2>&1; then
  echo "demo: the 'ip' tool (iproute2) is missing" >&2
  exit 1
fi

# A local display is usable from inside the namespace through its socket file;
# a display reached over TCP (ssh forwarding) is not.
use_xvfb=$force_xvfb
if [[ -z "${DISPLAY:-}" ]]; then
  use_xvfb=1
elif [[ "${DISPLAY%%:*}" != "" && "${DISPLAY%%:*}" != "unix" ]]; then
  echo "demo: DISPLAY=$DISPLAY is a network display, not reachable from the private namespace; using Xvfb"
  use_xvfb=1
fi
if [[ $use_xvfb -eq 1 ]]; then
  if ! command -v Xvfb >/dev/null 2>&1; then
    echo "demo: Xvfb is missing (Debian package xvfb)" >&2
    exit 1
  fi
  if ! command -v import >/dev/null 2>&1 && ! { command -v xwd >/dev/null 2>&1 && command -v convert >/dev/null 2>&1; }; then
    echo "demo: no screenshot tool: install imagemagick (import) or x11-apps with imagemagick (xwd + convert)" >&2
    exit 1
  fi
fi

pc_addr=10.78.0.1
dev_host=2
dev_addr=10.78.0.$dev_host
netns="$(cd "$(dirname "$0")" && pwd)/netns.sh"
net_name="$$-demo"
ns_pc="kov-$net_name-pc"
ns_dev="kov-$net_name-d$dev_host"
work="$(mktemp -d /tmp/kovdemo.XXXXXX)"
started_pids=()

cleanup() {
  local rc=$?
  trap - EXIT INT TERM
  for pid in "${started_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${started_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  bash "$netns" down "$net_name" || true
  rm -rf "$work"
  exit "$rc"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Networks left behind by a demo or test that was killed outright.
bash "$netns" sweep

echo "demo: private network $pc_addr (program) <-> $dev_addr (simulated processor)"
if ! bash "$netns" up --layout bridge "$net_name" "$dev_host" >/dev/null; then
  echo "demo: could not create network namespaces (is this a container without CAP_SYS_ADMIN?)" >&2
  exit 1
fi

ip netns exec "$ns_dev" "$peer" --bind 0.0.0.0 --announce "$dev_addr" --port 61215 --heartbeat-ms 2000 --demo \
  >"$work/peer.log" 2>&1 &
started_pids+=("$!")

# A private HOME keeps the demo away from the user's settings and projects;
# its settings file names the show's project (saved there again when the
# window is left with Ok, and removed with the rest at the end).
mkdir -p "$work/home/Documents"
cp "$(cd "$(dirname "$0")" && pwd)/demo.KPro" "$work/home/Documents/demo.KPro"
printf '<PROJECTPATH>%s</PROJECTPATH>\n' "$work/home/Documents/demo.KPro" >"$work/home/Documents/Config417.xml"
program_env=(env HOME="$work/home" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=xcb)

if [[ $use_xvfb -eq 1 ]]; then
  # Xvfb picks a free display number itself and reports it, so two demos at
  # once cannot race for the same one. It listens on local sockets only and
  # stays outside the namespaces, where its display numbers are unique; the
  # program reaches it through the socket file.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp \
    3>"$work/display" >"$work/xvfb.log" 2>&1 &
  started_pids+=("$!")
  display=""
  for _ in $(seq 100); do
    display="$(tr -dc 0-9 <"$work/display")"
    [[ -n "$display" && -S "/tmp/.X11-unix/X$display" ]] && break
    display=""
    sleep 0.1
  done
  if [[ -z "$display" ]]; then
    echo "demo: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  display=":$display"

  ip netns exec "$ns_pc" "${program_env[@]}" DISPLAY="$display" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  echo "demo: KOV_417 runs on the private display $display; waiting $wait_seconds s"
  sleep "$wait_seconds"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "demo: KOV_417 ended early; its output:" >&2
    cat "$work/program.log" >&2
    exit 1
  fi

  mkdir -p "$(dirname "$screenshot")"
  if command -v import >/dev/null 2>&1; then
    DISPLAY="$display" import -window root "$screenshot"
  else
    DISPLAY="$display" xwd -root -silent | convert xwd:- "$screenshot"
  fi
  echo "demo: screenshot saved to $screenshot"
else
  echo "demo: KOV_417 opens on $DISPLAY; close its window (or press Ctrl+C) to end the demo"
  ip netns exec "$ns_pc" "${program_env[@]}" DISPLAY="$DISPLAY" "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  started_pids+=("$program_pid")
  wait "$program_pid" || true
fi

lines=$(grep -c . "$work/peer.log" || true)
echo "demo: the simulated processor wrote $lines line(s) of log:"
sed 's/^/  peer| /' "$work/peer.log" | tail -n 20
echo "demo: stopping; the namespaces are removed"
