// Playing by ear and by keyboard alone, on the real window: what is announced
// to a screen reader as it happens and on request, the moves across the board,
// and keys a screen reader's bridge hands back late.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"
#include "shell/Announcer.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

using namespace testing;

namespace
{

// Every announcement made while one is alive, in order: the announcer's name
// each time it appears, which is when a screen reader speaks it (the real-X
// tests hear Orca say it).
class Announcements : public QObject
{
public:
    Announcements() { qApp->installEventFilter(this); }
    ~Announcements() override { qApp->removeEventFilter(this); }
    Announcements(const Announcements &) = delete;
    Announcements &operator=(const Announcements &) = delete;

    QStringList said;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *announcer = qobject_cast<TAnnouncer *>(watched);
        if (announcer && event->type() == QEvent::Show) {
            const QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(announcer);
            if (QTest::qVerify(notice && notice->role() == QAccessible::Notification,
                               "a notification", "", __FILE__, __LINE__))
                said << notice->text(QAccessible::Name);
        }
        return false;
    }
};

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

// The solution with some cells left empty ('.').
QString SolutionWithout(std::initializer_list<int> empty)
{
    QString pattern = QLatin1String(Solution);
    for (const int index : empty)
        pattern[index] = u'.';
    return pattern;
}

// Answers a file dialog with name, typed into its name field, as the player
// would; or, with an empty name, cancels it.
std::function<void(QWidget *)> FileDialogAnswer(const QString &name)
{
    return [name](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            qobject_cast<QDialog *>(modal)->reject();
            QFAIL("expected a file dialog");
        }
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(field);
        field->setText(name);
        static_cast<QDialog *>(dialog)->accept();
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL(qPrintable(QStringLiteral("the dialog did not take %1").arg(name)));
        }
    };
}

} // namespace

class TestEar : public QObject
{
    Q_OBJECT

private slots:
    void announcementsKeepTheirText();
    void completedUnitsSaid_data();
    void completedUnitsSaid();
    void solvedSaysOnlySolved();
    void undoAndRedoSaid_data();
    void undoAndRedoSaid();
    void testNumbersSaid_data();
    void testNumbersSaid();
    void testNumbersKeys_data();
    void readyAndPasteSaid();
    void newPuzzleSaid();
    void fileCommandsSaid_data();
    void fileCommandsSaid();
    void marksSaid();
    void showSameDigitsSaid();
    void testNumbersKeys();
    void readings_data();
    void readings();
    void moves_data();
    void moves();
    void heldArrow();
    void lateModifierIsNoKey();
    void lateModifierAfterUndo_data();
    void lateModifierAfterUndo();
    void enterPressesButtons_data();
    void enterPressesButtons();
    void focusShowsFromTheStart();
    void clueMenu();
};

// A screen reader asks for an announcement's text only when it comes to it,
// which may be after the next ones were made: each of the last few keeps its
// own text, on a notification of its own, until its turn comes round again.
void TestEar::announcementsKeepTheirText()
{
    QWidget window;
    window.show();
    Announcements heard;
    QStringList made;
    for (int k = 1; k <= TAnnouncer::Ring + 3; ++k) {
        made << QStringLiteral("announcement %1").arg(k);
        Announce(&window, made.back());
        QStringList kept;
        for (const TAnnouncer *announcer :
             window.findChildren<TAnnouncer *>(QString(), Qt::FindDirectChildrenOnly))
            kept << QAccessible::queryAccessibleInterface(const_cast<TAnnouncer *>(announcer))
                        ->text(QAccessible::Name);
        kept.sort();
        QStringList last = made.mid(std::max(0, int(made.size()) - TAnnouncer::Ring));
        last.sort();
        QCOMPARE(kept, last);
    }
    QCOMPARE(heard.said, made);
}

void TestEar::completedUnitsSaid_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("cell");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("news"); // "" for none
    QTest::addColumn<QString>("undone");
    const QString firstRow = QLatin1String(Solution).left(9);
    QTest::newRow("the last digit of a row")
        << firstRow.left(8) << 8 << false << "row 1 complete"
        << "undone: 2 out of row 1, column 9; row 1 no longer complete";
    QTest::newRow("a row, a column and a square at once")
        << SolutionWithout({20, 80}) << 20 << false
        << "row 3 complete, column 3 complete, square 1 complete"
        << "undone: 8 out of row 3, column 3; row 3 no longer complete, column 3 no longer "
           "complete, square 1 no longer complete";
    QTest::newRow("a digit that completes nothing") << firstRow.left(7) << 7 << false << ""
                                                    << "undone: 1 out of row 1, column 8";
    QTest::newRow("a digit pasted into the last cell of a row")
        << firstRow.left(8) << 8 << true << "row 1 complete"
        << "undone: 2 out of row 1, column 9; row 1 no longer complete";
}

