#pragma once

// Judges the board and paints the verdict, recomputing everything from the
// cells' texts:
//  1. the focused cell, if any, is cut to its first character and, while the
//     test-numbers switch is checked, given TrialColor;
//  2. every row bar and column bar is shown exactly when its unit is complete;
//  3. every square takes its complete or incomplete colour;
//  4. when all 27 units are complete, "Solved!" is shown and waited for.
void CheckBoard();

// Checks and paints the square whose top-left cell is (rowOffset, colOffset),
// each 0, 3 or 6. Returns whether it is complete.
bool CheckSquare(int colOffset, int rowOffset, bool dark);
