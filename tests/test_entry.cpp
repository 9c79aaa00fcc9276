// The board check and what a key released in a cell does.
#include "tests/support/TestSupport.h"

#include "board/BoardCheck.h"
#include "board/Palette.h"
#include "cell/PostedKeys.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>

using namespace testing;

namespace
{

// Runs the check, answering "Solved!" if it comes; true when it came exactly
// when solved says, as the plain "Solved!" box.
[[nodiscard]] bool CheckShowsSolved(bool solved)
{
    const ModalSeen seen =
        AnswerModal([] { CheckBoard(); }, [](QWidget *box) { QVERIFY(PressButton(box, "OK")); });
    MERULIN_COMPARE(seen.opened, solved);
    if (seen.opened) {
        MERULIN_COMPARE(seen.text, QStringLiteral("Solved!"));
        MERULIN_COMPARE(seen.title, ApplicationTitle());
        MERULIN_COMPARE(seen.icon, int(QMessageBox::NoIcon));
        MERULIN_COMPARE(seen.buttons, QStringList{"OK"});
    }
    return true;
}

} // namespace

class TestEntry : public QObject
{
    Q_OBJECT

private slots:
    void emptyBoard();
    void checkSquareTakesColumnFirst();
    void completeUnits_data();
    void completeUnits();
    void focusedCellTrimmedFirst();
    void unfocusedLongTextCountsWhole();
    void trialColour_data();
    void trialColour();
    void solvedOnEveryCheck();
    void quietCheckRepaintsNothing();

    void keys_data();
    void keys();
    void keysInEachCellState_data();
    void keysInEachCellState();
    void takenBackWithItsCaret_data();
    void takenBackWithItsCaret();
    void composedByAnInputMethod_data();
    void composedByAnInputMethod();
    void digitsWalkOpenCells();
    void modifiersAtRelease_data();
    void modifiersAtRelease();
    void deliveredKeys_data();
    void deliveredKeys();
    void arrowsAfterDigits_data();
    void arrowsAfterDigits();
    void ownPostedKeysAreNotAnswered();
    void releasesFromElsewhereAreNotAnswered();
    void autoRepeatIsNotAnswered();
    void lastDigitSolvesBeforeMoving();
};

void TestEntry::emptyBoard()
{
    Window window;
    QVERIFY(CheckShowsSolved(false));
    for (int k = 0; k < 9; ++k)
        QVERIFY(!RowBarShown(k) && !ColumnBarShown(k));
    QCOMPARE(Cell(0)->color(), LightSquareColor);
    QCOMPARE(Cell(3)->color(), DarkSquareColor);
}

// CheckSquare(colOffset, rowOffset, dark) judges and paints the one square it
// is given, in the colours dark asks for.
void TestEntry::checkSquareTakesColumnFirst()
{
    Window window;
    // Square 1 (rows 0 to 2, columns 3 to 5) complete; square 3 (rows 3 to 5,
    // columns 0 to 2) empty.
    const QString digits = QStringLiteral("123456789");
    for (int k = 0; k < 9; ++k)
        Cell(CellIndex(k / 3, 3 + k % 3))->setText(digits.mid(k, 1));
    QVERIFY(CheckSquare(3, 0, true));
    for (int k = 0; k < 9; ++k)
        QCOMPARE(Cell(CellIndex(k / 3, 3 + k % 3))->color(), DoneDarkColor);
    QVERIFY(!CheckSquare(0, 3, false));
    QCOMPARE(Cell(CellIndex(3, 0))->color(), LightSquareColor);
    QCOMPARE(Cell(CellIndex(0, 0))->color(), LightSquareColor); // square 0: not touched
    QVERIFY(!CheckSquare(0, 3, true));
    QCOMPARE(Cell(CellIndex(5, 2))->color(), DarkSquareColor);
}

