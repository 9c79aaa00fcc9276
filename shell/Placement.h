#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Where every window of the program goes, and who has the keyboard after it.

// Where a window of outerSize goes to be centred on a desktop of desktopSize:
// integer division, and never a negative coordinate.
QPoint CentredPosition(QSize desktopSize, QSize outerSize);

// The same within area, in its coordinates: never left of it or above it.
QPoint CentredIn(const QRect &area, QSize outerSize);

// Moves window so that its frame, as big as the platform says it is, is
// centred on screen, the one monitor it shows on: message boxes, the About box.
void CentreOnScreen(QWidget *window, const QScreen *screen);

// Moves window so that a frame of outerSize is centred on the desktop, the
// area all the monitors span together: the main window's first showing.
void CentreOnDesktop(QWidget *window, QSize outerSize);
// Where that frame's top-left corner goes.
QPoint CentredOnDesktop(const QWidget *window, QSize outerSize);

// Gives window the keyboard back after a box or dialog that had it has gone,
// with its focus where it was, and brings it to the front: also where no window
// manager hands the activation back. Does nothing for no window.
void ReturnActivation(QWidget *window);
