#include "board/BoardCheck.h"

#include "app/Messages.h"
#include "board/Grid.h"
#include "board/Palette.h"
#include "board/Units.h"
#include "cell/NewMaskEdit.h"

#include <QAbstractButton>
#include <QStringList>

namespace
{

BoardTexts ReadTexts()
{
    BoardTexts texts;
    for (int index = 0; index < CellCount; ++index)
        texts[std::size_t(index)] = Cell(index)->text();
    return texts;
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
        if (cell->text().size() > 1)
            cell->setText(cell->text().left(1));
        const QAbstractButton *trialSwitch = TrialSwitch();
        if (trialSwitch && trialSwitch->isChecked())
            cell->setFontColor(TrialColor);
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

bool PaintSquare(const BoardTexts &texts, int colOffset, int rowOffset, bool dark)
{
    const bool complete =
        HasAllDigits(UnitText(texts, UnitKind::Square, SquareNumber(rowOffset, colOffset)));
    const TColor color = complete ? (dark ? DoneDarkColor : DoneLightColor)
                                  : (dark ? DarkSquareColor : LightSquareColor);
    for (int column = colOffset; column < colOffset + 3; ++column)
        for (int row = rowOffset; row < rowOffset + 3; ++row)
            Cell(CellIndex(row, column))->setColor(color);
    return complete;
}

} // namespace

QString CellDescription(bool clue, bool testNumber, int row, bool rowComplete, int column,
                        bool columnComplete, bool squareComplete)
{
    QStringList parts;
    if (clue)
        parts << QStringLiteral("clue");
    else if (testNumber)
        parts << QStringLiteral("test number");
    if (rowComplete)
        parts << QStringLiteral("row %1 complete").arg(row + 1);
    if (columnComplete)
        parts << QStringLiteral("column %1 complete").arg(column + 1);
    if (squareComplete)
        parts << QStringLiteral("square %1 complete").arg(SquareNumber(row, column) + 1);
    return parts.join(QStringLiteral("; "));
}

void DescribeBoard()
{
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            TNewMaskEdit *cell = Cell(CellIndex(row, column));
            const QString description =
                CellDescription(!cell->isEnabled(), cell->fontColor() == TrialColor, row,
                                Shown(RowBar(row)), column, Shown(ColumnBar(column)),
                                cell->color() == DoneLightColor || cell->color() == DoneDarkColor);
            if (cell->accessibleDescription() != description)
                cell->setAccessibleDescription(description);
        }
    }
}

bool CheckSquare(int colOffset, int rowOffset, bool dark)
{
    return PaintSquare(ReadTexts(), colOffset, rowOffset, dark);
}

void CheckBoard()
{
    bool solved = true;
    TidyFocusedCell();
    const BoardTexts texts = ReadTexts();

    for (int row = 0; row < BoardSize; ++row) {
        const bool complete = HasAllDigits(UnitText(texts, UnitKind::Row, row));
        ShowBar(RowBar(row), complete);
        solved = solved && complete;
    }
    for (int column = 0; column < BoardSize; ++column) {
        const bool complete = HasAllDigits(UnitText(texts, UnitKind::Column, column));
        ShowBar(ColumnBar(column), complete);
        solved = solved && complete;
    }
    bool dark = false;
    for (int rowOffset = 0; rowOffset < BoardSize; rowOffset += 3) {
        for (int colOffset = 0; colOffset < BoardSize; colOffset += 3) {
            solved = PaintSquare(texts, colOffset, rowOffset, dark) && solved;
            dark = !dark;
        }
    }

    DescribeBoard();
    if (solved)
        ShowPlainMessage(QStringLiteral("Solved!"));
}
