// Undo and redo of every change of the board, on the real window.
#include "tests/support/TestSupport.h"

#include "app/BoardHistory.h"
#include "board/BoardCheck.h"
#include "board/Palette.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

using namespace testing;

namespace
{

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

[[nodiscard]] bool Undo()
{
    return Type(Qt::Key_Z, Qt::ControlModifier);
}

[[nodiscard]] bool RedoBy(const QString &keys)
{
    return keys == QLatin1String("Ctrl+Y")
               ? Type(Qt::Key_Y, Qt::ControlModifier)
               : Type(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// A board in play mode: clues in row 0, an entry, two test numbers.
void PlayBoard(TForm1 *form)
{
    FillCells("53..7....");
    form->Button1Click();
    Cell(10)->setText(QStringLiteral("2"));
    Cell(20)->setText(QStringLiteral("8"));
    Cell(20)->setFontColor(TrialColor);
    Cell(70)->setText(QStringLiteral("4"));
    Cell(70)->setFontColor(TrialColor);
}

// A puzzle file of these bytes (zeros after them) in folder.
QString PuzzleFile(const QTemporaryDir &folder, const QByteArray &bytes)
{
    QString path = folder.filePath(QStringLiteral("puzzle.mrl"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.leftJustified(CellCount, '0')) != CellCount)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void everyChange_data();
    void everyChange();
    void keyThatChangesNothing();
    void keysDownTogether_data();
    void keysDownTogether();
    void focusLeavesACellMadeAClue();
    void undoneDigitTakesItsBarAway();
    void copyKeepsTheDigit();
    void restartKeepsTheClues();
    void cellMenu();
    void stepsGiveBackEveryCellExactly_data();
    void stepsGiveBackEveryCellExactly();
};

void TestUndo::everyChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("redoKeys");
    QTest::addColumn<int>("focusAfterUndo"); // -1: wherever it was
    QTest::newRow("a digit") << "digit"
                             << "Ctrl+Y" << 3;
    QTest::newRow("Ready") << "Ready"
                           << "Ctrl+Shift+Z" << 0;
    QTest::newRow("New, confirmed") << "New"
                                    << "Ctrl+Y" << 10;
    QTest::newRow("Open") << "Open"
                          << "Ctrl+Shift+Z" << 10;
    QTest::newRow("Clear All") << "Clear All"
                               << "Ctrl+Y" << 20;
    QTest::newRow("Keep All") << "Keep All"
                              << "Ctrl+Y" << 20;
    QTest::newRow("Paste Puzzle") << "Paste Puzzle"
                                  << "Ctrl+Y" << 10;
    QTest::newRow("a digit pasted into a cell") << "paste digit"
                                                << "Ctrl+Shift+Z" << 3;
    QTest::newRow("Restart Puzzle") << "Restart"
                                    << "Ctrl+Y" << 10;
}

// Each change done, undone and redone: the board's value as it was before and
// after, the mode with it, and the keyboard in the first cell the step changed.
void TestUndo::everyChange()
{
    QFETCH(QString, change);
    QFETCH(QString, redoKeys);
    QFETCH(int, focusAfterUndo);
    Window window;
    if (change == QLatin1String("Ready"))
        FillCells("53..7....");
    else if (change != QLatin1String("digit") && change != QLatin1String("paste digit"))
        PlayBoard(window.get());
    QTemporaryDir folder;
    const QString file = PuzzleFile(folder, "12");

    Cell(3)->setFocus(Qt::TabFocusReason);
    const int stepsBefore = Steps(window.get());
    const BoardValue before = window->readBoard();
    if (change == QLatin1String("digit")) {
        QVERIFY(Type(Qt::Key_6));
    } else if (change == QLatin1String("paste digit")) {
        QGuiApplication::clipboard()->setText(QStringLiteral("6"));
        QVERIFY(Type(Qt::Key_Insert, Qt::ShiftModifier));
    } else if (change == QLatin1String("Paste Puzzle")) {
        QGuiApplication::clipboard()->setText(u'1' + QString(80, u'.'));
        QVERIFY(Type(Qt::Key_V, Qt::ControlModifier));
    } else if (change == QLatin1String("Ready")) {
        window->Button1->click();
    } else if (change == QLatin1String("New")) {
        AnswerModal([&] { window->New1->trigger(); },
                    [](QWidget *box) { QVERIFY(PressButton(box, "OK")); });
    } else if (change == QLatin1String("Open")) {
        window->openPuzzle(file);
    } else if (change == QLatin1String("Restart")) {
        QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    } else if (change == QLatin1String("Clear All")) {
        window->ClearAllButton->click();
    } else {
        window->KeepAllButton->click();
    }
    DeliverPosted();
    const BoardValue after = window->readBoard();
    QVERIFY(after != before);
    QCOMPARE(Steps(window.get()), stepsBefore + 1);

    Cell(78)->setFocus(Qt::TabFocusReason);
    QVERIFY(Undo());
    QVERIFY(window->readBoard() == before);
    QCOMPARE(FocusedCellIndex(), focusAfterUndo < 0 ? 78 : focusAfterUndo);
    QCOMPARE(Cell(FocusedCellIndex())->selectedText(), Cell(FocusedCellIndex())->text());
    // The bars and squares are the restored board's.
    QCOMPARE(RowBarShown(0), false);
    QVERIFY(RedoBy(redoKeys));
    QVERIFY(window->readBoard() == after);
    QVERIFY(Undo());
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(window->readBoard() == after);
}

// A key that changes nothing adds no step; undo with nothing to undo changes
// nothing.
void TestUndo::keysDownTogether_data()
{
    // Presses (a digit) and releases ("^" and the digit) as they reach the
    // focused cell, each sent to whichever cell has the keyboard then.
    QTest::addColumn<QString>("keys");
    QTest::newRow("the second pressed before the first is released") << "4 6 ^4 ^6";
    QTest::newRow("released in the other order") << "4 6 ^6 ^4";
    QTest::newRow("three rolled over") << "4 6 ^4 8 ^6 ^8";
}

// Keys pressed before the one before them is released still land one a cell,
// and each is its own step: undone one at a time, the last first.
void TestUndo::keysDownTogether()
{
    QFETCH(QString, keys);
    Window window;
    Cell(3)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(FocusedCellIndex(), 3);
    QString digits;
    for (const QString &stroke : keys.split(u' ')) {
        const bool release = stroke.startsWith(u'^');
        const QChar digit = stroke.back();
        if (!release)
            digits += digit;
        const auto key = Qt::Key(Qt::Key_0 + digit.digitValue());
        if (release)
            QTest::keyRelease(QApplication::focusWidget(), key);
        else
            QTest::keyPress(QApplication::focusWidget(), key);
    }
    DeliverPosted();
    QCoreApplication::sendPostedEvents(); // the last key's step closes
    QCOMPARE(Steps(window.get()), int(digits.size()));
    for (qsizetype count = digits.size(); count >= 0; --count) {
        for (qsizetype index = 0; index < digits.size(); ++index)
            QCOMPARE(Cell(3 + int(index))->text(),
                     index < count ? QString(digits[index]) : QString());
        if (count > 0)
            Command(window.get(), "Undo")->trigger();
    }
}

void TestUndo::keyThatChangesNothing()
{
    Window window;
    PlayBoard(window.get());
    const int steps = Steps(window.get());
    Cell(30)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_X)); // typed, then taken back
    QVERIFY(Type(Qt::Key_Left));
    QCOMPARE(Steps(window.get()), steps);
    const BoardValue board = window->readBoard();
    for (int i = 0; i < steps + 2; ++i)
        QVERIFY(Undo());
    QCOMPARE(Steps(window.get()), steps);
    QVERIFY(!window->findChild<QUndoStack *>()->canUndo());
    QVERIFY(window->readBoard() != board);
}

