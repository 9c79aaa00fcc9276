#include "app/Main.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "files/PuzzleFile.h"
#include "rules/BoardValue.h"
#include "shell/Messages.h"

#include <QDir>

// A board that comes in: a file opened (by Open, the command line or a drop),
// a puzzle pasted or made, and a restart end here.

void TForm1::openPuzzle(const QString &fileName)
{
    // Read and judged whole before any cell changes.
    const Read<FoundPuzzle> read = ReadPuzzleFile(fileName);
    // Every way in runs under the window's exception display, which shows
    // the sentence the read was refused with.
    if (!read.ok())
        throw PuzzleFileError(read.error);
    showPuzzle(read.value->cells, QStringLiteral("Open"));
    if (read.value->puzzles > 1)
        ShowPlainMessage(QStringLiteral("\"%1\" holds %2 puzzles; the first is shown.")
                             .arg(QDir::toNativeSeparators(fileName))
                             .arg(read.value->puzzles));
}

BoardValue TForm1::showPuzzle(const BoardState &puzzle, const QString &command)
{
    return bringInBoard([&puzzle](const BoardValue &board) { return WithPuzzle(board, puzzle); },
                        command);
}

BoardValue TForm1::bringInBoard(const std::function<BoardValue(BoardValue)> &rule,
                                const QString &command)
{
    // The bars and colours are the new board's; "Solved!" waits for the next
    // key.
    BoardValue board = applyRule(rule, Repaint::Verdict, command);
    // Left on a button or the On box, the next digit would go nowhere and a
    // Space would press or check it.
    if (const int cell = CellToPlayIn(board); cell >= 0)
        Cell(cell)->setFocus(Qt::TabFocusReason);
    return board;
}
