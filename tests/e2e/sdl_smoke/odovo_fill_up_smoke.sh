#!/bin/bash
# Real-window test of a fill-up typed on the keyboard: odovo on SDL2 under a virtual X
# server, over a logbook that holds its header line alone. A click puts the focus on the
# odometer field; the reading, the amount and the volume are typed, Return (the Action
# button) moves from field to field, and Return held for a second stores the entry, which
# must then stand in the logbook file. Return closes "Stored!", and a termination request
# ends the program with 0.
#
#   odovo_fill_up_smoke.sh ODOVO HEADER_ONLY_LOGBOOK OUTPUT_DIR
#
# Exits 77 (skipped) only when Xvfb, xdotool or ImageMagick is not installed.
set -u

program=$1
logbook=$2
out=$3
source "$(dirname "$0")/../../support/x_session.sh"

x_require Xvfb xdotool import convert
mkdir -p "$out"
x_begin
x_start_server 1024x768
mkdir -p "$work/root"
cp "$logbook" "$work/root/Odovo.txt"
x_start program.log "$program" --root "$work/root"
program_pid=$x_pid
x_window_of "$program_pid" odovo
scale=2

# The first frame: the toolbar's face colour under the entry bar.
x_wait_for_pixel "$out/odovo_fill_up_start.png" 100 91 C0C0C0 "the program's first frame did not appear"

# The odometer field, at frame (185, 40), then the three values with Return between them.
xdotool mousemove --window "$window" $((185 * scale + 1)) $((40 * scale + 1)) click 1
sleep 0.3
xdotool type --window "$window" --delay 50 '1000'
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 50 '40.5'
xdotool key --window "$window" Return
xdotool type --window "$window" --delay 50 '38,2'
# Held: the key-down moves on to the category box, and half a second later the entry is stored.
xdotool keydown --window "$window" Return
sleep 1.2
xdotool keyup --window "$window" Return

stored=
for _ in $(seq 1 300); do
    if grep -qa ',001000,40.50,38.20,gas' "$work/root/Odovo.txt"; then
        stored=yes
        break
    fi
    sleep 0.1
done
shot "$out/odovo_fill_up_stored.png"
[ -n "$stored" ] || fail "the entry was not stored: $(cat -v "$work/root/Odovo.txt")"
[ "$(grep -c . "$work/root/Odovo.txt")" = 2 ] || fail "the logbook holds other lines: $(cat -v "$work/root/Odovo.txt")"
xdotool key --window "$window" Return  # OK of "Stored!"
sleep 0.3

x_end "$program_pid" odovo
echo "ok: a fill-up typed, stored by holding Return, clean exit"
