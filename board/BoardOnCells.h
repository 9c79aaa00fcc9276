#pragma once

#include "rules/BoardValue.h"

class TNewMaskEdit;

// The bridge between the cells and the value of the board
// --------------------------------------------------------
// The 81 cells are the puzzle: a value of the board is read out of them for
// the rules, and what the rules make of it is shown back on them. A cell's
// part is its text, whether it is a clue (a disabled cell), its ink, its bold
// face and its marks; the mode is the window's (its Ready button and Test
// Numbers group), read and shown by the window.

// One cell's part of the value.
CellValue ReadCell(const TNewMaskEdit *cell);

// Shows value on cell, setting only what differs.
void ShowCell(TNewMaskEdit *cell, const CellValue &value);

// Every cell's part of the board's value, read from the Grid's cells into
// board; and shown on them, setting only what differs.
void ReadCells(BoardValue &board);
void ShowCells(const BoardValue &board);
