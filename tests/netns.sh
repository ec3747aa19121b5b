#!/usr/bin/env bash
# Two network namespaces joined by a veth pair, for tests whose broadcasts must
# never leave the machine:
#   PC side      kovpc[-SUFFIX]   interface kvp  10.77.0.1/24
#   device side  kovdev[-SUFFIX]  interface kvd  10.77.0.2/24 and 10.77.0.H/24
#                                                for each extra host number H
#
#   netns.sh up [SUFFIX [H ...]]   create them (any earlier pair of that name first removed)
#   netns.sh down [SUFFIX]         remove them (nothing to remove is fine)
#   netns.sh sweep                 remove pairs left by test runs that no longer exist
#                                  (suffixes of the form PID-N whose process is gone)
#
# Needs root and iproute2. A failed "up" removes whatever it had made.
set -euo pipefail

usage() {
  sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//' >&2
}

cmd=${1:-}
suffix=${2:-}
if [[ -n "$suffix" && ! "$suffix" =~ ^[A-Za-z0-9_-]{1,40}$ ]]; then
  echo "netns.sh: bad suffix '$suffix' (letters, digits, _ and - only)" >&2
  exit 2
fi
pc=kovpc${suffix:+-$suffix}
dev=kovdev${suffix:+-$suffix}

remove() {
  ip netns del "$1" 2>/dev/null || true
  ip netns del "$2" 2>/dev/null || true
}

case "$cmd" in
up)
  shift $(($# < 2 ? $# : 2))
  for h in "$@"; do
    if [[ ! "$h" =~ ^[0-9]{1,3}$ ]] || ((h < 3 || h > 254)); then
      echo "netns.sh: bad extra host number '$h' (3..254)" >&2
      exit 2
    fi
  done
  remove "$pc" "$dev"
  trap 'remove "$pc" "$dev"' ERR
  ip netns add "$pc"
  ip netns add "$dev"
  # Created inside the namespaces, so the names never meet another run's.
  ip link add kvp netns "$pc" type veth peer name kvd netns "$dev"
  ip -n "$pc" addr add 10.77.0.1/24 dev kvp
  ip -n "$dev" addr add 10.77.0.2/24 dev kvd
  for h in "$@"; do
    ip -n "$dev" addr add "10.77.0.$h/24" dev kvd
  done
  for ns in "$pc" "$dev"; do
    ip -n "$ns" link set lo up
  done
  ip -n "$pc" link set kvp up
  ip -n "$dev" link set kvd up
  # Wait until the pair carries traffic, so that a first broadcast is not lost.
  for _ in $(seq 50); do
    if ip -n "$pc" -br link show kvp | grep -qw UP && ip -n "$dev" -br link show kvd | grep -qw UP; then
      trap - ERR
      echo "$pc $dev"
      exit 0
    fi
    sleep 0.1
  done
  echo "netns.sh: the veth pair did not come up" >&2
  remove "$pc" "$dev"
  exit 1
  ;;
down)
  remove "$pc" "$dev"
  ;;
sweep)
  for ns in $(ip netns list | awk '{print $1}'); do
    if [[ "$ns" =~ ^kov(pc|dev)-([0-9]+)-[0-9]+$ ]] && [ ! -e "/proc/${BASH_REMATCH[2]}" ]; then
      ip netns del "$ns" 2>/dev/null || true
    fi
  done
  ;;
*)
  usage
  exit 2
  ;;
esac
