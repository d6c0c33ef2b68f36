#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time; fails on
# any crash, sanitizer report, leak or slow input.
#
#   fuzz/run.sh BUILD_DIR [SECONDS]     SECONDS a target, 60 unless given
#
# PELMORA_SOURCE_DIR names the tree to configure; this checkout unless set.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
build=$1
seconds=${2:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "$0: SECONDS must be a whole number above 0" >&2
    exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_dir=${PELMORA_SOURCE_DIR:-$(dirname "$here")}
targets=(fuzz_settings fuzz_val)

CXX=clang++ cmake -S "$source_dir" -B "$build" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPELMORA_FUZZ=ON -DPELMORA_BENCH=OFF -DPELMORA_SANITIZE=ON
cmake --build "$build" --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

failed=()
for target in "${targets[@]}"; do
    corpus=$build/fuzz-corpus/$target
    artifacts=$build/fuzz-artifacts/$target/
    mkdir -p "$corpus" "$artifacts"
    args=(-max_total_time="$seconds" -timeout=5 -artifact_prefix="$artifacts" -print_final_stats=1)
    if [[ -f $here/$target.dict ]]; then
        args+=(-dict="$here/$target.dict")
    fi
    echo "== $target, ${seconds} s"
    # libFuzzer stops at the first failing input and exits non-zero.
    if ! "$build/fuzz/$target" "${args[@]}" "$corpus"; then
        echo "== $target FAILED; the input is under $artifacts" >&2
        failed+=("$target")
    fi
done

if ((${#failed[@]})); then
    echo "== failed: ${failed[*]}" >&2
    exit 1
fi
echo "== all fuzz targets ran ${seconds} s without a finding"