void TestEntry::completeUnits_data()
{
    QTest::addColumn<QStringList>("cells"); // "index=text"
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("squares");

    const auto row = [](int r, const QString &digits) {
        QStringList cells;
        for (int c = 0; c < 9; ++c)
            cells << QStringLiteral("%1=%2").arg(r * 9 + c).arg(digits[c]);
        return cells;
    };
    const auto column = [](int c, const QString &digits) {
        QStringList cells;
        for (int r = 0; r < 9; ++r)
            cells << QStringLiteral("%1=%2").arg(r * 9 + c).arg(digits[r]);
        return cells;
    };
    const auto square = [](int s, const QString &digits) {
        QStringList cells;
        for (int i = 0; i < 9; ++i)
            cells << QStringLiteral("%1=%2")
                         .arg((s / 3 * 3 + i / 3) * 9 + s % 3 * 3 + i % 3)
                         .arg(digits[i]);
        return cells;
    };
    QTest::newRow("row in any order")
        << row(4, "975318642") << QList<int>{4} << QList<int>{} << QList<int>{};
    QTest::newRow("row with a repeat")
        << row(4, "123456788") << QList<int>{} << QList<int>{} << QList<int>{};
    QTest::newRow("row with a 0") << row(4, "123456780") << QList<int>{} << QList<int>{}
                                  << QList<int>{};
    QTest::newRow("column") << column(7, "123456789") << QList<int>{} << QList<int>{7}
                            << QList<int>{};
    QTest::newRow("centre square")
        << square(4, "123456789") << QList<int>{} << QList<int>{} << QList<int>{4};
    QTest::newRow("top-middle square")
        << square(1, "987654321") << QList<int>{} << QList<int>{} << QList<int>{1};
    QTest::newRow("one cell holding all nine")
        << QStringList{"40=123456789"} << QList<int>{4} << QList<int>{4} << QList<int>{4};
}

void TestEntry::completeUnits()
{
    QFETCH(QStringList, cells);
    QFETCH(QList<int>, rows);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, squares);

    Window window;
    for (const QString &cell : cells)
        Cell(cell.section(u'=', 0, 0).toInt())->setText(cell.section(u'=', 1));
    QVERIFY(CheckShowsSolved(false));
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(RowBarShown(k), rows.contains(k));
        QCOMPARE(ColumnBarShown(k), columns.contains(k));
    }
    for (int index = 0; index < 81; ++index) {
        const int square = SquareNumber(index / 9, index % 9);
        const bool dark = IsDarkSquare(square);
        const TColor expected = squares.contains(square)
                                    ? (dark ? DoneDarkColor : DoneLightColor)
                                    : (dark ? DarkSquareColor : LightSquareColor);
        QCOMPARE(Cell(index)->color(), expected);
    }
    if (squares.contains(4))
        QCOMPARE(Cell(40)->color(), TColor(0xBBBBFF));
    if (squares.contains(1))
        QCOMPARE(Cell(4)->color(), TColor(0x9999FF));

    // Taking one digit away undoes it at the next check.
    for (const QString &cell : cells)
        Cell(cell.section(u'=', 0, 0).toInt())->setText(QString());
    QVERIFY(CheckShowsSolved(false));
    QCOMPARE(Cell(40)->color(), TColor(0xFFFFFF));
    QCOMPARE(Cell(4)->color(), TColor(0xEEEEEE));
    for (int k = 0; k < 9; ++k)
        QVERIFY(!RowBarShown(k) && !ColumnBarShown(k));
}

void TestEntry::focusedCellTrimmedFirst()
{
    Window window;
    // Row 0 holds 2..9 and the focused cell "12": cut to "1", the row is complete.
    FillCells(".23456789");
    Cell(0)->setText(QStringLiteral("12"));
    Cell(0)->setFocus();
    QVERIFY(CheckShowsSolved(false));
    QCOMPARE(Cell(0)->text(), QStringLiteral("1"));
    QVERIFY(RowBarShown(0));

    // Cut before judging: "21" becomes "2", which repeats, so the row is not complete.
    Cell(0)->setText(QStringLiteral("21"));
    QVERIFY(CheckShowsSolved(false));
    QCOMPARE(Cell(0)->text(), QStringLiteral("2"));
    QVERIFY(!RowBarShown(0));
}

void TestEntry::unfocusedLongTextCountsWhole()
{
    Window window;
    Cell(10)->setText(QStringLiteral("123456789"));
    window->Button1->setFocus();
    QVERIFY(CheckShowsSolved(false));
    QCOMPARE(Cell(10)->text(), QStringLiteral("123456789"));
    QVERIFY(RowBarShown(1) && ColumnBarShown(1));
    QCOMPARE(Cell(0)->color(), DoneLightColor);
}

void TestEntry::trialColour_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TColor>("before");
    QTest::addColumn<TColor>("after");
    QTest::newRow("checked") << true << true << "5" << clWindowText << TrialColor;
    QTest::newRow("checked and disabled") << true << false << "5" << clWindowText << TrialColor;
    QTest::newRow("checked, empty cell") << true << true << "" << clWindowText << TrialColor;
    QTest::newRow("checked, made black before") << true << true << "5" << clBlack << TrialColor;
    QTest::newRow("unchecked leaves blue") << false << true << "5" << TrialColor << TrialColor;
    QTest::newRow("unchecked leaves black") << false << true << "5" << clBlack << clBlack;
}

