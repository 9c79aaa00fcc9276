#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

// Where the grids of a printed sheet go. Everything here is in points (1/72
// inch), measured from the top-left corner of the page's printable area.
//
// A page holds 1, 2, 4 or 6 grids: one alone, two one above the other, four in
// two rows of two, six in three rows of two. The slots fill the area above the
// footer, row by row from the top-left, and each holds its header line and,
// below it, the largest square grid that fits.

// The paper kept clear on every side, in points: 15 mm, more than the 12 mm or
// so that many printers cannot print, so that nothing of a sheet (the frame's
// thick corners and the footer included) is lost at the edge of the paper.
// Both the window's printer and merulin --pdf's PDF get it.
inline constexpr qreal PageMargin = 15 * 72 / 25.4;

// The counts of grids a page may hold.
inline constexpr int GridsPerPageChoices[] = {1, 2, 4, 6};
bool IsGridsPerPage(int perPage);

// Pages that grids grids at perPage a page take (one for none: an empty sheet
// is still a page).
int PageCount(int grids, int perPage);

// The band at the foot of every page that holds the program's name and the
// page number.
inline constexpr qreal FooterHeight = 18;
// The line over each grid, and the room between slots.
inline constexpr qreal HeaderHeight = 18;
inline constexpr qreal SlotGap = 24;

struct GridPlace {
    QRectF header; // as wide as the grid, right above it
    QRectF grid;   // a square
};

// The places of a page's perPage grids on a printable area of size area, in
// reading order.
QList<GridPlace> GridPlaces(QSizeF area, int perPage);

// The footer band of such a page.
QRectF FooterBand(QSizeF area);
