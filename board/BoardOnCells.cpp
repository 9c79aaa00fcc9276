/*
 * Copies each cell's part of the board value between a cell and a CellValue. ReadCell and ShowCell
 * handle one cell. ReadCells and ShowCells walk every index below CellCount through Cell(index),
 * so the Grid must already be built.
 */
#include "board/BoardOnCells.h"

#include "board/Grid.h"
#include "cell/FontStyle.h"
#include "cell/NewMaskEdit.h"

CellValue ReadCell(const TNewMaskEdit *cell)
{
    return {cell->text(), !cell->isEnabled(), cell->fontColor(), cell->font().bold(),
            cell->marks()};
}

void ShowCell(TNewMaskEdit *cell, const CellValue &value)
{
    if (cell->text() != value.text)
        cell->setText(value.text);
    // A clue is a disabled cell, so enabled and clue must be opposites; when they are equal the
    // two disagree, and the cell's enabled state is flipped.
    if (cell->isEnabled() == value.clue)
        cell->setEnabled(!value.clue);
    cell->setFontColor(value.ink);
    if (cell->font().bold() != value.bold)
        cell->setFont(WithStyles(cell->font(), value.bold));
    cell->setMarks(value.marks);
}

void ReadCells(BoardValue &board)
{
    for (int index = 0; index < CellCount; ++index)
        board.cells[std::size_t(index)] = ReadCell(Cell(index));
}

void ShowCells(const BoardValue &board)
{
    for (int index = 0; index < CellCount; ++index)
        ShowCell(Cell(index), board.cells[std::size_t(index)]);
}
