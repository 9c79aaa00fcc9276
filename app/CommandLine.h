#pragma once

#include <QString>
#include <QStringList>

// What the command line asks:  merulin [FILE]  with --help and --version.
// Read before the display is opened, so that --help, --version and mistakes
// are answered without one.
struct CommandLine {
    // Set when the program has nothing more to do: print output (on standard
    // output for a status of 0, else on standard error) and end with status.
    bool finished = false;
    int status = 0;
    QString output;
    // The puzzle to open once the window is shown; empty for none.
    QString file;
};

// Exit status for a command line that could not be understood.
inline constexpr int UsageStatus = 2;

// arguments as the process got them, the program's name first. Qt's own window
// options (-platform, -display, -style) are let through for the application.
CommandLine ReadCommandLine(const QStringList &arguments);
