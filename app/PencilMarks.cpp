#include "app/Main.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "board/Units.h"
#include "cell/NewMaskEdit.h"

void TForm1::markCell(TNewMaskEdit *cell, int digit)
{
    const int index = CellIndexOf(cell);
    if (index < 0)
        return;
    history_->command([this, index, digit] {
        showBoard(WithMarkToggled(readBoard(), index, digit));
        // The bars stay as they are; the cell's description names its marks.
        const BoardValue board = readBoard();
        DescribeBoard(board, JudgeBoard(TextsOf(board)));
    });
}
