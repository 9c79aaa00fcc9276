// Pencil marks and Show Same Digits on the real window: the keys and menu items
// that set marks, what the commands and the history do with them, what a
// screen reader is told, and how both are drawn, measured in pixels.
#include "tests/support/TestSupport.h"

#include "board/BoardCheck.h"
#include "board/Palette.h"
#include "rules/Descriptions.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUndoStack>

using namespace testing;

namespace
{

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

PencilMarks Marks(std::initializer_list<int> digits)
{
    PencilMarks marks = 0;
    for (const int digit : digits)
        marks |= MarkOf(digit);
    return marks;
}

QImage Drawn(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A rect of a widget's coordinates in the pixels of its picture, which has
// twice as many each way where Qt doubles everything.
QRect InPicture(const QImage &picture, const QRect &logical)
{
    const qreal ratio = picture.devicePixelRatio();
    return QRect(QPoint(int(logical.left() * ratio), int(logical.top() * ratio)),
                 QSize(int(logical.width() * ratio), int(logical.height() * ratio)));
}

// Whether the strongest pixel of image inside area is ink laid over background
// (antialiased: a share of ink, the same in every channel), at least half ink.
bool DrawnIn(const QImage &image, const QRect &area, const QColor &background, const QColor &ink)
{
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (ContrastRatio(pixel, background) > ContrastRatio(strongest, background))
                strongest = pixel;
        }
    }
    const int from[] = {background.red(), background.green(), background.blue()};
    const int to[] = {ink.red(), ink.green(), ink.blue()};
    const int seen[] = {strongest.red(), strongest.green(), strongest.blue()};
    int widest = 0;
    for (int channel = 1; channel < 3; ++channel)
        widest = std::abs(to[channel] - from[channel]) > std::abs(to[widest] - from[widest])
                     ? channel
                     : widest;
    if (to[widest] == from[widest])
        return false;
    const double share = double(seen[widest] - from[widest]) / (to[widest] - from[widest]);
    if (share < 0.5)
        return false;
    for (int channel = 0; channel < 3; ++channel) {
        if (std::abs(from[channel] + share * (to[channel] - from[channel]) - seen[channel]) > 6)
            return false;
    }
    return true;
}

int CountPixels(const QImage &image, const QRect &area, const QColor &colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

// The tight box of the dark pixels of area, those at least half-way from
// background to black in every channel; empty where there are none.
QRect InkBox(const QImage &image, const QRect &area, const QColor &background)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() * 2 <= background.red() && pixel.green() * 2 <= background.green() &&
                pixel.blue() * 2 <= background.blue())
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The least height of a mark's ink, in the screen's pixels, for the screens
// the tests run on: 8 pixels at 96 pixels per inch, and as many more as the
// screen has pixels.
int LeastInkHeight(int dotsPerInch)
{
    switch (dotsPerInch) {
    case 96:
        return 8;
    case 120:
        return 10;
    case 144:
        return 12;
    case 240:
        return 20;
    default:
        return 0;
    }
}

} // namespace

class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    void markKeys_data();
    void markKeys();
    void typingReplacesMarks();
    void commandsKeepOrClear_data();
    void commandsKeepOrClear();
    void menuItems();
    void menuAccessKeys();
    void description();
    void drawnMarks_data();
    void drawnMarks();
    void markInk();
    void caretAndFocus_data();
    void caretAndFocus();
    void sameDigits();
};

void TestMarks::markKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("trialOn"); // play mode, with Test Numbers on
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("after");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+5 in an empty cell")
        << "" << false << 0 << int(Qt::Key_5) << ctrl << int(Marks({5}));
    QTest::newRow("Ctrl+5 again") << "" << false << int(Marks({2, 5})) << int(Qt::Key_5) << ctrl
                                  << int(Marks({2}));
    QTest::newRow("Ctrl+0 clears")
        << "" << false << int(Marks({2, 5})) << int(Qt::Key_0) << ctrl << 0;
    QTest::newRow("Ctrl+keypad 7")
        << "" << false << 0 << int(Qt::Key_7) << int(ctrl | Qt::KeypadModifier) << int(Marks({7}));
    QTest::newRow("Ctrl+Shift+9") << "" << false << 0 << int(Qt::Key_9)
                                  << int(ctrl | Qt::ShiftModifier) << int(Marks({9}));
    QTest::newRow("Ctrl+5 with Test Numbers on")
        << "" << true << 0 << int(Qt::Key_5) << ctrl << int(Marks({5}));
    QTest::newRow("Ctrl+5 in a cell holding a digit")
        << "3" << false << 0 << int(Qt::Key_5) << ctrl << 0;
    QTest::newRow("Ctrl+0 in a cell holding a digit")
        << "3" << false << 0 << int(Qt::Key_0) << ctrl << 0;
}

