#pragma once

#include "rules/BoardValue.h"
#include "rules/Units.h"

#include <QString>

// What the board says to a player who listens: pure texts made from the
// board's value, spoken by a screen reader on request or as things happen.

// One unit read from its first cell, and the digits it still lacks:
// "Row 2: 6, empty, empty, 1, 9, 5, empty, empty, empty. Missing 2, 3, 4, 7, 8."
// A clue reads "5 clue", a test number "7 test", an empty cell with pencil
// marks "empty with mark 4" or "empty with marks 2, 5 and 7" (the "and" ends
// them, among the commas between cells). A row
// reads left to right, a column top to bottom, a square row by row. A unit
// that lacks nothing ends "Nothing missing."
QString UnitReading(const BoardValue &board, UnitKind kind, int number);

// Where cell index is and how the game stands: "Row 2, column 4, square 2.
// Holds 1. Play mode, Test Numbers off. Missing in the board: 2 five times, 7
// once." A cell holds "nothing" (and its marks, when it has any), a digit, or a
// test number ("Holds 7, a test number."); before Ready the mode is "Entry
// mode". With every digit on the board nine times: "Every digit placed."
QString PlaceReading(const BoardValue &board, int index, bool trialSwitchOn);

// The units that were not complete before and are after, rows, then columns,
// then squares: "row 1 complete, column 9 complete, square 5 complete"; empty
// when none became complete. Beyond three, the first three and how many more:
// "row 1 complete, row 2 complete, row 3 complete and 9 more" (so in every
// list of units the news says).
QString CompletionNews(const BoardVerdict &before, const BoardVerdict &after);

// What undo (undone) or redo did, taking the board from one value to the
// other: a key's step (command empty) names its cell's change and the keyboard
// is there; a command's names the command and how many cells it gives back
// or changes again, and where the keyboard is (keyboard, -1 for no cell).
// Then the units that stopped and those that became complete:
// "undone: 7 out of row 3, column 4; row 3 no longer complete";
// "redone: 7 in row 3, column 4; row 3 complete";
// "undone: Clear All, 3 test numbers back; keyboard in row 1, column 3";
// Ready's step says the clues it locked or unlocked and the mode: "undone:
// Ready, 2 clues unlocked, entry mode".
// verdictTo is to's verdict, as the board shows it: the verdict before is
// worked out from it.
QString StepNews(bool undone, const BoardValue &from, const BoardValue &to,
                 const BoardVerdict &verdictTo, const QString &command, int keyboard);

// What Ready and a pasted puzzle did, from the board after them: "Ready: 26
// clues locked, play mode"; "puzzle pasted, 26 clues, play mode".
QString ReadyNews(const BoardValue &board);
QString PastedNews(const BoardValue &board);

// Where cell index's digit stands elsewhere on the board, clues and entries
// alike, row by row: "7 also in row 1, column 5; row 6, column 1"; "no other
// 7"; "empty" for a cell without a digit. Nothing is said of whether two of
// them clash.
QString SameDigitReading(const BoardValue &board, int index);

// Show Same Digits turned on or off: "show same digits on", "... off".
QString SameDigitsSwitchNews(bool on);

// Why Ctrl and an arrow did not move: "no open cell to the right" (left,
// above, below).
QString NoOpenCellToward(int rowStep, int columnStep);

// What a pencil mark's key did to a cell's marks: digit 1-9 set it ("mark 5")
// or took it out ("no mark 5"), 0 cleared them ("marks cleared"); nothing
// when they did not change.
QString MarkNews(PencilMarks before, PencilMarks after, int digit);

// What Clear All or Keep All did with count test numbers: "3 test numbers
// cleared", "1 test number kept", "no test numbers".
QString TestNumbersNews(int count, bool cleared);

// What Ctrl+T did to the Test Numbers switch: "test numbers on", "test
// numbers off".
QString TestNumbersSwitchNews(bool on);

// Why a Test Numbers key did nothing: before Ready its controls are greyed.
QString TestNumbersBeforeReady();

// The test numbers the board shows: cells in TrialColor that hold text.
int TestNumberCount(const BoardValue &board);

// A new puzzle made: its level, its clues and its ID, "New Easy puzzle, 26
// clues, ID easy/halfturn/12345."
QString NewPuzzleNews(const QString &level, int clues, const QString &id);

// What a file command did with fileName (as the player knows it, its name
// alone) and the board it saved or opened: "saved game.mrl: 26 clues, 12
// entries, play mode" (Save All); "saved the clues to game.mrl: 26 clues"
// (Save Skeleton keeps no entry); "opened game.mrl: 26 clues, 0 entries, play
// mode". A test number counts as an entry.
enum class FileCommand { SaveAll, SaveSkeleton, Open };
QString FileNews(FileCommand command, const QString &fileName, const BoardValue &board);

// What New did: "board cleared, entry mode".
QString ClearedNews(const BoardValue &board);

// The cell's menu opened on cell index: "menu of row 1, column 3".
QString CellMenuNews(int index);

// An item of a menu said with its key, after the reader has said the item:
// its key ("Ctrl+Z"), and for New Puzzle's levels which level its key
// repeats, "Ctrl+Shift+N repeats Medium".
QString RepeatedLevelNews(const QString &key, const QString &level);
