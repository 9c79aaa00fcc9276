#pragma once

#include <QString>
#include <QStringList>

// What the command line asks:  merulin [FILE]  with --help and --version, or
// merulin --pdf OUT [--per-page K] [--paper a4|letter] FILE, which writes
// FILE's puzzles as a printed sheet without a window. Read before the display
// is opened, so that --help, --version and mistakes are answered without one.

// The paper a PDF is written for.
enum class Paper { A4, Letter };

struct PdfRequest {
    QString output; // empty when no PDF is asked for
    int perPage = 1;
    Paper paper = Paper::A4;
};

struct CommandLine {
    // Set when the program has nothing more to do: print output (on standard
    // output for a status of 0, else on standard error) and end with status.
    bool finished = false;
    int status = 0;
    QString output;
    // The puzzle to open once the window is shown; empty for none. With a
    // PDF asked for, the puzzles to print.
    QString file;
    PdfRequest pdf;
};

// Exit status for a command line that could not be understood.
inline constexpr int UsageStatus = 2;

// arguments as the process got them, the program's name first. Qt's own window
// options (-platform, -display, -style) are let through for the application.
CommandLine ReadCommandLine(const QStringList &arguments);
