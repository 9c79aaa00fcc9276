#include "board/Grid.h"

#include "board/BoardCheck.h"
#include "board/Palette.h"
#include "cell/NewMaskEdit.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <QScreen>
#include <cmath>

std::array<QWidget *, GridSize> Grid{};

namespace
{

QPointer<QWidget> boardWindow;
QPointer<const QAbstractButton> trialSwitch;

// The cell font is 14 points, in whole pixels at the screen's resolution.
constexpr int CellFontPoints = 14;
constexpr int PointsPerInch = 72;

const float BarOffset = (1.0f - BarFill) * 0.5f;

int BarPosition(int index, int pitch, int origin)
{
    return int(std::trunc((float(index) + BarOffset) * float(pitch) + float(origin)));
}

QFrame *MakeBar(QWidget *window, const QRect &rect)
{
    auto *bar = new QFrame(window);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setLineWidth(1);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->setAutoFillBackground(true);
    QPalette colors = bar->palette();
    colors.setColor(QPalette::Window, ToQColor(BarColor));
    bar->setPalette(colors);
    bar->setGeometry(rect);
    bar->setVisible(false);
    return bar;
}

int CellFontPixels(const QWidget *window)
{
    const QScreen *screen = window->screen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    return qRound(CellFontPoints * dpi / PointsPerInch);
}

} // namespace

TNewMaskEdit *Cell(int index)
{
    return static_cast<TNewMaskEdit *>(Grid[std::size_t(index)]);
}

QWidget *RowBar(int row)
{
    return Grid[RowBarBase + row];
}

QWidget *ColumnBar(int column)
{
    return Grid[ColumnBarBase + column];
}

QRect RowBarRect(int row)
{
    return QRect(BoardLeft - BarMargin, BarPosition(row, CellHeight, BoardTop),
                 BoardSize * CellWidth + 2 * BarMargin, int(std::trunc(CellHeight * BarFill)));
}

QRect ColumnBarRect(int column)
{
    return QRect(BarPosition(column, CellWidth, BoardLeft), BoardTop - BarMargin,
                 int(std::trunc(CellWidth * BarFill)), BoardSize * CellHeight + 2 * BarMargin);
}

QRect CellRect(int row, int column)
{
    return QRect(BoardLeft + column * CellWidth, BoardTop + row * CellHeight, CellWidth,
                 CellHeight);
}

void BuildBoard(QWidget *window, const QAbstractButton *tryCheckBox)
{
    boardWindow = window;
    trialSwitch = tryCheckBox;

    // The order matters: controls given the window later lie above the earlier
    // ones and follow them in tab order, so the cells cover the bars and Tab
    // walks the cells in index order after the window's own controls.
    for (int row = 0; row < BoardSize; ++row)
        Grid[RowBarBase + row] = MakeBar(window, RowBarRect(row));
    for (int column = 0; column < BoardSize; ++column)
        Grid[ColumnBarBase + column] = MakeBar(window, ColumnBarRect(column));

    // Created without a parent and handed to the window below, in index order.
    for (int index = 0; index < CellCount; ++index)
        Grid[std::size_t(index)] = new TNewMaskEdit;

    const int fontPixels = CellFontPixels(window);
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            TNewMaskEdit *cell = Cell(CellIndex(row, column));
            const bool dark = IsDarkSquare(SquareNumber(row, column));
            cell->setParent(window);
            const QRect rect = CellRect(row, column);
            cell->resize(rect.size());
            QFont font = window->font();
            font.setPixelSize(fontPixels);
            font.setBold(false);
            font.setItalic(false);
            font.setUnderline(false);
            font.setStrikeOut(false);
            cell->setFont(font);
            cell->setText(QString());
            cell->setVisible(true);
            cell->move(rect.topLeft());
            cell->setColor(dark ? DarkSquareColor : LightSquareColor);
            cell->setAccessibleName(
                QStringLiteral("Row %1, column %2").arg(row + 1).arg(column + 1));
            QObject::connect(cell, &TNewMaskEdit::boardCheckRequested, cell, [] { CheckBoard(); });
        }
    }
}

QWidget *BoardWindow()
{
    return boardWindow;
}

const QAbstractButton *TrialSwitch()
{
    return trialSwitch;
}
