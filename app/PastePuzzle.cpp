#include "app/Main.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "files/PuzzleText.h"
#include "rules/BoardValue.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"
#include "shell/Messages.h"

#include <QClipboard>
#include <QGuiApplication>

void TForm1::pastePuzzle()
{
    const QString title = QStringLiteral("Paste Puzzle");
    // An owner that never answers is given up after Qt's clipboard time
    // limit, and the text is then empty.
    const QString text = QGuiApplication::clipboard()->text();
    // A view: a huge text is not copied to be trimmed.
    const QStringView trimmed = QStringView(text).trimmed();
    auto *cell = qobject_cast<TNewMaskEdit *>(focusWidget());
    if (trimmed.size() == 1 && cell && cell->isEnabled()) {
        cell->pasteDigit(trimmed.toString());
        return;
    }
    const Read<FoundPuzzle> puzzle = ReadPuzzleText(text);
    if (!puzzle.ok()) {
        ShowCommandMessage(
            title, QStringLiteral("The clipboard holds no puzzle: %1.")
                       .arg(text.isEmpty() ? QStringLiteral("it holds no text") : puzzle.error));
        return;
    }
    const FoundPuzzle &found = *puzzle.value;
    showPuzzle(found.cells, title);
    // The keyboard goes to the first open cell, ready for the first digit.
    const BoardValue pasted = readBoard();
    if (const int first = OpenCellAfter(pasted, -1); first >= 0)
        Cell(first)->setFocus(Qt::TabFocusReason);
    Announce(ClientArea, PastedNews(pasted));
    if (found.puzzles > 1)
        ShowCommandMessage(title,
                           QStringLiteral("The clipboard holds %1 puzzles, one a line; the first "
                                          "is shown.")
                               .arg(found.puzzles));
}
