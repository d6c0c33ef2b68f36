#!/usr/bin/env bash
# A burst of keys pressed through XTest into the built program under Xvfb, as
# fast as the X server takes them: every key leaves as its own datagram, none
# lost, in the order pressed. Everything it sends goes to 127.0.0.1.
set -euo pipefail

pelmora=$1
sink=$2
burst=$3
source "$(dirname "$0")/common.sh"

start_sink 150
start_pelmora
connect_to_sink

"$burst" >"$work/expected.txt" || fail "the keys could not be pressed"
keys=$(wc -l <"$work/expected.txt")

# Bounded only so that it cannot hang.
for _ in $(seq 600); do
    [ "$(received | wc -l)" -ge "$keys" ] && break
    sleep 0.1
done
sleep 0.5   # anything more than the keys would show here

if ! diff <(received) "$work/expected.txt" >"$work/diff.txt"; then
    echo "--- first differences (received, expected):"; head -20 "$work/diff.txt"
    fail "$(received | wc -l) datagrams for $keys keys, or not as pressed"
fi

quit_with_ctrl_q
echo "end-to-end: ok, $keys keys"