// A mark's key toggles the mark, keeps the keyboard in the cell and its ink
// as it was, posts no key, and is one step; where it does nothing it is none.
void TestMarks::markKeys()
{
    QFETCH(QString, text);
    QFETCH(bool, trialOn);
    QFETCH(int, before);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, after);
    Window window;
    if (trialOn) {
        window->Button1->click();
        window->TryCheckBox->setChecked(true);
    }
    TNewMaskEdit *cell = Cell(40);
    cell->setText(text);
    cell->setMarks(PencilMarks(before));
    cell->setFocus(Qt::TabFocusReason);
    const int steps = Steps(window.get());
    QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(cell->marks(), PencilMarks(after));
    QCOMPARE(cell->text(), text);
    QCOMPARE(FocusedCellIndex(), 40);
    QCOMPARE(cell->fontColor(), clWindowText);
    QCOMPARE(Steps(window.get()) - steps, after == before ? 0 : 1);
}

// A digit typed (or pasted) over marks replaces them, and undo brings them
// back; a key that is taken back (a letter) leaves them; so does Space.
void TestMarks::typingReplacesMarks()
{
    Window window;
    TNewMaskEdit *cell = Cell(40);
    cell->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_2, Qt::Key_5})
        QVERIFY(Type(key, Qt::ControlModifier));
    QCOMPARE(cell->marks(), Marks({2, 5}));
    QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier)); // the last toggle undone
    QCOMPARE(cell->marks(), Marks({2}));
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(cell->marks(), Marks({2, 5}));

    QVERIFY(Type(Qt::Key_A));
    QCOMPARE(FocusedCellIndex(), 40);
    QCOMPARE(cell->marks(), Marks({2, 5}));
    QVERIFY(Type(Qt::Key_Space)); // clears the cell and moves on
    QCOMPARE(cell->marks(), Marks({2, 5}));
    cell->setFocus(Qt::TabFocusReason);

    QVERIFY(Type(Qt::Key_7));
    QCOMPARE(cell->text(), QStringLiteral("7"));
    QCOMPARE(cell->marks(), PencilMarks(0));
    QCOMPARE(FocusedCellIndex(), 41);
    QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(cell->text(), QString());
    QCOMPARE(cell->marks(), Marks({2, 5}));

    QVERIFY(cell->pasteDigit(QStringLiteral("4")));
    DeliverPosted();
    QCOMPARE(cell->text(), QStringLiteral("4"));
    QCOMPARE(cell->marks(), PencilMarks(0));
}

void TestMarks::commandsKeepOrClear_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("kept");
    QTest::newRow("Clear All") << "ClearAllButton" << true;
    QTest::newRow("Keep All") << "KeepAllButton" << true;
    QTest::newRow("New") << "New1" << false;
    QTest::newRow("Paste Puzzle") << "PastePuzzle" << false;
}

// The marks through the window's commands; each command that clears them
// gives them back at undo.
void TestMarks::commandsKeepOrClear()
{
    QFETCH(QString, command);
    QFETCH(bool, kept);
    Window window;
    FillCells(QStringLiteral("53..7"));
    window->Button1->click();
    Cell(2)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_4, Qt::ControlModifier));
    QCOMPARE(Cell(2)->marks(), Marks({4}));
    QGuiApplication::clipboard()->setText(QStringLiteral("1").repeated(CellCount));
    if (auto *button = window->findChild<QPushButton *>(command)) {
        button->click();
    } else {
        auto *action = window->findChild<QAction *>(command);
        QVERIFY(action);
        AnswerModal([action] { action->trigger(); },
                    [](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); });
    }
    DeliverPosted();
    QCOMPARE(Cell(2)->marks(), kept ? Marks({4}) : PencilMarks(0));
    if (!kept) {
        Command(window.get(), "Undo")->trigger();
        QCOMPARE(Cell(2)->marks(), Marks({4}));
    }
}

