#pragma once

#include "core/BoardNumbering.h"
#include "core/UnitCells.h"
#include "rules/BoardValue.h"

#include <QString>
#include <QStringView>
#include <array>

// A unit's text: its nine cells' texts joined, in the designed check's order
// (UnitCells with SquareOrder::ColumnByColumn): a row left to right, a column
// top to bottom, a square column by column.
QString UnitText(const BoardValue &board, UnitKind kind, int number);

// A unit's name, counted from 1 as the player counts: "row 2", "column 7",
// "square 5". Every text about a unit, for the eye or the ear, names it so;
// at the start of a sentence or a control's name it is capitalised ("Row 2").
QString UnitName(UnitKind kind, int number);
QString CapitalisedUnitName(UnitKind kind, int number);

// A cell's name, its accessible name and how a sentence about one cell names
// it: "Row 2, column 5".
QString CellName(int index);

// True when text holds each of the characters "1" to "9" at least once. With one
// character a cell, that is a unit holding the nine digits once each.
bool HasAllDigits(QStringView text);

// The judgement of a board: which of its 27 units are complete, and whether all
// of them are.
struct BoardVerdict {
    std::array<bool, BoardSize> rows{};
    std::array<bool, BoardSize> columns{};
    std::array<bool, BoardSize> squares{};
    bool solved = false;
};

// Judges every unit of the board by its cells' texts alone (clues, inks and
// marks play no part); none is skipped, whatever the others are.
BoardVerdict JudgeBoard(const BoardValue &board);

// The verdict of board where it differs from a judged board only in the cell at
// index: the row, column and square through it are judged again on board, the
// other 24 units are kept from verdict. What a key changed after the check
// that judged the whole board is judged so.
BoardVerdict RejudgedAt(BoardVerdict verdict, const BoardValue &board, int index);
