#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Installs the Debian packages the build needs (only those missing), then
# configures and builds the tree. Usage: setup.sh BUILD_DIR [cmake options...]
# WS_TARGETS (space-separated) limits the build to those targets and what they need;
# WS_EXTRA_PACKAGES (space-separated) adds Debian packages to install.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
shift || true

packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev zlib1g-dev libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-dejavu-core fonts-liberation2 fonts-crosextra-carlito)
# shellcheck disable=SC2206
packages+=(${WS_EXTRA_PACKAGES:-})
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
if [ ! -f "$build/build.ninja" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
fi
if [ -n "${WS_TARGETS:-}" ]; then
  # shellcheck disable=SC2086
  cmake --build "$build" --target $WS_TARGETS
else
  cmake --build "$build"
fi
