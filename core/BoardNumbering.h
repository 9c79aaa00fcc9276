#pragma once

// How the board is numbered
// -------------------------
// The board has 9 rows of 9 cells. Rows and columns count 0 to 8 from the top
// and from the left; a cell's index is row-major, index = row * 9 + column, so
// index 0 is the top-left cell, 8 the top-right and 80 the bottom-right. The
// 3 x 3 squares are numbered 0 to 8 row-major as well:
//
//        c 0-2  3-5  6-8
//   r 0-2   0    1    2        square = (row / 3) * 3 + column / 3
//   r 3-5   3    4    5        a square's first row is (square / 3) * 3,
//   r 6-8   6    7    8        its first column (square % 3) * 3
//
// The puzzle file (one byte a cell, in index order), the board's table of
// controls and every rule over the board share this numbering.

inline constexpr int BoardSize = 9;
inline constexpr int SquareSize = 3;
inline constexpr int CellCount = BoardSize * BoardSize;

constexpr int CellIndex(int row, int column)
{
    return row * BoardSize + column;
}
constexpr int RowOf(int index)
{
    return index / BoardSize;
}
constexpr int ColumnOf(int index)
{
    return index % BoardSize;
}
constexpr int SquareNumber(int row, int column)
{
    return row / SquareSize * SquareSize + column / SquareSize;
}
constexpr int SquareFirstRow(int square)
{
    return square / SquareSize * SquareSize;
}
constexpr int SquareFirstColumn(int square)
{
    return square % SquareSize * SquareSize;
}
