# SPDX-FileCopyrightText: the WordSwarm authors
# SPDX-License-Identifier: MIT
# Sourced by the scripts that run sanitizer-built programs: abort on the first
# report, so that a test or a fuzz run fails on it, and hide only the leaks
# listed in .ci/lsan.supp.
ws_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$ws_root/.ci/lsan.supp
export QT_QPA_PLATFORM=offscreen
