# What the end-to-end runs share, sourced after setting pelmora and sink:
# a display of their own, a receiver on 127.0.0.1, the built program found on
# it and pointed at the receiver through its own fields, as a person would.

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
    echo "--- received, the last lines:"; tail -n 40 "$work/sink.txt" || true
    echo "--- program's standard error:"; cat "$work/err.txt" || true
    exit 1
}

received() { grep -v '^ready' "$work/sink.txt" || true; }

# start_sink SECONDS: a receiver on 127.0.0.1 at a free port, in $port.
start_sink() {
    "$sink" 0 "$1" >"$work/sink.txt" &
    sink_pid=$!
    for _ in $(seq 50); do grep -q '^ready' "$work/sink.txt" && break; sleep 0.1; done
    port=$(awk '/^ready/ { print $2 }' "$work/sink.txt")
    [ -n "$port" ] || fail "the receiver did not start"
}

# The program on xcb, its window in $window and its content area's top in $top.
start_pelmora() {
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
}

# maps_name TEXT: whether the running program has a file of that name mapped.
maps_name() { grep -q "$1" "/proc/$app_pid/maps"; }

click() { xdotool mousemove --window "$window" "$1" $((top + $2)) click 1; sleep 0.2; }

# Points it at the receiver, connects, and leaves the focus in the typing area.
connect_to_sink() {
    click 130 19                          # the address field
    xdotool key ctrl+a; xdotool type --delay 30 "127.0.0.1"
    click 275 19                          # the port field
    xdotool key ctrl+a; xdotool type --delay 30 "$port"
    click 400 20                          # Connect
    click 200 160                         # the typing area
}

quit_with_ctrl_q() {
    xdotool key ctrl+q
    local status=0
    for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$app_pid" || status=$?
    app_pid=
    [ "$status" -eq 0 ] || fail "the program exited with status $status after Ctrl+Q"
}
