#!/bin/bash
# odovo-report and odovo-report --json as whole processes against cat of the same file:
# a consistent logbook of N entries (as logbook_bench writes it), each command run RUNS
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

awk -v n="$entries" 'BEGIN {
    printf "0000/00/00,km,\200,liter,gas\r\n"
    year = 1990; month = 1; day = 1; odometer = 10000
    for (i = 0; i < n; ++i) {
        odometer += 400 + (i * 37) % 300
        fill = i % 7 != 3
        volume = 3500 + (i * 53) % 1500
        printf "%04d/%02d/%02d,%06d,%d.%02d,%d.%02d,%s\r\n", year, month, day, odometer,
               fill ? int(volume * 17 / 1000) : 15, i % 100, fill ? int(volume / 100) : 0,
               fill ? volume % 100 : 0, fill ? "gas" : (i % 2 ? "oil" : "wash")
        day += 3
        if (day > 28) { day -= 28; if (++month > 12) { month = 1; ++year } }
    }
}' > "$logbook"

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
