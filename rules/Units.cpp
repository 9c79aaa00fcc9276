/*
 * Answers which rows, columns and squares of a board are complete, judging each unit only by the
 * characters of its nine cells, and names units and cells the way the player counts them. UnitText
 * gathers a unit's cells through UnitCells, and HasAllDigits tests that text. JudgeBoard builds a
 * full BoardVerdict from those tests. RejudgedAt updates an existing verdict after a change to one
 * cell.
 */
#include "rules/Units.h"

QString UnitText(const BoardValue &board, UnitKind kind, int number)
{
    QString text;
    text.reserve(BoardSize);
    // The order only changes where a square's characters fall in the text; HasAllDigits looks for
    // each digit anywhere, so the verdict does not depend on it.
    for (const int index : UnitCells(kind, number, SquareOrder::ColumnByColumn))
        text += board.cells[std::size_t(index)].text;
    return text;
}

QString UnitName(UnitKind kind, int number)
{
    switch (kind) {
    case UnitKind::Row:
        return QStringLiteral("row %1").arg(number + 1);
    case UnitKind::Column:
        return QStringLiteral("column %1").arg(number + 1);
    case UnitKind::Square:
        // A square, or any value outside the enum, falls through to the square name after the
        // switch, so the function always returns a name.
        break;
    }
    return QStringLiteral("square %1").arg(number + 1);
}

QString CapitalisedUnitName(UnitKind kind, int number)
{
    QString name = UnitName(kind, number);
    // UnitName never returns an empty text, so front() always has a character to upper-case: "row
    // 2" becomes "Row 2".
    name.front() = name.front().toUpper();
    return name;
}

QString CellName(int index)
{
    return CapitalisedUnitName(UnitKind::Row, RowOf(index)) + QStringLiteral(", ") +
           UnitName(UnitKind::Column, ColumnOf(index));
}

bool HasAllDigits(QStringView text)
{
    // Tests only that each digit is present, not how often; the text "123456789" passes and
    // "12345678" fails on the missing 9.
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (!text.contains(QChar(digit)))
            return false;
    }
    return true;
}

BoardVerdict JudgeBoard(const BoardValue &board)
{
    BoardVerdict verdict;
    // Starts true and is ANDed with every unit's result, so one incomplete row, column or square
    // makes the board unsolved.
    verdict.solved = true;
    for (int number = 0; number < BoardSize; ++number) {
        const auto unit = std::size_t(number);
        verdict.rows[unit] = HasAllDigits(UnitText(board, UnitKind::Row, number));
        verdict.columns[unit] = HasAllDigits(UnitText(board, UnitKind::Column, number));
        verdict.squares[unit] = HasAllDigits(UnitText(board, UnitKind::Square, number));
        verdict.solved =
            verdict.solved && verdict.rows[unit] && verdict.columns[unit] && verdict.squares[unit];
    }
    return verdict;
}

// Takes the verdict by value; the caller's copy is untouched and the updated one is returned.
BoardVerdict RejudgedAt(BoardVerdict verdict, const BoardValue &board, int index)
{
    const int row = RowOf(index);
    const int column = ColumnOf(index);
    const int square = SquareNumber(row, column);
    verdict.rows[std::size_t(row)] = HasAllDigits(UnitText(board, UnitKind::Row, row));
    verdict.columns[std::size_t(column)] = HasAllDigits(UnitText(board, UnitKind::Column, column));
    verdict.squares[std::size_t(square)] = HasAllDigits(UnitText(board, UnitKind::Square, square));
    // Recomputed over all 27 units, not just the three judged again, because any of the kept units
    // may still be incomplete.
    verdict.solved = true;
    for (int number = 0; number < BoardSize; ++number) {
        const auto unit = std::size_t(number);
        verdict.solved =
            verdict.solved && verdict.rows[unit] && verdict.columns[unit] && verdict.squares[unit];
    }
    return verdict;
}