// When a key or a paste into one cell completes units, they are said once the
// keyboard has moved on; nothing else is. Undone, the digit taken out and the
// units no longer complete are said.
void TestEar::completedUnitsSaid()
{
    QFETCH(QString, board);
    QFETCH(int, cell);
    QFETCH(bool, pasted);
    QFETCH(QString, news);
    QFETCH(QString, undone);
    Window window;
    FillCells(board);
    Cell(cell)->setFocus(Qt::TabFocusReason);
    Announcements heard;
    const QString digit = QString(QLatin1Char(Solution[cell]));
    if (pasted) {
        QVERIFY(Cell(cell)->pasteDigit(digit));
        DeliverPosted();
    } else {
        QVERIFY(Type(Qt::Key(Qt::Key_0 + digit.toInt())));
    }
    QCoreApplication::sendPostedEvents(); // the key's step closes
    QCOMPARE(heard.said, news.isEmpty() ? QStringList() : QStringList({news}));
    QCOMPARE(FocusedCellIndex(), cell + 1);
    heard.said.clear();
    Command(window.get(), "Undo")->trigger();
    QCOMPARE(heard.said, QStringList({undone}));
}

void TestEar::solvedSaysOnlySolved()
{
    Window window;
    FillCells(SolutionWithout({80}));
    Cell(80)->setFocus(Qt::TabFocusReason);
    Announcements heard;
    const ModalSeen seen = AnswerModal(
        [] {
            QVERIFY(Type(Qt::Key_9));
            QCoreApplication::sendPostedEvents();
        },
        [](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); });
    QCOMPARE(seen.text, QStringLiteral("Solved!"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heard.said, QStringList());
}

void TestEar::undoAndRedoSaid_data()
{
    QTest::addColumn<QString>("step"); // what undo and redo then take back and do again
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("redone");
    QTest::newRow("a digit typed over another") << "type 7 over 5 in row 2, column 2"
                                                << "undone: 5 in row 2, column 2, in place of 7"
                                                << "redone: 7 in row 2, column 2, in place of 5";
    QTest::newRow("a pencil mark") << "mark 5 in row 2, column 2"
                                   << "undone: no marks in row 2, column 2"
                                   << "redone: marks 5 in row 2, column 2";
    QTest::newRow("Clear All")
        << "Clear All of two test numbers"
        << "undone: Clear All, 2 test numbers back; keyboard in row 1, column 3"
        << "redone: Clear All, 2 test numbers cleared; keyboard in row 1, column 3";
    QTest::newRow("Keep All")
        << "Keep All of two test numbers"
        << "undone: Keep All, 2 test numbers back; keyboard in row 1, column 3"
        << "redone: Keep All, 2 test numbers kept; keyboard in row 1, column 3";
    QTest::newRow("Ready")
        << "Ready of two clues"
        << "undone: Ready, 2 clues unlocked, entry mode; keyboard in row 1, column 1"
        << "redone: Ready, 2 clues locked, play mode; keyboard in row 1, column 3";
    QTest::newRow("Restart of a solved board")
        << "Restart of all but row 1's clues"
        << "undone: Restart Puzzle, 72 cells changed; row 2 complete, row 3 complete, row 4 "
           "complete and 23 more; keyboard in row 2, column 1"
        << "redone: Restart Puzzle, 72 cells changed; row 2 no longer complete, row 3 no longer "
           "complete, row 4 no longer complete and 23 more; keyboard in row 2, column 1";
    QTest::newRow("Clear All of the digits that completed row 1")
        << "Clear All of row 1's last two digits"
        << "undone: Clear All, 2 test numbers back; row 1 complete; keyboard in row 1, column 8"
        << "redone: Clear All, 2 test numbers cleared; row 1 no longer complete; keyboard in "
           "row 1, column 8";
}

