// Entry mode and play mode: New, Ready, Clear All and Keep All.
#include "tests/support/TestSupport.h"

#include "board/BoardCheck.h"
#include "board/Palette.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

using namespace testing;

namespace
{

// Runs a command and answers whatever box it opens with the given button.
ModalSeen RunAnswering(const std::function<void()> &command, const QString &button)
{
    // The button text is captured by copy, so the lambda can run after this function's argument is
    // gone. A failed QVERIFY inside it returns only from the lambda, and AnswerModal still hands
    // back what it saw of the box.
    return AnswerModal(command, [button](QWidget *box) { QVERIFY(PressButton(box, button)); });
}

// A board in play mode with a clue, a bold entry, a test number and a complete
// but unchecked row 8.
void PlayBoard(TForm1 *form)
{
    Cell(0)->setText(QStringLiteral("5"));
    // Ready is pressed while only cell 0 has a digit, so cell 0 becomes a locked clue. The cells
    // filled after it stay open entries.
    form->Button1Click();
    Cell(1)->setText(QStringLiteral("3"));
    Cell(2)->setText(QStringLiteral("4"));
    // The trial colour is what marks cell 2 as a test number rather than a plain entry.
    Cell(2)->setFontColor(TrialColor);
    // The switch is left on so that later steps can show it survives New, Clear All and Keep All.
    form->TryCheckBox->setChecked(true);
    // Row 8 is cells 72 to 80 (8 × 9 = 72) and gets 1 to 9. It is complete but nothing checks it
    // here, so its bar stays hidden until a check runs.
    for (int column = 0; column < 9; ++column)
        Cell(72 + column)->setText(QString::number(column + 1));
}

} // namespace

class TestModes : public QObject
{
    Q_OBJECT

private slots:
    void enterPlayMode();
    // Each _data slot supplies rows for the slot of the same name without the suffix, and QtTest
    // runs that slot once per row.
    void readyLocksNumbers_data();
    void readyLocksNumbers();
    void readyOnFullBoardShowsNothing();
    void keysOnReady_data();
    void keysOnReady();
    void newConfirmation();
    void newRefused_data();
    void newRefused();
    void newInPlayMode();
    void trialSwitchLeftOnThroughNew();
    void clearAndKeep_data();
    void clearAndKeep();
    void clearAndKeepOnCompleteBoard_data();
    void clearAndKeepOnCompleteBoard();
    void uncheckedMarksStayUntilKept();
};

void TestModes::enterPlayMode()
{
    Window window;
    QCOMPARE(ModeOf(window.get()), Mode::Entry);
    Cell(5)->setText(QStringLiteral("7"));
    // Play mode is entered directly, not through Ready, so cell 5 is left open.
    window->EnterPlayMode();
    QCOMPARE(ModeOf(window.get()), Mode::Play);
    QVERIFY(Cell(5)->isEnabled());
    QVERIFY(!window->TryCheckBox->isChecked());
}

void TestModes::readyLocksNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clue");
    // Any text read as a whole number counts as a clue, including a signed one with a leading
    // blank, a hexadecimal one and 0. Empty, blank or letter text leaves the cell open.
    QTest::newRow("digit") << "5" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters pasted") << "abc" << false;
    QTest::newRow("a whole number pasted") << " +42" << true;
    QTest::newRow("hexadecimal") << "$1F" << true;
    QTest::newRow("0") << "0" << true;
    QTest::newRow("a blank") << " " << false;
}

void TestModes::readyLocksNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, clue);

    Window window;
    Cell(33)->setText(text);
    // Cell 33 is made italic so the test can tell a kept style from one replaced by exactly bold.
    QFont italic = Cell(33)->font();
    italic.setItalic(true);
    Cell(33)->setFont(italic);
    Cell(34)->setText(QStringLiteral("6"));
    window->Button1->click();
    // Posted events are delivered so that anything Ready queues has taken effect before the
    // checks.
    DeliverPosted();

    QCOMPARE(ModeOf(window.get()), Mode::Play);
    QCOMPARE(!Cell(33)->isEnabled(), clue);
    // A clue keeps its style; every other cell gets exactly bold.
    QCOMPARE(Cell(33)->font().bold(), !clue);
    QCOMPARE(Cell(33)->font().italic(), clue);
    // Ready changes only lock state and style, never the text, even for pasted letters.
    QCOMPARE(Cell(33)->text(), text);
    QVERIFY(!Cell(34)->isEnabled() && !Cell(34)->font().bold());
    // Cell 0 was never typed in, so it shows what Ready does to an empty cell: open and bold.
    QVERIFY(Cell(0)->isEnabled() && Cell(0)->font().bold());
    QVERIFY(!RowBarShown(0));
}

