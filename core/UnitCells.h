#pragma once

#include "core/BoardNumbering.h"

#include <array>

// The 27 units of the board: 9 rows, 9 columns and 9 squares, each numbered 0
// to 8 as in core/BoardNumbering.h.
enum class UnitKind { Row, Column, Square };

// The order a square's nine cells are taken in. The designed board check
// joins a square column by column (its left column top to bottom, then the
// middle, then the right), and the squares' colours come from that text;
// a square read aloud goes row by row, as a row is read.
enum class SquareOrder { ColumnByColumn, RowByRow };

using UnitCellIndices = std::array<int, BoardSize>;

namespace UnitCellsDetail
{

constexpr UnitCellIndices Walk(UnitKind kind, int number, SquareOrder squareOrder)
{
    UnitCellIndices cells{};
    for (int place = 0; place < BoardSize; ++place) {
        int row = 0, column = 0;
        switch (kind) {
        case UnitKind::Row:
            row = number;
            column = place;
            break;
        case UnitKind::Column:
            row = place;
            column = number;
            break;
        case UnitKind::Square: {
            const int across =
                squareOrder == SquareOrder::RowByRow ? place % SquareSize : place / SquareSize;
            const int down =
                squareOrder == SquareOrder::RowByRow ? place / SquareSize : place % SquareSize;
            row = SquareFirstRow(number) + down;
            column = SquareFirstColumn(number) + across;
            break;
        }
        }
        cells[std::size_t(place)] = CellIndex(row, column);
    }
    return cells;
}

inline constexpr int KindCount = 3;
inline constexpr int OrderCount = 2;
using Table = std::array<std::array<std::array<UnitCellIndices, BoardSize>, KindCount>, OrderCount>;

// Every unit's cells in both orders, worked out once by the compiler: the
// board check asks for all 27 units after every key.
inline constexpr Table Cells = [] {
    Table table{};
    for (int order = 0; order < OrderCount; ++order)
        for (int kind = 0; kind < KindCount; ++kind)
            for (int number = 0; number < BoardSize; ++number)
                table[std::size_t(order)][std::size_t(kind)][std::size_t(number)] =
                    Walk(UnitKind(kind), number, SquareOrder(order));
    return table;
}();

} // namespace UnitCellsDetail

// The cell indices of a unit: a row left to right, a column top to bottom, a
// square in squareOrder (which rows and columns do not use, but every caller
// states).
constexpr const UnitCellIndices &UnitCells(UnitKind kind, int number, SquareOrder squareOrder)
{
    return UnitCellsDetail::Cells[std::size_t(squareOrder)][std::size_t(kind)][std::size_t(number)];
}
