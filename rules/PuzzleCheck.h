#pragma once

#include "rules/BoardValue.h"
#include "solver/Solver.h"

#include <QString>

// A puzzle this program made: its ID, and the clues it made, so that the ID is
// told only while the board's clues are still those.
struct MadePuzzle {
    QString id;
    Clues clues{};
};

// What Check Puzzle says of a board's clues: whether they make a proper puzzle.
// The clues are the locked cells in play mode, and before Ready the cells Ready
// would lock; the player's entries and test numbers are never judged. The
// first of these that holds:
//   1. a clue that is not one digit 1-9:
//      Row 2, column 7 holds "#", which is not a digit 1 to 9.
//   2. digits the clues repeat, a sentence each (rows, then columns, then
//      squares, each by number and then by digit), at most three, then
//      "And 2 more.":  The clues repeat 5 in row 3.
//   3. The clues leave no solution.
//   4. The clues allow more than one solution.
//   5. The clues have exactly one solution. Level: Hard.
//      (the level a person needs, as grader/ rates it), and, where the clues
//      are made's, on a line of its own:
//      Puzzle ID: hard/halfturn/12345.
QString CheckPuzzleText(const BoardValue &board, const MadePuzzle *made = nullptr);

// What the place's reading ends with, for clues with exactly one solution:
// "Level: Hard." and, where they are made's, " Puzzle ID: hard/halfturn/12345.";
// empty for any other clues.
QString PuzzleLevelReading(const BoardValue &board, const MadePuzzle *made = nullptr);

// The line over the board's grid as the window prints it, decided as Check
// Puzzle decides: while the clues are made's, their level and made's ID
// ("Hard · hard/halfturn/12345"); else, for clues with exactly one solution,
// their level ("Hard"); else fallback (the program's name), since clues with
// no solution or many, or none at all, have no level to print.
QString PrintedHeader(const BoardValue &board, const MadePuzzle *made, const QString &fallback);

// The sentence, without its full stop, that names a clue that is not one digit
// 1-9: Row 2, column 7 holds "#", which is not a digit 1 to 9
QString ClueNotADigit(int index, const QString &text);
