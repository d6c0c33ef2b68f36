#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and runs them: relay_bench on
# xcb under Xvfb, where users run it, and on offscreen beside it; then a burst
# of keys through the X server into the built program and into a bare relay,
# with their memory and their start-up time over launches that only start as
# well. Arguments go to relay_bench.
set -euo pipefail
source "$(dirname "$0")/setup.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" --target relay_bench bare_relay burst_bench pelmora -j "$jobs"

screen=(-a -s "-screen 0 1024x768x24")
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT

for platform in xcb offscreen; do
    label=$platform
    [ "$platform" = xcb ] && label="xcb under Xvfb"
    echo "=== relay_bench, $label"
    if [ "$platform" = xcb ]; then
        xvfb-run "${screen[@]}" env QT_QPA_PLATFORM=xcb "$build/bench/relay_bench" "$@" | tee "$summary.out"
    else
        QT_QPA_PLATFORM=offscreen "$build/bench/relay_bench" "$@" | tee "$summary.out"
    fi
    grep ' ratio: ' "$summary.out" | sed "s/^/$label: /" >>"$summary"
    rm -f "$summary.out"
done

echo "=== end to end, xcb under Xvfb"
status=0
xvfb-run "${screen[@]}" "$build/bench/burst_bench" "$build/app_shell/pelmora" "$build/bench/bare_relay" || status=$?

echo "=== relay_bench ratios"
cat "$summary"
exit "$status"
