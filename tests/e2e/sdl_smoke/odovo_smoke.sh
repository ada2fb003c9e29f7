#!/bin/bash
# Real-window test of odovo: the program on SDL2 under a virtual X server, on a logbook of
# 40 entries. It checks that the window shows the program (its toolbar under the entry
# bar), that a click on the toolbar's Economy button presses it and replaces the statistics
# text with the economy graph, and that a termination request ends the program with 0,
# having stored the view settings.
#
#   odovo_smoke.sh ODOVO LOGBOOK OUTPUT_DIR
#
# Every wait polls for up to about 30 s. Exits 77 (skipped) only when Xvfb, xdotool or
# ImageMagick is not installed.
set -u

program=$1
logbook=$2
out=$3
skip=77

for tool in Xvfb xdotool import convert compare; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed"
        exit $skip
    fi
done

mkdir -p "$out"
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"

mkdir -p "$work/root"
cp "$logbook" "$work/root/Odovo.txt"
"$program" --root "$work/root" >"$work/program.log" 2>&1 &
program_pid=$!

window=
for _ in $(seq 1 100); do
    window=$(xdotool search --name '^[Oo]dovo$' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "odovo ended early: $(cat "$work/program.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no odovo window appeared"

eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 696 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 480x696"
scale=2

pixel() {
    convert "$1" -format "%[hex:u.p{$((X + $2 * scale + scale / 2)),$((Y + $3 * scale + scale / 2))}]" info:
}
shot() {
    import -window root "$1" || fail "cannot take a screenshot"
}
# The graph area, frame rows 123 to 222.
graph() {
    convert "$1" -crop "$((240 * scale))x$((100 * scale))+$X+$((Y + 123 * scale))" +repage "$2"
}

# The toolbar's face (frame row 90, between two buttons, light grey) shows once the
# program has painted its first frame.
for _ in $(seq 1 300); do
    shot "$out/odovo_smoke_start.png"
    [ "$(pixel "$out/odovo_smoke_start.png" 100 91)" = C0C0C0 ] && break
    sleep 0.1
done
[ "$(pixel "$out/odovo_smoke_start.png" 100 91)" = C0C0C0 ] || fail "the program's first frame did not appear"
graph "$out/odovo_smoke_start.png" "$work/graph_before.png"

# Economy, the first button, at frame (16, 105).
xdotool mousemove --window "$window" $((16 * scale + 1)) $((105 * scale + 1)) click 1
changed=
for _ in $(seq 1 300); do
    shot "$out/odovo_smoke_economy.png"
    graph "$out/odovo_smoke_economy.png" "$work/graph_after.png"
    if [ "$(compare -metric AE "$work/graph_before.png" "$work/graph_after.png" null: 2>&1)" != 0 ]; then
        changed=yes
        break
    fi
    sleep 0.1
done
[ -n "$changed" ] || fail "the click on Economy did not change the graph area"
# The pressed button shows a lighter face than the plain one, beside its image.
[ "$(pixel "$out/odovo_smoke_start.png" 8 100)" = C0C0C0 ] && [ "$(pixel "$out/odovo_smoke_economy.png" 8 100)" != C0C0C0 ] ||
    fail "the Economy button does not look pressed"

kill -TERM "$program_pid"
status=
for _ in $(seq 1 300); do
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid"
        status=$?
        break
    fi
    sleep 0.1
done
pid_was=$program_pid
program_pid=
[ -n "$status" ] || { kill -9 "$pid_was"; fail "odovo did not end when asked to"; }
[ "$status" = 0 ] || fail "odovo ended with $status: $(cat "$work/program.log")"
# viewMode 0, graphKind 32771 (0x8003), little-endian.
grep -q '"GLOBAL"=hex:00,00,00,00,03,80,00,00' "$work/root/registry.reg" ||
    fail "the view settings were not stored: $(cat "$work/root/registry.reg")"
echo "ok: window ${WIDTH}x${HEIGHT}, Economy pressed and shown, settings stored, clean exit"
