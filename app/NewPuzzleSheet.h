#pragma once

#include "maker/PuzzleId.h"
#include "rules/PrintedGrid.h"
#include "solver/Solver.h"

#include <QList>
#include <QString>

#include <vector>

// A sheet of made puzzles, the window's and merulin --pdf --generate's alike:
// puzzle k is first's level and symmetry with seed first.seed + k, printed
// with its level and ID over it ("Hard · hard/halfturn/12345"), so that a
// player can make any one of them again from the paper.
QList<PrintedGrid> NewPuzzleGrids(const PuzzleId &first, const std::vector<Clues> &puzzles);

// "Hard", as the window and the sheet name a level.
QString LevelText(Level level);
