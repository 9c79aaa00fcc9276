#pragma once

#include "files/PuzzleFile.h"

#include <QString>
#include <QStringList>

class QFileDialog;

// The one filter of the puzzle dialogs; a name typed without an extension is
// given PuzzleSuffix.
inline constexpr char PuzzleFilter[] = "Merulin Files (*.mrl)";

// Open's filters: the puzzle files first (and chosen), then the text puzzles
// players share, then every file.
QStringList OpenFilters();

// Prepares a puzzle dialog afresh (filters, the first chosen; default suffix, startDir as the
// folder shown, the question before replacing an existing file when saving),
// offers the name last chosen in it, and runs it modally. Returns the full name
// of the chosen file, or "" when the dialog was dismissed. lastChosen is the
// dialog's memory of its last choice and is updated. A name that holds a double
// quote, which the dialog would read as another name, is refused with a
// PuzzleFileError. In Open, a name that exists as typed is taken as typed: the
// default suffix is added only to a name that does not.
QString RunPuzzleDialog(QFileDialog *dialog, const QString &startDir, QString &lastChosen,
                        const QStringList &filters = {QLatin1String(PuzzleFilter)});
