#include "app/Main.h"

#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/BoardValue.h"
#include "shell/Announcer.h"

void TForm1::restartPuzzle()
{
    // Greyed before Ready; its key does nothing there either.
    if (readMode() != BoardMode::Play)
        return;
    // The player's digits go as a board that comes in: no cell is tidied and
    // "Solved!" cannot come.
    const BoardValue board =
        applyRule(AfterRestart, Repaint::Verdict, QStringLiteral("Restart Puzzle"));
    int clues = 0;
    for (const CellValue &cell : board.cells)
        clues += cell.clue;
    if (const int first = OpenCellAfter(board, -1); first >= 0)
        Cell(first)->setFocus(Qt::TabFocusReason);
    Announce(ClientArea, QStringLiteral("puzzle restarted, %1 clues").arg(clues));
}