void TestModes::readyOnFullBoardShowsNothing()
{
    Window window;
    FillCells(Solution);
    // The box is answered with OK if it opens, so a stray message could not block the test. The
    // next line then proves that none opened.
    const ModalSeen seen = RunAnswering([&] { window->Button1->click(); }, "OK");
    QVERIFY(!seen.opened);
    for (int index = 0; index < 81; ++index)
        QVERIFY(!Cell(index)->isEnabled());
    QVERIFY(!RowBarShown(0)); // Ready runs no check
}

void TestModes::keysOnReady_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("first"); // cell 0's text afterwards
    QTest::addColumn<int>("focus");     // the cell with the keyboard, -1 Ready
    QTest::addColumn<bool>("play");
    QTest::addColumn<int>("steps");
    // The modifier is stored as an int so it can sit in a data column next to the key.
    const int none = Qt::NoModifier;
    QTest::newRow("a digit") << int(Qt::Key_5) << none << "5" << 1 << false << 1;
    QTest::newRow("a keypad digit")
        << int(Qt::Key_5) << int(Qt::KeypadModifier) << "5" << 1 << false << 1;
    QTest::newRow("a digit typed with Shift, as on a French keyboard")
        << int(Qt::Key_5) << int(Qt::ShiftModifier) << "5" << 1 << false << 1;
    QTest::newRow("Ctrl and a digit")
        << int(Qt::Key_5) << int(Qt::ControlModifier) << "4" << -1 << false << 0;
    QTest::newRow("0, no digit") << int(Qt::Key_0) << none << "4" << -1 << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << none << "4" << -1 << false << 0;
    // Ready: cells 0 and 1 are clues, and the keyboard goes into the board.
    QTest::newRow("Space presses Ready") << int(Qt::Key_Space) << none << "4" << 2 << true << 1;
    QTest::newRow("Enter presses Ready") << int(Qt::Key_Return) << none << "4" << 2 << true << 1;
}

// A digit typed while Ready has the keyboard goes into cell 0 as if typed
// there: it replaces the cell's text, the keyboard moves on, and it is one
// step. Space and Enter press Ready, which leaves the keyboard in the first
// open cell; other keys do nothing.
void TestModes::keysOnReady()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, first);
    QFETCH(int, focus);
    QFETCH(bool, play);
    QFETCH(int, steps);
    Window window;
    // Cell 0 gets 4 and cell 1 gets 3. The check after it shows that the keyboard starts on Ready.
    FillCells("43");
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(Cell(0)->text(), first);
    QCOMPARE(Cell(1)->text(), QStringLiteral("3"));
    if (focus < 0)
        QCOMPARE(QApplication::focusWidget(), window->Button1);
    else
        QCOMPARE(FocusedCellIndex(), focus);
    QCOMPARE(ModeOf(window.get()), play ? Mode::Play : Mode::Entry);
    // The undo stack count tells a typed digit (1) or Ready (1) apart from an ignored key (0).
    QCOMPARE(window->findChild<QUndoStack *>()->count(), steps);
    // The digit's step taken back gives cell 0 its text again.
    if (!play && steps == 1) {
        Command(window.get(), "Undo")->trigger();
        // The undo is applied through posted events, so they are delivered before cell 0 is read.
        DeliverPosted();
        QCOMPARE(Cell(0)->text(), QStringLiteral("4"));
    }
}

