#pragma once

#include "files/PuzzleCodec.h"

// The board's cells as a puzzle file sees them: each cell's text and whether it
// is open (enabled) or a clue.
BoardState ReadCellStates();

// Sets every cell's text and then its enabled state; colours and font styles are
// left as they are.
void ApplyCellStates(const BoardState &states);