// Undo and redo say what changed, where the keyboard is when a command
// changed many cells, and the units that stopped or became complete. (A
// command's whole board is no unit's news: its digits were there before.)
void TestEar::undoAndRedoSaid()
{
    QFETCH(QString, step);
    QFETCH(QString, undone);
    QFETCH(QString, redone);
    Window window;
    if (step.startsWith(QLatin1String("type"))) {
        Cell(10)->setText(QStringLiteral("5"));
        Cell(10)->setFocus(Qt::TabFocusReason);
        QVERIFY(Type(Qt::Key_7));
    } else if (step.startsWith(QLatin1String("mark"))) {
        Cell(10)->setFocus(Qt::TabFocusReason);
        QVERIFY(Type(Qt::Key_5, Qt::ControlModifier));
    } else if (step.startsWith(QLatin1String("Ready"))) {
        FillCells(QStringLiteral("53"));
        window->Button1->click();
    } else if (step.startsWith(QLatin1String("Restart"))) {
        // Row 1 the clues, the rest the player's: every unit complete.
        FillCells(QLatin1String(Solution).left(9));
        window->Button1->click();
        FillCells(QLatin1String(Solution));
        QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    } else {
        // Test numbers in row 1, typed after its clues; the keyboard then
        // leaves for row 5.
        const bool rowOne = step.contains(QLatin1String("row 1"));
        FillCells(rowOne ? QLatin1String(Solution).left(7) : QStringLiteral("53..7"));
        window->Button1->click();
        window->TryCheckBox->setChecked(true);
        Cell(rowOne ? 7 : 2)->setFocus(Qt::TabFocusReason);
        QVERIFY(TypeDigits(rowOne ? QStringLiteral("12") : QStringLiteral("46")));
        Cell(40)->setFocus(Qt::TabFocusReason);
        (step.startsWith(QLatin1String("Keep")) ? window->KeepAllButton : window->ClearAllButton)
            ->click();
    }
    QCoreApplication::sendPostedEvents();
    Announcements heard;
    QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(heard.said, QStringList({undone, redone}));
}

void TestEar::testNumbersSaid_data()
{
    QTest::addColumn<int>("tests");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("news");
    QTest::newRow("three cleared") << 3 << true << "3 test numbers cleared";
    QTest::newRow("one kept") << 1 << false << "1 test number kept";
    QTest::newRow("none to clear") << 0 << true << "no test numbers";
}

void TestEar::testNumbersSaid()
{
    QFETCH(int, tests);
    QFETCH(bool, clear);
    QFETCH(QString, news);
    Window window;
    FillCells(QStringLiteral("53..7"));
    window->Button1->click();
    window->TryCheckBox->setChecked(true);
    Cell(2)->setFocus(Qt::TabFocusReason);
    for (int typed = 0; typed < tests; ++typed)
        QVERIFY(Type(Qt::Key(Qt::Key_1 + typed)));
    Announcements heard;
    (clear ? window->ClearAllButton : window->KeepAllButton)->click();
    QCOMPARE(heard.said, QStringList({news}));
}

void TestEar::testNumbersKeys_data()
{
    // Before Ready, or in play with the switch on and test numbers 1 and 2 in
    // cells 2 and 3, the keyboard in cell 3: the key, what is said, and then
    // cell 3 and the switch.
    QTest::addColumn<bool>("play");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blue");
    QTest::addColumn<bool>("switchOn");
    const int ctrl = Qt::ControlModifier, ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const QString notYet = QStringLiteral("test numbers start after Ready");
    QTest::newRow("Ctrl+T before Ready")
        << false << int(Qt::Key_T) << ctrl << notYet << "" << false << false;
    QTest::newRow("Clear All's key before Ready")
        << false << int(Qt::Key_Backspace) << ctrlShift << notYet << "" << false << false;
    QTest::newRow("Keep All's key before Ready")
        << false << int(Qt::Key_Return) << ctrlShift << notYet << "" << false << false;
    QTest::newRow("Ctrl+T turns the switch off")
        << true << int(Qt::Key_T) << ctrl << "test numbers off"
        << "2" << true << false;
    QTest::newRow("Ctrl+Shift+Backspace clears them")
        << true << int(Qt::Key_Backspace) << ctrlShift << "2 test numbers cleared"
        << "" << false << true;
    // The cell keeps its digit black, though the switch is on: no tidy.
    QTest::newRow("Ctrl+Shift+Return keeps them")
        << true << int(Qt::Key_Return) << ctrlShift << "2 test numbers kept"
        << "2" << false << true;
    QTest::newRow("Ctrl+Shift and the keypad's Enter keep them")
        << true << int(Qt::Key_Enter) << int(ctrlShift | Qt::KeypadModifier)
        << "2 test numbers kept"
        << "2" << false << true;
}

