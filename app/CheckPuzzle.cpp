/*
 * Shows Check Puzzle's findings on the board, against the made puzzle if any.
 */
#include "app/Main.h"

#include "rules/PuzzleCheck.h"
#include "shell/Messages.h"

void TForm1::checkPuzzle()
{
    ShowCommandMessage(QStringLiteral("Check Puzzle"),
                       CheckPuzzleText(readBoard(), made_ ? &*made_ : nullptr));
}
