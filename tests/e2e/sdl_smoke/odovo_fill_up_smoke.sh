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
# Every wait polls for up to about 30 s. Exits 77 (skipped) only when Xvfb, xdotool or
# ImageMagick is not installed.
set -u

program=$1
logbook=$2
out=$3
skip=77

for tool in Xvfb xdotool import convert; do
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
scale=2

pixel() {
    convert "$1" -format "%[hex:u.p{$((X + $2 * scale + scale / 2)),$((Y + $3 * scale + scale / 2))}]" info:
}
shot() {
    import -window root "$1" || fail "cannot take a screenshot"
}

# The first frame: the toolbar's face colour under the entry bar.
for _ in $(seq 1 300); do
    shot "$out/odovo_fill_up_start.png"
    [ "$(pixel "$out/odovo_fill_up_start.png" 100 91)" = C0C0C0 ] && break
    sleep 0.1
done
[ "$(pixel "$out/odovo_fill_up_start.png" 100 91)" = C0C0C0 ] || fail "the program's first frame did not appear"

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
echo "ok: a fill-up typed, stored by holding Return, clean exit"