// The Test Numbers group's keys from a cell act as its controls' clicks do,
// and say what they did or why they did nothing; the keyboard stays.
void TestEar::testNumbersKeys()
{
    QFETCH(bool, play);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, said);
    QFETCH(QString, text);
    QFETCH(bool, blue);
    QFETCH(bool, switchOn);
    Window window;
    FillCells(QStringLiteral("53..7"));
    Cell(2)->setFocus(Qt::TabFocusReason);
    if (play) {
        window->Button1->click();
        window->TryCheckBox->setChecked(true);
        Cell(2)->setFocus(Qt::TabFocusReason);
        QVERIFY(TypeDigits(QStringLiteral("12")));
    }
    Cell(3)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(FocusedCellIndex(), 3);
    const int steps = Steps(window.get());
    Announcements heard;
    QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(heard.said, QStringList({said}));
    QCOMPARE(FocusedCellIndex(), 3);
    QCOMPARE(Cell(3)->text(), text);
    QCOMPARE(Cell(3)->fontColor() == TrialColor, blue);
    QCOMPARE(window->TryCheckBox->isChecked(), switchOn);
    // A change of the board is one step, undone as one.
    const bool changed = play && key != Qt::Key_T;
    QCOMPARE(Steps(window.get()), steps + (changed ? 1 : 0));
    if (changed) {
        QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier));
        QCOMPARE(Cell(3)->text(), QStringLiteral("2"));
        QCOMPARE(Cell(3)->fontColor(), TrialColor);
    }
}

// Ready and a pasted puzzle say what they did, in one sentence each.
// A new puzzle is heard coming in, F8's reading ends with its level and ID,
// and Restart says what it kept.
void TestEar::newPuzzleSaid()
{
    Window window;
    Announcements heard;
    AnswerModal([&window] { Command(window.get(), "NewPuzzleFromId")->trigger(); },
                [](QWidget *box) {
                    auto *dialog = qobject_cast<QInputDialog *>(box);
                    QVERIFY(dialog);
                    dialog->setTextValue(QStringLiteral("hard/quarterturn/3"));
                    dialog->accept();
                });
    QTRY_COMPARE(heard.said, QStringList({"New Hard puzzle, 28 clues, ID hard/quarterturn/3."}));
    heard.said.clear();
    // The offscreen platform hands no activation back after the ID's box.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(FocusedCellIndex(), 0);
    QVERIFY(Type(Qt::Key_F8));
    QCOMPARE(heard.said.size(), 1);
    QVERIFY2(
        heard.said.first().endsWith(QStringLiteral(" Level: Hard. Puzzle ID: hard/quarterturn/3.")),
        qPrintable(heard.said.first()));
    heard.said.clear();
    QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    QCOMPARE(heard.said, QStringList({"puzzle restarted, 28 clues"}));
}

void TestEar::fileCommandsSaid_data()
{
    QTest::addColumn<QString>("command"); // the File menu's action
    QTest::addColumn<bool>("answered");   // the file chosen, or New confirmed
    QTest::addColumn<QString>("said");    // "" for nothing
    QTest::addColumn<QString>("rowOne");  // F5's reading afterwards
    const QString played = QStringLiteral("Row 1: 5 clue, 3 clue, 4, 2 test, 7 clue, empty, empty, "
                                          "empty, empty. Missing 1, 6, 8, 9.");
    const QString cleared =
        QStringLiteral("Row 1: empty, empty, empty, empty, empty, empty, "
                       "empty, empty, empty. Missing 1, 2, 3, 4, 5, 6, 7, 8, 9.");
    QTest::newRow("Save All: clues, and entries with a test number among them")
        << "SaveAll1" << true << "saved game.mrl: 3 clues, 2 entries, play mode" << played;
    QTest::newRow("Save Skeleton: the clues alone")
        << "SaveSkeleton1" << true << "saved the clues to game.mrl: 3 clues" << played;
    // The board was saved, then cleared by New: what is said is the opened
    // board's, its test number an entry like any other.
    QTest::newRow("Open of the saved board")
        << "Load1" << true << "opened game.mrl: 3 clues, 2 entries, play mode"
        << "Row 1: 5 clue, 3 clue, 4, 2, 7 clue, empty, empty, empty, empty. Missing 1, 6, 8, 9.";
    QTest::newRow("New confirmed") << "New1" << true << "board cleared, entry mode" << cleared;
    QTest::newRow("Save All cancelled") << "SaveAll1" << false << "" << played;
    QTest::newRow("Save Skeleton cancelled") << "SaveSkeleton1" << false << "" << played;
    QTest::newRow("Open cancelled") << "Load1" << false << "" << cleared;
    QTest::newRow("New cancelled") << "New1" << false << "" << played;
}

