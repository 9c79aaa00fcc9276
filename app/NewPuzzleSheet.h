#pragma once

#include "maker/PuzzleId.h"
#include "rules/PrintedGrid.h"
#include "solver/Solver.h"

#include <QList>
#include <QString>

#include <atomic>
#include <vector>

// A sheet of made puzzles, the window's and merulin --pdf --generate's alike:
// puzzle k is first's level and symmetry with seed first.seed + k, printed
// with its level and ID over it ("Hard · hard/halfturn/12345"), so that a
// player can make any one of them again from the paper.
QList<PrintedGrid> NewPuzzleGrids(const PuzzleId &first, const std::vector<Clues> &puzzles);

// "Hard", as the window and the sheet name a level.
QString LevelText(Level level);

// How long the window's making of puzzles may take before a box says so and
// offers Cancel: a making that ends sooner shows no box at all.
inline constexpr int QuietMilliseconds = 300;

// A test's knob, called on the making's thread before it makes anything:
// MERULIN_MAKING_DELAY_MS holds every making back that long (looking at cancel
// every few milliseconds), so that the box and its Cancel can be seen at work.
void HoldBackForTests(const std::atomic<bool> &cancel);
