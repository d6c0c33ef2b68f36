#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the in-process tests
# on Qt's offscreen platform and the end-to-end run under Xvfb, then the same
# suite built with AddressSanitizer and UndefinedBehaviorSanitizer, then each
# fuzz target for a bounded time (PELMORA_FUZZ_SECONDS, 60 by default).
set -euo pipefail
source "$(dirname "$0")/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$jobs"

sanitized="$root/build-sanitize"
CXX=clang++ cmake -S "$root" -B "$sanitized" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMORA_SANITIZE=ON -DPELMORA_FUZZ=ON -DPELMORA_BENCH=OFF
cmake --build "$sanitized" -j "$jobs"
# Any report fails the run; only system libraries' leaks are suppressed, each with its reason.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp" \
QT_QPA_PLATFORM=offscreen ctest --test-dir "$sanitized" --output-on-failure -j "$jobs"

bash "$root/fuzz/run.sh" "$sanitized" "${PELMORA_FUZZ_SECONDS:-60}"
