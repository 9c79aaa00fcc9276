#pragma once

#include <cstdint>

// Colours are kept as 0x00BBGGRR values: red in the low byte, blue in the third.
// Files and comparisons (a test number is a cell whose font colour equals
// TrialColor) work on these exact values; cell/Color.h turns them into QColor
// for drawing.
using TColor = std::uint32_t;

// Not an RGB value but the name of a system colour: the window-text colour of the
// current palette. It is deliberately different from black (0).
inline constexpr TColor clWindowText = 0x80000008;

constexpr TColor RgbColor(int red, int green, int blue)
{
    return TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
}

// The inks the rules tell apart and give; the squares' and bars' colours are
// the painter's (board/Palette.h).
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor TrialColor = 0xFF0000; // blue: the font of a test number
