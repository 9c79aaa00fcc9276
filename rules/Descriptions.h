#pragma once

#include "rules/BoardValue.h"
#include "rules/PencilMarks.h"
#include "rules/Units.h"

#include <QString>

// What a sighted player sees in each cell, as texts for the ear: a screen
// reader says a cell's description after its name. The board check sets them
// on the cells (board/BoardCheck.h, DescribeBoard); the readings beside them
// (rules/Readings.h) are what the board says on request or as things happen.

// "clue" or "test number", then each of its row, column and square that shows
// complete, then its marks, as in "clue; row 2 complete; square 1 complete" or
// "marks 2, 5, 7" (rows, columns and squares counted from 1, as the cells'
// names count them). Empty for an open, unmarked cell in no complete unit.
QString CellDescription(bool clue, bool testNumber, int row, bool rowComplete, int column,
                        bool columnComplete, bool squareComplete, PencilMarks marks);

// "marks 2, 5, 7"; empty for no marks.
QString MarksDescription(PencilMarks marks);

// The description of cell index of board, whose bars and squares show verdict:
// a clue, a test number (an ink of TrialColor), the complete units it is in,
// its marks. The text is made once for each combination of a cell's facts and
// once for each set of marks, the first time it is asked for, and reused: a
// check asks for all 81 after every key.
QString DescriptionOf(const BoardValue &board, const BoardVerdict &verdict, int index);
