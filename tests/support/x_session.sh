# The shared part of the real-window tests, sourced by each: a scratch folder, a virtual X
# server on a display of its own, a program started in it, its window, screenshots and the
# colour of one frame pixel, and the program's end. Every wait polls for up to about 30 s,
# so a loaded machine slows a test but does not fail it.
#
#   source x_session.sh
#   x_require Xvfb xdotool import convert   # exits 77 (skipped) when one is missing
#   x_begin                                 # $work, removed at the end with what was started
#   x_start_server 1024x768                 # exports DISPLAY
#   x_start program.log "$program" --root "$work/root"   # $x_pid
#   x_window_of "$x_pid" odovo              # $window, and X, Y, WIDTH, HEIGHT of it
#   pixel shot.png 100 91                   # with $scale set: RRGGBB at frame (100, 91)
#   x_end "$x_pid" odovo                    # a termination request; fails unless it ends with 0

x_library_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
x_skip=77
x_pids=()
declare -A x_logs  # each started program's output, shown when it fails

fail() {
    echo "FAIL: $*"
    exit 1
}

x_require() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit $x_skip; }
    done
}

x_cleanup() {
    local pid
    for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}

x_begin() {
    work=$(mktemp -d)
    trap x_cleanup EXIT
}

# Xvfb picks a free display itself, so that parallel runs do not collide.
x_start_server() {
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    x_pids+=($!)
    local _
    for _ in $(seq 1 300); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
    # In a sanitizer build, the display libraries' own leaks are not the program's.
    export LSAN_OPTIONS="suppressions=$x_library_dir/lsan.supp:print_suppressions=0"
}

# x_start LOG COMMAND...: runs the command in the background, its output in $work/LOG.
x_start() {
    local log=$1
    shift
    "$@" >"$work/$log" 2>&1 &
    x_pid=$!
    x_pids+=("$x_pid")
    x_logs[$x_pid]="$work/$log"
}

x_log_of() { cat "${x_logs[$1]:-/dev/null}" 2>/dev/null; }

# x_window_of PID NAME: the first window of that process; NAME names it in messages.
# A window found may be gone a moment later (a toolkit's window made and replaced while
# it starts): the search is repeated until the window's geometry can be read.
x_window_of() {
    local pid=$1 name=$2 geometry _
    window=
    for _ in $(seq 1 300); do
        window=$(xdotool search --pid "$pid" 2>/dev/null | head -n1)
        if [ -n "$window" ] && geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) &&
            [[ $geometry == *WIDTH=* ]]; then
            eval "$geometry"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || fail "$name ended early: $(x_log_of "$pid")"
        sleep 0.1
    done
    fail "no $name window appeared"
}

# The colour at frame pixel (x, y) in a screenshot of the whole X screen.
pixel() {
    convert "$1" -format "%[hex:u.p{$((X + $2 * scale + scale / 2)),$((Y + $3 * scale + scale / 2))}]" info:
}

shot() {
    import -window root "$1" || fail "cannot take a screenshot"
}

# x_wait_for_pixel FILE X Y COLOUR WHAT: screenshots into FILE until frame (X, Y) shows COLOUR.
x_wait_for_pixel() {
    local file=$1 x=$2 y=$3 colour=$4 what=$5 _
    for _ in $(seq 1 300); do
        shot "$file"
        [ "$(pixel "$file" "$x" "$y")" = "$colour" ] && return 0
        sleep 0.1
    done
    fail "$what"
}

# x_end PID NAME: a termination request, which the program must answer by ending with 0.
x_end() {
    local pid=$1 name=$2 status= _
    kill -TERM "$pid"
    for _ in $(seq 1 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait "$pid"
            status=$?
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || { kill -9 "$pid"; fail "$name did not end when asked to"; }
    [ "$status" = 0 ] || fail "$name ended with $status: $(x_log_of "$pid")"
}
