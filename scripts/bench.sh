#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target relay_bench -j "$jobs"
QT_QPA_PLATFORM=offscreen "$build/bench/relay_bench" "$@"
