#pragma once

#include "rules/ColorValue.h"

#include <QColor>

// The colour to draw a TColor in; clWindowText is the current palette's.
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
