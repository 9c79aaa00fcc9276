#pragma once

#include "rules/BoardValue.h"
#include "rules/Units.h"

#include <QString>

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
void CheckBoard();

// What a sighted player sees in a cell, for a screen reader: "clue" or "test
// number", then each of its row, column and square that shows complete, then
// its marks, as in "clue; row 2 complete; square 1 complete" or "marks 2, 5, 7"
// (rows, columns and squares counted from 1, as the cells' names count them).
// Empty for an open, unmarked cell in no complete unit.
QString CellDescription(bool clue, bool testNumber, int row, bool rowComplete, int column,
                        bool columnComplete, bool squareComplete, PencilMarks marks);

// "marks 2, 5, 7"; empty for no marks.
QString MarksDescription(PencilMarks marks);

// Sets every cell's accessible description from the board's value (clues and
// test numbers) and the verdict its bars and squares show. A cell whose
// description would not change is not touched, so a screen reader hears of a
// change only where there is one.
void DescribeBoard(const BoardValue &board, const BoardVerdict &verdict);

// The cells' part of the board's value, read from them; and shown on them,
// setting only what differs (the mode is the window's).
void ReadCells(BoardValue &board);
void ShowCells(const BoardValue &board);

// Picks out digit (1-9) across the board: every cell holding it and every mark
// of it is outlined; 0 picks out nothing.
void PickOutDigit(int digit);

// Shows the bars and paints the squares (and descriptions) for the board as it
// stands, as the check does, without tidying a cell or saying "Solved!": what
// Open shows of the board it read.
void MarkBoard();

// Checks and paints one square: colOffset and rowOffset are its first column
// and first row (each 0, 3 or 6), dark says which pair of colours it takes.
// Returns whether it is complete.
bool CheckSquare(int colOffset, int rowOffset, bool dark);
