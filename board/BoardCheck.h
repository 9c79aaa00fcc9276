#pragma once

#include "rules/BoardValue.h"
#include "rules/Units.h"

// Judges the board and paints the verdict, recomputing everything from the
// cells' texts, in four steps:
//  1. tidy: the focused cell, if any, is cut to its first character and, while
//     the test-numbers switch is checked, given TrialColor;
//  2. judge: the 27 units of the cells' texts (JudgeBoard, a pure function);
//  3. paint: every row bar and column bar is shown exactly when its unit is
//     complete, every square takes its complete or incomplete colour, and every
//     cell's accessible description is brought up to date (DescribeBoard);
//  4. announce: when all 27 units are complete, "Solved!" is shown and waited
//     for.
// Returns what it judged, so that whoever asked for the check need not read
// and judge the board again: the cells' value as the check read them, after
// the tidy (the mode is the window's, not the cells': it is left as a default
// value says), the verdict, and which cell it tidied (-1 for none).
struct CheckedBoard {
    BoardValue board;
    BoardVerdict verdict;
    int tidiedCell = -1;
};
CheckedBoard CheckBoard();

// Sets every cell's accessible description (DescriptionOf, rules/Descriptions.h)
// from the board's value and the verdict its bars and squares show. A cell whose
// description would not change is not touched, so a screen reader hears of a
// change only where there is one.
void DescribeBoard(const BoardValue &board, const BoardVerdict &verdict);

// Picks out digit (1-9) across the board: every cell holding it and every mark
// of it is outlined; 0 picks out nothing.
void PickOutDigit(int digit);

// Shows the bars and paints the squares (and descriptions) for board, the value
// just shown on the cells, as the check does, without tidying a cell or saying
// "Solved!": what a board that comes in and a step undone show. Returns the
// verdict it painted.
BoardVerdict MarkBoard(const BoardValue &board);

// Checks and paints one square: colOffset and rowOffset are its first column
// and first row (each 0, 3 or 6), dark says which pair of colours it takes.
// Returns whether it is complete.
bool CheckSquare(int colOffset, int rowOffset, bool dark);
