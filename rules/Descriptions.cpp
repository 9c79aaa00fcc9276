/*
 * Builds the spoken descriptions of cells. CellDescription joins the parts a cell shows with "; ",
 * and DescriptionOf works out a cell's five facts from the board and the verdict. It then takes
 * the marks-free text for that cell and fact set from a table filled on first use, and appends the
 * marks' text from a second such table. Both tables are function-local statics that are never
 * cleared, so each entry is built at most once and reused after that.
 */
#include "rules/Descriptions.h"

#include "rules/ColorValue.h"

#include <QStringList>
#include <array>

QString MarksDescription(PencilMarks marks)
{
    QStringList digits;
    // Digits are taken in rising order, so marks for 2, 5 and 7 give "marks 2, 5, 7"; bits above
    // bit 8 are never looked at.
    for (int digit = 1; digit <= 9; ++digit) {
        if (HasMark(marks, digit))
            digits << QString::number(digit);
    }
    return digits.isEmpty() ? QString()
                            : QStringLiteral("marks ") + digits.join(QStringLiteral(", "));
}

QString CellDescription(bool clue, bool testNumber, int row, bool rowComplete, int column,
                        bool columnComplete, bool squareComplete, PencilMarks marks)
{
    QStringList parts;
    // A clue comes first: a cell flagged both clue and test number is described only as a clue.
    if (clue)
        parts << QStringLiteral("clue");
    else if (testNumber)
        parts << QStringLiteral("test number");
    const QString complete = QStringLiteral(" complete");
    if (rowComplete)
        parts << UnitName(UnitKind::Row, row) + complete;
    if (columnComplete)
        parts << UnitName(UnitKind::Column, column) + complete;
    if (squareComplete)
        parts << UnitName(UnitKind::Square, SquareNumber(row, column)) + complete;
    // Marks come last, after the units, so DescriptionOf can append them to the cached text with
    // the same "; " and get the same string this function would give.
    if (marks != 0)
        parts << MarksDescription(marks);
    return parts.join(QStringLiteral("; "));
}

namespace
{

// A cell's description depends on five facts about it and its marks; the text
// for each combination of the facts is made once, the first time a cell is in
// it, and so is that of each set of marks. The tables only remember what a
// pure function gave: whoever asks, the same question has the same answer.
constexpr unsigned IsClue = 1;
constexpr unsigned IsTestNumber = 2;
constexpr unsigned InCompleteRow = 4;
constexpr unsigned InCompleteColumn = 8;
constexpr unsigned InCompleteSquare = 16;
// Each fact has its own bit, so facts runs from 0 to 31 and indexes a table of this size directly;
// a sixth fact would need a new bit and this doubled.
constexpr unsigned FactCombinations = 32;

const QString &DescriptionFor(int index, unsigned facts)
{
    static std::array<std::array<QString, FactCombinations>, CellCount> made;
    // known is kept apart from made because an empty QString is a real description (an open cell
    // in no complete unit) and cannot mean "not made yet".
    static std::array<std::array<bool, FactCombinations>, CellCount> known{};
    if (!known[std::size_t(index)][facts]) {
        known[std::size_t(index)][facts] = true;
        // Marks are passed as 0 so that one cached text serves every set of marks; DescriptionOf
        // adds them.
        made[std::size_t(index)][facts] = CellDescription(
            facts & IsClue, facts & IsTestNumber, RowOf(index), facts & InCompleteRow,
            ColumnOf(index), facts & InCompleteColumn, facts & InCompleteSquare, 0);
    }
    return made[std::size_t(index)][facts];
}

const QString &MarksDescriptionFor(PencilMarks marks)
{
    // The caller masks marks with AllMarks, so the index is at most 511 and AllMarks + 1 entries
    // cover it.
    static std::array<QString, AllMarks + 1> made;
    static std::array<bool, AllMarks + 1> known{};
    if (!known[marks]) {
        known[marks] = true;
        made[marks] = MarksDescription(marks);
    }
    return made[marks];
}

} // namespace

QString DescriptionOf(const BoardValue &board, const BoardVerdict &verdict, int index)
{
    const CellValue &value = board.cells[std::size_t(index)];
    const auto row = std::size_t(RowOf(index)), column = std::size_t(ColumnOf(index));
    const auto square = std::size_t(SquareNumber(RowOf(index), ColumnOf(index)));
    // Example: a clue in a complete row and a complete square gives facts 1 | 4 | 16 = 21.
    unsigned facts = value.clue ? IsClue : 0;
    facts |= value.ink == TrialColor ? IsTestNumber : 0;
    facts |= verdict.rows[row] ? InCompleteRow : 0;
    facts |= verdict.columns[column] ? InCompleteColumn : 0;
    facts |= verdict.squares[square] ? InCompleteSquare : 0;
    const QString &told = DescriptionFor(index, facts);
    // Bits above the nine digits are dropped, so they can never index past the marks table.
    const PencilMarks marks = value.marks & AllMarks;
    if (marks == 0)
        return told;
    // When told is empty (no clue, test number or complete unit), the marks stand alone, without a
    // leading "; ".
    return told.isEmpty() ? MarksDescriptionFor(marks)
                          : told + QStringLiteral("; ") + MarksDescriptionFor(marks);
}