// The cell's menu: "Pencil Mark" with 1 to 9 checked as the cell's marks are,
// "Clear Marks" and "Show Same Digits"; greyed in a cell holding text.
void TestMarks::menuItems()
{
    Window window;
    TNewMaskEdit *cell = Cell(10);
    cell->setFocus(Qt::TabFocusReason);
    cell->setMarks(Marks({3}));
    QStringList items;
    QVERIFY(ChooseFromMenu(cell, QStringLiteral("PencilMark8"), &items));
    QCOMPARE(items, QStringList({"1", "2", "3 (checked)", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(cell->marks(), Marks({3, 8}));
    QCOMPARE(Steps(window.get()), 1);
    QVERIFY(ChooseFromMenu(cell, QStringLiteral("PencilMark3")));
    QCOMPARE(cell->marks(), Marks({8}));

    items.clear();
    QVERIFY(ChooseFromMenu(cell, QStringLiteral("ClearMarks"), &items));
    QCOMPARE(items.mid(items.indexOf(QStringLiteral("Pencil Mark")), 3),
             QStringList({"Pencil Mark", "Clear Marks", "Show Same Digits"}));
    QCOMPARE(cell->marks(), PencilMarks(0));
    QCOMPARE(Steps(window.get()), 3);

    items.clear();
    QVERIFY(ChooseFromMenu(cell, QStringLiteral("ShowSameDigits"), &items));
    QCOMPARE(items.mid(items.indexOf(QStringLiteral("Pencil Mark")), 3),
             QStringList({"Pencil Mark", "Clear Marks (greyed)", "Show Same Digits"}));
    QVERIFY(Command(window.get(), "ShowSameDigits")->isChecked());
    QCOMPARE(Steps(window.get()), 3); // no step of the board's

    cell->setText(QStringLiteral("6"));
    items.clear();
    QVERIFY(ChooseFromMenu(cell, QStringLiteral("PencilMark6"), &items));
    QCOMPARE(items.value(0), QStringLiteral("1 (greyed)"));
    QCOMPARE(cell->marks(), PencilMarks(0));
}

// Every item of the cell menu, and of each of its submenus, has an access key
// of its own within its menu, so that a key reaches one item.
void TestMarks::menuAccessKeys()
{
    Window window;
    Cell(10)->setFocus(Qt::TabFocusReason);
    QStringList clashes;
    int menus = 0;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QList<const QMenu *> all{menu};
        for (const QAction *action : menu->actions()) {
            if (action->menu())
                all << action->menu();
        }
        for (const QMenu *each : all) {
            ++menus;
            QMap<QString, QString> taken;
            for (const QAction *action : each->actions()) {
                const QString key = QKeySequence::mnemonic(action->text()).toString().toLower();
                if (action->isSeparator() || key.isEmpty())
                    continue;
                if (taken.contains(key))
                    clashes << taken[key] + QStringLiteral(" / ") + action->text();
                taken[key] = action->text();
            }
        }
        menu->close();
    });
    emit Cell(10)->customContextMenuRequested(QPoint(5, 5));
    DeliverPosted();
    QCOMPARE(menus, 4); // the menu, New Puzzle, Pencil Mark and Read
    QCOMPARE(clashes, QStringList());
}

// A screen reader hears the marks at the end of the cell's description.
void TestMarks::description()
{
    Window window;
    TNewMaskEdit *cell = Cell(20);
    cell->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_7, Qt::Key_2, Qt::Key_5})
        QVERIFY(Type(key, Qt::ControlModifier));
    QCOMPARE(cell->accessibleDescription(), QStringLiteral("marks 2, 5, 7"));
    QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier));
    QCOMPARE(cell->accessibleDescription(), QStringLiteral("marks 2, 7"));
    QVERIFY(Type(Qt::Key_0, Qt::ControlModifier));
    QCOMPARE(cell->accessibleDescription(), QString());
    // Marks end whatever else is said of the cell.
    QCOMPARE(CellDescription(false, true, 0, false, 0, false, false, Marks({1, 9})),
             QStringLiteral("test number; marks 1, 9"));
}

