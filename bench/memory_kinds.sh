#!/usr/bin/env bash
# Where the resident memory of processes lies: reads each /proc/PID/smaps (or
# a saved copy of one) and sums Rss, Pss and the private part (Private_Clean +
# Private_Dirty) by kind of mapping: the malloc heap and the anonymous
# mappings (thread stacks and the arenas of other threads among them), each
# font file, each shared library (by its base name, all its segments
# together), the GPU driver's buffers (/dev/dri, memfd), the program itself,
# and the rest by name. Prints one row per kind, largest first by the first
# process's Rss, the columns side by side, and the kinds below MIN_KIB in the
# first columns folded into one row. With two sources a last column gives the
# first's Rss and Pss less the second's.
#
# usage: bench/memory_kinds.sh [--min KIB] NAME=PID|NAME=FILE ...
set -euo pipefail
min=256
sources=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --min) shift; min="${1:?--min needs a number of KiB}" ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *=*) sources+=("$1") ;;
    *) echo "memory_kinds: NAME=PID or NAME=FILE expected, not '$1'" >&2; exit 2 ;;
  esac
  shift
done
[[ ${#sources[@]} -gt 0 ]] || { sed -n '13p' "$0" | sed 's/^# //' >&2; exit 2; }

names=()
files=()
for source in "${sources[@]}"; do
  name=${source%%=*}
  what=${source#*=}
  [[ "$what" =~ ^[0-9]+$ ]] && what="/proc/$what/smaps"
  [[ -r "$what" ]] || { echo "memory_kinds: cannot read $what" >&2; exit 1; }
  names+=("$name")
  files+=("$what")
done

awk -v min="$min" -v names="${names[*]}" '
  function kind(path, exe,   base) {
    if (path == "") return "anonymous"
    if (path == "[heap]") return "[heap]"
    if (path ~ /^\[stack/) return "[stack]"
    if (path ~ /^\[/) return path
    if (path ~ /^\/dev\/dri\//) return "GPU buffers (/dev/dri)"
    if (path ~ /^\/memfd:/) return "memfd"
    if (path ~ /^\/SYSV/) return "SysV shared memory"
    base = path; sub(/.*\//, "", base)
    if (base ~ /\.(ttf|ttc|otf|pfb|pcf(\.gz)?)$/) return "font " base
    if (path ~ /\/fontconfig\/.*cache/) return "fontconfig caches"
    if (base ~ /\.so(\.[0-9]+)*$/) { sub(/\.so(\.[0-9]+)*$/, ".so", base); return base }
    if (path == exe) return "the program itself"
    return base
  }
  FNR == 1 { f++; exe[f] = "" }
  # A mapping header: "start-end perms offset dev inode [path]".
  $1 ~ /^[0-9a-f]+-[0-9a-f]+$/ {
    path = ""
    for (i = 6; i <= NF; i++) path = path (i > 6 ? " " : "") $i
    sub(/ \(deleted\)$/, "", path)
    # The lowest mapping with a file is the program (a position-independent
    # program is mapped below the libraries).
    if (exe[f] == "" && path ~ /^\//) exe[f] = path
    k = kind(path, exe[f])
    kinds[k] = 1
    next
  }
  $1 == "Rss:" { rss[f, k] += $2; total_rss[f] += $2 }
  $1 == "Pss:" { pss[f, k] += $2; total_pss[f] += $2 }
  $1 == "Private_Clean:" || $1 == "Private_Dirty:" { priv[f, k] += $2; total_priv[f] += $2 }
  END {
    n = split(names, label, " ")
    m = 0
    for (k in kinds) { m++; order[m] = k }
    # Largest first by the first source Rss (insertion sort: a few hundred kinds).
    for (i = 2; i <= m; i++) {
      t = order[i]
      for (j = i - 1; j >= 1 && rss[1, order[j]] < rss[1, t]; j--) order[j + 1] = order[j]
      order[j + 1] = t
    }
    printf "  %-34s", "KiB"
    for (s = 1; s <= n; s++) printf " | %-26s", label[s] " Rss / Pss / private"
    if (n == 2) printf " | %-17s", label[1] " - " label[2]
    printf "\n"
    for (i = 1; i <= m; i++) {
      k = order[i]
      small = 1
      for (s = 1; s <= n; s++) if (rss[s, k] >= min) small = 0
      if (small) { for (s = 1; s <= n; s++) { or[s] += rss[s, k]; op[s] += pss[s, k]; ov[s] += priv[s, k] }; folded++; continue }
      printf "  %-34s", substr(k, 1, 34)
      for (s = 1; s <= n; s++) printf " | %8d %8d %8d", rss[s, k], pss[s, k], priv[s, k]
      if (n == 2) printf " | %8d %8d", rss[1, k] - rss[2, k], pss[1, k] - pss[2, k]
      printf "\n"
    }
    printf "  %-34s", sprintf("%d kinds below %d KiB", folded, min)
    for (s = 1; s <= n; s++) printf " | %8d %8d %8d", or[s], op[s], ov[s]
    if (n == 2) printf " | %8d %8d", or[1] - or[2], op[1] - op[2]
    printf "\n  %-34s", "total"
    for (s = 1; s <= n; s++) printf " | %8d %8d %8d", total_rss[s], total_pss[s], total_priv[s]
    if (n == 2) printf " | %8d %8d", total_rss[1] - total_rss[2], total_pss[1] - total_pss[2]
    printf "\n"
  }' "${files[@]}"
