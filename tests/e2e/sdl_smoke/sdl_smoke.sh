#!/bin/bash
# Real-window smoke test: platform-demo on SDL2 under a virtual X server. It checks that the
# window appears at the fitting scale with the device's frame in it, titled with the caption
# of the page in front, that a click reaches the program as a tap and typed text as
# characters, that a click on the "Next page" button turns to the next page, and that a termination request closes the program cleanly.
#
#   sdl_smoke.sh PLATFORM_DEMO OUTPUT_DIR
#
# Exits 77 (skipped) only when Xvfb, xdotool or ImageMagick is not installed.
set -u

demo=$1
out=$2
source "$(dirname "$0")/../../support/x_session.sh"

x_require Xvfb xdotool import convert compare
mkdir -p "$out"
x_begin
x_start_server 1024x768
x_start demo.log "$demo" --root "$work/root"
demo_pid=$x_pid
x_window_of "$demo_pid" platform-demo
# 240 x 348 (screen and host strip) at the largest scale that fits 1024 x 768: 2.
[ "$WIDTH" = 480 ] && [ "$HEIGHT" = 696 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 480x696"
scale=2

# The first frame can take a moment to arrive: wait for the demo's title band (frame row 31,
# just below the 26-row navigation bar), which the program paints dark blue.
x_wait_for_pixel "$out/sdl_smoke_start.png" 5 31 003399 "the demo's first frame did not appear"
# The navigation bar and the host strip are drawn by the device, not by the program.
nav=$(pixel "$out/sdl_smoke_start.png" 2 2)
strip=$(pixel "$out/sdl_smoke_start.png" 2 340)
[ "$nav" != 000000 ] && [ "$nav" != 003399 ] && [ "$nav" != FFFFFF ] || fail "no navigation bar (colour $nav)"
[ "$strip" != 000000 ] || fail "no host strip"

# A click in the tap area, at frame (100, 270), is a tap: the demo puts a red dot there.
[ "$(pixel "$out/sdl_smoke_start.png" 100 270)" != E00000 ] || fail "the tap area is red before any tap"
xdotool mousemove --window "$window" $((100 * scale + 1)) $((270 * scale + 1)) click 1
x_wait_for_pixel "$out/sdl_smoke_tap.png" 100 270 E00000 "the click did not arrive as a tap"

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
x_wait_for_pixel "$out/sdl_smoke_page.png" 5 31 C0C0C0 "the click on Next page did not turn the page"
# The host window's title is the caption of the window in front, which names the page.
title=
for _ in $(seq 1 100); do
    title=$(xdotool getwindowname "$window" 2>/dev/null)
    [ "$title" = "Dialogs (2/3)" ] && break
    sleep 0.1
done
[ "$title" = "Dialogs (2/3)" ] || fail "the window's title is '$title', expected 'Dialogs (2/3)'"

# A termination request reaches the program as a close of its window: it ends with 0.
x_end "$demo_pid" platform-demo
[ -d "$work/root" ] || fail "the object store folder was not created"
echo "ok: window ${WIDTH}x${HEIGHT}, navigation bar $nav, tap, text and page turn seen, clean exit"
