#include "app/Main.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"
#include "rules/BoardValue.h"
#include "shell/Messages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace
{

// The clipboard's puzzle: its plain text first; where that holds none, the
// HTML a browser puts beside it, whose table keeps the empty cells its plain
// text drops.
Read<FoundPuzzle> ClipboardPuzzle(const QMimeData *data, const QString &text)
{
    const Read<FoundPuzzle> plain = ReadPuzzleText(text);
    if (plain.ok() || !data || !data->hasHtml())
        return plain;
    Read<FoundPuzzle> html = ReadPuzzleHtml(data->html());
    if (html.ok() || text.isEmpty())
        return html;
    return plain;
}

} // namespace

void TForm1::pastePuzzle()
{
    const QString title = QStringLiteral("Paste Puzzle");
    // An owner that never answers is given up after Qt's clipboard time
    // limit, and the text is then empty.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QString text = data ? data->text() : QString();
    // A view: a huge text is not copied to be trimmed.
    const QStringView trimmed = QStringView(text).trimmed();
    auto *cell = qobject_cast<TNewMaskEdit *>(focusWidget());
    if (trimmed.size() == 1 && cell && cell->isEnabled()) {
        cell->pasteDigit(trimmed.toString());
        return;
    }
    const Read<FoundPuzzle> puzzle = ClipboardPuzzle(data, text);
    if (!puzzle.ok()) {
        const bool noText = text.isEmpty() && !(data && data->hasHtml());
        ShowCommandMessage(title,
                           QStringLiteral("The clipboard holds no puzzle: %1.")
                               .arg(noText ? QStringLiteral("it holds no text") : puzzle.error));
        return;
    }
    const FoundPuzzle &found = *puzzle.value;
    showPuzzle(found.cells);
    // The keyboard goes to the first open cell, ready for the first digit.
    if (const int first = OpenCellAfter(readBoard(), -1); first >= 0)
        Cell(first)->setFocus(Qt::TabFocusReason);
    if (found.puzzles > 1)
        ShowCommandMessage(title,
                           QStringLiteral("The clipboard holds %1 puzzles, one a line; the first "
                                          "is shown.")
                               .arg(found.puzzles));
}
