#pragma once

#include <QString>

// The help file: "Merulin.hlp", an HTML page, looked up in the folder the
// program was started in.
inline constexpr char HelpFileName[] = "Merulin.hlp";

// The help file's path: startDir, a separator and the file name, joined as they
// are (a startDir of "/" gives "//Merulin.hlp").
QString HelpFilePath(const QString &startDir);

// The application's help-file setting: the path the last help request used.
extern QString HelpFile;

// Stores path as the help file and shows it in the program's one help window,
// opened on its contents and brought to the front. When the file cannot be read
// the window says so in one line and shows the copy built into the program.
void ShowHelp(const QString &path);

// The built-in copy of the help file.
QString BuiltInHelp();
