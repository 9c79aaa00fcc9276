#pragma once

#include "core/BoardNumbering.h"
#include "files/PuzzleCodec.h"
#include "rules/ColorValue.h"
#include "rules/PencilMarks.h"

#include <QString>
#include <array>

// A value of the whole board: what the cells and the mode controls show at one
// moment, read from them and shown back on them. The cells stay the puzzle's
// home; a value is a picture of them for undo, files and the rules below, never
// a second copy that the program keeps up to date.
//
// Two other types hold a board, for rooms below this one that cannot name it.
// BoardState (files/PuzzleCodec.h) is the puzzle a file or a pasted text
// holds: each cell's text and whether it is a clue, with no room for inks,
// bold, marks or the mode; WithPuzzle and PuzzleOf cross between the two.
// Clues (solver/Solver.h) is the solver's input, one digit a cell in plain
// C++, which Check Puzzle makes from the clues alone.

// One cell: its text (whatever the edit holds, not only a digit), whether it
// is a clue (a disabled cell), its ink (the window-text colour, black or
// TrialColor), whether it is bold, and its pencil marks (which only an empty
// open cell shows).
struct CellValue {
    QString text;
    bool clue = false;
    TColor ink = clWindowText;
    bool bold = false;
    PencilMarks marks = 0;

    friend bool operator==(const CellValue &, const CellValue &) = default;
};

// Entry mode: "Ready" enabled, the Test Numbers group disabled; play mode the
// other way round.
enum class BoardMode { Entry, Play };

struct BoardValue {
    std::array<CellValue, CellCount> cells{};
    BoardMode mode = BoardMode::Entry;

    friend bool operator==(const BoardValue &, const BoardValue &) = default;
};

// The rules of the commands, each from one value to the next.

// Ready: play mode; every cell whose text reads as a number becomes a clue and
// loses its marks, every other cell bold.
BoardValue AfterReady(BoardValue board);

// New, once confirmed: entry mode, every cell empty, open and unmarked; inks
// and bold stay as they were.
BoardValue AfterNew(BoardValue board);

// Clear All: every test number erased and black. Keep All: every test number
// black, its text kept. Both leave the marks alone.
BoardValue AfterClearAll(BoardValue board);
BoardValue AfterKeepAll(BoardValue board);

// Restart Puzzle: every open cell emptied (entries and test numbers alike),
// the clues kept, every cell in the window's text colour and without marks,
// styled as a board that comes in (WithPuzzle); the mode stays as it was.
BoardValue AfterRestart(BoardValue board);

// The check's tidy step for the focused cell: cut to its first character and,
// while the test-numbers switch is on, in TrialColor. A digit typed (or pasted)
// into it has replaced its marks.
CellValue Tidied(CellValue cell, bool trialSwitchOn);

// The digit 1-9 a text is (one character, as core/Digit.h tells it), or 0 when
// it is anything else (empty, 0, a letter, more than one character).
int DigitOf(const QString &text);

// A pencil mark's key in cell index: digit 1-9 toggles that mark, 0 clears
// them all. Only an open cell whose text is empty takes marks; any other cell
// stays as it was.
BoardValue WithMarkToggled(BoardValue board, int index, int digit);

// The nearest open cell from cell index, stepping rowStep rows and columnStep
// columns at a time (one of them 0, the other 1 or -1) within its row or
// column, past the clues; -1 when there is none.
int OpenCellToward(const BoardValue &board, int index, int rowStep, int columnStep);

// The first open cell after cell index in index order (from cell 0 when index
// is -1), where Tab would take the keyboard past the clues; -1 when there is
// none.
int OpenCellAfter(const BoardValue &board, int index);

// A board that comes in, whichever way it comes (Open, the command line, a
// drop, a pasted puzzle, a new puzzle): the puzzle's texts and clues, in play
// mode, every cell in the window's text colour (no test number survives), no
// marks, every clue regular and every open cell bold, as Ready leaves a board
// typed from empty. The style of the board before goes too: a clue left bold
// by an earlier game would look like the player's own digit.
BoardValue WithPuzzle(BoardValue board, const BoardState &puzzle);

// Where the keyboard goes once a board has come in (WithPuzzle, or Restart):
// the first empty open cell, ready for the first digit; else the first open
// cell; -1 when every cell is a clue, and the keyboard stays where it was.
int CellToPlayIn(const BoardValue &board);

// The board as a puzzle file sees it: each cell's text, and whether it is open.
BoardState PuzzleOf(const BoardValue &board);
