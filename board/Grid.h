#pragma once

#include "core/BoardNumbering.h"

#include <QRect>
#include <array>

class QAbstractButton;
class QWidget;
class TNewMaskEdit;

// The board's table of controls
// ------------------------------
// Cells, rows, columns and squares are numbered as core/BoardNumbering.h says.
// The Grid table holds 99 controls:
//
//   entries  0..80   the cells, by cell index (row * 9 + column)
//   entries 81..89   the row bars:    entry = 81 + row
//   entries 90..98   the column bars: entry = 90 + column
//
// Even squares are light, odd ones dark, so the corners and the centre are
// light. The table is filled once when the board is built and emptied when its
// window goes; it owns nothing (the main window owns every control in it).

inline constexpr int RowBarBase = CellCount;
inline constexpr int ColumnBarBase = RowBarBase + BoardSize;
inline constexpr int GridSize = ColumnBarBase + BoardSize;

extern std::array<QWidget *, GridSize> Grid;

constexpr bool IsDarkSquare(int square)
{
    return square % 2 == 1;
}

TNewMaskEdit *Cell(int index);
// The index of the cell widget is, or -1 when it is no cell of the board.
int CellIndexOf(const QWidget *widget);
QWidget *RowBar(int row);
QWidget *ColumnBar(int column);

// Geometry in the main window's client area, in pixels: as designed, unscaled,
// on screens up to the design resolution (where the window's text is no taller
// than designed); grown with the window's text beyond it, so that the cells'
// larger font still fits their pitch.
inline constexpr int CellWidth = 33;
inline constexpr int CellHeight = 33;
inline constexpr int BoardLeft = 80;
inline constexpr int BoardTop = 130;
inline constexpr int BarMargin = 15;
// Share of the pitch a bar's thickness takes. Single precision on purpose: the
// bar positions are truncated, and 0.8f makes the first row bar's top 133.
inline constexpr float BarFill = 0.8f;

struct BoardGeometry {
    int cellWidth = CellWidth;   // also the horizontal pitch
    int cellHeight = CellHeight; // also the vertical pitch
    int left = BoardLeft;
    int top = BoardTop;
    int barMargin = BarMargin;
    // Grown boards cap each cell's automatic height at the pitch; 0: no cap.
    int maximumCellHeight = 0;
};
inline constexpr BoardGeometry DesignedBoard{};

// The board for a window whose text is textRatio times its designed height: as
// designed up to 1, every length times the ratio, rounded, above it.
BoardGeometry BoardGeometryFor(double textRatio);

QRect RowBarRect(int row, const BoardGeometry &board = DesignedBoard);
QRect ColumnBarRect(int column, const BoardGeometry &board = DesignedBoard);
// With the designed height, before the font sets it.
QRect CellRect(int row, int column, const BoardGeometry &board = DesignedBoard);

// Builds the bars and the cells inside window (their parent and owner) and fills
// Grid. tryCheckBox is the test-numbers switch that the board check reads.
void BuildBoard(QWidget *window, const QAbstractButton *tryCheckBox,
                const BoardGeometry &board = DesignedBoard);

// The desktop's palette has changed: every cell is drawn anew from it.
void FollowDesktopPalette();

// What BuildBoard was given.
QWidget *BoardWindow();
const QAbstractButton *TrialSwitch();
