/*
 * Turns a count of grids a page into rectangles on the printable area. ArrangementOf picks the
 * columns and rows. GridPlaces splits the area above the footer into equal slots and centres a
 * square grid, with its header line, in each. FooterBand gives the strip left at the foot.
 */
#include "print/SheetLayout.h"

#include <algorithm>

namespace
{

struct Arrangement {
    int columns;
    int rows;
};

Arrangement ArrangementOf(int perPage)
{
    switch (perPage) {
    case 2:
        return {1, 2};
    case 4:
        return {2, 2};
    case 6:
        return {2, 3};
    default:
        return {1, 1};
    }
}

} // namespace

bool IsGridsPerPage(int perPage)
{
    return std::find(std::begin(GridsPerPageChoices), std::end(GridsPerPageChoices), perPage) !=
           std::end(GridsPerPageChoices);
}

int PageCount(int grids, int perPage)
{
    // Rounds up, and zero grids still make one page: 7 grids at 6 a page give (7 + 5) / 6 = 2, and
    // 0 grids give 5 / 6 = 0, raised to 1.
    return std::max(1, (grids + perPage - 1) / perPage);
}

QList<GridPlace> GridPlaces(QSizeF area, int perPage)
{
    const Arrangement arrangement = ArrangementOf(perPage);
    const qreal slotWidth =
        (area.width() - SlotGap * (arrangement.columns - 1)) / arrangement.columns;
    const qreal slotHeight =
        (area.height() - FooterHeight - SlotGap * arrangement.rows) / arrangement.rows;
    // The grid is as wide as its slot allows and as tall as the slot less its header line. On a
    // tiny area a negative side becomes 0.
    const qreal side = std::max(0.0, std::min(slotWidth, slotHeight - HeaderHeight));
    QList<GridPlace> places;
    for (int row = 0; row < arrangement.rows; ++row) {
        for (int column = 0; column < arrangement.columns; ++column) {
            // The header and the grid together, centred in their slot.
            const qreal left = column * (slotWidth + SlotGap) + (slotWidth - side) / 2;
            const qreal top = row * (slotHeight + SlotGap) + (slotHeight - HeaderHeight - side) / 2;
            places.append({QRectF(left, top, side, HeaderHeight),
                           QRectF(left, top + HeaderHeight, side, side)});
        }
    }
    return places;
}

QRectF FooterBand(QSizeF area)
{
    return {0, area.height() - FooterHeight, area.width(), FooterHeight};
}
