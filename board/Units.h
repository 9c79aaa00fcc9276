#pragma once

#include "core/BoardNumbering.h"
#include "core/UnitCells.h"

#include <QString>
#include <QStringView>
#include <array>

// The texts of the 81 cells, by cell index.
using BoardTexts = std::array<QString, CellCount>;

// A unit's text: its nine cells' texts joined, in the designed check's order
// (UnitCells with SquareOrder::ColumnByColumn): a row left to right, a column
// top to bottom, a square column by column.
QString UnitText(const BoardTexts &texts, UnitKind kind, int number);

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

// Judges every unit of texts; none is skipped, whatever the others are.
BoardVerdict JudgeBoard(const BoardTexts &texts);