// The File menu's commands say what they did to the board or with the file,
// by the file's name alone; cancelled, they say nothing. (Silence is checked
// once a reading asked for afterwards has been heard.)
void TestEar::fileCommandsSaid()
{
    QFETCH(QString, command);
    QFETCH(bool, answered);
    QFETCH(QString, said);
    QFETCH(QString, rowOne);
    const QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Typed without its extension: the save adds ".mrl".
    const QString typed = folder.filePath(QStringLiteral("game"));
    const QString saved = folder.filePath(QStringLiteral("game.mrl"));
    Window window;
    FillCells(QStringLiteral("53..7"));
    window->Button1Click();
    Cell(2)->setText(QStringLiteral("4"));
    Cell(3)->setText(QStringLiteral("2"));
    Cell(3)->setFontColor(TrialColor);
    if (command == QLatin1String("Load1")) {
        AnswerModal([&window] { window->SaveAll1->trigger(); }, FileDialogAnswer(typed));
        QVERIFY(QFile::exists(saved));
        AnswerModal([&window] { window->New1->trigger(); },
                    [](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); });
    }
    std::function<void(QWidget *)> answer = [answered](QWidget *box) {
        QVERIFY(PressButton(box, answered ? QStringLiteral("OK") : QStringLiteral("Cancel")));
    };
    if (command != QLatin1String("New1")) {
        const QString chosen = command == QLatin1String("Load1") ? saved : typed;
        answer = FileDialogAnswer(answered ? chosen : QString());
    }
    Announcements heard;
    const ModalSeen seen = AnswerModal(
        [&window, &command] { Command(window.get(), qPrintable(command))->trigger(); }, answer);
    QVERIFY(seen.opened);
    if (command.startsWith(QLatin1String("Save")))
        QCOMPARE(QFile::exists(saved), answered);
    // The offscreen platform hands no activation back after a modal box.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Cell(8)->setFocus(Qt::TabFocusReason); // open on every board here
    QTRY_COMPARE(FocusedCellIndex(), 8);
    QVERIFY(Type(Qt::Key_F5));
    QTRY_VERIFY(heard.said.contains(rowOne));
    QCOMPARE(heard.said, said.isEmpty() ? QStringList({rowOne}) : QStringList({said, rowOne}));
}

void TestEar::readyAndPasteSaid()
{
    Window window;
    FillCells(QStringLiteral("53..7"));
    Announcements heard;
    window->Button1->click();
    QCOMPARE(heard.said, QStringList({"Ready: 3 clues locked, play mode"}));
    heard.said.clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("1") + QString(80, u'.'));
    QVERIFY(Type(Qt::Key_V, Qt::ControlModifier));
    QCOMPARE(heard.said, QStringList({"puzzle pasted, 1 clue, play mode"}));
    QCOMPARE(FocusedCellIndex(), 1);
}

// A pencil mark's key says what it did to the cell's marks, and nothing where
// the cell takes none.
void TestEar::marksSaid()
{
    Window window;
    FillCells(QStringLiteral("5"));
    Cell(1)->setFocus(Qt::TabFocusReason);
    Announcements heard;
    for (const Qt::Key key : {Qt::Key_5, Qt::Key_2, Qt::Key_5, Qt::Key_0, Qt::Key_0})
        QVERIFY(Type(key, Qt::ControlModifier));
    Cell(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_3, Qt::ControlModifier)); // a cell holding a digit
    QCOMPARE(heard.said, QStringList({"mark 5", "mark 2", "no mark 5", "marks cleared"}));
}

void TestEar::showSameDigitsSaid()
{
    Window window;
    Announcements heard;
    QAction *same = Command(window.get(), "ShowSameDigits");
    same->trigger();
    same->trigger();
    QCOMPARE(heard.said, QStringList({"show same digits on", "show same digits off"}));
}

void TestEar::readings_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("reading");
    QTest::newRow("F5: the row")
        << int(Qt::Key_F5)
        << "Row 2: 6 clue, empty, empty, 1 clue, 9 clue, 5 clue, empty, empty, 7 test. Missing "
           "2, 3, 4, 8.";
    QTest::newRow("F6: the column") << int(Qt::Key_F6)
                                    << "Column 9: empty, 7 test, empty, empty, empty, empty, "
                                       "empty, empty, empty. Missing 1, 2, 3, 4, 5, 6, 8, 9.";
    QTest::newRow("F7: the square")
        << int(Qt::Key_F7)
        << "Square 3: empty, empty, empty, empty, empty, 7 test, empty, empty, empty. Missing 1, "
           "2, 3, 4, 5, 6, 8, 9.";
    QTest::newRow("F8: the place and the game")
        << int(Qt::Key_F8)
        << "Row 2, column 9, square 3. Holds 7, a test number. Play mode, Test Numbers on. "
           "Missing in the board: 1 eight times, 2 nine times, 3 nine times, 4 nine times, 5 "
           "eight times, 6 eight times, 7 eight times, 8 nine times, 9 eight times.";
    QTest::newRow("F9: where its digit stands") << int(Qt::Key_F9) << "no other 7";
}

