/*
 * Each function takes a BoardValue or CellValue by value and returns the changed copy, touching no
 * widget. PuzzleOf and WithPuzzle convert between a board and a BoardState, where enabled is the
 * opposite of clue.
 */
#include "board/BoardValue.h"

#include "board/IntegerText.h"
#include "board/Palette.h"

BoardValue AfterReady(BoardValue board)
{
    board.mode = BoardMode::Play;
    for (CellValue &cell : board.cells) {
        // A cell whose text StrToInt turns into a nonzero value becomes a clue; every other cell
        // is only set bold.
        if (StrToInt(cell.text))
            cell.clue = true;
        else
            cell.bold = true;
    }
    return board;
}

BoardValue AfterNew(BoardValue board)
{
    board.mode = BoardMode::Entry;
    for (CellValue &cell : board.cells) {
        cell.text.clear();
        cell.clue = false;
    }
    return board;
}

BoardValue AfterClearAll(BoardValue board)
{
    for (CellValue &cell : board.cells) {
        // Only TrialColor cells lose their text and go back to clBlack. AfterKeepAll below keeps
        // their text and resets only the ink.
        if (cell.ink == TrialColor) {
            cell.text.clear();
            cell.ink = clBlack;
        }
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
    // Keeps the first character only, so "47" becomes "4". With the switch on, the ink becomes
    // TrialColor even when nothing was cut.
    if (cell.text.size() > 1)
        cell.text.truncate(1);
    if (trialSwitchOn)
        cell.ink = TrialColor;
    return cell;
}

BoardValue WithPuzzle(BoardValue board, const BoardState &puzzle)
{
    board.mode = BoardMode::Play;
    for (int index = 0; index < CellCount; ++index) {
        CellValue &cell = board.cells[std::size_t(index)];
        cell.text = puzzle[std::size_t(index)].text;
        cell.clue = !puzzle[std::size_t(index)].enabled;
    }
    return board;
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

std::array<QString, CellCount> TextsOf(const BoardValue &board)
{
    std::array<QString, CellCount> texts;
    for (int index = 0; index < CellCount; ++index)
        texts[std::size_t(index)] = board.cells[std::size_t(index)].text;
    return texts;
}
