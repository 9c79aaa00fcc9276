#include "print/PrintSheets.h"

#include "files/RegularFile.h"
#include "print/SheetLayout.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace
{

// A face every Debian desktop has; the font system picks a sans one where not.
QFont SheetFont(qreal size, QFont::Weight weight)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The painter draws in points, so a pixel of the font is a point.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(weight);
    // No ligatures: an ID read off the page, or copied out of the PDF, must
    // keep the "fi" of "fiendish" as two letters.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The digits take this share of a cell's height.
constexpr qreal DigitShare = 0.62;
constexpr qreal HeaderTextSize = 11;
// A header too long for its grid's width (a made puzzle's level and ID over
// one of six grids a page) is set smaller, down to this size, rather than cut.
constexpr qreal SmallestHeaderSize = 6;
constexpr qreal FooterTextSize = 9;

void PaintLines(QPainter &painter, const QRectF &grid)
{
    const qreal cell = grid.width() / BoardSize;
    const auto line = [&](int k, bool across) {
        const qreal at = k * cell;
        if (across)
            painter.drawLine(QPointF(grid.left(), grid.top() + at),
                             QPointF(grid.right(), grid.top() + at));
        else
            painter.drawLine(QPointF(grid.left() + at, grid.top()),
                             QPointF(grid.left() + at, grid.bottom()));
    };
    painter.setPen(QPen(Qt::black, ThinLine, Qt::SolidLine, Qt::FlatCap));
    for (int k = 1; k < BoardSize; ++k) {
        if (k % SquareSize != 0) {
            line(k, true);
            line(k, false);
        }
    }
    // Over the thin lines, with square ends so that the frame's corners close.
    painter.setPen(QPen(Qt::black, ThickLine, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (int k = 0; k <= BoardSize; k += SquareSize) {
        line(k, true);
        line(k, false);
    }
}

void PaintDigits(QPainter &painter, const QRectF &grid, const std::array<int, CellCount> &digits,
                 const QFont &font, const QColor &ink)
{
    const qreal cell = grid.width() / BoardSize;
    painter.setFont(font);
    painter.setPen(ink);
    for (int index = 0; index < CellCount; ++index) {
        const int digit = digits[std::size_t(index)];
        if (digit < 1 || digit > BoardSize)
            continue;
        const int row = RowOf(index);
        const int column = ColumnOf(index);
        const QRectF box(grid.left() + column * cell, grid.top() + row * cell, cell, cell);
        painter.drawText(box, Qt::AlignCenter, QString::number(digit));
    }
}

void PaintGrid(QPainter &painter, const GridPlace &place, const PrintedGrid &grid)
{
    QFont header = SheetFont(HeaderTextSize, QFont::Normal);
    for (qreal size = HeaderTextSize; size >= SmallestHeaderSize; --size) {
        header = SheetFont(size, QFont::Normal);
        if (QFontMetricsF(header).horizontalAdvance(grid.header) <= place.header.width())
            break;
    }
    painter.setFont(header);
    painter.setPen(Qt::black);
    painter.drawText(place.header, Qt::AlignLeft | Qt::AlignVCenter, grid.header);
    const qreal digitSize = place.grid.width() / BoardSize * DigitShare;
    PaintDigits(painter, place.grid, grid.clues, SheetFont(digitSize, QFont::Bold), Qt::black);
    PaintDigits(painter, place.grid, grid.entries, SheetFont(digitSize, QFont::Normal),
                QColor(EntryGrey, EntryGrey, EntryGrey));
    PaintLines(painter, place.grid);
}

void PaintFooter(QPainter &painter, QSizeF area, int page, int pages, const QString &programName)
{
    const QRectF band = FooterBand(area);
    painter.setFont(SheetFont(FooterTextSize, QFont::Normal));
    painter.setPen(Qt::black);
    painter.drawText(band, Qt::AlignLeft | Qt::AlignBottom, programName);
    painter.drawText(band, Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("page %1 of %2").arg(page).arg(pages));
}

} // namespace

void PaintSheets(QPagedPaintDevice &device, const QList<PrintedGrid> &grids, int perPage,
                 const QString &programName)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's origin is the printable area's corner; one unit a point.
    painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
    const QSizeF area = device.pageLayout().paintRect(QPageLayout::Point).size();
    const QList<GridPlace> places = GridPlaces(area, perPage);
    const int pages = PageCount(int(grids.size()), perPage);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            device.newPage();
        for (int slot = 0; slot < perPage; ++slot) {
            const qsizetype index = qsizetype(page) * perPage + slot;
            if (index >= grids.size())
                break;
            PaintGrid(painter, places.at(slot), grids.at(index));
        }
        PaintFooter(painter, area, page + 1, pages, programName);
    }
}

QString WriteSheetsPdf(const QString &path, const QList<PrintedGrid> &grids, int perPage,
                       const QPageSize &paper, const QString &programName)
{
    const auto refused = [&path](const QString &why) {
        return QStringLiteral("Cannot write \"%1\": %2.").arg(QDir::toNativeSeparators(path), why);
    };
    if (const QString why = NotReplaceable(path); !why.isEmpty())
        return refused(why);
    // Written beside the old file and renamed over it once whole, as saves are.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return refused(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setCreator(programName);
        writer.setTitle(programName);
        writer.setPageSize(paper);
        writer.setPageMargins(QMarginsF(PageMargin, PageMargin, PageMargin, PageMargin),
                              QPageLayout::Point);
        PaintSheets(writer, grids, perPage, programName);
    }
    if (!file.commit())
        return refused(file.errorString());
    return {};
}
