#!/usr/bin/env bash
# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Builds the whole tree with clang, the address and undefined-behaviour
# sanitizers and libFuzzer's coverage instrumentation, and runs every test in
# that build: one build checks behaviour and memory at once, and the fuzz
# targets of the same build are then ready for .ci/fuzz.
# Usage: test.sh [BUILD_DIR]   (default build-check; CTest arguments may follow)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-check}
shift || true

WS_EXTRA_PACKAGES="clang libclang-rt-14-dev" WS_TARGETS="${WS_TARGETS:-}" \
  CC=clang CXX=clang++ "$root/scripts/setup.sh" "$build" \
  -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DWS_BUILD_FUZZ=ON -DWS_BUILD_TESTS=ON

# shellcheck source=scripts/sanitizer-env.sh
. "$root/scripts/sanitizer-env.sh"
cd "$build"
ctest --output-on-failure -j"$(nproc)" "$@"
