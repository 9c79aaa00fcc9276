#include "board/BoardCheck.h"

#include "board/Grid.h"
#include "board/Palette.h"
#include "cell/FontStyle.h"
#include "cell/NewMaskEdit.h"
#include "rules/Units.h"
#include "shell/Messages.h"

#include <QAbstractButton>
#include <QStringList>
#include <array>

namespace
{

CellValue ReadCell(const TNewMaskEdit *cell)
{
    return {cell->text(), !cell->isEnabled(), cell->fontColor(), cell->font().bold(),
            cell->marks()};
}

void ShowCell(TNewMaskEdit *cell, const CellValue &value)
{
    if (cell->text() != value.text)
        cell->setText(value.text);
    if (cell->isEnabled() == value.clue)
        cell->setEnabled(!value.clue);
    cell->setFontColor(value.ink);
    if (cell->font().bold() != value.bold)
        cell->setFont(WithStyles(cell->font(), value.bold));
    cell->setMarks(value.marks);
}

void TidyFocusedCell()
{
    const QWidget *window = BoardWindow();
    const QWidget *focused = window ? window->window()->focusWidget() : nullptr;
    if (!focused)
        return;
    for (int index = 0; index < CellCount; ++index) {
        TNewMaskEdit *cell = Cell(index);
        if (cell != focused)
            continue;
        const QAbstractButton *trialSwitch = TrialSwitch();
        ShowCell(cell, Tidied(ReadCell(cell), trialSwitch && trialSwitch->isChecked()));
        return;
    }
}

bool Shown(const QWidget *bar)
{
    return bar->isVisibleTo(bar->parentWidget());
}

void ShowBar(QWidget *bar, bool visible)
{
    if (Shown(bar) != visible)
        bar->setVisible(visible);
}

// Gives the nine cells of a square one colour.
void PaintSquare(int square, TColor color)
{
    for (const int index : UnitCells(UnitKind::Square, square, SquareOrder::ColumnByColumn))
        Cell(index)->setColor(color);
}

// Shows every bar and paints every square as the verdict has them: the rows,
// then the columns, then the squares. Every unit is painted anew, the complete
// and the incomplete alike; none is passed over once the board is known to be
// unsolved.
void PaintVerdict(const BoardVerdict &verdict)
{
    for (int row = 0; row < BoardSize; ++row)
        ShowBar(RowBar(row), verdict.rows[std::size_t(row)]);
    for (int column = 0; column < BoardSize; ++column)
        ShowBar(ColumnBar(column), verdict.columns[std::size_t(column)]);
    for (int square = 0; square < BoardSize; ++square)
        PaintSquare(square,
                    SquareColor(IsDarkSquare(square), verdict.squares[std::size_t(square)]));
}

} // namespace

QString MarksDescription(PencilMarks marks)
{
    QStringList digits;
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
    if (marks != 0)
        parts << MarksDescription(marks);
    return parts.join(QStringLiteral("; "));
}

namespace
{

// A cell's description depends on five facts about it and its marks; the text
// for each combination of the facts is made once, the first time a cell is in
// it, and so is that of each set of marks.
constexpr unsigned IsClue = 1;
constexpr unsigned IsTestNumber = 2;
constexpr unsigned InCompleteRow = 4;
constexpr unsigned InCompleteColumn = 8;
constexpr unsigned InCompleteSquare = 16;
constexpr unsigned FactCombinations = 32;

const QString &DescriptionFor(int index, unsigned facts)
{
    static std::array<std::array<QString, FactCombinations>, CellCount> made;
    static std::array<std::array<bool, FactCombinations>, CellCount> known{};
    if (!known[std::size_t(index)][facts]) {
        known[std::size_t(index)][facts] = true;
        made[std::size_t(index)][facts] = CellDescription(
            facts & IsClue, facts & IsTestNumber, RowOf(index), facts & InCompleteRow,
            ColumnOf(index), facts & InCompleteColumn, facts & InCompleteSquare, 0);
    }
    return made[std::size_t(index)][facts];
}

const QString &MarksDescriptionFor(PencilMarks marks)
{
    static std::array<QString, AllMarks + 1> made;
    static std::array<bool, AllMarks + 1> known{};
    if (!known[marks]) {
        known[marks] = true;
        made[marks] = MarksDescription(marks);
    }
    return made[marks];
}

} // namespace

void DescribeBoard(const BoardValue &board, const BoardVerdict &verdict)
{
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &value = board.cells[std::size_t(index)];
        const auto row = std::size_t(RowOf(index)), column = std::size_t(ColumnOf(index));
        const auto square = std::size_t(SquareNumber(RowOf(index), ColumnOf(index)));
        unsigned facts = value.clue ? IsClue : 0;
        facts |= value.ink == TrialColor ? IsTestNumber : 0;
        facts |= verdict.rows[row] ? InCompleteRow : 0;
        facts |= verdict.columns[column] ? InCompleteColumn : 0;
        facts |= verdict.squares[square] ? InCompleteSquare : 0;
        const QString &told = DescriptionFor(index, facts);
        const PencilMarks marks = value.marks & AllMarks;
        const QString description = marks == 0 ? told
                                    : told.isEmpty()
                                        ? MarksDescriptionFor(marks)
                                        : told + QStringLiteral("; ") + MarksDescriptionFor(marks);
        TNewMaskEdit *cell = Cell(index);
        if (cell->accessibleDescription() != description)
            cell->setAccessibleDescription(description);
    }
}

void ReadCells(BoardValue &board)
{
    for (int index = 0; index < CellCount; ++index)
        board.cells[std::size_t(index)] = ReadCell(Cell(index));
}

void ShowCells(const BoardValue &board)
{
    for (int index = 0; index < CellCount; ++index)
        ShowCell(Cell(index), board.cells[std::size_t(index)]);
}

bool CheckSquare(int colOffset, int rowOffset, bool dark)
{
    const int square = SquareNumber(rowOffset, colOffset);
    QString text;
    for (const int index : UnitCells(UnitKind::Square, square, SquareOrder::ColumnByColumn))
        text += Cell(index)->text();
    const bool complete = HasAllDigits(text);
    PaintSquare(square, SquareColor(dark, complete));
    return complete;
}

void CheckBoard()
{
    // In this order: the focused cell is tidied before any unit is judged, and
    // the board shows its verdict before "Solved!" waits for the player.
    TidyFocusedCell();
    BoardValue board;
    ReadCells(board);
    const BoardVerdict verdict = JudgeBoard(TextsOf(board));
    PaintVerdict(verdict);
    DescribeBoard(board, verdict);
    if (verdict.solved)
        ShowPlainMessage(QStringLiteral("Solved!"));
}

void PickOutDigit(int digit)
{
    for (int index = 0; index < CellCount; ++index) {
        if (TNewMaskEdit *cell = Cell(index))
            cell->setPickedDigit(digit);
    }
}

void MarkBoard()
{
    BoardValue board;
    ReadCells(board);
    const BoardVerdict verdict = JudgeBoard(TextsOf(board));
    PaintVerdict(verdict);
    DescribeBoard(board, verdict);
}
