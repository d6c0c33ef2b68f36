#!/usr/bin/env bash
# Types into the built program under Xvfb, as a person would, and checks the
# bytes that leave its socket. Everything it sends goes to 127.0.0.1.
set -euo pipefail

pelmora=$1
sink=$2
source "$(dirname "$0")/common.sh"

start_sink 90
start_pelmora

# Point it at the receiver and connect. Nothing is sent before Connect.
connect_to_sink

xdotool type --delay 60 "PRINT 1"
xdotool key --delay 60 Return Left BackSpace
sleep 1

expected=$'50\n52\n49\n4E\n54\n20\n31\n0A\n1C\n08'
[ "$(received)" = "$expected" ] || fail "datagrams differ from one per key of PRINT 1, Return, Left, Backspace"

# Menu shortcuts go to their items: select all, copy and paste send nothing.
xdotool key --delay 100 ctrl+a ctrl+c ctrl+v
sleep 0.5
[ "$(received)" = "$expected" ] || fail "a menu shortcut sent a datagram"
if received | grep -q '^2F 6F 73 63 2F'; then fail "a game-pad datagram left"; fi

quit_with_ctrl_q
echo "end-to-end: ok"
