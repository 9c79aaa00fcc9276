#!/usr/bin/env bash
# merulin --pdf of the shared puzzles, timed by the wall clock with the CPU time
# beside it, the best of RUNS: 100 puzzles at 4 a page (the sheet the program
# is asked to write within 5 s once it makes its own puzzles; here they come
# from a file, so this is the printing alone) and 1000 at 6 a page.
# usage: bench_pdf.sh PROGRAM PUZZLE_FOLDER [RUNS]
set -euo pipefail
program=$1
puzzles=$2
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

sheet() { # name count perPage file
    local name=$1 count=$2 per_page=$3 file=$4 best="" line
    head -n "$count" "$file" >"$work/$name.txt"
    for _ in $(seq "$runs"); do
        line=$({ TIMEFORMAT='%R %U %S'; time "$program" --pdf "$work/$name.pdf" --per-page "$per_page" \
            "$work/$name.txt" 2>/dev/null; } 2>&1)
        read -r wall user system <<<"$line"
        if [ -z "$best" ] || awk -v a="$wall" -v b="${best%% *}" 'BEGIN { exit !(a < b) }'; then
            best="$wall $user $system"
        fi
    done
    read -r wall user system <<<"$best"
    printf '%-34s %6s s wall, %6s s user, %6s s system; %s pages, %s bytes\n' \
        "$count puzzles at $per_page a page ($name):" "$wall" "$user" "$system" \
        "$(pdfinfo "$work/$name.pdf" | awk '/^Pages:/ { print $2 }')" "$(stat -c %s "$work/$name.pdf")"
}

sheet hardest 100 4 "$puzzles/hardest.txt"
sheet easy 1000 6 "$puzzles/easy.txt"
