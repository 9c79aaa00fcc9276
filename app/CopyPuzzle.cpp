#include "app/Main.h"

#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"
#include "rules/PuzzleCheck.h"
#include "shell/Messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void TForm1::copyPuzzle()
{
    copyBoard(false);
}

// Shared by Copy Puzzle with Entries (app/CopyPuzzleWithEntries.cpp).
void TForm1::copyBoard(bool withEntries)
{
    BoardValue board = readBoard();
    // Before Ready, the digits typed so far are the clues.
    if (board.mode == BoardMode::Entry)
        board = AfterReady(board);
    const BoardState puzzle = PuzzleOf(board);
    const PuzzleLine written = withEntries ? WriteProgressLine(puzzle) : WritePuzzleLine(puzzle);
    if (!written.ok()) {
        const int index = written.badCell;
        ShowCommandMessage(withEntries ? QStringLiteral("Copy Puzzle with Entries")
                                       : QStringLiteral("Copy Puzzle"),
                           ClueNotADigit(index, board.cells[std::size_t(index)].text) +
                               QStringLiteral(": the puzzle is not copied."));
        return;
    }
    // The line for a program that reads puzzles (this one reads it first), the
    // table for a document or a mail, which shows it as a grid.
    auto *data = new QMimeData;
    data->setText(written.line);
    data->setHtml(WritePuzzleHtml(puzzle, withEntries));
    QGuiApplication::clipboard()->setMimeData(data);
}
