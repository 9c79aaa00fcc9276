#pragma once

#include "core/BoardNumbering.h"

#include <array>
#include <cstdint>

// How many solutions a set of clues allows, found without any allocation: a
// caller's stack holds every state the search needs.
//
// The board is 81 cells in index order (core/BoardNumbering.h), each 0 for an
// empty cell or 1 to 9 for a clue.

using Clues = std::array<std::uint8_t, CellCount>;

enum class SolutionCount { None, One, Many };

struct SolveResult {
    SolutionCount count = SolutionCount::None;
    // The solution when count is One (the first found when Many); all zeros
    // when None.
    Clues solution{};
};

// Whether two clues repeat a digit in a row, a column or a square (cells above
// 9 are not looked at). Clues that do allow no solution.
bool CluesRepeatADigit(const Clues &clues);

// None, one or more than one solution (the search stops at the second). Clues
// that repeat a digit have none, and so has a board with a cell above 9.
SolveResult SolveClues(const Clues &clues);
