#!/usr/bin/env bash
# Private device networks for the tests, the demo and the benchmarks: the
# program searches on every local address and broadcasts to 255.255.255.255,
# so it only ever runs inside network namespaces made here. No namespace has a
# route anywhere else; every address is in 10.78.0.0/24, the PC is 10.78.0.1.
#
#   netns.sh up [--layout pair|bridge] NAME [H ...]
#                          create the network NAME (an earlier one of that name
#                          is removed first) and print its namespaces, the PC's
#                          first
#   netns.sh down NAME     remove the network NAME (nothing to remove is fine)
#   netns.sh sweep         remove networks left by runs that no longer exist
#                          (names of the form PID-TAG whose process is gone)
#
# Layouts:
#   bridge (default)  one namespace per device, each on its own veth pair,
#                     joined by a bridge on the PC side: every device hears the
#                     PC's broadcasts and answers from its own address.
#                       kov-NAME-pc   bridge kbr   10.78.0.1/24
#                       kov-NAME-dH   interface kd 10.78.0.H/24  (H = 2..254)
#                     With no H the PC's namespace stands alone.
#   pair              one device namespace for several processors (they may
#                     share an address), joined to the PC by one veth pair.
#                       kov-NAME-pc   interface kvp 10.78.0.1/24
#                       kov-NAME-dev  interface kvd 10.78.0.2/24 and 10.78.0.H/24
#                                     for each extra H (3..254)
#
# NAME: letters, digits, _ and -, at most 30. Needs root and iproute2. A failed
# "up" removes whatever it had made.
set -euo pipefail

usage() {
  sed -n '2,29p' "$0" | sed 's/^# \{0,1\}//' >&2
}

fail() {
  echo "netns.sh: $*" >&2
  exit 2
}

check_name() {
  [[ "$1" =~ ^[A-Za-z0-9_-]{1,30}$ ]] || fail "bad or missing name '$1' (letters, digits, _ and - only)"
}

# Namespaces of the network NAME, whatever its layout.
members() {
  local ns
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}'); do
    if [[ "$ns" == "kov-$1-pc" || "$ns" == "kov-$1-dev" || "$ns" =~ ^kov-$1-d[0-9]+$ ]]; then
      echo "$ns"
    fi
  done
}

remove() {
  local ns
  for ns in $(members "$1"); do
    ip netns del "$ns" 2>/dev/null || true
  done
}

# Waits until every named "namespace:interface" is up, so that a first
# broadcast is not lost.
wait_up() {
  local item ready
  for _ in $(seq 50); do
    ready=1
    for item in "$@"; do
      ip -n "${item%%:*}" -br link show "${item#*:}" | grep -qw UP || ready=0
    done
    ((ready)) && return 0
    sleep 0.1
  done
  return 1
}

up_bridge() {
  local name=$1 pc=$2 h dev
  shift 2
  local links=()
  ip -n "$pc" link add kbr type bridge
  ip -n "$pc" addr add 10.78.0.1/24 dev kbr
  for h in "$@"; do
    dev="kov-$name-d$h"
    ip netns add "$dev"
    ip -n "$dev" link set lo up
    # Made inside the namespaces, so the names never meet another run's.
    ip link add "kp$h" netns "$pc" type veth peer name kd netns "$dev"
    ip -n "$dev" addr add "10.78.0.$h/24" dev kd
    ip -n "$pc" link set "kp$h" master kbr
    ip -n "$pc" link set "kp$h" up
    ip -n "$dev" link set kd up
    links+=("$dev:kd")
  done
  ip -n "$pc" link set kbr up
  # A bridge without ports never comes up: then there is nothing to reach.
  (($# == 0)) || links+=("$pc:kbr")
  wait_up "${links[@]}"
}

up_pair() {
  local name=$1 pc=$2 h dev="kov-$1-dev"
  shift 2
  ip netns add "$dev"
  ip -n "$dev" link set lo up
  ip link add kvp netns "$pc" type veth peer name kvd netns "$dev"
  ip -n "$pc" addr add 10.78.0.1/24 dev kvp
  ip -n "$dev" addr add 10.78.0.2/24 dev kvd
  for h in "$@"; do
    ip -n "$dev" addr add "10.78.0.$h/24" dev kvd
  done
  ip -n "$pc" link set kvp up
  ip -n "$dev" link set kvd up
  wait_up "$pc:kvp" "$dev:kvd"
}

cmd=${1:-}
[[ $# -gt 0 ]] && shift
case "$cmd" in
up)
  layout=bridge
  if [[ "${1:-}" == --layout ]]; then
    layout=${2:-}
    shift $(($# < 2 ? $# : 2))
  elif [[ "${1:-}" == --layout=* ]]; then
    layout=${1#--layout=}
    shift
  fi
  [[ "$layout" == bridge || "$layout" == pair ]] || fail "unknown layout '$layout' (bridge or pair)"
  name=${1:-}
  check_name "$name"
  shift
  lowest=2
  [[ "$layout" == pair ]] && lowest=3
  for h in "$@"; do
    if [[ ! "$h" =~ ^[0-9]{1,3}$ ]] || ((h < lowest || h > 254)); then
      fail "bad host number '$h' ($lowest..254 in the $layout layout)"
    fi
  done
  if ! command -v ip >/dev/null 2>&1; then
    echo "netns.sh: the 'ip' tool (iproute2) is missing" >&2
    exit 1
  fi
  remove "$name"
  trap 'remove "$name"' ERR
  pc="kov-$name-pc"
  ip netns add "$pc"
  ip -n "$pc" link set lo up
  if ! "up_$layout" "$name" "$pc" "$@"; then
    echo "netns.sh: the links did not come up" >&2
    remove "$name"
    exit 1
  fi
  trap - ERR
  echo "$pc"
  if [[ "$layout" == pair ]]; then
    echo "kov-$name-dev"
  else
    for h in "$@"; do echo "kov-$name-d$h"; done
  fi
  ;;
down)
  check_name "${1:-}"
  remove "$1"
  ;;
sweep)
  for ns in $(ip netns list 2>/dev/null | awk '{print $1}'); do
    if [[ "$ns" =~ ^kov-([0-9]+)-[A-Za-z0-9_]+-(pc|dev|d[0-9]+)$ ]] && [ ! -e "/proc/${BASH_REMATCH[1]}" ]; then
      ip netns del "$ns" 2>/dev/null || true
    fi
  done
  ;;
-h|--help)
  usage
  ;;
*)
  usage
  exit 2
  ;;
esac
