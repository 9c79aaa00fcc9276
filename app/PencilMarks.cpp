#include "app/Main.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/Readings.h"
#include "rules/Units.h"
#include "shell/Announcer.h"

void TForm1::markCell(TNewMaskEdit *cell, int digit)
{
    const int index = CellIndexOf(cell);
    if (index < 0)
        return;
    // The bars stay as they are; the cell's description names its marks.
    const PencilMarks before = cell->marks();
    applyRule(
        [index, digit](const BoardValue &board) { return WithMarkToggled(board, index, digit); },
        Repaint::None);
    Announce(ClientArea, MarkNews(before, cell->marks(), digit));
}