void TestEntry::trialColour()
{
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, text);
    QFETCH(TColor, before);
    QFETCH(TColor, after);

    Window window;
    window->TryCheckBox->setChecked(checked);
    window->TryCheckBox->setEnabled(enabled);
    Cell(20)->setText(text);
    Cell(20)->setFontColor(before);
    Cell(21)->setFontColor(before);
    Cell(20)->setFocus();
    CheckBoard();
    QCOMPARE(Cell(20)->fontColor(), after);
    QCOMPARE(Cell(21)->fontColor(), before); // only the focused cell
    QCOMPARE(Cell(20)->palette().color(QPalette::Active, QPalette::Text), ToQColor(after));
}

void TestEntry::solvedOnEveryCheck()
{
    Window window;
    FillCells(Solution);
    for (int round = 0; round < 3; ++round)
        QVERIFY(CheckShowsSolved(true));
    for (int k = 0; k < 9; ++k)
        QVERIFY(RowBarShown(k) && ColumnBarShown(k));
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
}

void TestEntry::quietCheckRepaintsNothing()
{
    Window window;
    FillCells("123456789");
    CheckBoard();
    DeliverPosted();
    int paints = 0;
    class Counter : public QObject
    {
    public:
        explicit Counter(int &count) : count_(count) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count_;
            return false;
        }
        int &count_;
    } counter(paints);
    for (int index = 0; index < 81; ++index)
        Cell(index)->installEventFilter(&counter);
    CheckBoard();
    DeliverPosted();
    QCOMPARE(paints, 0);
    Cell(80)->setText(QStringLiteral("1"));
    Cell(40)->setText(QStringLiteral("123456789"));
    CheckBoard();
    DeliverPosted();
    QVERIFY(paints > 0);
}

void TestEntry::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("before"); // text of cell 30 before the key, selected
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("focusAfter");
    const int none = 0, keypad = int(Qt::KeypadModifier);
    QTest::newRow("digit moves on") << int(Qt::Key_7) << none << ""
                                    << "7" << 31;
    QTest::newRow("digit replaces the selection") << int(Qt::Key_3) << none << "8"
                                                  << "3" << 31;
    QTest::newRow("keypad digit") << int(Qt::Key_4) << keypad << ""
                                  << "4" << 31;
    QTest::newRow("space clears and moves") << int(Qt::Key_Space) << none << "6"
                                            << "" << 31;
    QTest::newRow("letter is taken back") << int(Qt::Key_Q) << none << ""
                                          << "" << 30;
    QTest::newRow("0 is taken back") << int(Qt::Key_0) << none << ""
                                     << "" << 30;
    QTest::newRow("keypad 0 is taken back") << int(Qt::Key_0) << keypad << ""
                                            << "" << 30;
    QTest::newRow("delete erases the selection") << int(Qt::Key_Delete) << none << "5"
                                                 << "" << 30;
    QTest::newRow("letter over the digit is taken back") << int(Qt::Key_Q) << none << "5"
                                                         << "5" << 30;
    QTest::newRow("arrow keeps the digit and moves") << int(Qt::Key_Right) << none << "5"
                                                     << "5" << 31;
}

void TestEntry::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, focusAfter);

    Window window;
    Cell(30)->setText(before);
    Cell(30)->setFocus(Qt::TabFocusReason);
    QVERIFY(before.isEmpty() || Cell(30)->selectedText() == before);
    QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(Cell(30)->text(), after);
    QCOMPARE(FocusedCellIndex(), focusAfter);
}

namespace
{

// Where the caret stands in cell 30, which holds "4" but when it is empty.
enum CellState { EmptyCell, DigitSelected, CaretBeforeDigit, CaretAfterDigit };
constexpr int CellStates = 4;
const char *const CellStateNames[CellStates] = {"empty", "digit selected", "caret before the digit",
                                                "caret after the digit"};

} // namespace

