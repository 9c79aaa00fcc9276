#include "board/BoardCheck.h"

#include "app/Messages.h"
#include "board/Grid.h"
#include "board/Palette.h"
#include "board/Units.h"
#include "cell/NewMaskEdit.h"

#include <QAbstractButton>
#include <QStringList>
#include <array>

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

namespace
{

// A cell's description depends on five facts about it; the text for each
// combination is made once, the first time a cell is in it.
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
            facts & IsClue, facts & IsTestNumber, index / BoardSize, facts & InCompleteRow,
            index % BoardSize, facts & InCompleteColumn, facts & InCompleteSquare);
    }
    return made[std::size_t(index)][facts];
}

} // namespace

void DescribeBoard()
{
    for (int row = 0; row < BoardSize; ++row) {
        const unsigned rowFact = Shown(RowBar(row)) ? InCompleteRow : 0;
        for (int column = 0; column < BoardSize; ++column) {
            const int index = CellIndex(row, column);
            TNewMaskEdit *cell = Cell(index);
            unsigned facts = rowFact;
            facts |= Shown(ColumnBar(column)) ? InCompleteColumn : 0;
            facts |= !cell->isEnabled() ? IsClue : 0;
            facts |= cell->fontColor() == TrialColor ? IsTestNumber : 0;
            const TColor square = cell->color();
            facts |= square == DoneLightColor || square == DoneDarkColor ? InCompleteSquare : 0;
            const QString &description = DescriptionFor(index, facts);
            if (cell->accessibleDescription() != description)
                cell->setAccessibleDescription(description);
        }
    }
}

bool CheckSquare(int colOffset, int rowOffset, bool dark)
{
    return PaintSquare(ReadTexts(), colOffset, rowOffset, dark);
}

namespace
{

// Shows every bar and paints every square for texts; returns whether all 27
// units are complete. Every unit is shown anew: an incomplete row does not stop
// the columns and squares from being judged and painted.
bool PaintVerdict(const BoardTexts &texts)
{
    bool solved = true;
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
            // Painted first: "solved && ..." would skip the square once a unit
            // before it was found incomplete.
            solved = PaintSquare(texts, colOffset, rowOffset, dark) && solved;
            dark = !dark;
        }
    }
    return solved;
}

} // namespace

void CheckBoard()
{
    TidyFocusedCell();
    const bool solved = PaintVerdict(ReadTexts());
    DescribeBoard();
    if (solved)
        ShowPlainMessage(QStringLiteral("Solved!"));
}

void MarkBoard()
{
    PaintVerdict(ReadTexts());
    DescribeBoard();
}
