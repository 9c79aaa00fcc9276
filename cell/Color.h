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

// Relative luminance of a colour (0 black to 1 white) and the contrast ratio of
// two colours (1 to 21), as the usual accessibility guidelines define them.
double RelativeLuminance(const QColor &color);
double ContrastRatio(const QColor &first, const QColor &second);

// The contrast a text must have with its background to be read with ease.
inline constexpr double ReadableContrast = 4.5;

// The colour to draw text of colour wanted on background: wanted itself where it
// reads there, black where it does not (a dark palette's light window text on
// the board's light sheet).
QColor ReadableTextColor(const QColor &wanted, const QColor &background);