void TestMarks::drawnMarks_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<QColor>("ink");
    const QPalette light = QApplication::style()->standardPalette();
    QPalette darkRed = light; // a theme whose dark red text reads on every square
    const QColor red(139, 0, 0);
    darkRed.setColor(QPalette::WindowText, red);
    darkRed.setColor(QPalette::Text, red);
    QTest::newRow("light palette") << light << light.color(QPalette::Active, QPalette::WindowText);
    QTest::newRow("dark palette: black") << DarkPalette() << QColor(Qt::black);
    QTest::newRow("dark red text") << darkRed << red;
}

// Each mark at its own place of the 3 x 3 layout, in the board's ink for
// digits (not the cell's, here a test number's blue), reading at 4.5:1 or
// better on each square colour; places without a mark stay bare. The cell's
// text and colours stay as they were.
void TestMarks::drawnMarks()
{
    QFETCH(QPalette, desktop);
    QFETCH(QColor, ink);
    const QPalette before = QGuiApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QApplication::setPalette(desktop);
    Window window;
    window->Button1->setFocus(); // no caret in the cell
    TNewMaskEdit *cell = Cell(40);
    const PencilMarks marks = Marks({1, 3, 5, 6, 8});
    cell->setMarks(marks);
    cell->setFontColor(TrialColor);
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor}) {
        cell->setColor(square);
        const QImage image = Drawn(cell);
        const QColor background = ToQColor(square);
        for (int digit = 1; digit <= 9; ++digit) {
            const QRect place = InPicture(image, cell->markRect(digit));
            const QString what = QStringLiteral("mark %1 on %2 at %3,%4 %5x%6")
                                     .arg(digit)
                                     .arg(square, 6, 16, QLatin1Char('0'))
                                     .arg(place.x())
                                     .arg(place.y())
                                     .arg(place.width())
                                     .arg(place.height());
            QVERIFY2(image.rect().contains(place), qPrintable(what));
            const double contrast = StrongestContrastIn(image, place, background);
            if (!HasMark(marks, digit)) {
                QVERIFY2(contrast == 1.0, qPrintable(what));
                continue;
            }
            QVERIFY2(contrast >= ReadableContrast,
                     qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(contrast)));
            QVERIFY2(DrawnIn(image, place, background, ink), qPrintable(what));
        }
        // The places tile the inside of the cell, left to right, top to bottom.
        QCOMPARE(cell->markRect(2).left(), cell->markRect(1).right() + 1);
        QCOMPARE(cell->markRect(4).top(), cell->markRect(1).bottom() + 1);
        QVERIFY(cell->markRect(9).bottom() < cell->height() - 1);
    }
    QCOMPARE(cell->text(), QString());
    QCOMPARE(cell->fontColor(), TrialColor);
    // Once a digit is in the cell, no mark is drawn: it looks as it does
    // without marks.
    cell->setColor(LightSquareColor);
    cell->setText(QStringLiteral("4"));
    const QImage withDigit = Drawn(cell);
    cell->setMarks(0);
    QCOMPARE(withDigit, Drawn(cell));
}