// F5 to F9 in a cell say its row, column, square, place and the game, or
// where its digit stands; the board, the keyboard and the history stay as
// they were. From another control they read the cell the keyboard was last
// in.
void TestEar::readings()
{
    QFETCH(int, key);
    QFETCH(QString, reading);
    Window window;
    FillCells(QStringLiteral(".........6..195..."));
    window->Button1->click();
    window->TryCheckBox->setChecked(true);
    Cell(17)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_7));
    Cell(17)->setFocus(Qt::TabFocusReason);
    const int steps = Steps(window.get());
    Announcements heard;
    QVERIFY(Type(Qt::Key(key)));
    QCOMPARE(heard.said, QStringList({reading}));
    QCOMPARE(FocusedCellIndex(), 17);
    QCOMPARE(Cell(17)->text(), QStringLiteral("7"));
    QCOMPARE(Steps(window.get()), steps);
    // The cell's menu reads the same, under "Read".
    heard.said.clear();
    QTimer::singleShot(0, [key] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *item : menu->actions()) {
            if (!item->menu() || item->menu()->objectName() != QLatin1String("Read"))
                continue;
            for (QAction *reading : item->menu()->actions()) {
                if (reading->shortcut() == QKeySequence(key))
                    reading->trigger();
            }
        }
        menu->close();
    });
    emit Cell(17)->customContextMenuRequested(QPoint(5, 5));
    // The menu says that it opened, and on which cell.
    QCOMPARE(heard.said, QStringList({"menu of row 2, column 9", reading}));
    // Away from the cells, of the cell last left.
    window->activateWindow(); // the menu took the keyboard
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    heard.said.clear();
    window->TryCheckBox->setFocus();
    QVERIFY(Type(Qt::Key(key)));
    QCOMPARE(heard.said, QStringList({reading}));
}

void TestEar::moves_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("said"); // where there is no cell to go to
    // Clues: in row 2 at columns 1, 4, 5 and 6 (cells 9, 12, 13, 14); in
    // column 4 at rows 1, 2 and 3 (cells 3, 12, 21); in column 1 at rows 2
    // and 3 (cells 9, 18); in column 5 at row 2 (cell 13).
    struct Move {
        const char *name;
        int from;
        Qt::Key key;
        int to;
        const char *said;
    };
    const Move moves[] = {
        {"right, past three clues", 11, Qt::Key_Right, 15, ""},
        {"left, past three clues", 15, Qt::Key_Left, 11, ""},
        {"left: only a clue beyond", 10, Qt::Key_Left, 10, "no open cell to the left"},
        {"right from the last column", 17, Qt::Key_Right, 17, "no open cell to the right"},
        {"up, past two clues", 27, Qt::Key_Up, 0, ""},
        {"up: only clues beyond", 30, Qt::Key_Up, 30, "no open cell above"},
        {"up from the top row", 2, Qt::Key_Up, 2, "no open cell above"},
        {"down, past a clue", 4, Qt::Key_Down, 22, ""},
        {"down to the next row", 22, Qt::Key_Down, 31, ""},
        {"down from the bottom row", 76, Qt::Key_Down, 76, "no open cell below"},
    };
    // Ctrl and an arrow, and the arrow alone, from the main block and the
    // keypad, go alike.
    const struct {
        const char *name;
        Qt::KeyboardModifiers modifiers;
    } ways[] = {
        {"Ctrl", Qt::ControlModifier}, {"plain", Qt::NoModifier}, {"keypad", Qt::KeypadModifier}};
    for (const auto &way : ways) {
        for (const Move &move : moves)
            QTest::addRow("%s, %s", way.name, move.name)
                << int(way.modifiers) << move.from << int(move.key) << move.to
                << QString::fromLatin1(move.said);
    }
}

