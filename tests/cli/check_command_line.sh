#!/usr/bin/env bash
# What the program does with its command line before it has a display: what
# it prints on which stream, with which status, and a start where no display
# can be opened. What each command line means is test_window_rules'
# table.
# usage: check_command_line.sh PROGRAM VERSION
set -uo pipefail
program=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# printed FILE PATTERN: FILE has a line matching PATTERN, or for "-" is empty.
printed() {
    if [ "$2" = "-" ]; then [ ! -s "$1" ]; else grep -Eq "$2" "$1"; fi
}

# expect NAME STATUS STDOUT_PATTERN STDERR_PATTERN -- ARGS...: runs the program
# without any display and checks its status and what it printed.
expect() {
    local name=$1 status=$2 out=$3 err=$4
    shift 5
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        "$program" "$@" >"$work/out" 2>"$work/err"
    local got=$?
    if [ "$got" -ne "$status" ] || ! printed "$work/out" "$out" || ! printed "$work/err" "$err"; then
        echo "FAIL: $name: status $got (wanted $status)"
        echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
        failures=$((failures + 1))
    else
        echo "ok: $name"
    fi
}

# Answers on standard output with status 0, mistakes on standard error with 2.
expect "--help" 0 '^Usage: merulin \[options\] \[FILE\]$' - -- --help
expect "--version" 0 "^merulin ${version//./\\.}\$" - -- --version
expect "an unknown option" 2 - "^merulin: Unknown option 'bogus'\.$" -- --bogus
expect "no display" 1 - '^merulin: no display could be opened: set DISPLAY' --
expect "no display, with a file" 1 - 'set DISPLAY' -- puzzle.mrl
# One line, not Qt's advice on plugins.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$program" 2>"$work/err"
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: no display: not one line:"; cat "$work/err"; failures=$((failures + 1)); }
# A display named that does not exist.
DISPLAY=:250 XDG_RUNTIME_DIR="$work" "$program" >/dev/null 2>"$work/err"
status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$work/err")" -ne 1 ]; then
    echo "FAIL: a missing display: status $status"; cat "$work/err"; failures=$((failures + 1))
fi

# --generate: one line a puzzle, 81 cells and the ID; puzzle k from seed S + k.
cells='[1-9.]{81}'
expect "--generate, one" 0 "^$cells hard/halfturn/12345\$" - -- --generate hard --seed 12345
expect "--generate, a count and a symmetry" 0 "^$cells easy/mirror/9\$" - -- \
    --generate easy --count 3 --seed 7 --symmetry mirror
for level in easy medium hard very-hard fiendish; do
    expect "--generate $level, the default symmetry" 0 "^$cells $level/halfturn/[0-9]+\$" - -- --generate "$level"
done
# Bad arguments: one line on standard error, status 2, nothing printed.
bad_generate() {
    local name=$1 pattern=$2
    shift 2
    expect "$name" 2 - "$pattern" -- "$@"
    [ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: $name: not one line"; failures=$((failures + 1)); }
}
bad_generate "--generate, an unknown level" '^merulin: "hardest" is not a level: the levels are easy, medium, hard, very-hard and fiendish\.$' --generate hardest
# Levels are words in any case, the window's "Hard" too.
expect "--generate, the level as the window names it" 0 "^$cells hard/halfturn/5\$" - -- --generate Hard --seed 5
expect "--generate without a level" 2 - "^merulin: Missing value after '--generate'\.$" -- --generate
bad_generate "--generate, an unknown symmetry" '^merulin: "spin" is not a symmetry: the symmetries are none, halfturn, quarterturn, mirror and diagonal\.$' --generate easy --symmetry spin
bad_generate "--count 0" '^merulin: --count takes a whole number from 1 to 1000000, not "0"\.$' --generate easy --count 0
bad_generate "--count not a number" '^merulin: --count takes a whole number from 1 to 1000000, not "3x"\.$' --generate easy --count 3x
bad_generate "--count past the most" '^merulin: --count takes a whole number' --generate easy --count 1000001
bad_generate "--seed negative" '^merulin: --seed takes a whole number from 0 to 9223372036854775807, not "-1"\.$' --generate easy --seed -1
bad_generate "--seed 2^63" '^merulin: --seed takes a whole number from 0 to 9223372036854775807, not "9223372036854775808"\.$' --generate easy --seed 9223372036854775808
bad_generate "--seed and --count past the last seed" '^merulin: --seed 9223372036854775807 with --count 2 goes past the last seed' --generate easy --seed 9223372036854775807 --count 2
bad_generate "--seed without --generate" '^merulin: --seed goes with --generate\.$' --seed 3
bad_generate "--count without --generate" '^merulin: --count goes with --generate\.$' --grade --count 3
bad_generate "--generate and --grade" '^merulin: --generate and --grade cannot go together\.$' --generate easy --grade
bad_generate "--generate with a file" '^merulin: --generate takes no file, but "a.txt" was given\.$' --generate easy a.txt
# A saved game's entries on paper: new puzzles have none, and --entries goes
# with a PDF only; neither writes a file.
bad_generate "--entries with --generate" "^merulin: --entries prints a saved game's entries; --generate makes new puzzles, which have none\$" --pdf "$work/new.pdf" --generate easy --entries
bad_generate "--entries without --pdf" '^merulin: --entries goes with --pdf OUT and a puzzle file$' --entries game.mrl
[ ! -e "$work/new.pdf" ] || { echo "FAIL: --entries with --generate wrote a PDF"; failures=$((failures + 1)); }
printf '53DF7%075dI' 0 >"$work/game.mrl"
expect "--pdf --entries of a saved game" 0 - '^merulin: wrote 1 puzzle with its entries on 1 page \(A4, 1 a page\) to ".*game\.pdf"$' -- \
    --pdf "$work/game.pdf" --entries "$work/game.mrl"
[ "$(wc -l <"$work/err")" -eq 1 ] && [ -s "$work/game.pdf" ] || { echo "FAIL: --pdf --entries: not one line and a PDF"; failures=$((failures + 1)); }

run_quietly() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$program" "$@"
}
# The seeds follow one another, the same seed gives the same puzzle, and the
# last seed there is works.
run_quietly --generate medium --count 3 --seed 40 >"$work/three"
run_quietly --generate medium --seed 42 >"$work/one"
if [ "$(cut -d' ' -f2 "$work/three" | tr '\n' ' ')" != "medium/halfturn/40 medium/halfturn/41 medium/halfturn/42 " ] ||
    [ "$(sed -n 3p "$work/three")" != "$(cat "$work/one")" ]; then
    echo "FAIL: --count 3 --seed 40 is not seeds 40, 41, 42:"; cat "$work/three" "$work/one"; failures=$((failures + 1))