// A puzzle opened, or a step redone, while the keyboard is in a cell that
// becomes a clue: the keyboard goes to the next cell that stays open.
void TestUndo::focusLeavesACellMadeAClue()
{
    Window window;
    QTemporaryDir folder;
    Cell(1)->setFocus(Qt::TabFocusReason);
    window->openPuzzle(PuzzleFile(folder, "1234"));
    QCOMPARE(FocusedCellIndex(), 4);
    QVERIFY(Undo());
    QCOMPARE(FocusedCellIndex(), 0);
    Cell(2)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QCOMPARE(FocusedCellIndex(), 4);
    QCOMPARE(Cell(4)->selectedText(), Cell(4)->text());
}

// The last digit of a complete row, undone from another cell: the bar goes.
void TestUndo::undoneDigitTakesItsBarAway()
{
    Window window;
    FillCells("12345678");
    Cell(8)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_9));
    QVERIFY(RowBarShown(0));
    Cell(50)->setFocus(Qt::TabFocusReason);
    QVERIFY(Undo());
    QVERIFY(Cell(8)->text().isEmpty());
    QVERIFY(!RowBarShown(0));
    QCOMPARE(FocusedCellIndex(), 8);
    QCOMPARE(Cell(8)->accessibleDescription(), QString());
    // Undo shows no "Solved!" and runs no check of its own on the focused cell.
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(RowBarShown(0));
}

