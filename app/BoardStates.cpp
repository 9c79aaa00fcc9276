/*
 * Copies each cell's text and enabled state, by index, between the board's cells and a BoardState;
 * ReadCellStates and ApplyCellStates walk the same indices from 0 to CellCount.
 */
#include "app/BoardStates.h"

#include "board/Grid.h"
#include "cell/NewMaskEdit.h"

BoardState ReadCellStates()
{
    BoardState states;
    for (int index = 0; index < CellCount; ++index) {
        const TNewMaskEdit *cell = Cell(index);
        states[std::size_t(index)] = {cell->text(), cell->isEnabled()};
    }
    return states;
}

void ApplyCellStates(const BoardState &states)
{
    for (int index = 0; index < CellCount; ++index) {
        TNewMaskEdit *cell = Cell(index);
        cell->setText(states[std::size_t(index)].text);
        cell->setEnabled(states[std::size_t(index)].enabled);
    }
}
