#!/usr/bin/env bash
# Types into the built program under Xvfb, as a person would, and checks the
# bytes that leave its socket. Everything it sends goes to 127.0.0.1.
set -euo pipefail

pelmora=$1
sink=$2
network_plugin=${3:-1}   # 0 where Qt Network is built in
source "$(dirname "$0")/common.sh"

start_sink 90
start_pelmora
if [ "$network_plugin" = 1 ]; then
    # Qt Network and what it brings along wait for Connect.
    if maps_name Qt6Network; then fail "Qt Network was loaded before Connect"; fi
fi

# Point it at the receiver and connect. Nothing is sent before Connect.
connect_to_sink

xdotool type --delay 60 "PRINT 1"
xdotool key --delay 60 Return Left BackSpace
xdotool type --delay 60 $'\nx'        # a newline in the text: the Linefeed key
sleep 1

expected=$'50\n52\n49\n4E\n54\n20\n31\n0A\n1C\n08\n0A\n78'
[ "$(received)" = "$expected" ] || fail "datagrams differ from one per key of PRINT 1, Return, Left, Backspace, Linefeed, x"
if [ "$network_plugin" = 1 ]; then
    maps_name Qt6Network || fail "Connect did not load Qt Network"
fi

# Menu shortcuts go to their items: select all, copy and paste send nothing.
xdotool key --delay 100 ctrl+a ctrl+c ctrl+v
sleep 0.5
[ "$(received)" = "$expected" ] || fail "a menu shortcut sent a datagram"

# The keys took their effect too: Backspace took the 1, Linefeed broke the line.
if command -v xclip >/dev/null; then
    copied=$(timeout 5 xclip -o -selection clipboard | od -An -tx1 | tr -d ' \n')
    [[ "$copied" == *5052494e54200a780a ]] || fail "the typing area ends in $copied, not PRINT, a blank, a line break, x and a line break"
else
    echo "end-to-end: xclip is not installed, the typing area's text goes unchecked"
fi
if received | grep -q '^2F 6F 73 63 2F'; then fail "a game-pad datagram left"; fi

quit_with_ctrl_q
echo "end-to-end: ok"