// Ctrl+C on a selected digit copies it and leaves it, and Ctrl+A selects.
void TestUndo::copyKeepsTheDigit()
{
    Window window;
    Cell(12)->setText(QStringLiteral("4"));
    Cell(12)->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(Cell(12)->selectedText(), QStringLiteral("4"));
    QGuiApplication::clipboard()->clear();
    QVERIFY(Type(Qt::Key_C, Qt::ControlModifier));
    QCOMPARE(Cell(12)->text(), QStringLiteral("4"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("4"));
    QCOMPARE(FocusedCellIndex(), 12);
    QVERIFY(Type(Qt::Key_A, Qt::ControlModifier));
    QCOMPARE(Cell(12)->text(), QStringLiteral("4"));
    QCOMPARE(Steps(window.get()), 0);
}

// The cell's menu: the board's Undo and Redo, greyed when there is nothing to
// undo or redo, then the edit's own items, then the puzzle's; each with its
// shortcut (Ctrl+V is Paste Puzzle's, so the edit's Paste shows none: Qt leaves
// out a key the window's shortcuts take).
// Restart leaves the clues, in the ordinary ink, and nothing else, with the
// keyboard in the first open cell; before Ready its key does nothing.
void TestUndo::restartKeepsTheClues()
{
    Window window;
    FillCells("53..7....");
    Cell(3)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    QCOMPARE(Cell(0)->text(), QStringLiteral("5"));
    QVERIFY(Cell(0)->isEnabled());
    QCOMPARE(Steps(window.get()), 0);

    PlayBoard(window.get());
    Cell(0)->setFontColor(TrialColor);
    Cell(30)->setMarks(PencilMarks(0b110));
    for (int index = 9; index < 17; ++index)
        Cell(index)->setText(QString::number(index - 8));
    Cell(78)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    for (int index = 0; index < CellCount; ++index) {
        const bool clue = index == 0 || index == 1 || index == 4;
        QCOMPARE(Cell(index)->isEnabled(), !clue);
        QCOMPARE(Cell(index)->text().isEmpty(), !clue);
        QCOMPARE(Cell(index)->fontColor(), clWindowText);
        QCOMPARE(Cell(index)->marks(), PencilMarks(0));
    }
    QCOMPARE(FocusedCellIndex(), 2);
    QCOMPARE(Steps(window.get()), 2); // Ready's and Restart's
}

void TestUndo::cellMenu()
{
    Window window;
    Cell(0)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_5));
    QStringList items;
    QList<bool> enabled;
    QAction *undoItem = nullptr;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        for (QAction *action : menu->actions()) {
            // The edit's own items carry their shortcut in their text.
            QString shown =
                action->isSeparator() ? QStringLiteral("-") : action->text().remove(u'&');
            if (!action->shortcut().isEmpty())
                shown += u'\t' + action->shortcut().toString();
            items << shown;
            enabled << action->isEnabled();
            if (action->objectName() == QLatin1String("Undo"))
                undoItem = action;
        }
        undoItem->trigger();
        menu->close();
    });
    emit Cell(1)->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(items, QStringList({"Undo\tCtrl+Z",
                                 "Redo\tCtrl+Shift+Z",
                                 "-",
                                 "Cut\tCtrl+X",
                                 "Copy\tCtrl+C",
                                 "Paste",
                                 "Delete",
                                 "-",
                                 "Select All\tCtrl+A",
                                 "-",
                                 "Paste Puzzle\tCtrl+V",
                                 "Copy Puzzle\tCtrl+Shift+C",
                                 "Copy Puzzle with Entries",
                                 "Check Puzzle\tCtrl+K",
                                 "-",
                                 "New Puzzle",
                                 "New Puzzle from ID...",
                                 "Restart Puzzle\tCtrl+R",
                                 "-",
                                 "Print...\tCtrl+P",
                                 "Print with Entries...\tCtrl+Shift+P",
                                 "Print New Puzzles...",
                                 "-",
                                 "Pencil Mark",
                                 "Clear Marks\tCtrl+0",
                                 "Show Same Digits",
                                 "-",
                                 "Test Numbers On\tCtrl+T",
                                 "Clear All Test Numbers\tCtrl+Shift+Backspace",
                                 "Keep All Test Numbers\tCtrl+Shift+Return",
                                 "-",
                                 "Read"}));
    QCOMPARE(enabled.mid(0, 2), QList<bool>({true, false}));
    QVERIFY(!enabled.at(items.indexOf(QStringLiteral("Restart Puzzle\tCtrl+R")))); // before Ready
    QTRY_VERIFY(Cell(0)->text().isEmpty()); // its Undo undid the digit
}

void TestUndo::stepsGiveBackEveryCellExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clue");
    QTest::addColumn<TColor>("ink");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<PencilMarks>("marks");
    QTest::addColumn<bool>("play"); // the mode the step leaves
    const QString none;
    QTest::newRow("a digit") << "5" << false << clWindowText << false << PencilMarks(0) << false;
    QTest::newRow("a clue") << "3" << true << clWindowText << false << PencilMarks(0) << true;
    QTest::newRow("a test number") << "8" << false << TrialColor << false << PencilMarks(0) << true;
    QTest::newRow("a bold test number")
        << "8" << false << TrialColor << true << PencilMarks(0) << true;
    QTest::newRow("a black digit, not the window's text colour")
        << "4" << false << RgbColor(0, 0, 0) << false << PencilMarks(0) << false;
    QTest::newRow("a bold clue in any colour")
        << "9" << true << RgbColor(1, 2, 3) << true << PencilMarks(0) << true;
    QTest::newRow("marks 1 and 9")
        << none << false << clWindowText << false << PencilMarks(MarkOf(1) | MarkOf(9)) << true;
    QTest::newRow("all marks") << none << false << TrialColor << false << AllMarks << false;
    QTest::newRow("two characters")
        << "12" << false << clWindowText << false << PencilMarks(0) << false;
    QTest::newRow("a long text") << QString(300, u'7') << false << clWindowText << true
                                 << PencilMarks(0) << false;
    QTest::newRow("one character of two units")
        << QStringLiteral("\U0001F600") << false << clWindowText << false << PencilMarks(0) << true;
    QTest::newRow("a null character")
        << QString(QChar(0)) << false << clWindowText << false << PencilMarks(0) << false;
    QTest::newRow("a letter with marks")
        << "x" << false << TrialColor << true << PencilMarks(MarkOf(5)) << true;
}

// A history kept over a board value of the test's own: each step's before and
// after come back exactly, whichever side of a step a cell is on, also where
// the board changed between steps without one, and after a step made once
// others were undone.
void TestUndo::stepsGiveBackEveryCellExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, clue);
    QFETCH(TColor, ink);
    QFETCH(bool, bold);
    QFETCH(PencilMarks, marks);
    QFETCH(bool, play);
    const CellValue cell{text, clue, ink, bold, marks};
    const CellValue seven{QStringLiteral("7"), false, clWindowText, false, 0};
    const BoardMode stepMode = play ? BoardMode::Play : BoardMode::Entry;
    const BoardMode otherMode = play ? BoardMode::Entry : BoardMode::Play;
    Window window; // a step undone or redone moves the keyboard to a cell
    BoardValue board;
    BoardValue shown;
    BoardHistory history([&] { return board; }, [&] { return board.mode; },
                         [&](const BoardValue &value) {
                             shown = value;
                             board = value;
                         },
                         nullptr);
    const auto step = [&](const std::function<void()> &change) {
        history.settle();
        const BoardValue before = board;
        change();
        history.record(before, board);
        return std::pair{before, board};
    };

    // Before the first step, without one.
    board.cells[5] = cell;
    board.mode = otherMode;
    const auto [before1, after1] = step([&] {
        board.cells[5] = seven;
        board.cells[60] = cell;
        board.mode = stepMode;
    });
    // Between the steps, without one.
    board.cells[33] = cell;
    board.mode = otherMode;
    const auto [before2, after2] = step([&] {
        board.cells[0] = cell;
        board.cells[33] = seven;
        board.cells[60] = seven;
    });
    QCOMPARE(history.stack()->count(), 2);

    // What undo or redo shows, and nothing else.
    const auto shownBy = [&](void (BoardHistory::*move)()) {
        shown = BoardValue();
        (history.*move)();
        return shown;
    };
    QVERIFY(shownBy(&BoardHistory::undo) == before2);
    QVERIFY(shownBy(&BoardHistory::undo) == before1);
    QVERIFY(shownBy(&BoardHistory::redo) == after1);
    QVERIFY(shownBy(&BoardHistory::redo) == after2);

    history.undo();
    history.undo();
    const auto [before3, after3] = step([&] {
        board.cells[80] = cell;
        board.mode = stepMode;
    });
    QCOMPARE(history.stack()->count(), 1);
    QVERIFY(before3 == before1);
    QVERIFY(shownBy(&BoardHistory::undo) == before1);
    QVERIFY(shownBy(&BoardHistory::redo) == after3);
}

MERULIN_TEST_MAIN(TestUndo)
#include "test_undo.moc"
