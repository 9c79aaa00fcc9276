#pragma once

#include "rules/ColorValue.h"

// The colours the board is painted in, as 0x00BBGGRR values; the inks (clBlack,
// TrialColor) are in rules/ColorValue.h.
inline constexpr TColor LightSquareColor = 0xFFFFFF; // white
inline constexpr TColor DarkSquareColor = 0xEEEEEE;  // light grey
inline constexpr TColor BarColor = 0x8888FF;         // light red
inline constexpr TColor DoneLightColor = 0xBBBBFF;   // a complete light square
inline constexpr TColor DoneDarkColor = 0x9999FF;    // a complete dark square

// The colour of a dark or light square (IsDarkSquare says which), complete or
// not.
constexpr TColor SquareColor(bool dark, bool complete)
{
    if (dark)
        return complete ? DoneDarkColor : DarkSquareColor;
    return complete ? DoneLightColor : LightSquareColor;
}
