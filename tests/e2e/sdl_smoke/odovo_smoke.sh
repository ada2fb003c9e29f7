#!/bin/bash
# Real-window test of odovo: the program on SDL2 under a virtual X server, on a logbook of
# 40 entries. It checks that the window shows the program (its toolbar under the entry
# bar), that a click on the toolbar's Economy button presses it and replaces the statistics
# text with the economy graph, and that a termination request ends the program with 0,
# having stored the view settings.
#
#   odovo_smoke.sh ODOVO LOGBOOK OUTPUT_DIR
#
# Exits 77 (skipped) only when Xvfb, xdotool or ImageMagick is not installed.
set -u

program=$1
logbook=$2
out=$3
source "$(dirname "$0")/../../support/x_session.sh"

x_require Xvfb xdotool import convert compare
mkdir -p "$out"
x_begin
x_start_server 1024x768
mkdir -p "$work/root"
cp "$logbook" "$work/root/Odovo.txt"
x_start program.log "$program" --root "$work/root"
program_pid=$x_pid
x_window_of "$program_pid" odovo
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 696 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 480x696"
scale=2

# The graph area, frame rows 123 to 222.
graph() {
    convert "$1" -crop "$((240 * scale))x$((100 * scale))+$X+$((Y + 123 * scale))" +repage "$2"
}

# The toolbar's face (frame row 90, between two buttons, light grey) shows once the
# program has painted its first frame.
x_wait_for_pixel "$out/odovo_smoke_start.png" 100 91 C0C0C0 "the program's first frame did not appear"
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

x_end "$program_pid" odovo
# viewMode 0, graphKind 32771 (0x8003), little-endian.
grep -q '"GLOBAL"=hex:00,00,00,00,03,80,00,00' "$work/root/registry.reg" ||
    fail "the view settings were not stored: $(cat "$work/root/registry.reg")"
echo "ok: window ${WIDTH}x${HEIGHT}, Economy pressed and shown, settings stored, clean exit"