// An arrow, with Ctrl or alone: to the nearest open cell that way in the
// cell's row or column, its text selected as by Tab; where there is none,
// nothing changes and the ear hears why.
void TestEar::moves()
{
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    QFETCH(QString, said);
    Window window;
    FillCells(QStringLiteral("...5.....6..195...4..9......."));
    window->Button1->click();
    for (const int index : {from, to})
        Cell(index)->setText(QStringLiteral("8"));
    Cell(from)->setFocus(Qt::TabFocusReason);
    const int steps = Steps(window.get());
    Announcements heard;
    QVERIFY(Type(Qt::Key(key), Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(heard.said, said.isEmpty() ? QStringList() : QStringList({said}));
    QCOMPARE(FocusedCellIndex(), to);
    QCOMPARE(Cell(from)->text(), QStringLiteral("8"));
    QCOMPARE(Cell(to)->selectedText(), QStringLiteral("8"));
    QCOMPARE(Steps(window.get()), steps);
}

// With a screen reader, its bridge hands every key back to the program late,
// but a shortcut acts at once: a command can move the keyboard to another cell
// before the press of the Ctrl that served it arrives there. That Ctrl is no
// key of its own, so its release takes nothing back.
// An arrow held down moves again at each repeat, until there is no open cell
// that way; that is said once, however long the key is held.
void TestEar::heldArrow()
{
    Window window;
    const QString board = QStringLiteral("..........123....7");
    FillCells(board);
    window->Button1->click(); // clues in row 2 at columns 2 to 4 and 9
    Cell(9)->setFocus(Qt::TabFocusReason);
    Announcements heard;
    const auto press = [](bool repeat) {
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell);
        QKeyEvent event(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), repeat);
        QSpontaneKeyEvent::setSpontaneous(&event);
        qApp->notify(cell, &event);
        DeliverPosted();
    };
    press(false);
    QCOMPARE(FocusedCellIndex(), 13); // past the clues
    for (const int to : {14, 15, 16}) {
        press(true);
        QCOMPARE(FocusedCellIndex(), to);
    }
    QVERIFY(heard.said.isEmpty());
    for (int repeat = 0; repeat < 3; ++repeat)
        press(true);
    QCOMPARE(FocusedCellIndex(), 16); // the last column holds a clue
    QCOMPARE(heard.said, QStringList{"no open cell to the right"});
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Right);
    DeliverPosted();
    // Pressed again, it is said again.
    press(false);
    QCOMPARE(heard.said, QStringList({"no open cell to the right", "no open cell to the right"}));
    for (int index = 9; index < 18; ++index)
        QCOMPARE(Cell(index)->text(), QString(board[index]).remove(u'.'));
}

void TestEar::lateModifierIsNoKey()
{
    Window window;
    FillCells(QStringLiteral("1........2"));
    Cell(9)->setFocus(Qt::TabFocusReason);
    QTest::keyPress(Cell(9), Qt::Key_Up, Qt::ControlModifier); // the shortcut, at once
    QCOMPARE(FocusedCellIndex(), 0);
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QCoreApplication::sendEvent(Cell(0), &ctrl); // handed back late
    QTest::keyRelease(Cell(0), Qt::Key_Up, Qt::ControlModifier);
    QTest::keyRelease(Cell(0), Qt::Key_Control, Qt::NoModifier);
    DeliverPosted();
    QCOMPARE(Cell(0)->text(), QStringLiteral("1"));
    QCOMPARE(FocusedCellIndex(), 0);
}

void TestEar::lateModifierAfterUndo_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("from the Clear All button") << "ClearAllButton";
    QTest::newRow("from the On box") << "TryCheckBox";
}

// Ctrl+Z from a control that is no cell: a screen reader's bridge hands Ctrl's
// press back only once the shortcut has moved the keyboard into the cell
// undo changed, and its release there is no key of the cell's (answered, it
// erased the test number just brought back, as a step redo could not pass).
void TestEar::lateModifierAfterUndo()
{
    QFETCH(QString, control);
    Window window;
    FillCells(QStringLiteral("53..7"));
    window->Button1Click();
    window->TryCheckBox->setChecked(true);
    for (const int index : {20, 70}) {
        Cell(index)->setText(QString::number(index % 9));
        Cell(index)->setFontColor(TrialColor);
    }
    window->ClearAllButtonClick();
    QVERIFY(Cell(20)->text().isEmpty());
    auto *from = window->findChild<QWidget *>(control);
    from->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), from);
    // Each key alone, as the bridge hands them on (Qt Test's own presses and
    // releases would add the modifier's).
    const auto key = [](QWidget *to, bool press, Qt::Key code, Qt::KeyboardModifiers held) {
        QTest::simulateEvent(to, press, code, held, QString(), false);
    };
    key(from, true, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(FocusedCellIndex(), 20);
    key(Cell(20), false, Qt::Key_Z, Qt::ControlModifier);
    key(Cell(20), true, Qt::Key_Control, Qt::ControlModifier);
    key(Cell(20), false, Qt::Key_Control, Qt::NoModifier);
    DeliverPosted();
    QCoreApplication::sendPostedEvents(); // a key's step would close here
    QCOMPARE(Cell(20)->text(), QStringLiteral("2"));
    QCOMPARE(Cell(70)->text(), QStringLiteral("7"));
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(Cell(20)->text().isEmpty());
    QVERIFY(Cell(70)->text().isEmpty());
}

void TestEar::enterPressesButtons_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("Return on Ready") << "Button1" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on Ready") << "Button1" << int(Qt::Key_Enter) << true;
    QTest::newRow("Return on Clear All") << "ClearAllButton" << int(Qt::Key_Return) << true;
    QTest::newRow("Return on Keep All") << "KeepAllButton" << int(Qt::Key_Return) << true;
    QTest::newRow("Return on the On box") << "TryCheckBox" << int(Qt::Key_Return) << false;
}

