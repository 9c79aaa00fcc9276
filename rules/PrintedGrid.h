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

// The line over a made puzzle's grid, its level as the window names it and its
// ID: "Hard · hard/halfturn/12345", from which the puzzle can be made again.
QString LevelAndIdHeader(const QString &level, const QString &id);

// What the ear hears as a print preview opens: its title in a sentence, its
// pages and the first grid's header with a comma for its dot, "Print preview,
// 1 page. Hard, hard/halfturn/12345", so that a player who cannot see the
// preview knows which puzzle it holds before printing it.
QString PreviewNews(const QString &title, int pages, const QString &firstHeader);
