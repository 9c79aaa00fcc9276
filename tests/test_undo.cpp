// Undo and redo of every change of the board, on the real window.
#include "tests/support/TestSupport.h"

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
    void focusLeavesACellMadeAClue();
    void undoneDigitTakesItsBarAway();
    void copyKeepsTheDigit();
    void cellMenu();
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
    QCOMPARE(items,
             QStringList({"Undo\tCtrl+Z", "Redo\tCtrl+Shift+Z", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                          "Paste", "Delete", "-", "Select All\tCtrl+A", "-", "Paste Puzzle\tCtrl+V",
                          "Copy Puzzle\tCtrl+Shift+C", "Check Puzzle\tCtrl+K", "-", "Pencil Mark",
                          "Clear Marks\tCtrl+0", "Show Same Digits", "-", "Read"}));
    QCOMPARE(enabled.mid(0, 2), QList<bool>({true, false}));
    QTRY_VERIFY(Cell(0)->text().isEmpty()); // its Undo undid the digit
}

MERULIN_TEST_MAIN(TestUndo)
#include "test_undo.moc"
