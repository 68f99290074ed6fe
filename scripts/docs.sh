#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Builds the documentation: the guide, the file formats and the reference as
# HTML, with the pictures the render command makes. Installs what it needs
# (doxygen, graphviz and the build's packages), configures BUILD_DIR with
# -DWS_BUILD_DOCS=ON (a new Release build, or an existing build such as the
# test build), builds the target docs and prints where the HTML is.
# Doxygen's warnings fail the build.
# Usage: docs.sh [BUILD_DIR]   (default build-docs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-docs}

if [ -f "$build/build.ninja" ]; then
  # An existing build keeps its settings; only the documentation is added.
  WS_EXTRA_PACKAGES="doxygen graphviz" WS_TARGETS=render "$root/scripts/setup.sh" "$build" >/dev/null
  cmake -S "$root" -B "$build" -DWS_BUILD_DOCS=ON >/dev/null
else
  WS_EXTRA_PACKAGES="doxygen graphviz" WS_TARGETS=render "$root/scripts/setup.sh" "$build" -DWS_BUILD_DOCS=ON \
    -DWS_BUILD_TESTS=OFF
fi
cmake --build "$build" --target docs
echo "The documentation: $build/docs/html/index.html"
