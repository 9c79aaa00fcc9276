#pragma once

#include "maker/PuzzleId.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the command line asks:  merulin [FILE]  with --help and --version; one
// of the tools that work without a window: --generate LEVEL (with --count,
// --seed, --symmetry) and --grade [FILE]; or merulin --pdf OUT [--per-page K]
// [--paper a4|letter] (FILE [--entries] | --generate LEVEL ...), which writes
// FILE's puzzles (with --entries, a saved game's own digits too), or new ones,
// as a printed sheet without a window. Read before the display is opened, so
// that --help, --version, the tools and mistakes are answered without one.

// A tool that prints and ends without a window (app/CommandLineTools.h).
enum class Tool { None, Generate, Grade };

struct GenerateRequest {
    Level level = Level::Medium;
    Symmetry symmetry = Symmetry::HalfTurn;
    // The first puzzle's seed; none given: one from the system's random source.
    std::optional<std::uint64_t> seed;
    int count = 1;
};

// The paper a PDF is written for.
enum class Paper { A4, Letter };

struct PdfRequest {
    QString output; // empty when no PDF is asked for
    int perPage = 1;
    Paper paper = Paper::A4;
    // Set with --generate: the sheet's puzzles are made, not read from a file.
    std::optional<GenerateRequest> newPuzzles;
    // --entries: the file's entries printed beside its clues, as Print with
    // Entries prints the board's.
    bool entries = false;
};

struct CommandLine {
    // Set when the program has nothing more to do: print output (on standard
    // output for a status of 0, else on standard error) and end with status.
    bool finished = false;
    int status = 0;
    QString output;
    // The puzzle to open once the window is shown; empty for none. For
    // --grade, the file of puzzles to read (empty for standard input); with a
    // PDF asked for, the puzzles to print.
    QString file;
    Tool tool = Tool::None;
    GenerateRequest generate;
    PdfRequest pdf;
};

// The most puzzles one --generate prints, and the most a sheet of new puzzles
// holds (every one of them is made before the first page is written).
inline constexpr int MostGenerated = 1000000;
inline constexpr int MostPrinted = 1000;

// Exit status for a command line that could not be understood.
inline constexpr int UsageStatus = 2;

// arguments as the process got them, the program's name first. Qt's own window
// options (-platform, -display, -style) are let through for the application.
CommandLine ReadCommandLine(const QStringList &arguments);