void TestEntry::keysInEachCellState_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("after");  // cell 30's text once the key is answered
    QTest::addColumn<bool>("checked");   // the board check ran (and tidied cell 30)
    QTest::addColumn<int>("focusAfter"); // the cell with the keyboard then
    const int none = 0, keypad = int(Qt::KeypadModifier);
    // By state: empty, digit selected, caret before it, caret after it.
    const QStringList kept = {"", "4", "4", "4"};
    const QList<bool> unchecked = {false, false, false, false};
    const auto rows = [](const char *name, Qt::Key key, int modifiers, const QStringList &after,
                         const QList<bool> &checked, int focusAfter) {
        for (int state = 0; state < CellStates; ++state)
            QTest::addRow("%s, %s", name, CellStateNames[state])
                << int(key) << modifiers << state << after[state] << checked[state] << focusAfter;
    };
    // Keys that type nothing: the cell, its ink and the board are left alone.
    // The arrows move the keyboard to the next cell that way.
    rows("Down", Qt::Key_Down, none, kept, unchecked, 39);
    rows("Up", Qt::Key_Up, none, kept, unchecked, 21);
    rows("Right", Qt::Key_Right, none, kept, unchecked, 31);
    rows("Left", Qt::Key_Left, none, kept, unchecked, 29);
    rows("Home", Qt::Key_Home, none, kept, unchecked, 30);
    rows("End", Qt::Key_End, none, kept, unchecked, 30);
    rows("Page Up", Qt::Key_PageUp, none, kept, unchecked, 30);
    rows("Page Down", Qt::Key_PageDown, none, kept, unchecked, 30);
    rows("Escape", Qt::Key_Escape, none, kept, unchecked, 30);
    rows("Enter", Qt::Key_Return, none, kept, unchecked, 30);
    rows("keypad Enter", Qt::Key_Enter, keypad, kept, unchecked, 30);
    rows("Insert", Qt::Key_Insert, none, kept, unchecked, 30);
    rows("Menu", Qt::Key_Menu, none, kept, unchecked, 30);
    rows("F2", Qt::Key_F2, none, kept, unchecked, 30);
    rows("a media key", Qt::Key_VolumeUp, none, kept, unchecked, 30);
    rows("Caps Lock", Qt::Key_CapsLock, none, kept, unchecked, 30);
    rows("a dead key", Qt::Key_Dead_Circumflex, none, kept, unchecked, 30);
    rows("Shift alone", Qt::Key_Shift, none, kept, unchecked, 30);
    rows("Ctrl alone", Qt::Key_Control, none, kept, unchecked, 30);
    rows("Alt alone", Qt::Key_Alt, none, kept, unchecked, 30);
    rows("keypad Down (Num Lock off)", Qt::Key_Down, keypad, kept, unchecked, 39);
    rows("keypad End (Num Lock off)", Qt::Key_End, keypad, kept, unchecked, 30);
    // A character that is no digit is taken back: the cell holds what it held.
    rows("a letter", Qt::Key_A, none, kept, unchecked, 30);
    rows("0", Qt::Key_0, none, kept, unchecked, 30);
    rows("keypad 0", Qt::Key_0, keypad, kept, unchecked, 30);
    rows("a symbol", Qt::Key_Exclam, none, kept, unchecked, 30);
    // Delete and Backspace erase as an edit does, and the board is checked.
    rows("Delete", Qt::Key_Delete, none, {"", "", "", "4"}, {false, true, true, false}, 30);
    rows("Backspace", Qt::Key_Backspace, none, {"", "", "4", ""}, {false, true, false, true}, 30);
    // A digit still replaces, is cut to the first character, and moves on.
    rows("7", Qt::Key_7, none, {"7", "7", "7", "4"}, {true, true, true, true}, 31);
}

