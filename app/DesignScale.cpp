/*
 * Computes the window's font size from the screen's resolution and scales rectangles laid out at
 * design size by the ratio of real to designed text height. It also centres a window on the
 * desktop.
 */
#include "app/DesignScale.h"

#include <QFontMetrics>
#include <algorithm>

int WindowFontPixels(qreal dpi)
{
    // The design size is scaled by dpi over DesignDpi and rounded, so a screen at twice DesignDpi
    // gets twice DesignFontPixels.
    return qRound(DesignFontPixels * dpi / DesignDpi);
}

QFont WindowFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return font;
}

int WindowTextHeight(int pixels)
{
    return QFontMetrics(WindowFont(pixels)).height();
}

int ScaleDesigned(int value, int textHeight, int designTextHeight)
{
    // For example, a value of 161 with a text height of 20 against a design height of 16 gives
    // 201.25, which rounds to 201.
    return qRound(double(value) * textHeight / designTextHeight);
}

QRect ScaleDesigned(const QRect &rect, int textHeight, int designTextHeight)
{
    return QRect(ScaleDesigned(rect.x(), textHeight, designTextHeight),
                 ScaleDesigned(rect.y(), textHeight, designTextHeight),
                 ScaleDesigned(rect.width(), textHeight, designTextHeight),
                 ScaleDesigned(rect.height(), textHeight, designTextHeight));
}

QPoint CentredPosition(QSize desktopSize, QSize outerSize)
{
    // Each axis is clamped at 0, so a window larger than the desktop starts at its left or top
    // edge. An outer width of 1000 on an 800-pixel desktop gives -100, which becomes 0.
    return QPoint(std::max(0, (desktopSize.width() - outerSize.width()) / 2),
                  std::max(0, (desktopSize.height() - outerSize.height()) / 2));
}
