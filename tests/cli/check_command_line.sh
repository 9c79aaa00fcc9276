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

[ "$failures" -eq 0 ] && echo "command line: fine"
exit "$failures"