// Row 4 holds 1 to 9 with the 4 in cell 30 (but where that is empty) and was
// checked with Test Numbers' On checked; cell 30 then takes a key. Whatever the
// key left in the cell, the row's bar says of it, and only a key that changed
// the cell (its text, or its ink in the check) is a step.
void TestEntry::keysInEachCellState()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, state);
    QFETCH(QString, after);
    QFETCH(bool, checked);
    QFETCH(int, focusAfter);

    Window window;
    FillCells(QStringLiteral("...........................123456789"));
    const QString before = state == EmptyCell ? QString() : QStringLiteral("4");
    Cell(30)->setText(before);
    window->TryCheckBox->setChecked(true);
    window->Button1->setFocus();
    CheckBoard();
    DeliverPosted();
    QCOMPARE(RowBarShown(3), state != EmptyCell);
    Cell(30)->setFocus(Qt::TabFocusReason);
    if (state == CaretBeforeDigit)
        Cell(30)->setCursorPosition(0);
    if (state == CaretAfterDigit)
        Cell(30)->setCursorPosition(1);
    QCOMPARE(Cell(30)->selectedText(), state == DigitSelected ? QStringLiteral("4") : QString());
    int checks = 0;
    for (int index = 0; index < CellCount; ++index)
        connect(Cell(index), &TNewMaskEdit::boardCheckRequested, this, [&checks] { ++checks; });
    auto *history = window->findChild<QUndoStack *>();
    const int steps = history->count();

    if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) {
        // A dead key types nothing at its press; Qt Test knows no text for it.
        QTest::sendKeyEvent(QTest::Press, Cell(30), Qt::Key(key), QString(), {});
        QTest::sendKeyEvent(QTest::Release, Cell(30), Qt::Key(key), QString(), {});
        DeliverPosted();
    } else {
        QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    }
    QCOMPARE(Cell(30)->text(), after);
    QCOMPARE(checks, checked ? 1 : 0);
    QCOMPARE(RowBarShown(3), after == QStringLiteral("4"));
    QCOMPARE(FocusedCellIndex(), focusAfter);
    for (int index = 0; index < CellCount; ++index)
        QCOMPARE(Cell(index)->fontColor(), index == 30 && checked ? TrialColor : clWindowText);
    // The tidy's ink is a change of its own.
    QCOMPARE(history->count() - steps, after != before || checked ? 1 : 0);
}

void TestEntry::takenBackWithItsCaret_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("after"); // once a letter and then 7 are typed
    QTest::addColumn<int>("focusAfter");
    QTest::newRow("selected, so the 7 replaces it") << int(DigitSelected) << "7" << 31;
    QTest::newRow("caret before, so the 7 comes first") << int(CaretBeforeDigit) << "7" << 31;
    QTest::newRow("caret after, so the 4 stays first") << int(CaretAfterDigit) << "4" << 31;
}

// A letter typed into a cell holding a 4 is taken back with the caret and
// selection as they were, so that the next digit lands as it would have.
void TestEntry::takenBackWithItsCaret()
{
    QFETCH(int, state);
    QFETCH(QString, after);
    QFETCH(int, focusAfter);
    Window window;
    Cell(30)->setText(QStringLiteral("4"));
    Cell(30)->setFocus(Qt::TabFocusReason);
    if (state != DigitSelected)
        Cell(30)->setCursorPosition(state == CaretBeforeDigit ? 0 : 1);
    QVERIFY(Type(Qt::Key_B));
    QCOMPARE(Cell(30)->text(), QStringLiteral("4"));
    QVERIFY(Type(Qt::Key_7));
    QCOMPARE(Cell(30)->text(), after);
    QCOMPARE(FocusedCellIndex(), focusAfter);
}

void TestEntry::composedByAnInputMethod_data()
{
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("focusAfter");
    QTest::addColumn<int>("newSteps");
    QTest::newRow("a dead key's letter is taken back")
        << QStringLiteral("\u00ea") << "4" << 30 << 0;
    QTest::newRow("a symbol is taken back") << "%"
                                            << "4" << 30 << 0;
    QTest::newRow("a digit moves on") << "7"
                                      << "7" << 31 << 1;
}

// An input method (Qt's own compose of dead keys among them) hands over what it
// composed as text, with no key press of its own for the cell.
void TestEntry::composedByAnInputMethod()
{
    QFETCH(QString, committed);
    QFETCH(QString, after);
    QFETCH(int, focusAfter);
    QFETCH(int, newSteps);
    Window window;
    Cell(30)->setText(QStringLiteral("4"));
    Cell(30)->setFocus(Qt::TabFocusReason);
    auto *history = window->findChild<QUndoStack *>();
    const int steps = history->count();
    QInputMethodEvent composed;
    composed.setCommitString(committed);
    QCoreApplication::sendEvent(Cell(30), &composed);
    DeliverPosted();
    QCOMPARE(Cell(30)->text(), after);
    QCOMPARE(FocusedCellIndex(), focusAfter);
    QCOMPARE(history->count() - steps, newSteps);
}