void TestModes::newConfirmation()
{
    Window window;
    // OK stands left of Cancel on the screen, whatever order the platform's
    // own boxes use; the box lists its buttons by role, so their places tell.
    int okLeft = -1, cancelLeft = -1;
    const ModalSeen seen = AnswerModal([&] { window->New1->trigger(); },
                                       [&](QWidget *modal) {
                                           auto *box = qobject_cast<QMessageBox *>(modal);
                                           // The positions are x offsets within the box, so only
                                           // their order matters.
                                           okLeft = box->button(QMessageBox::Ok)->x();
                                           cancelLeft = box->button(QMessageBox::Cancel)->x();
                                           QVERIFY(PressButton(box, "Cancel"));
                                       });
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Confirm"));
    QCOMPARE(seen.text, QStringLiteral("Clear all cells now?"));
    QCOMPARE(seen.icon, int(QMessageBox::Question));
    QCOMPARE(seen.buttons, QStringList({"OK", "Cancel"}));
    QVERIFY2(okLeft >= 0 && okLeft < cancelLeft,
             qPrintable(QStringLiteral("OK at %1, Cancel at %2").arg(okLeft).arg(cancelLeft)));
}

void TestModes::newRefused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("close box") << "close";
}

void TestModes::newRefused()
{
    QFETCH(QString, answer);
    Window window;
    PlayBoard(window.get());
    // -1 means the handler never ran. The comparison below stores 0 or 1.
    int defaultIsOk = -1;
    const ModalSeen seen = AnswerModal([&] { window->New1->trigger(); },
                                       [&](QWidget *modal) {
                                           auto *box = qobject_cast<QMessageBox *>(modal);
                                           defaultIsOk =
                                               box->defaultButton() == box->button(QMessageBox::Ok);
                                           if (answer == "Cancel")
                                               QVERIFY(PressButton(box, "Cancel"));
                                           else if (answer == "Escape")
                                               QTest::keyClick(box, Qt::Key_Escape);
                                           else
                                               box->close();
                                       });
    QVERIFY(seen.opened);
    // OK stays the default button even in the cases where the box is refused.
    QCOMPARE(defaultIsOk, 1);
    QCOMPARE(ModeOf(window.get()), Mode::Play);
    QCOMPARE(Cell(0)->text(), QStringLiteral("5"));
    QVERIFY(!Cell(0)->isEnabled());
    QCOMPARE(Cell(1)->text(), QStringLiteral("3"));
    // Row 8 is complete after PlayBoard, so a hidden bar shows a refused New ran no check.
    QVERIFY(!RowBarShown(8)); // no check ran
}

void TestModes::newInPlayMode()
{
    Window window;
    PlayBoard(window.get());
    CheckBoard();
    QVERIFY(RowBarShown(8));
    const ModalSeen seen = AnswerModal([&] { window->New1->trigger(); },
                                       [](QWidget *box) { QTest::keyClick(box, Qt::Key_Return); });
    QVERIFY(seen.opened);
    QCOMPARE(ModeOf(window.get()), Mode::Entry);
    for (int index = 0; index < 81; ++index) {
        QVERIFY(Cell(index)->text().isEmpty());
        QVERIFY(Cell(index)->isEnabled());
    }
    QVERIFY(!RowBarShown(8));
    // With the row bar gone, cell 72's background is back to LightSquareColor.
    QCOMPARE(Cell(72)->color(), LightSquareColor);
    // Kept: font colours, bold styles, and the switch.
    QCOMPARE(Cell(2)->fontColor(), TrialColor);
    QVERIFY(Cell(1)->font().bold());
    QVERIFY(window->TryCheckBox->isChecked());
}

void TestModes::trialSwitchLeftOnThroughNew()
{
    Window window;
    window->EnterPlayMode();
    window->TryCheckBox->setChecked(true);
    RunAnswering([&] { window->New1->trigger(); }, "OK");
    // In entry mode the switch is disabled but keeps its checked state.
    QVERIFY(!window->TryCheckBox->isEnabled() && window->TryCheckBox->isChecked());

    // Clues typed now are test numbers; after Ready they are clues still marked.
    Cell(0)->setFocus(Qt::TabFocusReason);
    // After each digit the keyboard moves on, so "12" fills cells 0 and 1.
    QVERIFY(TypeDigits(QStringLiteral("12")));
    QCOMPARE(Cell(0)->fontColor(), TrialColor);
    QCOMPARE(Cell(1)->fontColor(), TrialColor);
    window->Button1->click();
    QVERIFY(!Cell(0)->isEnabled());

    // Keep All turns a trial-coloured clue black and keeps its digit.
    window->KeepAllButton->click();
    QCOMPARE(Cell(1)->fontColor(), clBlack);
    QCOMPARE(Cell(1)->text(), QStringLiteral("2"));
    Cell(1)->setFontColor(TrialColor);
    window->ClearAllButton->click();
    QVERIFY(Cell(1)->text().isEmpty());
    // Clear All empties the marked clue, but the cell stays locked.
    QVERIFY(!Cell(1)->isEnabled()); // an empty clue
    QCOMPARE(Cell(1)->fontColor(), clBlack);
}

