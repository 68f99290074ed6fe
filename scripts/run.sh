#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Builds (Release) and starts one program of the suite: a demo (fullshow, the
# advanced demo of the tag cloud control, by default) or a tool. Only that
# program and what it links are built; the test command builds the rest.
# Without a display the program renders its main window to a PNG instead and
# says where. Usage: run.sh [PROGRAM [program arguments...]]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-fullshow}
shift || true

dir=""
for d in "$root/demos/$program" "$root/tools/$program"; do
  [ -f "$d/CMakeLists.txt" ] && dir=$d && break
done
if [ -z "$dir" ]; then
  echo "run.sh: no program named '$program'. Programs:" >&2
  for d in "$root"/demos/*/ "$root"/tools/*/; do
    [ -f "$d/CMakeLists.txt" ] && echo "  $(basename "$d")" >&2
  done
  exit 2
fi

build="$root/build"
shot="$build/$program.png"
if [ -f "$build/build.ninja" ]; then
  building="rebuilding what changed of $program in $build"
else
  building="configuring $build and building $program and what it links in Release (a few minutes)"
fi
if [ "${dir#"$root"/tools/}" != "$dir" ]; then
  starting="running it"
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  starting="writing its main window to $shot (there is no display)"
else
  starting="starting it"
fi
echo "run.sh: installing the Debian packages the build needs (only missing ones), then"
echo "        $building, then"
echo "        $starting."
WS_TARGETS=$program "$root/scripts/setup.sh" "$build"
exe="$build/${dir#"$root"/}/$program"
if [ "${dir#"$root"/tools/}" != "$dir" ]; then
  # A tool needs no display: it runs with the arguments given.
  exec "$exe" "$@"
elif [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  QT_QPA_PLATFORM=offscreen "$exe" --screenshot "$shot" "$@"
  echo "No display: the main window of $program was written to $shot"
else
  exec "$exe" "$@"
fi
