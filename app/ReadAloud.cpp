/*
 * Announces a reading of the board around one cell. The one-argument readAloud takes the cell that
 * has the focus, else lastCell_, and hands it to the two-argument one. That one reads the board
 * once and announces the row, column, square, place or same-digit reading for that cell.
 */
#include "app/Main.h"

#include "board/Grid.h"
#include "rules/PuzzleCheck.h"
#include "rules/Readings.h"
#include "rules/Units.h"
#include "shell/Announcer.h"

#include <QCheckBox>

void TForm1::readAloud(Reading what)
{
    const int focused = CellIndexOf(focusWidget());
    readAloud(what, focused >= 0 ? focused : lastCell_);
}

void TForm1::readAloud(Reading what, int index)
{
    // A negative index names no cell, so nothing is announced.
    if (index < 0)
        return;
    const BoardValue board = readBoard();
    const int row = RowOf(index), column = ColumnOf(index);
    switch (what) {
    case Reading::Row:
        Announce(ClientArea, UnitReading(board, UnitKind::Row, row));
        break;
    case Reading::Column:
        Announce(ClientArea, UnitReading(board, UnitKind::Column, column));
        break;
    case Reading::Square:
        Announce(ClientArea, UnitReading(board, UnitKind::Square, SquareNumber(row, column)));
        break;
    case Reading::Place: {
        // The game's level, for clues with one solution, ends the reading.
        const QString level = PuzzleLevelReading(board, made_ ? &*made_ : nullptr);
        const QString place = PlaceReading(board, index, TryCheckBox->isChecked());
        // An empty level leaves the place reading alone; otherwise the two are joined by one
        // space.
        Announce(ClientArea, level.isEmpty() ? place : place + u' ' + level);
    } break;
    case Reading::SameDigit:
        Announce(ClientArea, SameDigitReading(board, index));
        break;
    }
}
