#include "rules/Readings.h"

#include "rules/ColorValue.h"

#include <QStringList>
#include <algorithm>

namespace
{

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
        present[std::size_t(DigitOf(cell.text))] = true;
    }
    QList<int> missing;
    for (int digit = 1; digit <= BoardSize; ++digit) {
        if (!present[std::size_t(digit)]) // cppcheck-suppress containerOutOfBounds
            missing << digit;
    }
    return QStringLiteral("%1: %2. %3")
        .arg(CapitalisedUnitName(kind, number), parts.join(QStringLiteral(", ")),
             missing.isEmpty() ? QStringLiteral("Nothing missing.")
                               : QStringLiteral("Missing %1.").arg(DigitList(missing)));
}

QString PlaceReading(const BoardValue &board, int index, bool trialSwitchOn)
{
    const CellValue &cell = board.cells[std::size_t(index)];
    const int row = RowOf(index), column = ColumnOf(index);
    QString holds;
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
    return QStringLiteral("%1, %2. %3 %4 %5")
        .arg(CellName(index), UnitName(UnitKind::Square, SquareNumber(row, column)), holds, mode,
             overall);
}

QString CompletionNews(const BoardVerdict &before, const BoardVerdict &after)
{
    QStringList news;
    const auto add = [&news](const std::array<bool, BoardSize> &was,
                             const std::array<bool, BoardSize> &is, UnitKind kind) {
        for (int number = 0; number < BoardSize; ++number) {
            if (is[std::size_t(number)] && !was[std::size_t(number)])
                news << UnitName(kind, number) + QStringLiteral(" complete");
        }
    };
    add(before.rows, after.rows, UnitKind::Row);
    add(before.columns, after.columns, UnitKind::Column);
    add(before.squares, after.squares, UnitKind::Square);
    return news.join(QStringLiteral(", "));
}

QString TestNumbersNews(int count, bool cleared)
{
    if (count == 0)
        return QStringLiteral("no test numbers");
    return QStringLiteral("%1 test %2 %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("number") : QStringLiteral("numbers"),
             cleared ? QStringLiteral("cleared") : QStringLiteral("kept"));
}

QString TestNumbersSwitchNews(bool on)
{
    return on ? QStringLiteral("test numbers on") : QStringLiteral("test numbers off");
}

QString TestNumbersBeforeReady()
{
    return QStringLiteral("test numbers start after Ready");
}

int TestNumberCount(const BoardValue &board)
{
    int count = 0;
    for (const CellValue &cell : board.cells)
        count += cell.ink == TrialColor && !cell.text.isEmpty() ? 1 : 0;
    return count;
}
