/*
 * Vets a board's clues and returns one report in words. An Entry-mode board is first read as
 * AfterReady would turn it, and every clue must be a single digit from 1 to 9. Then every row,
 * column and square is counted for repeated digits. Only when nothing repeats does the solver
 * count the solutions, and its count picks the last sentence.
 */
#include "board/PuzzleCheck.h"

#include "board/Units.h"
#include "solver/Solver.h"

#include <QStringList>

namespace
{

// At most this many repeat sentences are given; the rest are summed up as "And N more."
constexpr int RepeatsSaid = 3;

bool IsDigit(const QString &text)
{
    return text.size() == 1 && text.front() >= u'1' && text.front() <= u'9';
}

// The cells of unit number of kind, in index order.
std::array<int, BoardSize> UnitCells(UnitKind kind, int number)
{
    std::array<int, BoardSize> cells{};
    for (int k = 0; k < BoardSize; ++k) {
        switch (kind) {
        case UnitKind::Row:
            cells[std::size_t(k)] = CellIndex(number, k);
            break;
        case UnitKind::Column:
            cells[std::size_t(k)] = CellIndex(k, number);
            break;
        case UnitKind::Square:
            // Square cells go row by row: k = 0 to 2 is the square's first row, and k = 4 is one
            // row down and one column across from its first cell.
            cells[std::size_t(k)] = CellIndex(SquareFirstRow(number) + k / SquareSize,
                                              SquareFirstColumn(number) + k % SquareSize);
            break;
        }
    }
    return cells;
}

QString UnitName(UnitKind kind, int number)
{
    switch (kind) {
    case UnitKind::Row:
        return QStringLiteral("row %1").arg(number + 1);
    case UnitKind::Column:
        return QStringLiteral("column %1").arg(number + 1);
    case UnitKind::Square:
        break;
    }
    return QStringLiteral("square %1").arg(number + 1);
}

} // namespace

QString CheckPuzzleText(const BoardValue &board)
{
    // In Entry mode no cell is a clue yet, so AfterReady marks the cells it would turn into clues.
    const BoardValue clues = board.mode == BoardMode::Entry ? AfterReady(board) : board;

    // Cells that are not clues stay 0 here, so they land in seen[0], which the repeat check never
    // reads.
    Clues digits{};
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = clues.cells[std::size_t(index)];
        if (!cell.clue)
            continue;
        if (!IsDigit(cell.text))
            return QStringLiteral("Row %1, column %2 holds \"%3\", which is not a digit 1 to 9.")
                .arg(RowOf(index) + 1)
                .arg(ColumnOf(index) + 1)
                .arg(cell.text);
        digits[std::size_t(index)] = std::uint8_t(cell.text.front().unicode() - u'0');
    }

    QStringList repeats;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Square}) {
        for (int number = 0; number < BoardSize; ++number) {
            std::array<int, BoardSize + 1> seen{};
            for (const int index : UnitCells(kind, number))
                ++seen[digits[std::size_t(index)]];
            for (int digit = 1; digit <= BoardSize; ++digit) {
                // cppcheck-suppress containerOutOfBounds ; seen has a count for 0 to 9
                if (seen[std::size_t(digit)] > 1)
                    repeats << QStringLiteral("The clues repeat %1 in %2.")
                                   .arg(digit)
                                   .arg(UnitName(kind, number));
            }
        }
    }
    if (!repeats.isEmpty()) {
        // With 5 repeats, the first 3 are kept and "And 2 more." is appended.
        const qsizetype more = repeats.size() - RepeatsSaid;
        if (more > 0) {
            repeats.resize(RepeatsSaid);
            repeats << QStringLiteral("And %1 more.").arg(more);
        }
        return repeats.join(u' ');
    }

    // Reached only when every clue is a digit and none repeats.
    switch (SolveClues(digits).count) {
    case SolutionCount::None:
        return QStringLiteral("The clues leave no solution.");
    case SolutionCount::Many:
        return QStringLiteral("The clues allow more than one solution.");
    case SolutionCount::One:
        break;
    }
    return QStringLiteral("The clues have exactly one solution.");
}
