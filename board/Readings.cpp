/*
 * Builds worded readings of the board from a BoardValue alone, reading no widget. UnitReading
 * reads a row, column or square cell by cell and lists its missing digits. PlaceReading describes
 * one cell, the mode, and the digits the whole board still lacks. CompletionNews, TestNumbersNews
 * and TestNumberCount phrase which units became complete between two verdicts and how many test
 * numbers there are.
 */
#include "board/Readings.h"

#include "board/Palette.h"

#include <QStringList>
#include <algorithm>

namespace
{

QString UnitName(UnitKind kind)
{
    switch (kind) {
    case UnitKind::Row:
        return QStringLiteral("Row");
    case UnitKind::Column:
        return QStringLiteral("Column");
    case UnitKind::Square:
        break;
    }
    return QStringLiteral("Square");
}

// Order matters: an empty cell reads "empty" whatever its ink, and a clue reads as a clue even
// when it is inked with TrialColor.
QString CellReading(const CellValue &cell)
{
    if (cell.text.isEmpty())
        return QStringLiteral("empty");
    if (cell.clue)
        return cell.text + QStringLiteral(" clue");
    if (cell.ink == TrialColor)
        return cell.text + QStringLiteral(" test");
    return cell.text;
}

// How many times, in words: "once" to "nine times".
QString Times(int count)
{
    static const char *const words[] = {"once",        "twice",       "three times",
                                        "four times",  "five times",  "six times",
                                        "seven times", "eight times", "nine times"};
    // The count is clamped to 1..9, so the index count - 1 always stays inside words. PlaceReading
    // passes only counts above 0.
    return QLatin1String(words[std::clamp(count, 1, BoardSize) - 1]);
}

QString DigitList(const QList<int> &digits)
{
    QStringList parts;
    for (const int digit : digits)
        parts << QString::number(digit);
    return parts.join(QStringLiteral(", "));
}

} // namespace

QString UnitReading(const BoardValue &board, UnitKind kind, int number)
{
    QStringList parts;
    std::array<bool, BoardSize + 1> present{};
    for (const int index : UnitCells(kind, number, SquareOrder::RowByRow)) {
        const CellValue &cell = board.cells[std::size_t(index)];
        parts << CellReading(cell);
        // present has slots 0 to 9, and only 1 to 9 are read below when looking for missing
        // digits.
        present[std::size_t(DigitOf(cell.text))] = true;
    }
    QList<int> missing;
    for (int digit = 1; digit <= BoardSize; ++digit) {
        if (!present[std::size_t(digit)]) // cppcheck-suppress containerOutOfBounds
            missing << digit;
    }
    // For example, "Row 3: 5 clue, empty, ... . Missing 2, 7." when 2 and 7 appear nowhere in the
    // unit.
    return QStringLiteral("%1 %2: %3. %4")
        .arg(UnitName(kind))
        .arg(number + 1)
        .arg(parts.join(QStringLiteral(", ")),
             missing.isEmpty() ? QStringLiteral("Nothing missing.")
                               : QStringLiteral("Missing %1.").arg(DigitList(missing)));
}

QString PlaceReading(const BoardValue &board, int index, bool trialSwitchOn)
{
    const CellValue &cell = board.cells[std::size_t(index)];
    const int row = RowOf(index), column = ColumnOf(index);
    QString holds;
    // Marks are read only for an empty cell; a cell with text reports its text and its kind alone.
    if (cell.text.isEmpty()) {
        QList<int> marks;
        for (int digit = 1; digit <= BoardSize; ++digit) {
            if (HasMark(cell.marks, digit))
                marks << digit;
        }
        holds = marks.isEmpty() ? QStringLiteral("Holds nothing.")
                                : QStringLiteral("Holds nothing, marks %1.").arg(DigitList(marks));
    } else if (cell.clue) {
        holds = QStringLiteral("Holds %1, a clue.").arg(cell.text);
    } else if (cell.ink == TrialColor) {
        holds = QStringLiteral("Holds %1, a test number.").arg(cell.text);
    } else {
        holds = QStringLiteral("Holds %1.").arg(cell.text);
    }
    const QString mode =
        board.mode == BoardMode::Entry
            ? QStringLiteral("Entry mode.")
            : QStringLiteral("Play mode, Test Numbers %1.")
                  .arg(trialSwitchOn ? QStringLiteral("on") : QStringLiteral("off"));
    // Counts each digit over all 81 cells. For example, if 4 is placed 7 times it lacks 2, and the
    // reading says "4 twice".
    std::array<int, BoardSize + 1> placed{};
    for (const CellValue &each : board.cells)
        ++placed[std::size_t(DigitOf(each.text))];
    QStringList missing;
    for (int digit = 1; digit <= BoardSize; ++digit) {
        const int lacking =
            BoardSize - placed[std::size_t(digit)]; // cppcheck-suppress containerOutOfBounds
        if (lacking > 0)
            missing << QStringLiteral("%1 %2").arg(digit).arg(Times(lacking));
    }
    const QString overall =
        missing.isEmpty()
            ? QStringLiteral("Every digit placed.")
            : QStringLiteral("Missing in the board: %1.").arg(missing.join(QStringLiteral(", ")));
    return QStringLiteral("Row %1, column %2, square %3. %4 %5 %6")
        .arg(row + 1)
        .arg(column + 1)
        .arg(SquareNumber(row, column) + 1)
        .arg(holds, mode, overall);
}

QString CompletionNews(const BoardVerdict &before, const BoardVerdict &after)
{
    QStringList news;
    // Names only the units complete in after but not in before. A unit that stays complete, or
    // stops being complete, is not announced, and the result is empty when nothing newly
    // completes.
    const auto add = [&news](const std::array<bool, BoardSize> &was,
                             const std::array<bool, BoardSize> &is, const char *unit) {
        for (int number = 0; number < BoardSize; ++number) {
            if (is[std::size_t(number)] && !was[std::size_t(number)])
                news << QStringLiteral("%1 %2 complete").arg(QLatin1String(unit)).arg(number + 1);
        }
    };
    add(before.rows, after.rows, "row");
    add(before.columns, after.columns, "column");
    add(before.squares, after.squares, "square");
    return news.join(QStringLiteral(", "));
}

QString TestNumbersNews(int count, bool cleared)
{
    if (count == 0)
        return QStringLiteral("no test numbers");
    // For example, count 1 with cleared false gives "1 test number kept", and count 3 with cleared
    // true gives "3 test numbers cleared".
    return QStringLiteral("%1 test %2 %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("number") : QStringLiteral("numbers"),
             cleared ? QStringLiteral("cleared") : QStringLiteral("kept"));
}

int TestNumberCount(const BoardValue &board)
{
    int count = 0;
    // Counts only TrialColor cells that hold text, so an emptied cell still inked TrialColor is
    // not counted.
    for (const CellValue &cell : board.cells)
        count += cell.ink == TrialColor && !cell.text.isEmpty() ? 1 : 0;
    return count;
}
