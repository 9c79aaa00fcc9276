#pragma once

#include "cell/Color.h"

// The board's colours, as 0x00BBGGRR values.
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor LightSquareColor = 0xFFFFFF; // white
inline constexpr TColor DarkSquareColor = 0xEEEEEE;  // light grey
inline constexpr TColor BarColor = 0x8888FF;         // light red
inline constexpr TColor TrialColor = 0xFF0000;       // blue: the font of a test number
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
