#!/usr/bin/env bash
# merulin --pdf, timed by the wall clock with the CPU time beside it, the best
# of RUNS: 100 new Hard puzzles at 4 a page (the sheet the program is to write
# within 5 s, generation on every core included; the same seeds every run);
# and of the shared puzzles, the printing alone, 100 at 4 a page and 1000 at 6
# a page.
# usage: bench_pdf.sh PROGRAM PUZZLE_FOLDER [RUNS]
set -euo pipefail
program=$1
puzzles=$2
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

timed() { # label pdf arguments...
    local label=$1 pdf=$2 best="" line
    shift 2
    for _ in $(seq "$runs"); do
        line=$({ TIMEFORMAT='%R %U %S'; time "$program" --pdf "$pdf" "$@" 2>/dev/null; } 2>&1)
        read -r wall user system <<<"$line"
        if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
            best="$wall $user $system"
        fi
    done
    read -r wall user system <<<"$best"
    printf '%-34s %6s s wall, %6s s user, %6s s system; %s pages, %s bytes\n' \
        "$label" "$wall" "$user" "$system" \
        "$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')" "$(stat -c %s "$pdf")"
}

sheet() { # name count perPage file
    local name=$1 count=$2 per_page=$3 file=$4
    head -n "$count" "$file" >"$work/$name.txt"
    timed "$count puzzles at $per_page a page ($name):" "$work/$name.pdf" --per-page "$per_page" \
        "$work/$name.txt"
}

echo "cores: $(nproc)"
for level in hard fiendish; do
    timed "100 new $level puzzles at 4 a page:" "$work/new-$level.pdf" --per-page 4 \
        --generate "$level" --count 100 --seed 1
done
sheet hardest 100 4 "$puzzles/hardest.txt"
sheet easy 1000 6 "$puzzles/easy.txt"
