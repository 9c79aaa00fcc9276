#pragma once

#include "files/PuzzleCodec.h"
#include "files/Read.h"

#include <QList>
#include <QString>
#include <QStringView>

// Puzzles as players share them in text, read from a clipboard or a file:
//
//   one line     81 cells and nothing between them, blanks at both ends
//                ignored: a digit 1-9 is a given, any of . 0 _ x X - * an empty
//                cell;
//                  53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79
//   a grid       nine lines of nine cells once the separators | + - * : = ,
//                blanks and tabs are dropped; a digit 1-9 is a given, any of
//                . 0 _ x X an empty cell; lines with no cell (frames) are
//                skipped;
//                  *-----------*
//                  |53.|.7.|...|
//                  |6..|195|...|
//                  ...
//   many lines   one puzzle a line, each as the one-line form; the first is the
//                puzzle, the others are counted.
//
// In every form, lines that begin with "#" are comments and blank lines are
// skipped, and a line may end in CRLF. Nothing else is read as a puzzle: no
// guess is made from text of another size.

// Longer texts are refused before they are read: no puzzle is near that long.
inline constexpr qsizetype MaxPuzzleTextSize = qsizetype(1) << 20;

// A puzzle found in a text or a file, and how many puzzles that holds: more
// than one only in the one-a-line form, whose first is the one found.
struct FoundPuzzle {
    BoardState cells;
    int puzzles = 1;
    // The puzzles after the first, when all were asked for: a board shows one,
    // a printed sheet takes them all.
    QList<BoardState> others;
};

// Whether a reader keeps the puzzles after the first of a one-a-line text, or
// only counts them.
enum class PuzzlesWanted { First, All };

// The givens as clues, every other cell empty and open. Refused, as the end of
// a sentence ("it holds 80 cells, not 81"), when the text holds no puzzle.
Read<FoundPuzzle> ReadPuzzleText(QStringView text, PuzzlesWanted wanted = PuzzlesWanted::First);

// The puzzle as one line: the clues' digits and "." for every open cell, then a
// line end. A clue that is not one digit 1-9 cannot be written so: badCell is
// then the first such cell's index and line is empty. (A write, not a read: it
// names the cell, and the board's own words say what the cell holds.)
struct PuzzleLine {
    QString line;
    int badCell = -1;

    bool ok() const { return badCell < 0; }
};

PuzzleLine WritePuzzleLine(const BoardState &board);
