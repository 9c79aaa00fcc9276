#include "shell/Placement.h"

#include <QWidget>
#include <algorithm>

QPoint CentredPosition(QSize desktopSize, QSize outerSize)
{
    return QPoint(std::max(0, (desktopSize.width() - outerSize.width()) / 2),
                  std::max(0, (desktopSize.height() - outerSize.height()) / 2));
}

QPoint CentredIn(const QRect &area, QSize outerSize)
{
    return area.topLeft() + CentredPosition(area.size(), outerSize);
}

void ReturnActivation(QWidget *window)
{
    if (!window)
        return;
    window->activateWindow();
    window->raise();
}
