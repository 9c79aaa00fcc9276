#include "app/Main.h"

#include "rules/BoardValue.h"
#include "shell/Announcer.h"

void TForm1::restartPuzzle()
{
    // Greyed before Ready; its key does nothing there either.
    if (readMode() != BoardMode::Play)
        return;
    // The player's digits go as a board that comes in: no cell is tidied and
    // "Solved!" cannot come.
    const BoardValue board = bringInBoard(AfterRestart, QStringLiteral("Restart Puzzle"));
    int clues = 0;
    for (const CellValue &cell : board.cells)
        clues += cell.clue;
    Announce(ClientArea, QStringLiteral("puzzle restarted, %1 clues").arg(clues));
}
