#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the in-process tests
# on Qt's offscreen platform, the end-to-end run under Xvfb.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs"
