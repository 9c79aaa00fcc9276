/*
 * Works out where a window of a given outer size sits centred in a screen or in the whole virtual
 * desktop, moves it there, and brings a window back to the front.
 */
#include "shell/Placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

QPoint CentredPosition(QSize desktopSize, QSize outerSize)
{
    // Clamped at zero, so a window larger than the area starts at its top-left: a width of 1000 on
    // 800 gives 0 rather than -100.
    return QPoint(std::max(0, (desktopSize.width() - outerSize.width()) / 2),
                  std::max(0, (desktopSize.height() - outerSize.height()) / 2));
}

QPoint CentredIn(const QRect &area, QSize outerSize)
{
    return area.topLeft() + CentredPosition(area.size(), outerSize);
}

void CentreOnScreen(QWidget *window, const QScreen *screen)
{
    // Uses the frame's size, so the window with its title bar is what gets centred; a null screen
    // leaves it where it is.
    if (screen)
        window->move(CentredIn(screen->geometry(), window->frameGeometry().size()));
}

QPoint CentredOnDesktop(const QWidget *window, QSize outerSize)
{
    const QScreen *screen = window->screen();
    // The virtual geometry spans every screen of the desktop; with no screen the point is (0, 0).
    return screen ? CentredIn(screen->virtualGeometry(), outerSize) : QPoint();
}

void CentreOnDesktop(QWidget *window, QSize outerSize)
{
    if (window->screen())
        window->move(CentredOnDesktop(window, outerSize));
}

void ReturnActivation(QWidget *window)
{
    if (!window)
        return;
    window->activateWindow();
    window->raise();
}
