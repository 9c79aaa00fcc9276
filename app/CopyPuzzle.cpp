#include "app/Main.h"

#include "files/PuzzleText.h"
#include "rules/PuzzleCheck.h"
#include "shell/Messages.h"

#include <QClipboard>
#include <QGuiApplication>

void TForm1::copyPuzzle()
{
    BoardValue board = readBoard();
    // Before Ready, the digits typed so far are the clues.
    if (board.mode == BoardMode::Entry)
        board = AfterReady(board);
    const PuzzleLine written = WritePuzzleLine(PuzzleOf(board));
    if (!written.ok()) {
        const int index = written.badCell;
        ShowCommandMessage(QStringLiteral("Copy Puzzle"),
                           ClueNotADigit(index, board.cells[std::size_t(index)].text) +
                               QStringLiteral(": the puzzle is not copied."));
        return;
    }
    QGuiApplication::clipboard()->setText(written.line);
}
