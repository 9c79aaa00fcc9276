/*
 * Turns board states into short English texts for a screen reader. Some are readings of a unit, a
 * place or a cell's digit given on request, and the rest are news of what an action just did. Most
 * functions only format facts read from a BoardValue and a BoardVerdict. StepNews does the most
 * work: it compares two boards cell by cell and names the step by its command or by its one
 * changed cell. It also rebuilds the verdict before the step from the verdict after it, so that
 * undo and redo can name the units they completed or broke.
 */
#include "rules/Readings.h"

#include "rules/ColorValue.h"

#include <QStringList>
#include <algorithm>

namespace
{

// Digits said as a list that ends with "and", so that the ear can tell where
// a cell's marks end among the cells of a unit: "2", "2 and 7", "2, 5 and 7".
QString SpokenList(PencilMarks marks)
{
    QStringList digits;
    for (int digit = 1; digit <= 9; ++digit) {
        if (HasMark(marks, digit))
            digits << QString::number(digit);
    }
    // No digits give "" and one digit is said alone; marks for 2, 5 and 7 give "2, 5" followed by
    // " and 7".
    if (digits.size() < 2)
        return digits.join(QString());
    const QString last = digits.takeLast();
    return digits.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString CellReading(const CellValue &cell)
{
    // Marks are read only on an empty cell. marks & (marks - 1) clears the lowest set bit, so it
    // is non-zero only with two or more marks: 0b100 reads "mark 3", 0b110 "marks 2 and 3".
    if (cell.text.isEmpty() && cell.marks != 0)
        return (cell.marks & (cell.marks - 1) ? QStringLiteral("empty with marks ")
                                              : QStringLiteral("empty with mark ")) +
               SpokenList(cell.marks);
    if (cell.text.isEmpty())
        return QStringLiteral("empty");
    // A clue is read as a clue even if its ink is TrialColor.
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
    // The count is clamped to 1-9 so that any int indexes the table; the only caller,
    // PlaceReading, passes 1 to 9.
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
    // present[0] collects empty and non-digit cells and is never read, so only slots 1-9 decide
    // what is missing.
    std::array<bool, BoardSize + 1> present{};
    // Squares are read row by row, so a square's cells are spoken in reading order.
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
    // Example: a unit holding every digit but 4 and 8 ends with "Missing 4, 8.".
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
    // An empty cell is read by its marks; a cell with a digit is read by that digit alone, as a
    // clue before a test number.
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
    // placed counts each digit over the whole board; slot 0 takes the empty and non-digit cells.
    std::array<int, BoardSize + 1> placed{};
    for (const CellValue &each : board.cells)
        ++placed[std::size_t(DigitOf(each.text))];
    QStringList missing;
    for (int digit = 1; digit <= BoardSize; ++digit) {
        // Example: 5 placed four times lacks five, read as "5 five times". A digit placed more
        // than nine times gives a negative lack and is left out.
        const int lacking =
            BoardSize - placed[std::size_t(digit)]; // cppcheck-suppress containerOutOfBounds
        if (lacking > 0)
            missing << QStringLiteral("%1 %2").arg(digit).arg(Times(lacking));
    }
    const QString overall =
        missing.isEmpty()
            ? QStringLiteral("Every digit placed.")
            : QStringLiteral("Missing in the board: %1.").arg(missing.join(QStringLiteral(", ")));
    // The cell's name, its square, what it holds, the mode with the test switch, then the whole
    // board's missing digits.
    return QStringLiteral("%1, %2. %3 %4 %5")
        .arg(CellName(index), UnitName(UnitKind::Square, SquareNumber(row, column)), holds, mode,
             overall);
}

namespace
{

// A list of units said: the first three, then how many more. Twelve names
// said in a row hide the sentence's end.
QString SomeUnits(const QStringList &units)
{
    constexpr qsizetype Said = 3;
    // Example: five units give the first three names, then " and 2 more".
    if (units.size() <= Said)
        return units.join(QStringLiteral(", "));
    return units.first(Said).join(QStringLiteral(", ")) +
           QStringLiteral(" and %1 more").arg(units.size() - Said);
}

// The units complete in one verdict and not in the other, rows, then columns,
// then squares, each named with what follows it.
QStringList UnitsGained(const BoardVerdict &before, const BoardVerdict &after,
                        const QString &suffix)
{
    QStringList news;
    const auto add = [&](const std::array<bool, BoardSize> &was,
                         const std::array<bool, BoardSize> &is, UnitKind kind) {
        for (int number = 0; number < BoardSize; ++number) {
            // Only units true in is and false in was are named; swapping the two verdicts gives
            // the units lost instead.
            if (is[std::size_t(number)] && !was[std::size_t(number)])
                news << UnitName(kind, number) + suffix;
        }
    };
    add(before.rows, after.rows, UnitKind::Row);
    add(before.columns, after.columns, UnitKind::Column);
    add(before.squares, after.squares, UnitKind::Square);
    return news;
}

QString LowerPlace(int index)
{
    return QStringLiteral("row %1, column %2").arg(RowOf(index) + 1).arg(ColumnOf(index) + 1);
}

QString MarksText(PencilMarks marks)
{
    QList<int> digits;
    for (int digit = 1; digit <= BoardSize; ++digit) {
        if (HasMark(marks, digit))
            digits << digit;
    }
    return digits.isEmpty() ? QStringLiteral("no marks")
                            : QStringLiteral("marks %1").arg(DigitList(digits));
}

// What became of one cell: its digit put in, taken out or replaced, or its
// marks.
QString CellChangeNews(const CellValue &was, const CellValue &is, int index)
{
    const QString place = LowerPlace(index);
    // Marks are news only when the digit stayed the same; if the digit changed, that is read
    // whatever the marks did.
    if (was.text == is.text && was.marks != is.marks)
        return QStringLiteral("%1 in %2").arg(MarksText(is.marks), place);
    // An emptied cell names the digit that was taken out, from was.
    if (is.text.isEmpty())
        return QStringLiteral("%1 out of %2").arg(was.text, place);
    if (was.text.isEmpty() || was.text == is.text)
        return QStringLiteral("%1 in %2").arg(is.text, place);
    // Example: 3 replaced by 7 reads "7 in row 2, column 4, in place of 3".
    return QStringLiteral("%1 in %2, in place of %3").arg(is.text, place, was.text);
}

// What a command's step did to count cells, undone or done again.
QString CommandNews(const QString &command, int count, bool undone)
{
    const QString tests =
        count == 1 ? QStringLiteral("1 test number") : QStringLiteral("%1 test numbers").arg(count);
    // For Clear All and Keep All every changed cell is counted as a test number; any other named
    // command reports cells changed.
    if (command == QLatin1String("Clear All"))
        return tests + (undone ? QStringLiteral(" back") : QStringLiteral(" cleared"));
    if (command == QLatin1String("Keep All"))
        return tests + (undone ? QStringLiteral(" back") : QStringLiteral(" kept"));
    return count == 1 ? QStringLiteral("1 cell changed")
                      : QStringLiteral("%1 cells changed").arg(count);
}

} // namespace

QString CompletionNews(const BoardVerdict &before, const BoardVerdict &after)
{
    return SomeUnits(UnitsGained(before, after, QStringLiteral(" complete")));
}

QString StepNews(bool undone, const BoardValue &from, const BoardValue &to,
                 const BoardVerdict &verdictTo, const QString &command, int keyboard)
{
    QList<int> changed;
    for (int index = 0; index < CellCount; ++index) {
        if (from.cells[std::size_t(index)] != to.cells[std::size_t(index)])
            changed << index;
    }
    QStringList parts;
    const QString verb = undone ? QStringLiteral("undone: ") : QStringLiteral("redone: ");
    // A step is read cell by cell only when it has no command name and touched exactly one cell; a
    // named command is read by its name even for one cell.
    const bool oneCell = command.isEmpty() && changed.size() == 1;
    if (oneCell) {
        const int index = changed.front();
        parts << verb + CellChangeNews(from.cells[std::size_t(index)], to.cells[std::size_t(index)],
                                       index);
    } else if (command == QLatin1String("Ready")) {
        // Ready locks clues; the rest of its cells change only their face.
        const auto locked = std::count_if(changed.begin(), changed.end(), [&](int index) {
            // Ready also changes the look of other cells, so only cells whose clue flag flipped
            // are counted as locked or unlocked.
            return from.cells[std::size_t(index)].clue != to.cells[std::size_t(index)].clue;
        });
        parts << verb + command + QStringLiteral(", ") +
                     (locked == 1 ? QStringLiteral("1 clue")
                                  : QStringLiteral("%1 clues").arg(locked)) +
                     (undone ? QStringLiteral(" unlocked, ") : QStringLiteral(" locked, ")) +
                     (to.mode == BoardMode::Play ? QStringLiteral("play mode")
                                                 : QStringLiteral("entry mode"));
    } else {
        const QString what = CommandNews(command, int(changed.size()), undone);
        parts << verb + (command.isEmpty() ? what : command + QStringLiteral(", ") + what);
    }
    // The verdict before, from the one after: a few changed cells' units
    // judged again, or the whole board where many changed.
    const BoardVerdict &is = verdictTo;
    BoardVerdict was = is;
    // With more than nine changed cells the old board is judged from scratch. Otherwise walked
    // starts as the new board and gets each changed cell back in turn, and RejudgedAt updates the
    // verdict after each one. Once every changed cell is back, walked equals from, because the
    // unchanged cells already agree.
    if (changed.size() > BoardSize) {
        was = JudgeBoard(from);
    } else {
        BoardValue walked = to;
        for (const int index : changed) {
            walked.cells[std::size_t(index)] = from.cells[std::size_t(index)];
            was = RejudgedAt(was, walked, index);
        }
    }
    // Lost units are read before gained ones: UnitsGained(is, was) lists units complete before the
    // step and not after it.
    for (const QStringList &units : {UnitsGained(is, was, QStringLiteral(" no longer complete")),
                                     UnitsGained(was, is, QStringLiteral(" complete"))}) {
        if (!units.isEmpty())
            parts << SomeUnits(units);
    }
    // The keyboard's place is added only to steps that are not read as a single cell, which
    // already name their place, and only when keyboard is not negative.
    if (!oneCell && keyboard >= 0)
        parts << QStringLiteral("keyboard in ") + LowerPlace(keyboard);
    return parts.join(QStringLiteral("; "));
}

QString TestNumbersNews(int count, bool cleared)
{
    // Zero gets its own wording, not "0 test numbers cleared".
    if (count == 0)
        return QStringLiteral("no test numbers");
    return QStringLiteral("%1 test %2 %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("number") : QStringLiteral("numbers"),
             cleared ? QStringLiteral("cleared") : QStringLiteral("kept"));
}

namespace
{

QString Clues(const BoardValue &board)
{
    const auto count = std::count_if(board.cells.begin(), board.cells.end(),
                                     [](const CellValue &cell) { return cell.clue; });
    // std::count_if returns a count, so the singular is chosen only for exactly one clue.
    return count == 1 ? QStringLiteral("1 clue") : QStringLiteral("%1 clues").arg(count);
}

QString Mode(const BoardValue &board)
{
    return board.mode == BoardMode::Play ? QStringLiteral("play mode")
                                         : QStringLiteral("entry mode");
}

} // namespace

QString ReadyNews(const BoardValue &board)
{
    return QStringLiteral("Ready: %1 locked, %2").arg(Clues(board), Mode(board));
}

QString PastedNews(const BoardValue &board)
{
    return QStringLiteral("puzzle pasted, %1, %2").arg(Clues(board), Mode(board));
}

QString SameDigitReading(const BoardValue &board, int index)
{
    const int digit = DigitOf(board.cells[std::size_t(index)].text);
    // A DigitOf of 0 (empty text, or text that is not one digit 1-9) is read as "empty".
    if (digit == 0)
        return QStringLiteral("empty");
    QStringList places;
    for (int other = 0; other < CellCount; ++other) {
        // Places are joined with "; " because each place has a comma of its own.
        if (other != index && DigitOf(board.cells[std::size_t(other)].text) == digit)
            places << LowerPlace(other);
    }
    if (places.isEmpty())
        return QStringLiteral("no other %1").arg(digit);
    return QStringLiteral("%1 also in %2")
        .arg(QString::number(digit), places.join(QStringLiteral("; ")));
}

QString SameDigitsSwitchNews(bool on)
{
    return on ? QStringLiteral("show same digits on") : QStringLiteral("show same digits off");
}

QString NoOpenCellToward(int rowStep, int columnStep)
{
    // rowStep is checked first, so a step with both parts is named by its vertical direction; both
    // zero reads "to the right".
    const char *way = rowStep < 0      ? "above"
                      : rowStep > 0    ? "below"
                      : columnStep < 0 ? "to the left"
                                       : "to the right";
    return QStringLiteral("no open cell ") + QLatin1String(way);
}

QString MarkNews(PencilMarks before, PencilMarks after, int digit)
{
    // Where the key changed nothing, the result is empty, so nothing is said.
    if (before == after)
        return {};
    // Digit 0 means every mark was cleared; otherwise the text says whether that one digit is now
    // marked.
    if (digit == 0)
        return QStringLiteral("marks cleared");
    return (HasMark(after, digit) ? QStringLiteral("mark %1") : QStringLiteral("no mark %1"))
        .arg(digit);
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

QString NewPuzzleNews(const QString &level, int clues, const QString &id)
{
    return QStringLiteral("New %1 puzzle, %2 clues, ID %3.").arg(level).arg(clues).arg(id);
}

namespace
{

QString Entries(const BoardValue &board)
{
    // Entries are the non-clue cells with any text, test numbers among them.
    const auto count =
        std::count_if(board.cells.begin(), board.cells.end(),
                      [](const CellValue &cell) { return !cell.clue && !cell.text.isEmpty(); });
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

} // namespace

QString FileNews(FileCommand command, const QString &fileName, const BoardValue &board)
{
    switch (command) {
    case FileCommand::SaveAll:
        return QStringLiteral("saved %1: %2, %3, %4")
            .arg(fileName, Clues(board), Entries(board), Mode(board));
    case FileCommand::SaveSkeleton:
        return QStringLiteral("saved the clues to %1: %2").arg(fileName, Clues(board));
    case FileCommand::Open:
        return QStringLiteral("opened %1: %2, %3, %4")
            .arg(fileName, Clues(board), Entries(board), Mode(board));
    }
    // Reached only by a value outside the three listed commands.
    return {};
}

QString ClearedNews(const BoardValue &board)
{
    return QStringLiteral("board cleared, %1").arg(Mode(board));
}

QString CellMenuNews(int index)
{
    return QStringLiteral("menu of ") + LowerPlace(index);
}

QString RepeatedLevelNews(const QString &key, const QString &level)
{
    return QStringLiteral("%1 repeats %2").arg(key, level);
}
