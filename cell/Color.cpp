#include "cell/Color.h"

#include <QGuiApplication>
#include <QPalette>

QColor ToQColor(TColor color)
{
    if (color == clWindowText)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}
