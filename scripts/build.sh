#!/usr/bin/env bash
# Configures and builds.
#
#   bash scripts/build.sh [BUILD_DIR] [CMAKE_OPTION ...] [--target TARGET ...]
#
# BUILD_DIR defaults to ${BUILD_DIR:-build}. CMAKE_OPTIONs (-DNAME=VALUE) go to
# the configuration; --target builds only the targets named. BUILD_TYPE
# (default RelWithDebInfo) and JOBS (default: one per core) apply.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BUILD_DIR:-build}
if [[ $# -gt 0 && "$1" != -* ]]; then
  dir=$1
  shift
fi
options=()
targets=()
while [[ $# -gt 0 ]]; do
  case "$1" in
    --target) targets+=("${2:?--target needs a target}"); shift ;;
    *) options+=("$1") ;;
  esac
  shift
done
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=${BUILD_TYPE:-RelWithDebInfo} "${options[@]}"
build=(cmake --build "$dir" -j"${JOBS:-$(nproc)}")
[[ ${#targets[@]} -eq 0 ]] || build+=(--target "${targets[@]}")
"${build[@]}"
