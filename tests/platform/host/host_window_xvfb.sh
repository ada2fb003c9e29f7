#!/bin/bash
# The host window under a virtual X server, with the probe program (instance_probe.cpp):
# its title is the caption of the window in front and its icon that window's class icon,
# as the window manager reads them (_NET_WM_NAME, _NET_WM_ICON); a second start on the same
# object store ends with 0 and brings the first window forward, which ends the first with 0.
#
#   host_window_xvfb.sh INSTANCE_PROBE
#
# Waits poll for up to about 30 s. Exits 77 (skipped) when Xvfb, xdotool or xprop is missing.
set -u

probe=$1
skip=77
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit $skip; }
done

work=$(mktemp -d)
xvfb_pid=
first=
cleanup() {
    [ -n "$first" ] && kill "$first" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -n1 "$work/display")"
export LSAN_OPTIONS="suppressions=$(dirname "$0")/../../e2e/sdl_smoke/lsan.supp:print_suppressions=0"

"$probe" --root "$work/root" >"$work/first.log" 2>&1 &
first=$!
window=
for _ in $(seq 1 300); do
    [ -e "$work/root/probe-ready" ] && window=$(xdotool search --pid "$first" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$first" 2>/dev/null || fail "the probe ended early: $(cat "$work/first.log")"
    sleep 0.1
done
[ -n "$window" ] || fail "no probe window appeared"

# The window in front is "Probe two"; its class icon is 2 x 2, red on the diagonal, the rest
# transparent (0xFFFF0000 is 4294901760).
name=
for _ in $(seq 1 300); do
    name=$(xprop -id "$window" _NET_WM_NAME 2>/dev/null)
    [ "$name" = '_NET_WM_NAME(UTF8_STRING) = "Probe two"' ] && break
    sleep 0.1
done
[ "$name" = '_NET_WM_NAME(UTF8_STRING) = "Probe two"' ] || fail "title: $name"
icon=$(xprop -id "$window" -f _NET_WM_ICON 32c _NET_WM_ICON 2>/dev/null)
[ "$icon" = '_NET_WM_ICON(CARDINAL) = 2, 2, 4294901760, 0, 0, 4294901760' ] || fail "icon: $icon"

"$probe" --root "$work/root" >"$work/second.log" 2>&1
status=$?
[ "$status" = 0 ] || fail "the second start ended with $status: $(cat "$work/second.log")"
for _ in $(seq 1 300); do
    kill -0 "$first" 2>/dev/null || break
    sleep 0.1
done
wait "$first"
status=$?
first=
[ "$status" = 0 ] || fail "the first ended with $status (4: never brought forward): $(cat "$work/first.log")"
[ -e "$work/root/probe-raised" ] || fail "the first did not see its window come forward"
echo "host window: title, icon and a second start as expected"