else
    echo "ok: --count 3 --seed 40 makes seeds 40 to 42, the third as --seed 42"
fi
expect "--generate, the last seed" 0 "^$cells easy/none/9223372036854775807\$" - -- \
    --generate easy --seed 9223372036854775807 --symmetry none
# Without --seed, two runs draw different seeds, even in the same second.
run_quietly --generate easy >"$work/first"
run_quietly --generate easy >"$work/second"
if cmp -s "$work/first" "$work/second"; then
    echo "FAIL: two runs without --seed made the same puzzle:"; cat "$work/first"; failures=$((failures + 1))
else
    echo "ok: two runs without --seed differ"
fi
# What --generate makes, graded: the level asked.
run_quietly --generate very-hard --count 4 --seed 1 --symmetry quarterturn | run_quietly --grade >"$work/graded"
if [ "$(grep -cE '^very-hard [4-6]\.[0-9]$' "$work/graded")" -ne 4 ]; then
    echo "FAIL: four very-hard puzzles graded:"; cat "$work/graded"; failures=$((failures + 1))
else
    echo "ok: --generate very-hard, graded"
fi

# --grade: one answer a line, from a file or standard input. The puzzles'
# levels are the bands of the ratings Sudoku Explainer gave them (1.2, 2.0,
# 3.2, 4.5, 5.6 and 7.3: tests/puzzles/rated.txt); then the empty board (many),
# two 1s in the top row (repeat) and the first line of tests/puzzles/none.txt;
# the last lines hold no puzzle (80 cells, none at all, a letter in the 81st).
cat >"$work/puzzles.txt" <<'PUZZLES'
.......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....25 1.2 1.2 1.2 qqwing-simple-nosym
5..62.1.8....9..3..123..65...8..32...2..1.4.......856..43......85.......1...6....
  .476.5.2.......7..1....3..6..13.9..7..42.81..3..1.72..4..9....5..9.......6.5.249.	3.2
2.....4....1..9.2.457.....891.....5...4528.............8.6.1.....5..47.1...2.5..9
...7.....17....6.3.46..52..9...2..654..........1.59.32.....61.72....7...6...4..9.
..1..57.874.26.3....38..........36...8.7.1.....2.4...5.....4.2..173...6.5........
000000000000000000000000000000000000000000000000000000000000000000000000000000000
11...............................................................................
........1.......2...3..4........13.5.65......72..8.........8......62..7..14......
.......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....2

