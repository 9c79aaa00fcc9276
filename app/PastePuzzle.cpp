/*
 * Pastes from the clipboard. A single character with an enabled cell focused goes into that cell
 * as a digit. Anything else is read as a whole puzzle, from the plain text and then from the HTML.
 * Each refusal is one sentence in a "Paste Puzzle" message. A pasted board is announced, and a
 * note says when more than one puzzle was found.
 */
#include "app/Main.h"

#include "app/BoardHistory.h"
#include "app/ClipboardText.h"
#include "board/BoardCheck.h"
#include "cell/NewMaskEdit.h"
#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"
#include "rules/BoardValue.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"
#include "shell/Messages.h"

namespace
{

const QString NoAnswer = QStringLiteral("The program that holds the clipboard did not answer.");

// The clipboard's puzzle: its plain text first; where that holds none, the
// HTML a browser puts beside it, whose table keeps the empty cells its plain
// text drops. Refused in one whole sentence.
Read<FoundPuzzle> ClipboardPuzzle(ClipboardSource &clipboard, const ClipboardText &text)
{
    // Wraps a reason in the full sentence: "it holds no text" becomes "The clipboard holds no
    // puzzle: it holds no text."
    const auto refused = [](const QString &why) {
        return Read<FoundPuzzle>{std::nullopt,
                                 QStringLiteral("The clipboard holds no puzzle: %1.").arg(why)};
    };
    Read<FoundPuzzle> plain = ReadPuzzleText(text.text);
    if (plain.ok())
        return plain;
    // The HTML is asked for only after the plain text fails. A silent clipboard ends at once with
    // its own sentence, unwrapped.
    const ClipboardText html = clipboard.html();
    if (html.status == ClipboardText::Status::NoAnswer)
        return {std::nullopt, NoAnswer};
    // An HTML text over the size limit is not parsed; its reason takes the place of the table's
    // error.
    Read<FoundPuzzle> table =
        html.status == ClipboardText::Status::TooLong
            ? Read<FoundPuzzle>{std::nullopt, QStringLiteral("it is longer than 1 MiB")}
            : ReadPuzzleHtml(html.text);
    if (table.ok())
        return table;
    // Plain text that is present but unreadable gives the reason, since that is what was copied.
    // Only with no plain text is the HTML's reason shown, or "it holds no text" when the HTML was
    // read but is empty.
    if (!text.text.isEmpty())
        return refused(plain.error);
    return refused(html.text.isEmpty() && html.status == ClipboardText::Status::Read
                       ? QStringLiteral("it holds no text")
                       : table.error);
}

} // namespace

void TForm1::pastePuzzle()
{
    const QString title = QStringLiteral("Paste Puzzle");
    ClipboardSource clipboard;
    const ClipboardText text = clipboard.text();
    if (text.status == ClipboardText::Status::NoAnswer) {
        ShowCommandMessage(title, NoAnswer);
        return;
    }
    if (text.status == ClipboardText::Status::TooLong) {
        ShowCommandMessage(
            title, QStringLiteral("The clipboard holds no puzzle: it is longer than 1 MiB."));
        return;
    }
    // A view: a huge text is not copied to be trimmed.
    const QStringView trimmed = QStringView(text.text).trimmed();
    auto *cell = qobject_cast<TNewMaskEdit *>(focusWidget());
    // "  7 " trims to "7" and is typed into the focused cell rather than read as a puzzle. Any
    // other focus falls through to a puzzle read.
    if (trimmed.size() == 1 && cell && cell->isEnabled()) {
        cell->pasteDigit(trimmed.toString());
        return;
    }
    const Read<FoundPuzzle> puzzle = ClipboardPuzzle(clipboard, text);
    if (!puzzle.ok()) {
        ShowCommandMessage(title, puzzle.error);
        return;
    }
    const FoundPuzzle &found = *puzzle.value;
    const BoardValue pasted = showPuzzle(found.cells, title);
    Announce(ClientArea, PastedNews(pasted));
    if (found.puzzles > 1)
        ShowCommandMessage(title,
                           QStringLiteral("The clipboard holds %1 puzzles; the first is shown.")
                               .arg(found.puzzles));
}
