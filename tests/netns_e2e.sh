#!/usr/bin/env bash
# A private device network for end-to-end tests whose broadcasts must never
# leave the machine: one namespace for the PC and one per device, each device
# on its own veth pair, joined by a bridge on the PC side (so that every device
# hears the PC's broadcasts and answers from its own address):
#   PC       kove2e-SUFFIX-pc   bridge kbr   10.78.0.1/24
#   device   kove2e-SUFFIX-dH   interface kd 10.78.0.H/24   for each host number H
# No namespace has a route anywhere else.
#
#   netns_e2e.sh up SUFFIX H [H ...]   create them (an earlier set of that suffix is removed first)
#   netns_e2e.sh down SUFFIX           remove them (nothing to remove is fine)
#   netns_e2e.sh sweep                 remove sets left by test runs that no longer exist
#                                      (suffixes of the form PID-N whose process is gone)
#
# Needs root and iproute2. A failed "up" removes whatever it had made.
set -euo pipefail

usage() {
  sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//' >&2
}

cmd=${1:-}
suffix=${2:-}
if [[ "$cmd" != sweep && ! "$suffix" =~ ^[A-Za-z0-9_-]{1,30}$ ]]; then
  echo "netns_e2e.sh: bad or missing suffix '$suffix' (letters, digits, _ and - only)" >&2
  usage
  exit 2
fi
prefix="kove2e-$suffix"
pc="$prefix-pc"

remove() {
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}'); do
    if [[ "$ns" == "$pc" || "$ns" == "$prefix"-d* ]]; then
      ip netns del "$ns" 2>/dev/null || true
    fi
  done
}

case "$cmd" in
up)
  shift 2
  if [[ $# -eq 0 ]]; then
    echo "netns_e2e.sh: name at least one device host number" >&2
    exit 2
  fi
  for h in "$@"; do
    if [[ ! "$h" =~ ^[0-9]{1,3}$ ]] || ((h < 2 || h > 254)); then
      echo "netns_e2e.sh: bad device host number '$h' (2..254)" >&2
      exit 2
    fi
  done
  remove
  trap remove ERR
  ip netns add "$pc"
  ip -n "$pc" link set lo up
  ip -n "$pc" link add kbr type bridge
  ip -n "$pc" addr add 10.78.0.1/24 dev kbr
  for h in "$@"; do
    dev="$prefix-d$h"
    ip netns add "$dev"
    ip -n "$dev" link set lo up
    # Created inside the namespaces, so the names never meet another run's.
    ip link add "kp$h" netns "$pc" type veth peer name kd netns "$dev"
    ip -n "$dev" addr add "10.78.0.$h/24" dev kd
    ip -n "$pc" link set "kp$h" master kbr
    ip -n "$pc" link set "kp$h" up
    ip -n "$dev" link set kd up
  done
  ip -n "$pc" link set kbr up
  # Wait until every link carries traffic, so that a first broadcast is not lost.
  for _ in $(seq 50); do
    ready=1
    ip -n "$pc" -br link show kbr | grep -qw UP || ready=0
    for h in "$@"; do
      ip -n "$prefix-d$h" -br link show kd | grep -qw UP || ready=0
    done
    if ((ready)); then
      trap - ERR
      echo "$pc"
      exit 0
    fi
    sleep 0.1
  done
  echo "netns_e2e.sh: the links did not come up" >&2
  remove
  exit 1
  ;;
down)
  remove
  ;;
sweep)
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}'); do
    if [[ "$ns" =~ ^kove2e-([0-9]+)-[0-9]+-(pc|d[0-9]+)$ ]] && [ ! -e "/proc/${BASH_REMATCH[1]}" ]; then
      ip netns del "$ns" 2>/dev/null || true
    fi
  done
  ;;
*)
  usage
  exit 2
  ;;
esac