void TestEntry::digitsWalkOpenCells()
{
    Window window;
    Cell(1)->setText(QStringLiteral("5"));
    Cell(1)->setEnabled(false);
    Cell(2)->setText(QStringLiteral("9"));
    Cell(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(TypeDigits(QStringLiteral("1234")));
    QCOMPARE(Cell(0)->text(), QStringLiteral("1"));
    QCOMPARE(Cell(1)->text(), QStringLiteral("5")); // the clue is skipped
    QCOMPARE(Cell(2)->text(), QStringLiteral("2")); // entered selected, replaced
    QCOMPARE(Cell(3)->text(), QStringLiteral("3"));
    QCOMPARE(Cell(4)->text(), QStringLiteral("4"));
    QCOMPARE(FocusedCellIndex(), 5);
}

namespace
{

// A key event from the keyboard with a scan code, as X delivers it.
void SendKey(QWidget *target, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
             const QString &text, quint32 scanCode)
{
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(target, &event); // sendEvent() would clear the mark
}

enum Delivery { FromTheKeyboard, PostedByABridge, SentByAnotherComponent };

} // namespace

void TestEntry::modifiersAtRelease_data()
{
    // A key typed with Shift held: on French and Belgian keyboards the digits
    // need it. The scan codes are those of an X keyboard.
    QTest::addColumn<int>("pressKey");      // what the press typed
    QTest::addColumn<QString>("text");      // and its character
    QTest::addColumn<int>("keyAfterShift"); // what the same key reports once Shift is up
    QTest::addColumn<bool>("shiftLetGoFirst");
    QTest::addColumn<QString>("after"); // cell 12's text
    QTest::addColumn<int>("focusAfter");
    const int one = int(Qt::Key_1), ampersand = int(Qt::Key_Ampersand);
    QTest::newRow("digit, key let go first") << one << "1" << ampersand << false << "1" << 13;
    QTest::newRow("digit, Shift let go first") << one << "1" << ampersand << true << "1" << 13;
    QTest::newRow("symbol taken back, key let go first")
        << int(Qt::Key_Exclam) << "!" << one << false << "5" << 12;
    QTest::newRow("symbol taken back, Shift let go first")
        << int(Qt::Key_Exclam) << "!" << one << true << "5" << 12;
    QTest::newRow("Shift+Space clears and moves on")
        << int(Qt::Key_Space) << " " << int(Qt::Key_Space) << false << "" << 13;
}

void TestEntry::modifiersAtRelease()
{
    QFETCH(int, pressKey);
    QFETCH(QString, text);
    QFETCH(int, keyAfterShift);
    QFETCH(bool, shiftLetGoFirst);
    QFETCH(QString, after);
    QFETCH(int, focusAfter);

    Window window;
    Cell(12)->setText(QStringLiteral("5"));
    Cell(12)->setFocus(Qt::TabFocusReason);
    constexpr quint32 shiftScan = 50, keyScan = 10;
    QWidget *cell = Cell(12);
    SendKey(cell, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, {}, shiftScan);
    SendKey(cell, QEvent::KeyPress, Qt::Key(pressKey), Qt::ShiftModifier, text, keyScan);
    if (shiftLetGoFirst) {
        SendKey(cell, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {}, shiftScan);
        SendKey(cell, QEvent::KeyRelease, Qt::Key(keyAfterShift), Qt::NoModifier, {}, keyScan);
    } else {
        SendKey(cell, QEvent::KeyRelease, Qt::Key(pressKey), Qt::ShiftModifier, text, keyScan);
        DeliverPosted(); // the posted keys are handled while Shift is still down
        QVERIFY(QApplication::focusWidget());
        SendKey(QApplication::focusWidget(), QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, {},
                shiftScan);
    }
    DeliverPosted();
    QCOMPARE(Cell(12)->text(), after);
    QCOMPARE(FocusedCellIndex(), focusAfter);
    QCOMPARE(Cell(11)->text(), QString());
    QCOMPARE(Cell(13)->text(), QString());
}

void TestEntry::deliveredKeys_data()
{
    QTest::addColumn<int>("delivery");
    QTest::newRow("from the keyboard") << int(FromTheKeyboard);
    // A screen reader's bridge offers each key to its listeners and hands the
    // ones they leave back to the widget as posted, not spontaneous, events.
    QTest::newRow("handed back by an accessibility bridge") << int(PostedByABridge);
    QTest::newRow("sent, not spontaneous") << int(SentByAnotherComponent);
}

void TestEntry::deliveredKeys()
{
    QFETCH(int, delivery);
    Window window;
    Cell(30)->setFocus(Qt::TabFocusReason);
    const auto deliver = [delivery](Qt::Key key, const QString &text) {
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        for (const auto type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto *event = new QKeyEvent(type, key, Qt::NoModifier, text);
            if (delivery == FromTheKeyboard) {
                QSpontaneKeyEvent::setSpontaneous(event);
                qApp->notify(target, event); // sendEvent() would clear the mark
                delete event;
            } else if (delivery == PostedByABridge) {
                QCoreApplication::postEvent(target, event);
            } else {
                QCoreApplication::sendEvent(target, event);
                delete event;
            }
        }
        DeliverPosted();
    };
    deliver(Qt::Key_6, QStringLiteral("6"));
    QCOMPARE(Cell(30)->text(), QStringLiteral("6"));
    QCOMPARE(FocusedCellIndex(), 31);
    deliver(Qt::Key_Y, QStringLiteral("y"));
    QCOMPARE(Cell(31)->text(), QString());
    QCOMPARE(FocusedCellIndex(), 31);
    Cell(31)->setText(QStringLiteral("4"));
    Cell(31)->selectAll();
    deliver(Qt::Key_Space, QStringLiteral(" "));
    QCOMPARE(Cell(31)->text(), QString());
    QCOMPARE(FocusedCellIndex(), 32);

    // And the board is checked at each release: a row typed this way shows its bar.
    Cell(36)->setFocus(Qt::TabFocusReason);
    for (const QChar digit : QStringLiteral("123456789"))
        deliver(Qt::Key(Qt::Key_0 + digit.digitValue()), QString(digit));
    QVERIFY(RowBarShown(4));
}

void TestEntry::arrowsAfterDigits_data()
{
    // Presses and releases in the order the keyboard gives them ("^" for a
    // release), each to whichever control has the keyboard as it comes, and
    // none of the program's answers handled until the end.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("cells"); // cells 0, 1, 9, 10 and 11 after them
    QTest::addColumn<int>("focusAfter");
    QTest::newRow("an arrow pressed while the digit is held") << "5 v ^5 ^v"
                                                              << "5...." << 10;
    QTest::newRow("an arrow before the digit's Tab is handled") << "5 ^5 v ^v"
                                                                << "5...." << 10;
    QTest::newRow("a digit, an arrow, a digit") << "5 ^5 v ^v 6 ^6"
                                                << "5..6." << 11;
    QTest::newRow("two arrows behind a digit") << "5 ^5 v ^v < ^<"
                                               << "5...." << 9;
    QTest::newRow("a digit typed where the arrow went") << "v ^v 6 ^6"
                                                        << "..6.." << 10;
    QTest::newRow("a digit pressed while the arrow is held") << "v 6 ^v ^6"
                                                             << "..6.." << 10;
}

// Digits and arrows typed faster than the program answers: each arrow moves
// from the cell the digit before it moved on to.
void TestEntry::arrowsAfterDigits()
{
    QFETCH(QString, keys);
    QFETCH(QString, cells);
    QFETCH(int, focusAfter);
    Window window;
    Cell(0)->setFocus(Qt::TabFocusReason);
    // X key codes of 5, 6, Down and Left.
    const QHash<QChar, std::pair<Qt::Key, quint32>> codes = {{u'5', {Qt::Key_5, 14}},
                                                             {u'6', {Qt::Key_6, 15}},
                                                             {u'v', {Qt::Key_Down, 116}},
                                                             {u'<', {Qt::Key_Left, 113}}};
    for (const QString &stroke : keys.split(u' ')) {
        const bool release = stroke.startsWith(u'^');
        const auto [key, scanCode] = codes.value(stroke.back());
        const QString text =
            key == Qt::Key_5 || key == Qt::Key_6 ? QString(stroke.back()) : QString();
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target);
        SendKey(target, release ? QEvent::KeyRelease : QEvent::KeyPress, key, Qt::NoModifier, text,
                scanCode);
    }
    DeliverPosted();
    QString shown;
    for (const int index : {0, 1, 9, 10, 11})
        shown += Cell(index)->text().isEmpty() ? QStringLiteral(".") : Cell(index)->text();
    QCOMPARE(shown, cells);
    QCOMPARE(FocusedCellIndex(), focusAfter);
}

