#pragma once

#include "files/PuzzleText.h"
#include "files/Read.h"

#include <QStringView>

// Puzzles in markup: a web page's table (a copy from a browser puts the page's
// HTML beside its plain text) and a list of saved games in XML.
//
//   a table      the first table of 9 rows of 9 cells (<td> or <th>), or of 3
//                rows of 3 cells that each hold a table of 3 x 3, read in
//                reading order; a cell is empty when it holds nothing but
//                blanks or &nbsp;, else its text (markup dropped) is one digit,
//                "0" or ".";
//   saved games  <opensudoku> with a <game data="..."/> a game, data its 81
//                digits (0 an empty cell); the first game is the puzzle, the
//                others are counted.
//
// The markup is only ever data here: it is taken apart by a small tolerant
// reader of our own (tags left open, stray end tags, comments, scripts and
// entities), never laid out or shown, and nothing it names (images, style
// sheets, links) is fetched.

// Markup of either kind, told apart by its <opensudoku> element. Refused as
// ReadPuzzleText refuses, as the end of a sentence.
Read<FoundPuzzle> ReadPuzzleMarkup(QStringView markup, PuzzlesWanted wanted = PuzzlesWanted::First);

// A table in HTML, as a browser puts it on the clipboard.
Read<FoundPuzzle> ReadPuzzleHtml(QStringView html);

// The board as an HTML table of 9 x 9 for a document or a mail: the clues'
// digits, empty cells empty, and with withEntries the player's digits too, in
// a lighter ink. Every digit must be one digit 1-9, as the line writers of
// files/PuzzleText.h take them (write the line first).
QString WritePuzzleHtml(const BoardState &board, bool withEntries);