.......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....2a
PUZZLES
answers='^easy 1\.[0-5] medium (1\.[6-9]|2\.[0-5]) hard (2\.[6-9]|3\.[0-9]|4\.[0-4]) very-hard (4\.[5-9]|5\.[0-9]|6\.[0-4]) very-hard (4\.[5-9]|5\.[0-9]|6\.[0-4]) fiendish ([6]\.[5-9]|[7-9]\.[0-9]|6\.5\+) many repeat none bad bad bad $'
run_quietly --grade "$work/puzzles.txt" >"$work/file-graded" 2>"$work/err"
status=$?
run_quietly --grade <"$work/puzzles.txt" >"$work/input-graded" 2>>"$work/err"
if [ "$status" -ne 0 ] || [ -s "$work/err" ] || ! tr '\n' ' ' <"$work/file-graded" | grep -Eq "$answers" ||
    ! cmp -s "$work/file-graded" "$work/input-graded"; then
    echo "FAIL: --grade:"; paste "$work/file-graded" "$work/input-graded"; cat "$work/err"; failures=$((failures + 1))
else
    echo "ok: --grade, from a file and from standard input"
fi
expect "--grade, a missing file" 1 - "^merulin: $work/missing.txt cannot be read: No such file or directory\.\$" -- \
    --grade "$work/missing.txt"
expect "--grade, a folder" 1 - "^merulin: $work is a folder, not a file of puzzles\.\$" -- --grade "$work"
expect "--grade, two files" 2 - '^merulin: one puzzle file at most, not 2$' -- --grade a.txt b.txt

# Every answer's write is checked: a full disc is one sentence and status 1,
# never a silent 0.
full_sentence='^merulin: the output could not be written: No space left on device\.$'
expect_full() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" \
        "$program" "$@" <"$work/one-line" >/dev/full 2>"$work/err"
    local got=$?
    if [ "$got" -ne 1 ] || ! grep -Eq "$full_sentence" "$work/err" || [ "$(wc -l <"$work/err")" -ne 1 ]; then
        echo "FAIL: $name to a full disc: status $got (wanted 1)"; cat "$work/err"; failures=$((failures + 1))
    else
        echo "ok: $name to a full disc"
    fi
}
sed -n 2p "$work/puzzles.txt" >"$work/one-line"
expect_full "--help" --help
expect_full "--version" --version
expect_full "--generate" --generate easy --seed 1
expect_full "--grade of one line on standard input" --grade
expect_full "--grade of a file" --grade "$work/puzzles.txt"
# --pdf's news is its standard error: the PDF is written, but the run cannot
# say so, and its status says that instead.
run_quietly --pdf "$work/news.pdf" "$work/one-line" 2>/dev/full
status=$?
if [ "$status" -ne 1 ] || [ ! -s "$work/news.pdf" ]; then
    echo "FAIL: --pdf with its news to a full disc: status $status (wanted 1, and the PDF)"; failures=$((failures + 1))
else
    echo "ok: --pdf with its news to a full disc"
fi

# A reader that stops early ends the run as it ends cat or yes: by SIGPIPE
# (status 141 in the shell), with nothing said, also where the signal is
# ignored by whoever started the program. Each run writes more than a
# pipe holds (64 KiB), so that it meets the closed end for certain.
closed_pipe() {
    local name=$1 statuses
    shift
    statuses=$(run_quietly "$@" 2>"$work/err" <"$work/bad-lines" | head -1 >/dev/null; echo "${PIPESTATUS[0]}")
    if [ "$statuses" -ne 141 ] || [ -s "$work/err" ]; then
        echo "FAIL: $name into a closed pipe: status $statuses (wanted 141)"; cat "$work/err"; failures=$((failures + 1))
    else
        echo "ok: $name into a closed pipe"
    fi
}
# 30,000 answers of "bad": 120,000 bytes.
yes x | head -30000 >"$work/bad-lines"
closed_pipe "--generate --count 1000" --generate easy --count 1000
closed_pipe "--grade of 30,000 lines" --grade
(trap '' PIPE; closed_pipe "--generate, SIGPIPE ignored" --generate easy --count 1000; exit "$failures")
failures=$?

# A sheet holds the first 1,000 puzzles of a file and says what it left out.
for _ in $(seq 1001); do cat "$work/one-line"; done >"$work/1001.txt"
expect "--pdf of 1,001 puzzles" 0 - '^merulin: printed 1,000 of 1,001 puzzles on 167 pages \(A4, 6 a page\) to ".*1001\.pdf"$' -- \
    --pdf "$work/1001.pdf" --per-page 6 "$work/1001.txt"
pages=$(pdfinfo "$work/1001.pdf" 2>/dev/null | sed -n 's/^Pages: *//p')
[ "$pages" = 167 ] || { echo "FAIL: --pdf of 1,001 puzzles: $pages pages, not 167"; failures=$((failures + 1)); }
head -1000 "$work/1001.txt" >"$work/1000.txt"
expect "--pdf of 1,000 puzzles, all of them" 0 - '^merulin: wrote 1,000 puzzles on 167 pages \(A4, 6 a page\) to ".*1000\.pdf"$' -- \
    --pdf "$work/1000.pdf" --per-page 6 "$work/1000.txt"

[ "$failures" -eq 0 ] && echo "command line: fine"
exit "$failures"
