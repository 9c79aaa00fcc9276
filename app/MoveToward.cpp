/*
 * Moves the keyboard from the focused cell to the open cell OpenCellToward picks in the given
 * direction, or announces that there is none.
 */
#include "app/Main.h"

#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"

void TForm1::moveToward(int rowStep, int columnStep)
{
    const int index = CellIndexOf(focusWidget());
    // Focus outside the board's cells: nothing moves and nothing is said.
    if (index < 0)
        return;
    const int next = OpenCellToward(readBoard(), index, rowStep, columnStep);
    if (next >= 0)
        Cell(next)->setFocus(Qt::TabFocusReason);
    else
        Announce(ClientArea, NoOpenCellToward(rowStep, columnStep));
}
