#pragma once

#include "app/ProgramFacts.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QWidget;

// The help file (HelpFileName, "Merulin.hlp"): an HTML page, looked up first in
// the folder the program was started in, then where the program is installed.

// No help file is near this size; a larger one is not read.
inline constexpr qsizetype HelpFileLimit = qsizetype(1) << 20; // 1 MiB

// The help file's path: startDir, a separator and the file name, joined as they
// are (a startDir of "/" gives "//Merulin.hlp").
QString HelpFilePath(const QString &startDir);

// Where the help file is looked for, in order: the start folder, the program's
// own folder, the installed data folder beside it (PREFIX/share/merulin for a
// program in PREFIX/bin), and the data folders of the desktop (the XDG ones,
// each with "merulin/"). Each place once.
QStringList HelpFileCandidates(const QString &startDir, const QString &programDir,
                               const QStringList &dataDirs);
// The same for this program, started in startDir.
QStringList HelpFileCandidates(const QString &startDir);

// Shows the first of the candidates that can be read in the program's one help
// window, owned by owner (the window the keyboard goes back to when it closes),
// opened on its contents and brought to the front; the file shown (or the first
// candidate, when none could be read) becomes the application's help file. Only a regular file
// of at most HelpFileLimit bytes is read, without waiting. When none can be
// read, the window says so in one line and shows the copy built into the
// program. Escape and Ctrl+W close the window; sharedCommands (the owner's)
// work from it as from the owner.
void ShowHelp(QWidget *owner, const QStringList &candidates,
              const QList<QAction *> &sharedCommands = {});

// The built-in copy of the help file.
QString BuiltInHelp();
