#include "board/BoardCheck.h"

#include "board/BoardOnCells.h"
#include "board/Grid.h"
#include "board/Palette.h"
#include "cell/NewMaskEdit.h"
#include "rules/Descriptions.h"
#include "rules/Units.h"
#include "shell/Messages.h"

#include <QAbstractButton>

namespace
{

// Returns the index of the cell it tidied, -1 when no cell has the focus.
int TidyFocusedCell()
{
    const QWidget *window = BoardWindow();
    const QWidget *focused = window ? window->window()->focusWidget() : nullptr;
    if (!focused)
        return -1;
    for (int index = 0; index < CellCount; ++index) {
        TNewMaskEdit *cell = Cell(index);
        if (cell != focused)
            continue;
        const QAbstractButton *trialSwitch = TrialSwitch();
        ShowCell(cell, Tidied(ReadCell(cell), trialSwitch && trialSwitch->isChecked()));
        return index;
    }
    return -1;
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

void DescribeBoard(const BoardValue &board, const BoardVerdict &verdict)
{
    for (int index = 0; index < CellCount; ++index) {
        const QString description = DescriptionOf(board, verdict, index);
        TNewMaskEdit *cell = Cell(index);
        if (cell->accessibleDescription() != description)
            cell->setAccessibleDescription(description);
    }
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

CheckedBoard CheckBoard()
{
    // In this order: the focused cell is tidied before any unit is judged, and
    // the board shows its verdict before "Solved!" waits for the player.
    CheckedBoard checked;
    checked.tidiedCell = TidyFocusedCell();
    ReadCells(checked.board);
    checked.verdict = JudgeBoard(checked.board);
    PaintVerdict(checked.verdict);
    DescribeBoard(checked.board, checked.verdict);
    if (checked.verdict.solved)
        ShowPlainMessage(QStringLiteral("Solved!"));
    return checked;
}

void PickOutDigit(int digit)
{
    for (int index = 0; index < CellCount; ++index) {
        if (TNewMaskEdit *cell = Cell(index))
            cell->setPickedDigit(digit);
    }
}

BoardVerdict MarkBoard(const BoardValue &board)
{
    const BoardVerdict verdict = JudgeBoard(board);
    PaintVerdict(verdict);
    DescribeBoard(board, verdict);
    return verdict;
}
