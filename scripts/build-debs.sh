#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Builds the Debian packages with debhelper (dpkg-buildpackage -us -uc -b) in
# a copy of the tree and checks them with lintian, which must report no error
# and no warning. With --install it then installs them, starts the demos and
# the render command from the installed packages, purges them and checks that
# nothing they installed is left.
# Usage: build-debs.sh [--install] [OUT_DIR]   (default build-deb; the .deb files land there)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
install_check=0
if [ "${1:-}" = "--install" ]; then
  install_check=1
  shift
fi
out=${1:-$root/build-deb}

sudo_cmd=""
[ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
packages=(debhelper dpkg-dev fakeroot lintian cmake ninja-build pkg-config qt6-base-dev qt6-svg-dev zlib1g-dev
          libgl-dev fonts-dejavu-core doxygen graphviz)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cd "$root"
python3 scripts/debian-copyright.py --check

# The packages are built from a copy of what git knows (committed or not,
# nothing it ignores), so that build folders of the tree stay out.
rm -rf "$out"
mkdir -p "$out/src"
git ls-files -co --exclude-standard -z | xargs -0 cp --parents -t "$out/src"
chmod +x "$out/src/debian/rules"
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$(nproc) ${DEB_BUILD_OPTIONS:-}" dpkg-buildpackage -us -uc -b)
ls -l "$out"/*.deb

echo "== lintian"
changes=$(ls "$out"/*.changes)
lintian --fail-on error,warning --tag-display-limit 0 "$changes"
echo "lintian: no error, no warning"

if [ "$install_check" = 1 ]; then
  echo "== install, run and purge"
  debs=()
  for deb in "$out"/*.deb; do
    case "$deb" in *-dbgsym_*) ;; *) debs+=("$deb") ;; esac
  done
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${debs[@]}"
  names=()
  for deb in "${debs[@]}"; do names+=("$(dpkg-deb -f "$deb" Package)"); done
  listed=$(mktemp)
  trap 'rm -f "$listed"' EXIT
  for name in "${names[@]}"; do dpkg -L "$name" >> "$listed"; done
  shot=$(mktemp -d)
  QT_QPA_PLATFORM=offscreen wordswarm-fullshow --screenshot "$shot/fullshow.png"
  test -s "$shot/fullshow.png"
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM wordswarm-render --header \
    /usr/lib/*/wordswarm/fullshow/Country.csv -o "$shot/countries.svg"
  grep -q "<text" "$shot/countries.svg"
  test -s /usr/share/doc/wordswarm-doc/html/index.html
  rm -rf "$shot"
  echo "installed programs ran"
  $sudo_cmd dpkg --purge "${names[@]}"
  left=0
  while read -r path; do
    # Folders the system owns (/usr, /usr/bin ...) stay; every file must go.
    if [ -e "$path" ] && [ ! -d "$path" ]; then
      echo "left behind: $path"
      left=1
    fi
  done < "$listed"
  [ "$left" = 0 ] || exit 1
  for dir in /usr/include/wordswarm /usr/lib/*/wordswarm /usr/lib/*/cmake/WordSwarm /usr/share/doc/libwordswarm0.2; do
    if [ -e "$dir" ]; then echo "left behind: $dir"; exit 1; fi
  done
  echo "purged: nothing left behind"
fi
