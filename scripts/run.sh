#!/usr/bin/env bash
# Builds (Release) and starts the main program, fullshow (the advanced demo
# of the tag cloud control). Without a display it renders the main window to
# a PNG instead and says where.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" "$root/build"
program="$root/build/demos/fullshow/fullshow"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  shot="$root/build/screenshot.png"
  QT_QPA_PLATFORM=offscreen "$program" --screenshot "$shot"
  echo "No display: the main window was written to $shot"
else
  exec "$program" "$@"
fi
