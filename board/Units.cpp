/*
 * Turns a board of 81 cell texts into a verdict. UnitText joins the nine cells of one row, column
 * or square, HasAllDigits checks that text for each of 1 to 9, and JudgeBoard applies both to
 * every unit number.
 */
#include "board/Units.h"

QString UnitText(const BoardTexts &texts, UnitKind kind, int number)
{
    QString text;
    const auto append = [&](int row, int column) {
        text += texts[std::size_t(CellIndex(row, column))];
    };
    switch (kind) {
    case UnitKind::Row:
        for (int column = 0; column < BoardSize; ++column)
            append(number, column);
        break;
    case UnitKind::Column:
        for (int row = 0; row < BoardSize; ++row)
            append(row, number);
        break;
    case UnitKind::Square: {
        const int rowOffset = SquareFirstRow(number);
        const int colOffset = SquareFirstColumn(number);
        // Column is the outer loop, so a square's text runs down its first column, then its
        // second, then its third.
        for (int column = colOffset; column < colOffset + SquareSize; ++column)
            for (int row = rowOffset; row < rowOffset + SquareSize; ++row)
                append(row, column);
        break;
    }
    }
    return text;
}

bool HasAllDigits(QStringView text)
{
    // Only presence counts: a text with a digit twice or extra characters still passes if 1 to 9
    // all occur, and an empty text fails at 1.
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (!text.contains(QChar(digit)))
            return false;
    }
    return true;
}

BoardVerdict JudgeBoard(const BoardTexts &texts)
{
    BoardVerdict verdict;
    verdict.solved = true;
    for (int number = 0; number < BoardSize; ++number) {
        const auto unit = std::size_t(number);
        verdict.rows[unit] = HasAllDigits(UnitText(texts, UnitKind::Row, number));
        verdict.columns[unit] = HasAllDigits(UnitText(texts, UnitKind::Column, number));
        verdict.squares[unit] = HasAllDigits(UnitText(texts, UnitKind::Square, number));
        // The three flags are stored before this line, so once one unit fails, solved stays false
        // while every remaining unit is still judged.
        verdict.solved =
            verdict.solved && verdict.rows[unit] && verdict.columns[unit] && verdict.squares[unit];
    }
    return verdict;
}