// All nine marks in a cell: each digit's ink at least as tall as the
// screen's resolution asks, inside the frame, and apart from its neighbours.
void TestMarks::markInk()
{
    Window window;
    window->Button1->setFocus();
    TNewMaskEdit *cell = Cell(40);
    cell->setMarks(AllMarks);
    const QImage image = Drawn(cell);
    const int ratio = int(image.devicePixelRatio());
    const int dotsPerInch = qRound(cell->screen()->logicalDotsPerInch()) * ratio;
    const int least = LeastInkHeight(dotsPerInch);
    QVERIFY2(least > 0, qPrintable(QStringLiteral("no figure for %1 dpi").arg(dotsPerInch)));
    // Inside the frame's one pixel, where the focus outline goes.
    const QRect inside = image.rect().adjusted(ratio, ratio, -ratio, -ratio);
    QRect ink[9];
    QStringList heights;
    for (int digit = 1; digit <= 9; ++digit) {
        ink[digit - 1] = InkBox(image, InPicture(image, cell->markRect(digit)), Qt::white);
        const QRect &box = ink[digit - 1];
        const QString what = QStringLiteral("mark %1 at %2 dpi: ink %3 high at %4,%5")
                                 .arg(digit)
                                 .arg(dotsPerInch)
                                 .arg(box.height())
                                 .arg(box.x())
                                 .arg(box.y());
        heights << QString::number(box.height());
        QVERIFY2(box.height() >= least, qPrintable(what));
        QVERIFY2(inside.contains(box), qPrintable(what));
    }
    qInfo("ink heights at %d dpi: %s", dotsPerInch, qPrintable(heights.join(u' ')));
    // A blank row or column of pixels between neighbours, across and down.
    for (int index = 0; index < 9; ++index) {
        const QString what = QStringLiteral("mark %1").arg(index + 1);
        if (index % 3 < 2)
            QVERIFY2(ink[index + 1].left() > ink[index].right() + 1, qPrintable(what));
        if (index < 6)
            QVERIFY2(ink[index + 3].top() > ink[index].bottom() + 1, qPrintable(what));
    }
}

void TestMarks::caretAndFocus_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("light palette") << QApplication::style()->standardPalette();
    QTest::newRow("dark palette") << DarkPalette();
    QTest::newRow("white on black")
        << HighContrastPalette(Qt::black, Qt::white, QColor(60, 60, 60));
    QTest::newRow("black on white")
        << HighContrastPalette(Qt::white, Qt::black, QColor(180, 180, 180));
}

// The caret, held steady: drawn in an empty cell, not in a cell with marks,
// whose focus shows as an outline on its edge that reads at 3:1 or better on
// every square colour, and that goes with the focus.
void TestMarks::caretAndFocus()
{
    QFETCH(QPalette, desktop);
    const QPalette before = QGuiApplication::palette();
    const int flashTime = QApplication::cursorFlashTime();
    const auto restore = qScopeGuard([&before, flashTime] {
        QApplication::setPalette(before);
        QApplication::setCursorFlashTime(flashTime);
    });
    QApplication::setPalette(desktop);
    QApplication::setCursorFlashTime(0);
    Window window;
    TNewMaskEdit *cell = Cell(40);
    cell->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(cell->hasFocus());
    // The middle place, where the caret of an empty cell stands.
    const auto middle = [cell](const QImage &image) { return InPicture(image, cell->markRect(5)); };
    const QImage empty = Drawn(cell);
    QVERIFY2(StrongestContrastIn(empty, middle(empty), Qt::white) >= ReadableContrast,
             "no caret in the empty cell");

    cell->setMarks(Marks({1, 3, 7, 9}));
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor}) {
        cell->setColor(square);
        const QImage image = Drawn(cell);
        const QColor background = ToQColor(square);
        const QString what = QStringLiteral("on %1").arg(square, 6, 16, QLatin1Char('0'));
        for (const int bare : {2, 4, 5, 6, 8}) {
            QVERIFY2(StrongestContrastIn(image, InPicture(image, cell->markRect(bare)),
                                         background) == 1.0,
                     qPrintable(QStringLiteral("place %1 %2").arg(bare).arg(what)));
        }
        // The outline: every pixel of the cell's outermost ring.
        const QRect edge = image.rect();
        double weakest = 21.0;
        for (int x = edge.left(); x <= edge.right(); ++x) {
            for (const int y : {edge.top(), edge.bottom()})
                weakest = std::min(weakest, ContrastRatio(image.pixelColor(x, y), background));
        }
        for (int y = edge.top(); y <= edge.bottom(); ++y) {
            for (const int x : {edge.left(), edge.right()})
                weakest = std::min(weakest, ContrastRatio(image.pixelColor(x, y), background));
        }
        QVERIFY2(weakest >= 3.0,
                 qPrintable(QStringLiteral("outline %1: %2:1").arg(what).arg(weakest)));
    }
    // In the window, the outline's top and sides show; and it goes with the
    // focus.
    cell->setColor(LightSquareColor);
    const auto top = [&] {
        const QImage picture = Drawn(window.get());
        const QRect row = InPicture(
            picture, QRect(cell->mapTo(window.get(), QPoint(0, 0)), QSize(cell->width(), 1)));
        double weakest = 21.0;
        for (int x = row.left(); x <= row.right(); ++x)
            weakest = std::min(weakest, ContrastRatio(picture.pixelColor(x, row.top()), Qt::white));
        return weakest;
    };
    QVERIFY2(top() >= 3.0, qPrintable(QString::number(top())));
    Cell(41)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(Cell(41)->hasFocus());
    QVERIFY2(top() < 3.0, qPrintable(QString::number(top())));
}

