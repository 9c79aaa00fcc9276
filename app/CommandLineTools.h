#pragma once

#include "app/CommandLine.h"
#include "solver/Solver.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

// The tools the command line runs without a window: --generate prints made
// puzzles, --grade the level of puzzles read. Each returns the program's exit
// status.

// Writes text to stream and flushes it: false when it could not all be
// written, with errno saying why.
bool WriteAll(std::FILE *stream, std::string_view text);

// After a write that failed: a closed pipe ends the program as it ends cat or
// yes, by SIGPIPE and without a word, even where whoever started us ignores
// that signal; any other failure (a full disc, an I/O error) is one sentence on
// errors. Returns the exit status, 1. Call it while errno is the write's.
int WriteFailed(std::FILE *errors);

// The request's first seed: the one given, or one drawn from the system's
// random source that leaves room below SeedLimit for every puzzle asked.
std::uint64_t FirstSeed(const GenerateRequest &request);

// Puzzle k of the request is the puzzle of seed + k: "<81 cells> <ID>" a line,
// "." for an empty cell.
int GeneratePuzzles(const GenerateRequest &request, std::FILE *output);

// One answer a line of input: "hard 3.2" (the level as an ID writes it and the
// rating), "fiendish 6.5+" where the techniques up to 6.2 do not finish it, or
// "none", "many", "repeat", or "bad" for a line that holds no puzzle. A line's
// puzzle is its first field (blanks end it) of 81 cells: 1 to 9 a clue, "."
// "0" "_" "x" "X" "-" "*" an empty cell. file empty: standard input. A file
// that cannot be read is one line on errors and status 1; so is an answer that
// cannot be written.
int GradePuzzles(const QString &file, std::FILE *output, std::FILE *errors);

// The answer for one line of input, as GradePuzzles prints it.
std::string GradeLine(std::string_view line);
