#pragma once

#include <QColor>
#include <cstdint>

// Colours are kept as 0x00BBGGRR values: red in the low byte, blue in the third.
// Files and comparisons (a test number is a cell whose font colour equals
// TrialColor) work on these exact values; QColor is only for drawing.
using TColor = std::uint32_t;

// Not an RGB value but the name of a system colour: the window-text colour of the
// current palette. It is deliberately different from black (0).
inline constexpr TColor clWindowText = 0x80000008;

constexpr TColor RgbColor(int red, int green, int blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

QColor ToQColor(TColor color);