void TestModes::clearAndKeep_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("Clear All") << true;
    QTest::newRow("Keep All") << false;
}

void TestModes::clearAndKeep()
{
    QFETCH(bool, clear);
    Window window;
    PlayBoard(window.get());
    // A test number in every square besides cell 2's, some of them far from the
    // focus.
    const int testNumbers[] = {2, 4, 17, 27, 40, 52, 58, 64, 70};
    for (const int index : testNumbers) {
        // Cell 2 keeps the 4 that PlayBoard gave it, so that one test number is a typed digit.
        if (index != 2)
            Cell(index)->setText(QStringLiteral("7"));
        Cell(index)->setFontColor(TrialColor);
    }
    QPushButton *button = clear ? window->ClearAllButton : window->KeepAllButton;
    // The focus goes to the button so that most test numbers are far from the focused widget.
    button->setFocus();
    button->click();
    DeliverPosted();

    for (const int index : testNumbers) {
        const QString kept = index == 2 ? QStringLiteral("4") : QStringLiteral("7");
        // Clear All empties every test number and Keep All keeps its text. Either way its colour
        // becomes black.
        QCOMPARE(Cell(index)->text(), clear ? QString() : kept);
        QCOMPARE(Cell(index)->fontColor(), clBlack);
    }
    QCOMPARE(Cell(1)->text(), QStringLiteral("3"));
    // Cell 1 is a bold entry, not a test number, so neither button touches its text or colour.
    QCOMPARE(Cell(1)->fontColor(), clWindowText);
    // Row 8 is still complete from PlayBoard, so a visible bar shows that both buttons run the
    // check.
    QVERIFY(RowBarShown(8)); // the check ran
    QVERIFY(window->TryCheckBox->isChecked());
    QCOMPARE(ModeOf(window.get()), Mode::Play);
}

void TestModes::clearAndKeepOnCompleteBoard_data()
{
    // Both tests take the same two rows.
    clearAndKeep_data();
}

void TestModes::clearAndKeepOnCompleteBoard()
{
    QFETCH(bool, clear);
    Window window;
    FillCells(Solution);
    window->Button1->click();
    QPushButton *button = clear ? window->ClearAllButton : window->KeepAllButton;
    // A full, locked board has no test numbers, yet both buttons still run the check and report
    // the result.
    const ModalSeen seen = RunAnswering([&] { button->click(); }, "OK");
    QVERIFY(seen.opened);
    QCOMPARE(seen.text, QStringLiteral("Solved!"));
    // Clear All leaves clues alone, so cell 0 keeps its 5.
    QCOMPARE(Cell(0)->text(), QStringLiteral("5"));
}

void TestModes::uncheckedMarksStayUntilKept()
{
    Window window;
    // Ready on an empty board leaves all 81 cells open.
    window->Button1->click();
    window->TryCheckBox->setChecked(true);
    Cell(10)->setFocus(Qt::TabFocusReason);
    QVERIFY(TypeDigits(QStringLiteral("9")));
    QCOMPARE(Cell(10)->fontColor(), TrialColor);
    // Switching trial off does not repaint the marks already made.
    window->TryCheckBox->setChecked(false);
    Cell(10)->setFocus(Qt::TabFocusReason);
    QVERIFY(TypeDigits(QStringLiteral("8")));
    QCOMPARE(Cell(10)->fontColor(), TrialColor); // the mark belongs to the cell
    // Cell 11 was never typed in, so it keeps the ordinary colour.
    QCOMPARE(Cell(11)->fontColor(), clWindowText);
    window->KeepAllButton->click();
    QCOMPARE(Cell(10)->fontColor(), clBlack);
    // Keep All keeps the last digit typed, 8, and turns its mark black.
    QCOMPARE(Cell(10)->text(), QStringLiteral("8"));
}

MERULIN_TEST_MAIN(TestModes)
#include "test_modes.moc"
