/*
 * Rules for the board's commands. Each takes a BoardValue by value, changes its cells or mode, and
 * returns it, so the caller keeps both the value before and the value after. StyleForPlay makes
 * every open cell bold and every clue plain, and Restart and WithPuzzle share it. The cell finders
 * read only the clue flags. WithPuzzle and PuzzleOf cross between a BoardValue and a BoardState.
 */
#include "rules/BoardValue.h"

#include "core/Digit.h"
#include "rules/ColorValue.h"
#include "rules/IntegerText.h"

#include <algorithm>

namespace
{

// The clues plain, the player's cells bold: a board in play that the player
// did not type looks as one typed from empty looks after Ready.
void StyleForPlay(CellValue &cell)
{
    cell.bold = !cell.clue;
}

} // namespace

BoardValue AfterReady(BoardValue board)
{
    board.mode = BoardMode::Play;
    for (CellValue &cell : board.cells) {
        // A cell that reads as a number becomes a clue, and its marks go because only an empty
        // open cell shows them. Any other cell is made bold as the player's own.
        if (StrToInt(cell.text)) {
            cell.clue = true;
            cell.marks = 0;
        } else {
            cell.bold = true;
        }
    }
    return board;
}

BoardValue AfterNew(BoardValue board)
{
    board.mode = BoardMode::Entry;
    for (CellValue &cell : board.cells) {
        cell.text.clear();
        cell.clue = false;
        cell.marks = 0;
    }
    return board;
}

BoardValue AfterClearAll(BoardValue board)
{
    for (CellValue &cell : board.cells) {
        // A test number is known only by its TrialColor ink. A cell in any other ink is left as it
        // was, and so are the marks of every cell.
        if (cell.ink == TrialColor) {
            cell.text.clear();
            cell.ink = clBlack;
        }
    }
    return board;
}

BoardValue AfterRestart(BoardValue board)
{
    for (CellValue &cell : board.cells) {
        if (!cell.clue)
            cell.text.clear();
        cell.ink = clWindowText;
        cell.marks = 0;
        StyleForPlay(cell);
    }
    return board;
}

BoardValue AfterKeepAll(BoardValue board)
{
    for (CellValue &cell : board.cells) {
        if (cell.ink == TrialColor)
            cell.ink = clBlack;
    }
    return board;
}

CellValue Tidied(CellValue cell, bool trialSwitchOn)
{
    // Only the first character stays, so "57" becomes "5". The marks are cleared only when that
    // character is a digit 1-9; a letter or a 0 leaves them.
    if (cell.text.size() > 1)
        cell.text.truncate(1);
    if (trialSwitchOn)
        cell.ink = TrialColor;
    if (DigitOf(cell.text) != 0)
        cell.marks = 0;
    return cell;
}

int DigitOf(const QString &text)
{
    return text.size() == 1 ? DigitOfCharacter(text.front().unicode()) : 0;
}

BoardValue WithMarkToggled(BoardValue board, int index, int digit)
{
    CellValue &cell = board.cells[std::size_t(index)];
    if (cell.clue || !cell.text.isEmpty())
        return board;
    // The marks are a bit set. XOR flips only this digit's bit, so pressing 4 twice leaves the
    // marks as they were.
    cell.marks = digit == 0 ? PencilMarks(0) : PencilMarks(cell.marks ^ MarkOf(digit));
    return board;
}

int OpenCellToward(const BoardValue &board, int index, int rowStep, int columnStep)
{
    // The walk starts one step away from index, so the cell itself is never the answer. Stepping
    // -1 from row 0 leaves the board at once and gives -1.
    int row = RowOf(index) + rowStep, column = ColumnOf(index) + columnStep;
    for (; row >= 0 && row < BoardSize && column >= 0 && column < BoardSize;
         row += rowStep, column += columnStep) {
        if (!board.cells[std::size_t(CellIndex(row, column))].clue)
            return CellIndex(row, column);
    }
    return -1;
}

int OpenCellAfter(const BoardValue &board, int index)
{
    // Index -1, or anything lower, starts the search at cell 0.
    for (int next = std::max(index + 1, 0); next < CellCount; ++next) {
        if (!board.cells[std::size_t(next)].clue)
            return next;
    }
    return -1;
}

BoardValue WithPuzzle(BoardValue board, const BoardState &puzzle)
{
    board.mode = BoardMode::Play;
    for (int index = 0; index < CellCount; ++index) {
        CellValue &cell = board.cells[std::size_t(index)];
        cell.text = puzzle[std::size_t(index)].text;
        // A cell the puzzle leaves disabled is a clue. PuzzleOf writes the same flag back
        // inverted.
        cell.clue = !puzzle[std::size_t(index)].enabled;
        // A test number belongs to the board that is gone: left blue, a digit
        // of the new one would be taken for one, and Clear All would erase it.
        cell.ink = clWindowText;
        cell.marks = 0;
        StyleForPlay(cell);
    }
    return board;
}

int CellToPlayIn(const BoardValue &board)
{
    const auto &cells = board.cells;
    const auto empty = std::find_if(cells.begin(), cells.end(), [](const CellValue &cell) {
        return !cell.clue && cell.text.isEmpty();
    });
    // When no open cell is empty, the first open cell is taken instead. It is -1 when every cell
    // is a clue.
    return empty != cells.end() ? int(empty - cells.begin()) : OpenCellAfter(board, -1);
}

BoardState PuzzleOf(const BoardValue &board)
{
    BoardState puzzle;
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = board.cells[std::size_t(index)];
        puzzle[std::size_t(index)] = {cell.text, !cell.clue};
    }
    return puzzle;
}
