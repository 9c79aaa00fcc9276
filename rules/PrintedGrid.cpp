#include "rules/PrintedGrid.h"

PrintedGrid PrintedGridOf(const BoardValue &board, PrintedDigits digits, const QString &header)
{
    const BoardValue locked = board.mode == BoardMode::Entry ? AfterReady(board) : board;
    PrintedGrid grid;
    grid.header = header;
    for (std::size_t index = 0; index < CellCount; ++index) {
        const CellValue &cell = locked.cells[index];
        const int digit = DigitOf(cell.text);
        if (cell.clue)
            grid.clues[index] = digit;
        else if (digits == PrintedDigits::WithEntries)
            grid.entries[index] = digit;
    }
    return grid;
}
