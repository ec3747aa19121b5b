#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12. Safe to run
# again: packages already present are left as they are.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev
  qtbase5-dev qtbase5-dev-tools qttools5-dev qttools5-dev-tools libqt5opengl5-dev
  libboost-system-dev libusb-1.0-0-dev libbenchmark-dev
  libgl1-mesa-dev libgl1-mesa-dri mesa-utils
  xvfb xauth x11-apps x11-utils openbox imagemagick iproute2
  fonts-noto-cjk libxcb1-dev libxcb-damage0-dev
  exfat-fuse exfatprogs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
