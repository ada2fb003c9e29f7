#!/bin/bash
# How much CPU an idle odovo uses: the program in a real window under a virtual X server,
# on a copy of the example logbook, left alone. Prints the CPU time it used over a quiet
# stretch (from /proc/PID/stat, user + system) and that as a share of the wall time.
#
#   idle_cpu.sh ODOVO [SECONDS]     (default 5 s; needs Xvfb)
set -u

program=$1
seconds=${2:-5}
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/support/x_session.sh"
x_require Xvfb
x_begin
x_start_server 1024x768
mkdir -p "$work/root"
cp "$here/examples/Odovo.txt" "$work/root/Odovo.txt"
x_start program.log "$program" --root "$work/root"
program_pid=$x_pid

# CPU ticks (user + system) of the program so far.
ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

sleep 2  # start-up and the first frame are not idle
before=$(ticks)
sleep "$seconds"
after=$(ticks)
hz=$(getconf CLK_TCK)
awk -v t=$((after - before)) -v hz="$hz" -v s="$seconds" \
    'BEGIN { printf "idle odovo: %d ticks (%.3f s of CPU) in %d s: %.2f %% of one core\n", t, t / hz, s, 100 * t / hz / s }'
