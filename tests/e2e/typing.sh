#!/usr/bin/env bash
# Types into the built program under Xvfb, as a person would, and checks the
# bytes that leave its socket. Everything it sends goes to 127.0.0.1.
set -euo pipefail

pelmora=$1
sink=$2

for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "end-to-end: $tool is not installed"; exit 1; }
done
if [ -z "${PELMORA_E2E_DISPLAY:-}" ]; then
    exec env PELMORA_E2E_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

work=$(mktemp -d)
sink_pid=
app_pid=
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$sink_pid" ] && kill "$sink_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "end-to-end: $*"
    echo "--- received:"; cat "$work/sink.txt" || true
    echo "--- program's standard error:"; cat "$work/err.txt" || true
    exit 1
}

"$sink" 0 90 >"$work/sink.txt" &
sink_pid=$!
for _ in $(seq 50); do grep -q '^ready' "$work/sink.txt" && break; sleep 0.1; done
port=$(awk '/^ready/ { print $2 }' "$work/sink.txt")
[ -n "$port" ] || fail "the receiver did not start"

QT_QPA_PLATFORM=xcb "$pelmora" 2>"$work/err.txt" &
app_pid=$!

window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^Pelmora for IchigoJam$' 2>/dev/null | head -1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
top=$((HEIGHT - 370))   # the content area starts below the menu bar
[ "$WIDTH" -eq 450 ] || fail "content width $WIDTH, not 450"

click() { xdotool mousemove --window "$window" "$1" $((top + $2)) click 1; sleep 0.2; }
received() { grep -v '^ready' "$work/sink.txt" || true; }

# Point it at the receiver and connect. Nothing is sent before Connect.
click 130 19                          # the address field
xdotool key ctrl+a; xdotool type --delay 30 "127.0.0.1"
click 275 19                          # the port field
xdotool key ctrl+a; xdotool type --delay 30 "$port"
click 400 20                          # Connect
click 200 160                         # the typing area

xdotool type --delay 60 "PRINT 1"
xdotool key --delay 60 Return Left BackSpace
xdotool type --delay 60 $'\nx'        # a newline in the text: the Linefeed key
sleep 1

expected=$'50\n52\n49\n4E\n54\n20\n31\n0A\n1C\n08\n0A\n78'
[ "$(received)" = "$expected" ] || fail "datagrams differ from one per key of PRINT 1, Return, Left, Backspace, Linefeed, x"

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

xdotool key ctrl+q
status=0
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
wait "$app_pid" || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status after Ctrl+Q"
echo "end-to-end: ok"
