#!/bin/bash
# odovo-report and odovo-report --json as whole processes against cat of the same file:
# a consistent logbook of N entries (as the benchmark programs write it), each command run RUNS
# times with its output to /dev/null; prints the median wall time of each and its ratio
# to cat's (target: 5x).
#
#   report_vs_cat.sh ODOVO-REPORT [ENTRIES] [RUNS]     (defaults 100000 and 11)
set -eu

report=$1
entries=${2:-100000}
runs=${3:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
logbook="$work/logbook.txt"

# The benchmark programs' own writer, next to the report in the same build folder.
"${WRITE_LOGBOOK:-$(dirname "$report")/../../bench/write_logbook}" "$entries" "$logbook"

# The median wall time of a command in milliseconds.
median_ms() {
    local times=() i start end
    for ((i = 0; i < runs; ++i)); do
        start=$(date +%s%N)
        "$@" > /dev/null
        end=$(date +%s%N)
        times+=($(( (end - start) / 1000 )))
    done
    printf '%s\n' "${times[@]}" | sort -n | awk -v m=$((runs / 2)) 'NR == m + 1 { printf "%.3f", $1 / 1000 }'
}

cat_ms=$(median_ms cat "$logbook")
text_ms=$(median_ms "$report" "$logbook")
json_ms=$(median_ms "$report" --json "$logbook")
printf 'logbook of %d entries, %d bytes; median of %d runs\n' "$entries" "$(stat -c %s "$logbook")" "$runs"
printf '%-22s %10s %8s\n' command "wall" "ratio"
printf '%-22s %7s ms %7s\n' cat "$cat_ms" 1.0x
awk -v t="$text_ms" -v j="$json_ms" -v c="$cat_ms" 'BEGIN {
    printf "%-22s %7.3f ms %6.1fx (target 5x)\n", "odovo-report", t, t / c
    printf "%-22s %7.3f ms %6.1fx (target 5x)\n", "odovo-report --json", j, j / c
}'
