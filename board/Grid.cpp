#include "board/Grid.h"

#include <algorithm>

#include "board/Palette.h"
#include "cell/FontStyle.h"
#include "cell/NewMaskEdit.h"
#include "rules/Units.h"
#include "shell/DesignScale.h"

#include <QAbstractButton>
#include <QFrame>
#include <QPointer>
#include <cmath>

std::array<QWidget *, GridSize> Grid{};

namespace
{

// The window's link to the controls of its own that the board reads: a child
// of the window, made before the bars and cells, so that it is among the first
// children a search of the window meets, and the first to go with the window.
class BoardLinks : public QObject
{
    Q_OBJECT

public:
    BoardLinks(QWidget *window, const QAbstractButton *trialSwitch)
        : QObject(window), trialSwitch(trialSwitch)
    {
    }
    // The window's bars and cells go next: the table lets go of them, unless it
    // already holds another window's board.
    ~BoardLinks() override
    {
        if (Grid[0] && Grid[0]->parentWidget() == parent())
            Grid.fill(nullptr);
    }
    BoardLinks(const BoardLinks &) = delete;
    BoardLinks &operator=(const BoardLinks &) = delete;

    QPointer<const QAbstractButton> trialSwitch;
};

// The cell font is 14 points, in whole pixels at the screen's resolution.
constexpr int CellFontPoints = 14;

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
    return PointsAt(CellFontPoints, ScreenDpi(window));
}

} // namespace

TNewMaskEdit *Cell(int index)
{
    return static_cast<TNewMaskEdit *>(Grid[std::size_t(index)]);
}

int CellIndexOf(const QWidget *widget)
{
    if (!widget)
        return -1;
    const auto found = std::find(Grid.begin(), Grid.begin() + CellCount, widget);
    return found == Grid.begin() + CellCount ? -1 : int(found - Grid.begin());
}

QWidget *RowBar(int row)
{
    return Grid[RowBarBase + row];
}

QWidget *ColumnBar(int column)
{
    return Grid[ColumnBarBase + column];
}

BoardGeometry BoardGeometryFor(double textRatio)
{
    if (textRatio <= 1.0)
        return DesignedBoard;
    const auto grown = [textRatio](int length) { return int(std::lround(length * textRatio)); };
    BoardGeometry board;
    board.cellWidth = grown(CellWidth);
    board.cellHeight = grown(CellHeight);
    board.left = grown(BoardLeft);
    board.top = grown(BoardTop);
    board.barMargin = grown(BarMargin);
    board.maximumCellHeight = board.cellHeight;
    return board;
}

QRect RowBarRect(int row, const BoardGeometry &board)
{
    return QRect(board.left - board.barMargin, BarPosition(row, board.cellHeight, board.top),
                 BoardSize * board.cellWidth + 2 * board.barMargin,
                 int(std::trunc(float(board.cellHeight) * BarFill)));
}

QRect ColumnBarRect(int column, const BoardGeometry &board)
{
    return QRect(BarPosition(column, board.cellWidth, board.left), board.top - board.barMargin,
                 int(std::trunc(float(board.cellWidth) * BarFill)),
                 BoardSize * board.cellHeight + 2 * board.barMargin);
}

QRect CellRect(int row, int column, const BoardGeometry &board)
{
    return QRect(board.left + column * board.cellWidth, board.top + row * board.cellHeight,
                 board.cellWidth, board.cellHeight);
}

void BuildBoard(QWidget *window, const QAbstractButton *tryCheckBox, const BoardGeometry &board)
{
    new BoardLinks(window, tryCheckBox);

    // The order matters: controls given the window later lie above the earlier
    // ones and follow them in tab order, so the cells cover the bars and Tab
    // walks the cells in index order after the window's own controls.
    // A bar is named for what it shows; a screen reader finds it only while it
    // is shown.
    for (int row = 0; row < BoardSize; ++row) {
        Grid[RowBarBase + row] = MakeBar(window, RowBarRect(row, board));
        RowBar(row)->setAccessibleName(CapitalisedUnitName(UnitKind::Row, row) +
                                       QStringLiteral(" complete"));
    }
    for (int column = 0; column < BoardSize; ++column) {
        Grid[ColumnBarBase + column] = MakeBar(window, ColumnBarRect(column, board));
        ColumnBar(column)->setAccessibleName(CapitalisedUnitName(UnitKind::Column, column) +
                                             QStringLiteral(" complete"));
    }

    // Made in index order with the window as their parent: a cell handed to
    // the window later resolved its font and palette a second time. The cells
    // then share one font, made once.
    for (int index = 0; index < CellCount; ++index)
        Grid[std::size_t(index)] = new TNewMaskEdit(window);

    QFont cellFont = window->font();
    cellFont.setPixelSize(CellFontPixels(window));
    cellFont = WithStyles(cellFont, false);
    for (int row = 0; row < BoardSize; ++row) {
        for (int column = 0; column < BoardSize; ++column) {
            TNewMaskEdit *cell = Cell(CellIndex(row, column));
            if (board.maximumCellHeight > 0)
                cell->setMaximumHeight(board.maximumCellHeight);
            const QRect rect = CellRect(row, column, board);
            cell->resize(rect.size());
            cell->setFont(cellFont);
            cell->setVisible(true);
            cell->move(rect.topLeft());
            cell->setColor(SquareColor(IsDarkSquare(SquareNumber(row, column)), false));
            cell->setAccessibleName(CellName(CellIndex(row, column)));
        }
    }
}

void FollowDesktopPalette()
{
    for (int index = 0; index < CellCount; ++index) {
        if (TNewMaskEdit *cell = Cell(index))
            cell->followDesktopPalette();
    }
}

QWidget *BoardWindow()
{
    const QWidget *cell = Grid[0];
    return cell ? cell->parentWidget() : nullptr;
}

const QAbstractButton *TrialSwitch()
{
    const QWidget *window = BoardWindow();
    const auto *links =
        window ? window->findChild<const BoardLinks *>(QString(), Qt::FindDirectChildrenOnly)
               : nullptr;
    return links ? links->trialSwitch.data() : nullptr;
}

#include "Grid.moc"
