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
//                cell; a "+" directly before a digit makes it the player's
//                entry (a game in progress); or 81 cells of one character with
//                single blanks between them;
//                  53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79
//                  53+4+67+8...
//   a grid       nine lines of nine cells, each line read by the first of:
//                nine fields between tabs, each empty or one of 1-9 0 . (a
//                spreadsheet's rows); nine cells once the separators
//                | + - * : = , blanks and tabs are dropped (. 0 _ x X an empty
//                cell); nine cells with single blanks between them, a blank in
//                a cell's place an empty cell; at most nine characters, a blank
//                an empty cell and the missing cells at its end empty too.
//                Lines with no cell (frames) are skipped;
//                  *-----------*
//                  |53.|.7.|...|
//                  |6..|195|...|
//                  ...
//   many lines   one puzzle a line, each as the one-line form; the first is the
//                puzzle, the others are counted.
//   a game       a [Puzzle] section, its clues as a grid, and a [State]
//                section, the board as played as a grid: the state's digits in
//                open cells are the player's entries, taken as they stand (a
//                state's digit on a clue is ignored); other sections are
//                skipped. A section the game already has begins another game:
//                the first is the puzzle, the others are counted;
//   markup       a text that begins with "<": files/PuzzleMarkup.h.
//
// In every form, lines that begin with "#" are comments and blank lines are
// skipped, and a line ends in LF, CRLF or CR. Nothing else is read as a
// puzzle: no guess is made from text of another size.

// Longer texts are refused before they are read: no puzzle is near that long.
inline constexpr qsizetype MaxPuzzleTextSize = qsizetype(1) << 20;

// A puzzle found in a text or a file, and how many puzzles that holds: more
// than one in the one-a-line form, saved games in XML and several games, whose
// first is the one found.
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

// The givens as clues, the player's entries as open cells that hold them, every
// other cell empty and open. Refused, as the end of a sentence ("it holds 80
// cells, not 81"), when the text holds no puzzle. One pass over the text, with
// nothing kept a line: a text at the size limit is answered at once.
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

// The board as played, in one line: as WritePuzzleLine, with every open
// cell's digit written after a "+". An open cell that holds anything but one
// digit 1-9 (or nothing) is then named as badCell too.
PuzzleLine WriteProgressLine(const BoardState &board);
