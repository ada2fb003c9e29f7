#!/bin/bash
# How much CPU an idle odovo uses: the program in a real window under a virtual X server,
# on a copy of the example logbook, left alone. Prints the CPU time it used over a quiet
# stretch (from /proc/PID/stat, user + system) and that as a share of the wall time.
#
#   idle_cpu.sh ODOVO [SECONDS]     (default 5 s; needs Xvfb)
set -eu

program=$1
seconds=${2:-5}
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n1 "$work/display")"
mkdir -p "$work/root"
cp "$here/examples/Odovo.txt" "$work/root/Odovo.txt"
"$program" --root "$work/root" >/dev/null 2>&1 &
program_pid=$!

# CPU ticks (user + system) of the program so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

sleep 2  # start-up and the first frame are not idle
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle odovo: %d ticks (%.3f s of CPU) in %d s: %.2f %% of one core\n", t, t / hz, s, 100 * t / hz / s }'
