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
source "$(dirname "$0")/../../support/x_session.sh"

x_require Xvfb xdotool xprop
x_begin
x_start_server 800x600
x_start first.log "$probe" --root "$work/root"
first=$x_pid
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