// Show Same Digits: off, the board is drawn as without it; on, every cell
// holding the focused cell's digit, clues too, and every mark of it, is
// outlined, and nothing else; the cells' colours stay as they are.
void TestMarks::sameDigits()
{
    // A steady caret, so that two pictures of the window can be compared.
    const int flashTime = QApplication::cursorFlashTime();
    const auto restore = qScopeGuard([flashTime] { QApplication::setCursorFlashTime(flashTime); });
    QApplication::setCursorFlashTime(0);
    Window window;
    FillCells(QStringLiteral("5...5...3"));
    window->Button1->click(); // cells 0, 4 and 8 are clues
    Cell(12)->setText(QStringLiteral("5"));
    Cell(20)->setMarks(Marks({5, 9}));
    Cell(21)->setMarks(Marks({9}));
    Cell(12)->setFocus(Qt::TabFocusReason);
    Cell(12)->deselect();
    QApplication::processEvents();
    const QImage plain = Drawn(window.get());
    QVERIFY(!Command(window.get(), "ShowSameDigits")->isChecked()); // off at every start

    const QColor pick = ToQColor(TNewMaskEdit::PickColor);
    const auto outlined = [&](int index, const QRect &area) {
        const QImage picture = Drawn(Cell(index));
        return CountPixels(picture, InPicture(picture, area), pick) > 0;
    };
    Command(window.get(), "ShowSameDigits")->setChecked(true);
    QApplication::processEvents();
    Cell(12)->deselect();
    for (const int index : {0, 4, 12})
        QVERIFY2(outlined(index, Cell(index)->rect()), qPrintable(QString::number(index)));
    for (const int index : {8, 13, 21, 40})
        QVERIFY2(!outlined(index, Cell(index)->rect()), qPrintable(QString::number(index)));
    QVERIFY(outlined(20, Cell(20)->markRect(5)));
    QVERIFY(!outlined(20, Cell(20)->markRect(9)));
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor})
        QVERIFY(ContrastRatio(pick, ToQColor(square)) >= 3.0);
    QCOMPARE(Cell(0)->color(), SquareColor(false, false));
    QCOMPARE(Cell(0)->fontColor(), clWindowText);

    // The focus on another digit picks that one out; on an empty cell, none.
    Cell(15)->setText(QStringLiteral("3"));
    Cell(15)->setFocus(Qt::TabFocusReason);
    QVERIFY(outlined(8, Cell(8)->rect()));
    QVERIFY(!outlined(0, Cell(0)->rect()));
    Cell(30)->setFocus(Qt::TabFocusReason);
    for (const int index : {0, 8, 15})
        QVERIFY(!outlined(index, Cell(index)->rect()));
    // A new digit in the focused cell is picked out at once.
    Cell(15)->setFocus(Qt::TabFocusReason);
    Cell(15)->setText(QStringLiteral("5"));
    QVERIFY(outlined(0, Cell(0)->rect()));
    QVERIFY(!outlined(8, Cell(8)->rect()));

    Command(window.get(), "ShowSameDigits")->setChecked(false);
    Cell(15)->setText(QString());
    Cell(12)->setFocus(Qt::TabFocusReason);
    Cell(12)->deselect();
    QApplication::processEvents();
    QCOMPARE(Drawn(window.get()), plain);
}

MERULIN_TEST_MAIN(TestMarks)
#include "test_marks.moc"
