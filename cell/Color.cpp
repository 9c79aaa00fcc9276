/*
 * Converts the program's TColor values to QColor and measures luminance and contrast, so that text
 * can fall back to black where its colour would not read.
 */
#include "cell/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

QColor ToQColor(TColor color)
{
    if (color == clWindowText)
        return QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    // The low byte is red, the next is green and the next is blue: 0x0000FF is pure red and
    // 0xFF0000 is pure blue.
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

namespace
{

double LinearChannel(double value)
{
    // Undoes the sRGB curve: small values are scaled linearly, and the rest are raised to the 2.4
    // power.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

double RelativeLuminance(const QColor &color)
{
    return 0.2126 * LinearChannel(color.redF()) + 0.7152 * LinearChannel(color.greenF()) +
           0.0722 * LinearChannel(color.blueF());
}

double ContrastRatio(const QColor &first, const QColor &second)
{
    const double a = RelativeLuminance(first), b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor ReadableTextColor(const QColor &wanted, const QColor &background)
{
    return ContrastRatio(wanted, background) >= ReadableContrast ? wanted : QColor(Qt::black);
}