// Enter presses the focused push button, as Space does; the check box keeps
// Space alone.
void TestEar::enterPressesButtons()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(bool, pressed);
    Window window;
    FillCells(QStringLiteral("5"));
    if (control != QLatin1String("Button1")) {
        window->Button1->click();
        window->TryCheckBox->setChecked(true);
        Cell(1)->setFocus(Qt::TabFocusReason);
        QVERIFY(Type(Qt::Key_7)); // a test number in cell 1
    }
    auto *target = window->findChild<QAbstractButton *>(control);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    const bool checked = window->TryCheckBox->isChecked();
    QVERIFY(Type(Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier));
    QCOMPARE(clicked.count(), pressed ? 1 : 0);
    QCOMPARE(window->TryCheckBox->isChecked(), checked);
    if (control == QLatin1String("Button1"))
        QVERIFY(Cell(0)->isEnabled() != pressed); // made a clue
    if (control == QLatin1String("ClearAllButton"))
        QCOMPARE(Cell(1)->text(), QString());
}

// The keyboard starts on Ready, and its focus frame shows at once: the button
// is drawn otherwise once the keyboard has gone.
void TestEar::focusShowsFromTheStart()
{
    Window window;
    QCOMPARE(window->focusWidget(), window->Button1);
    const QImage focused = window->Button1->grab().toImage();
    Cell(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(window->Button1->grab().toImage() != focused);
}

// A clue takes no focus, yet has its menu: its commands act on the clue where
// they can, those that need an open cell are greyed, and the keyboard stays.
void TestEar::clueMenu()
{
    Window window;
    FillCells(QStringLiteral(".........6..195..."));
    window->Button1->click();
    Cell(17)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(FocusedCellIndex(), 17);
    TNewMaskEdit *clue = Cell(13); // 9, in row 2, column 5, square 2
    const int steps = Steps(window.get());

    QGuiApplication::clipboard()->setText(QStringLiteral("4"));
    QStringList items;
    QVERIFY(ChooseFromMenu(clue, QStringLiteral("edit-copy"), &items));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("9"));
    const auto item = [&items](const QString &caption) {
        // The caption, then its shortcut or what the helper says of it.
        for (const QString &shown : items) {
            if (shown == caption || shown.startsWith(caption + u'\t') ||
                shown.startsWith(caption + QStringLiteral(" (")))
                return shown;
        }
        return QString();
    };
    QVERIFY(!item(QStringLiteral("Copy")).isEmpty());
    QVERIFY(!item(QStringLiteral("Copy")).endsWith(QStringLiteral("(greyed)")));
    for (const QString &greyed :
         {QStringLiteral("Cut"), QStringLiteral("Paste"), QStringLiteral("Delete"),
          QStringLiteral("Pencil Mark"), QStringLiteral("Clear Marks")})
        QVERIFY2(item(greyed).endsWith(QStringLiteral("(greyed)")), qPrintable(greyed));
    QVERIFY2(!item(QStringLiteral("Paste Puzzle")).endsWith(QStringLiteral("(greyed)")),
             "the board's commands stay");

    // Read: the clue's row, column and square.
    Announcements heard;
    QVERIFY(ChooseFromMenu(clue, QStringLiteral("ReadColumn")));
    QVERIFY(ChooseFromMenu(clue, QStringLiteral("ReadSquare")));
    QCOMPARE(heard.said,
             QStringList({"menu of row 2, column 5",
                          "Column 5: empty, 9 clue, empty, empty, empty, empty, empty, empty, "
                          "empty. Missing 1, 2, 3, 4, 5, 6, 7, 8.",
                          "menu of row 2, column 5",
                          "Square 2: empty, empty, empty, 1 clue, 9 clue, 5 clue, empty, empty, "
                          "empty. Missing 2, 3, 4, 6, 7, 8."}));

    // Show Same Digits: the clue's 9, not the focused cell's digit.
    QVERIFY(ChooseFromMenu(clue, QStringLiteral("ShowSameDigits")));
    QVERIFY(Command(window.get(), "ShowSameDigits")->isChecked());
    QCOMPARE(Cell(0)->pickedDigit(), 9);
    // (The menu took the window's activation; the window's own focus is
    // where the keyboard goes back to.)
    QCOMPARE(CellIndexOf(window->focusWidget()), 17);
    QCOMPARE(Steps(window.get()), steps);
    QCOMPARE(window->readBoard().cells[13].text, QStringLiteral("9"));
    // Once the keyboard moves, the focused cell's digit again.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    Cell(10)->setText(QStringLiteral("7"));
    Cell(10)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Cell(0)->pickedDigit(), 7);
}

MERULIN_TEST_MAIN(TestEar)
#include "test_ear.moc"
