#include "rules/PrintedGrid.h"

PrintedGrid PrintedGridOf(const BoardValue &board, PrintedDigits digits, const QString &header)
{
    const BoardValue locked = board.mode == BoardMode::Entry ? AfterReady(board) : board;
    PrintedGrid grid;
    grid.header = header;
    for (std::size_t index = 0; index < CellCount; ++index) {
        const CellValue &cell = locked.cells[index];
        const int digit = DigitOf(cell.text);
        if (cell.clue)
            grid.clues[index] = digit;
        else if (digits == PrintedDigits::WithEntries)
            grid.entries[index] = digit;
    }
    return grid;
}

QString LevelAndIdHeader(const QString &level, const QString &id)
{
    return QStringLiteral("%1 \u00B7 %2").arg(level, id);
}

QString PreviewNews(const QString &title, int pages, const QString &firstHeader)
{
    // The title's words are capitalised as a title's; in a sentence only the
    // first is.
    const QString opening = title.left(1) + title.mid(1).toLower();
    const QString count =
        pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
    // A screen reader names the header's dot ("middle dot"); a comma is a
    // pause.
    const QString header =
        QString(firstHeader).replace(QStringLiteral(" \u00B7 "), QStringLiteral(", "));
    return header.isEmpty() ? QStringLiteral("%1, %2.").arg(opening, count)
                            : QStringLiteral("%1, %2. %3").arg(opening, count, header);
}
