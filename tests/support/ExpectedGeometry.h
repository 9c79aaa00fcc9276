#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace testing
{

// Where the window's controls must stand on the screen a test runs on, one row
// for each resolution the tests run at. The design resolution's rows (120, and
// 240 where Qt doubles it) are read from tests/design.json; the others are
// worked out by hand in ExpectedGeometry.cpp, never from the program's own
// scaling functions, so that a fault in those shows.
struct ExpectedGeometry {
    int dpi = 0;                    // logical pixels per inch times the pixel ratio
    QSize outerSize;                // the main window, frame included
    QHash<QString, QRect> controls; // the designed controls, by object name
    QRect rowBar0;                  // in the client area
    QRect columnBar8;
    QSize aboutClientSize;               // the About box
    QHash<QString, QRect> aboutControls; // Panel1 and OKButton
};

// The row for the screen widget is on; fails the test and returns nullptr where
// the table has none.
const ExpectedGeometry *ExpectedGeometryFor(const QWidget *widget);

} // namespace testing