void TestEntry::ownPostedKeysAreNotAnswered()
{
    Window window;
    Cell(50)->setText(QStringLiteral("89"));
    Cell(50)->setFocus(Qt::MouseFocusReason);
    Cell(50)->end(false);
    QSignalSpy checks(Cell(50), &TNewMaskEdit::boardCheckRequested);
    // The program's own Backspace erases one character; the release that then
    // arrives for it (as a tool replaying keys might send) is not a key of the
    // player's.
    PostKeyPress(Cell(50), Qt::Key_Backspace);
    DeliverPosted();
    QCOMPARE(Cell(50)->text(), QStringLiteral("8"));
    QTest::keyRelease(Cell(50), Qt::Key_Backspace);
    DeliverPosted();
    QCOMPARE(Cell(50)->text(), QStringLiteral("8"));
    QCOMPARE(checks.count(), 0);

    // Its Tab moves the focus on and is not answered either.
    PostKeyPress(Cell(50), Qt::Key_Tab);
    DeliverPosted();
    QCOMPARE(FocusedCellIndex(), 51);
    QCOMPARE(checks.count(), 0);
}

void TestEntry::releasesFromElsewhereAreNotAnswered()
{
    Window window;
    Cell(50)->setText(QStringLiteral("8"));
    Cell(49)->setFocus(Qt::TabFocusReason);
    // The player's own Tab moves at the press; its release lands in cell 50,
    // which did not see the press and keeps its selected digit.
    QTest::keyPress(Cell(49), Qt::Key_Tab);
    QCOMPARE(FocusedCellIndex(), 50);
    QTest::keyRelease(Cell(50), Qt::Key_Tab);
    DeliverPosted();
    QCOMPARE(Cell(50)->text(), QStringLiteral("8"));
    QCOMPARE(FocusedCellIndex(), 50);

    // A release whose press was seen before the focus left and came back is not
    // answered either.
    QTest::keyPress(Cell(50), Qt::Key_Control, Qt::ControlModifier);
    window->Button1->setFocus();
    Cell(50)->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(Cell(50), Qt::Key_Control);
    DeliverPosted();
    QCOMPARE(Cell(50)->text(), QStringLiteral("8"));
}

