#!/bin/bash
# Real-window smoke test: platform-demo on SDL2 under a virtual X server. It checks that the
# window appears at the fitting scale with the device's frame in it, titled with the caption
# of the page in front, that a click reaches the program as a tap and typed text as
# characters, that a click on the "Next page" button turns to the next page, and that a termination request closes the program cleanly.
#
#   sdl_smoke.sh PLATFORM_DEMO OUTPUT_DIR
#
# Every wait polls for up to about 30 s, so a loaded machine slows the test but does not fail it.
# Exits 77 (skipped) only when Xvfb, xdotool or ImageMagick is not installed.
set -u

demo=$1
out=$2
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
demo_pid=
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

# Xvfb picks a free display itself, so that parallel runs do not collide.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"

# In a sanitizer build, the display libraries' own leaks are not the program's.
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0"
"$demo" --root "$work/root" >"$work/demo.log" 2>&1 &
demo_pid=$!

window=
for _ in $(seq 1 100); do
    window=$(xdotool search --pid "$demo_pid" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$demo_pid" 2>/dev/null || fail "platform-demo ended early: $(cat "$work/demo.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no platform-demo window appeared"

eval "$(xdotool getwindowgeometry --shell "$window")"
# 240 x 348 (screen and host strip) at the largest scale that fits 1024 x 768: 2.
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 696 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 480x696"
scale=2

# The colour at frame pixel (x, y) in a screenshot of the whole X screen.
pixel() {
    convert "$1" -format "%[hex:u.p{$((X + $2 * scale + scale / 2)),$((Y + $3 * scale + scale / 2))}]" info:
}

shot() {
    import -window root "$1" || fail "cannot take a screenshot"
}

# The first frame can take a moment to arrive: wait for the demo's title band (frame row 31,
# just below the 26-row navigation bar), which the program paints dark blue.
for _ in $(seq 1 300); do
    shot "$out/sdl_smoke_start.png"
    [ "$(pixel "$out/sdl_smoke_start.png" 5 31)" = 003399 ] && break
    sleep 0.1
done
[ "$(pixel "$out/sdl_smoke_start.png" 5 31)" = 003399 ] || fail "the demo's first frame did not appear"
# The navigation bar and the host strip are drawn by the device, not by the program.
nav=$(pixel "$out/sdl_smoke_start.png" 2 2)
strip=$(pixel "$out/sdl_smoke_start.png" 2 340)
[ "$nav" != 000000 ] && [ "$nav" != 003399 ] && [ "$nav" != FFFFFF ] || fail "no navigation bar (colour $nav)"
[ "$strip" != 000000 ] || fail "no host strip"

# A click in the tap area, at frame (100, 270), is a tap: the demo puts a red dot there.
[ "$(pixel "$out/sdl_smoke_start.png" 100 270)" != E00000 ] || fail "the tap area is red before any tap"
xdotool mousemove --window "$window" $((100 * scale + 1)) $((270 * scale + 1)) click 1
for _ in $(seq 1 300); do
    shot "$out/sdl_smoke_tap.png"
    [ "$(pixel "$out/sdl_smoke_tap.png" 100 270)" = E00000 ] && break
    sleep 0.1
done
[ "$(pixel "$out/sdl_smoke_tap.png" 100 270)" = E00000 ] || fail "the click did not arrive as a tap"

# Typed text, non-ASCII letters included, reaches the program: its "Typed:" line (frame
# rows 246 to 262, right of the label) changes.
line() {
    convert "$1" -crop "$((90 * scale))x$((16 * scale))+$((X + 44 * scale))+$((Y + 246 * scale))" +repage "$2"
}
line "$out/sdl_smoke_tap.png" "$work/line_before.png"
xdotool type --window "$window" 'ü€'
changed=
for _ in $(seq 1 300); do
    shot "$out/sdl_smoke_typed.png"
    line "$out/sdl_smoke_typed.png" "$work/line_after.png"
    if [ "$(compare -metric AE "$work/line_before.png" "$work/line_after.png" null: 2>&1)" != 0 ]; then
        changed=yes
        break
    fi
    sleep 0.1
done
[ -n "$changed" ] || fail "typed text did not arrive"

# A click on the "Next page" button, at frame (194, 303), turns to the dialogs page: the
# drawing page's dark blue title band gives way to the dialog face colour.
xdotool mousemove --window "$window" $((194 * scale + 1)) $((303 * scale + 1)) click 1
for _ in $(seq 1 300); do
    shot "$out/sdl_smoke_page.png"
    [ "$(pixel "$out/sdl_smoke_page.png" 5 31)" = C0C0C0 ] && break
    sleep 0.1
done
[ "$(pixel "$out/sdl_smoke_page.png" 5 31)" = C0C0C0 ] || fail "the click on Next page did not turn the page"
# The host window's title is the caption of the window in front, which names the page.
title=
for _ in $(seq 1 100); do
    title=$(xdotool getwindowname "$window" 2>/dev/null)
    [ "$title" = "Dialogs (2/3)" ] && break
    sleep 0.1
done
[ "$title" = "Dialogs (2/3)" ] || fail "the window's title is '$title', expected 'Dialogs (2/3)'"

# A termination request reaches the program as a close of its window: it ends with 0.
kill -TERM "$demo_pid"
status=
for _ in $(seq 1 300); do
    if ! kill -0 "$demo_pid" 2>/dev/null; then
        wait "$demo_pid"
        status=$?
        break
    fi
    sleep 0.1
done
demo_pid_was=$demo_pid
demo_pid=
[ -n "$status" ] || { kill -9 "$demo_pid_was"; fail "platform-demo did not end when asked to"; }
[ "$status" = 0 ] || fail "platform-demo ended with $status: $(cat "$work/demo.log")"
[ -d "$work/root" ] || fail "the object store folder was not created"
echo "ok: window ${WIDTH}x${HEIGHT}, navigation bar $nav, tap, text and page turn seen, clean exit"
