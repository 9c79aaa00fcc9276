#pragma once

#include "core/BoardNumbering.h"
#include "files/Read.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>

// The puzzle file: 81 bytes, one a cell in Grid order (byte k is row k / 9,
// column k % 9), no header and nothing after them.
//
//   "0"            an empty cell
//   "1" to "9"     a clue (a locked cell) holding that digit
//   "A" to "I"     the player's own entry 1 to 9 (the digit plus 16)
//
// In general a byte is compared as a signed 8-bit value: 0x3A to 0x7F is an
// entry holding the byte minus 16; every other byte but "0" and zero is a clue
// holding the byte itself, so 0x80 to 0xFF are clues. A zero byte ends the text.
// Characters map to bytes one to one (Latin-1).

struct CellState {
    QString text;
    bool enabled = true; // a disabled cell is a clue

    friend bool operator==(const CellState &, const CellState &) = default;
};

using BoardState = std::array<CellState, CellCount>;

// The byte that stands for a cell. With wholeBoard false only the clues are
// kept and every entry is written as "0". A clue keeps its first character only,
// so every cell is one byte.
char EncodeCell(const CellState &cell, bool wholeBoard);

// Exactly 81 bytes.
QByteArray EncodeBoard(const BoardState &board, bool wholeBoard);

// The cell a byte other than zero stands for.
CellState DecodeByte(char byte);

// The cells the first 81 bytes stand for; anything after them is ignored.
// Refused, as the end of a sentence ("it holds only 40 of the 81 cells"), when
// there are fewer or one of them is a zero byte.
Read<BoardState> DecodePuzzle(QByteArrayView bytes);
