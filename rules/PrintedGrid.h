#pragma once

#include "core/BoardNumbering.h"
#include "rules/BoardValue.h"

#include <QString>
#include <array>

// One grid of a printed sheet, in Grid order (cell k is row k / 9, column
// k % 9): the digits printed as clues, those printed as the player's (in a
// lighter ink), and the line over it. A cell holds at most one of the two; 0
// prints nothing.
struct PrintedGrid {
    std::array<int, CellCount> clues{};
    std::array<int, CellCount> entries{};
    QString header;

    friend bool operator==(const PrintedGrid &, const PrintedGrid &) = default;
};

// Whether the player's digits, test numbers among them, are printed beside the
// clues. Pencil marks never are: they are notes, not the puzzle.
enum class PrintedDigits { CluesOnly, WithEntries };

// The board as printed under header. Before Ready every digit typed is a clue,
// as Copy Puzzle takes it; a cell whose text is not one digit 1-9 prints
// nothing.
PrintedGrid PrintedGridOf(const BoardValue &board, PrintedDigits digits, const QString &header);
