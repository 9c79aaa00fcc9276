#pragma once

#include "rules/PrintedGrid.h"

#include <QList>
#include <QPageSize>
#include <QString>

class QPagedPaintDevice;

// Printed sheets of puzzles: the grids at perPage a page (print/SheetLayout.h),
// in black and grey that read on a printer without colour. Each grid has its
// frame and the square boundaries in thick lines, the cell lines thin, its
// clues bold and black, its entries plain and grey, and its header over it;
// each page has the program's name and "page N of M" at its foot.

// The ink of the player's digits: grey, and still dark enough to read.
inline constexpr int EntryGrey = 0x70;
// Line widths in points.
inline constexpr qreal ThickLine = 2;
inline constexpr qreal ThinLine = 0.5;

// Paints the sheets on device (a printer, the preview's, a PDF), one page of it
// after another from the page it is on. grids must not be empty; perPage is one
// of GridsPerPageChoices.
void PaintSheets(QPagedPaintDevice &device, const QList<PrintedGrid> &grids, int perPage,
                 const QString &programName);

// Writes the sheets as a PDF at path on paper, replacing what is there only
// once the new file is whole (a FIFO or a folder of that name is refused and
// left alone). Empty on success, or one sentence that names the file and why
// it was not written.
QString WriteSheetsPdf(const QString &path, const QList<PrintedGrid> &grids, int perPage,
                       const QPageSize &paper, const QString &programName);
