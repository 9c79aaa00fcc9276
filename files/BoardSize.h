#pragma once

// The board's size, which the puzzle file (one byte a cell) and every room above
// it share: 9 rows of 9 cells.
inline constexpr int BoardSize = 9;
inline constexpr int CellCount = BoardSize * BoardSize;
