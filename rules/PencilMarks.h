#pragma once

#include <cstdint>

// A cell's pencil marks: the digits 1-9 a player has noted as candidates, one
// bit each (bit 0 for 1, bit 8 for 9).
using PencilMarks = std::uint16_t;

inline constexpr PencilMarks AllMarks = 0x1FF;

constexpr PencilMarks MarkOf(int digit)
{
    return digit >= 1 && digit <= 9 ? PencilMarks(1U << unsigned(digit - 1)) : PencilMarks(0);
}

constexpr bool HasMark(PencilMarks marks, int digit)
{
    return (marks & MarkOf(digit)) != 0;
}
