#!/usr/bin/env bash
# Shows the KOV_417 program beside the simulated processor without any traffic
# leaving this machine.
#
# A private network of two namespaces (scripts/private_env.sh, bridge layout) stands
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

# A local display is usable from inside the namespace through its socket file;
# a display reached over TCP (ssh forwarding) is not.
use_xvfb=$force_xvfb
if [[ -z "${DISPLAY:-}" ]]; then
  use_xvfb=1
elif [[ "${DISPLAY%%:*}" != "" && "${DISPLAY%%:*}" != "unix" ]]; then
  echo "demo: DISPLAY=$DISPLAY is a network display, not reachable from the private namespace; using Xvfb"
  use_xvfb=1
fi

source "$(dirname "$0")/private_env.sh"
if [[ $use_xvfb -eq 1 ]]; then
  private_env_start demo "$build_dir" --screenshot
else
  private_env_start demo "$build_dir" --display "$DISPLAY"
fi
echo "demo: private network 10.78.0.1 (program) <-> 10.78.0.2 (simulated processor)"
private_env_start_peer --heartbeat-ms 2000 --demo

# The private HOME keeps the demo away from the user's settings and projects;
# its settings file names the show's project (saved there again when the
# window is left with Ok, and removed with the rest at the end).
cp "$(cd "$(dirname "$0")" && pwd)/demo.KPro" "$work/home/Documents/demo.KPro"
printf '<PROJECTPATH>%s</PROJECTPATH>\n' "$work/home/Documents/demo.KPro" >"$work/home/Documents/Config417.xml"

ip netns exec "$ns_pc" "${program_env[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
started_pids+=("$program_pid")
if [[ $use_xvfb -eq 1 ]]; then
  echo "demo: KOV_417 runs on the private display $display; waiting $wait_seconds s"
  sleep "$wait_seconds"
  if ! kill -0 "$program_pid" 2>/dev/null; then
    echo "demo: KOV_417 ended early; its output:" >&2
    cat "$work/program.log" >&2
    exit 1
  fi
  private_env_screenshot "$screenshot"
else
  echo "demo: KOV_417 opens on $DISPLAY; close its window (or press Ctrl+C) to end the demo"
  wait "$program_pid" || true
fi

lines=$(grep -c . "$work/peer.log" || true)
echo "demo: the simulated processor wrote $lines line(s) of log:"
sed 's/^/  peer| /' "$work/peer.log" | tail -n 20
echo "demo: stopping; the namespaces are removed"