void TestEntry::autoRepeatIsNotAnswered()
{
    Window window;
    Cell(60)->setFocus(Qt::TabFocusReason);
    // Three releases of one press: only the first is answered.
    QTest::keyPress(Cell(60), Qt::Key_6);
    for (int release = 0; release < 3; ++release)
        QTest::keyRelease(Cell(60), Qt::Key_6);
    DeliverPosted();
    QCOMPARE(FocusedCellIndex(), 61);

    // Auto-repeat arrives as marked release and press pairs: the cell fills with
    // copies, and only the final release is answered.

    Cell(70)->setFocus(Qt::TabFocusReason);
    QTest::keyPress(Cell(70), Qt::Key_6);
    for (int repeat = 0; repeat < 3; ++repeat) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"), true);
        QSpontaneKeyEvent::setSpontaneous(&release);
        QCoreApplication::sendEvent(Cell(70), &release);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_6, Qt::NoModifier, QStringLiteral("6"), true);
        QSpontaneKeyEvent::setSpontaneous(&press);
        QCoreApplication::sendEvent(Cell(70), &press);
    }
    DeliverPosted();
    QCOMPARE(Cell(70)->text(), QStringLiteral("6666"));
    QCOMPARE(FocusedCellIndex(), 70);
    QTest::keyRelease(Cell(70), Qt::Key_6);
    DeliverPosted();
    QCOMPARE(Cell(70)->text(), QStringLiteral("6"));
    QCOMPARE(FocusedCellIndex(), 71);
}

void TestEntry::lastDigitSolvesBeforeMoving()
{
    Window window;
    QString board = QString::fromLatin1(Solution);
    board[79] = u'.';
    FillCells(board);
    Cell(79)->setFocus(Qt::TabFocusReason);
    int focusWhenSolved = -2;
    // What the board showed, and told a screen reader, while "Solved!" waited.
    bool barsShown = false, squareDone = false;
    QString description;
    const ModalSeen seen = AnswerModal([] { QVERIFY(Type(Qt::Key_7)); },
                                       [&](QWidget *box) {
                                           // Whether or not the box has taken the
                                           // keyboard yet, the window's own focus
                                           // is where the Tab will start from.
                                           focusWhenSolved =
                                               CellIndexOf(window.get()->focusWidget());
                                           barsShown = RowBarShown(8) && ColumnBarShown(7);
                                           squareDone = Cell(79)->color() == DoneLightColor;
                                           description = Cell(79)->accessibleDescription();
                                           QVERIFY(PressButton(box, "OK"));
                                       });
    QVERIFY(seen.opened);
    QCOMPARE(seen.text, QStringLiteral("Solved!"));
    QCOMPARE(focusWhenSolved, 79); // the Tab comes after the box
    QVERIFY(barsShown);
    QVERIFY(squareDone);
    QCOMPARE(description, QStringLiteral("row 9 complete; column 8 complete; square 9 complete"));
    QTRY_COMPARE(FocusedCellIndex(), 80);
    QCOMPARE(Cell(79)->text(), QStringLiteral("7"));
}

MERULIN_TEST_MAIN(TestEntry)
#include "test_entry.moc"
