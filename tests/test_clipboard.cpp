// The puzzle's commands on the real window: in and out through the clipboard,
// what a paste into one cell may put in, and Check Puzzle.
#include "tests/support/TestSupport.h"

#include "board/BoardCheck.h"
#include "files/PuzzleMarkup.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>

using namespace testing;

namespace
{

const QString Givens =
    QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28"
                   "....419..5....8..79");

// The board as Save All would write it.
QByteArray Saved(const TForm1 *form)
{
    return EncodeBoard(PuzzleOf(form->readBoard()), true);
}

QByteArray SavedGivens()
{
    return Givens.toLatin1().replace('.', '0');
}

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

} // namespace

class TestClipboard : public QObject
{
    Q_OBJECT

private slots:
    void pastePuzzle_data();
    void pastePuzzle();
    void pasteIntoOneCell_data();
    void pasteIntoOneCell();
    void copyPuzzle_data();
    void copyPuzzle();
    void checkPuzzle_data();
    void checkPuzzle();
};

void TestClipboard::pastePuzzle_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("html");     // the text/html beside it; "": none
    QTest::addColumn<QString>("box");      // "": none
    QTest::addColumn<QByteArray>("saved"); // the board as Save All writes it; "": unchanged
    QString framed = QStringLiteral("*-----------*\n");
    for (qsizetype row = 0; row < 9; ++row) {
        const QString cells = Givens.mid(row * 9, 9);
        framed +=
            QStringLiteral("|%1|%2|%3|\n").arg(cells.mid(0, 3), cells.mid(3, 3), cells.mid(6, 3));
    }
    QTest::newRow("one line") << Givens << ""
                              << "" << SavedGivens();
    QTest::newRow("a framed grid") << framed << ""
                                   << "" << SavedGivens();
    QTest::newRow("several, one a line")
        << Givens + u'\n' + QString(81, u'.') + u'\n' << ""
        << "The clipboard holds 2 puzzles; the first is shown." << SavedGivens();
    QTest::newRow("several saved games in XML")
        << QStringLiteral("<opensudoku><game data=\"%1\"/><game data=\"%2\"/><game data=\"%2\"/>"
                          "</opensudoku>")
               .arg(QString(Givens).replace(u'.', u'0'), QString(81, u'0'))
        << ""
        << "The clipboard holds 3 puzzles; the first is shown." << SavedGivens();
    QTest::newRow("several saved games (.sdk)")
        << QStringLiteral("[Puzzle]\n") + framed + QStringLiteral("[Puzzle]\n") +
               QString(framed).replace(u'5', u'.')
        << ""
        << "The clipboard holds 2 puzzles; the first is shown." << SavedGivens();
    QTest::newRow("no text") << ""
                             << ""
                             << "The clipboard holds no puzzle: it holds no text." << QByteArray();
    QTest::newRow("80 cells") << Givens.left(80) << ""
                              << "The clipboard holds no puzzle: it holds 80 cells, not 81."
                              << QByteArray();
    QTest::newRow("prose") << "Hello"
                           << ""
                           << "The clipboard holds no puzzle: line 1 holds \"H\", which is no "
                              "digit and no mark of an empty cell."
                           << QByteArray();
    QTest::newRow("one digit, not in a cell")
        << "5"
        << ""
        << "The clipboard holds no puzzle: it holds 1 cell, not 81." << QByteArray();

    // A browser's copy of a web page's table: its plain text drops each row's
    // leading empty cells, its HTML keeps them.
    const QString browserRows = QStringLiteral(
        "5\t3\t\t\t7\t\t\t\t\n6\t\t\t1\t9\t5\t\t\t\n9\t8\t\t\t\t\t6\t\n8\t\t\t\t6\t\t\t\t3\n"
        "4\t\t\t8\t\t3\t\t\t1\n7\t\t\t\t2\t\t\t\t6\n6\t\t\t\t\t2\t8\t\n4\t1\t9\t\t\t5\n8\t\t\t7\t9"
        "\n");
    QString table = QStringLiteral("<meta charset='utf-8'><table><tbody>");
    for (qsizetype row = 0; row < 9; ++row) {
        table += QStringLiteral("<tr>");
        for (const QChar c : Givens.mid(row * 9, 9))
            table += QStringLiteral("<td>%1</td>").arg(c == u'.' ? QString() : QString(c));
        table += QStringLiteral("</tr>");
    }
    table += QStringLiteral("</tbody></table>");
    QTest::newRow("a browser's rows and table") << browserRows << table << "" << SavedGivens();
    QTest::newRow("a table alone") << "" << table << "" << SavedGivens();
    QTest::newRow("a puzzle in the text, another in the table")
        << QString(Givens).replace(0, 1, u'.') << table << "" << SavedGivens().replace(0, 1, "0");
    QTest::newRow("a browser's rows, a table that is no grid")
        << browserRows << QStringLiteral("<table><tr><td>5</td></tr></table>")
        << "The clipboard holds no puzzle: line 3 holds 8 fields between tabs, not 9."
        << QByteArray();
    QTest::newRow("no text, a table that is no grid")
        << "" << QStringLiteral("<table><tr><td>5</td></tr></table>")
        << "The clipboard holds no puzzle: its table holds 1 cell in 1 row, not 9 rows of 9."
        << QByteArray();
    // A game in progress: the player's digits come in as the player's.
    QTest::newRow("a line with the player's digits")
        << QStringLiteral("53+4.7.+4..6..195....98....6.8...6...34..8.3..17...2...6.6....28....419"
                          "..5....8..79")
        << ""
        << "" << SavedGivens().replace(2, 1, "D").replace(6, 1, "D");
}

// Paste Puzzle (Ctrl+V) from any control puts a whole puzzle on the board as Open does, with
// the keyboard in its first empty open cell; anything else is refused with a box that
// says why, and the board is left alone.
void TestClipboard::pastePuzzle()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, html);
    QFETCH(QString, box);
    QFETCH(QByteArray, saved);
    Window window;
    Cell(40)->setText(QStringLiteral("7"));
    const QByteArray before = Saved(window.get());
    auto *data = new QMimeData;
    data->setText(clipboard);
    if (!html.isEmpty())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data);
    window->Button1->setFocus();

    const ModalSeen seen =
        AnswerModal([&window] { Command(window.get(), "PastePuzzle")->trigger(); },
                    [](QWidget *shown) { QVERIFY(PressButton(shown, "OK")); });
    QCOMPARE(seen.opened, !box.isEmpty());
    if (seen.opened) {
        QCOMPARE(seen.title, QStringLiteral("Paste Puzzle"));
        QCOMPARE(seen.text, box);
    }
    if (saved.isEmpty()) {
        QCOMPARE(Saved(window.get()), before);
        QCOMPARE(ModeOf(window.get()), Mode::Entry);
        return;
    }
    QCOMPARE(Saved(window.get()), saved);
    QCOMPARE(ModeOf(window.get()), Mode::Play);
    // The player's digits are open cells in the ordinary ink, as after Open.
    for (const CellValue &cell : window->readBoard().cells)
        QCOMPARE(cell.ink, clWindowText);
    // The keyboard in the first empty open cell, past the player's digits.
    const auto open = std::find(saved.begin(), saved.end(), '0');
    QTRY_COMPARE(FocusedCellIndex(), int(open - saved.begin()));
    QVERIFY(!RowBarShown(0));
}

void TestClipboard::pasteIntoOneCell_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("cellAfter"); // cell 10, which held "3"
    QTest::addColumn<int>("focusAfter");
    QTest::newRow("Ctrl+V, a digit") << "Ctrl+V"
                                     << "5"
                                     << "5" << 11;
    QTest::newRow("Shift+Insert, a digit") << "Shift+Insert"
                                           << "5"
                                           << "5" << 11;
    QTest::newRow("the menu's Paste, a digit and a line end") << "menu"
                                                              << "5\n"
                                                              << "5" << 11;
    QTest::newRow("a dropped digit") << "drop"
                                     << "7"
                                     << "7" << 11;
    // Refused: the cell keeps what it had and the keyboard stays.
    QTest::newRow("the menu's Paste, a letter") << "menu"
                                                << "x"
                                                << "3" << 10;
    QTest::newRow("Shift+Insert, two digits") << "Shift+Insert"
                                              << "12"
                                              << "3" << 10;
    QTest::newRow("Ctrl+V, a 0") << "Ctrl+V"
                                 << "0"
                                 << "3" << 10;
    QTest::newRow("a dropped letter") << "drop"
                                      << "y"
                                      << "3" << 10;
}

// A paste into a cell puts in only what typing could: a digit goes in as if
// typed (the check runs, the keyboard moves on, one step to undo); anything else
// is refused. (A letter once went in and saved as a byte that opened as another
// character.)
void TestClipboard::pasteIntoOneCell()
{
    QFETCH(QString, way);
    QFETCH(QString, clipboard);
    QFETCH(QString, cellAfter);
    QFETCH(int, focusAfter);
    Window window;
    FillCells("123456789"
              ".3");
    QGuiApplication::clipboard()->setText(clipboard);
    Cell(10)->setFocus(Qt::TabFocusReason);
    const int steps = Steps(window.get());

    if (way == QLatin1String("Ctrl+V")) {
        QVERIFY(Type(Qt::Key_V, Qt::ControlModifier));
    } else if (way == QLatin1String("Shift+Insert")) {
        QVERIFY(Type(Qt::Key_Insert, Qt::ShiftModifier));
    } else if (way == QLatin1String("menu")) {
        QVERIFY(ChooseFromMenu(Cell(10), QStringLiteral("edit-paste")));
    } else {
        QMimeData data;
        data.setText(clipboard);
        const QPoint at(5, 5);
        const Qt::DropActions actions = Qt::MoveAction | Qt::CopyAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Cell(10), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(at), actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Cell(10), &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction); // never moved out of another cell
        QTest::qWait(0);
        DeliverPosted();
    }
    QTRY_COMPARE(Cell(10)->text(), cellAfter);
    // The window's focus: a closed menu leaves the offscreen window inactive.
    QCOMPARE(CellIndexOf(window->focusWidget()), focusAfter);
    QCOMPARE(Steps(window.get()), steps + (focusAfter != 10 ? 1 : 0));
    // The check ran for a digit taken, and only then: row 1 is complete.
    QCOMPARE(RowBarShown(0), focusAfter != 10);
}

void TestClipboard::copyPuzzle_data()
{
    QTest::addColumn<QString>("cells"); // as FillCells takes them
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("copied"); // the clipboard's text after
    QTest::addColumn<QString>("box");
    const QString dots72(72, u'.');
    const QString dots(71 - 50 + 1, u'.');
    QTest::newRow("before Ready, the digits typed") << "53..7...." << false << "CopyPuzzle"
                                                    << "53..7...." + dots72 + u'\n' << "";
    QTest::newRow("in play, the clues, not the entries") << "53..7...." << true << "CopyPuzzle"
                                                         << "53..7...." + dots72 + u'\n' << "";
    QTest::newRow("a clue 0")
        << "50" << true << "CopyPuzzle"
        << "keep me"
        << "Row 1, column 2 holds \"0\", which is not a digit 1 to 9: the puzzle is not copied.";
    QTest::newRow("a 0 Ready would lock")
        << "...........0" << false << "CopyPuzzle"
        << "keep me"
        << "Row 2, column 3 holds \"0\", which is not a digit 1 to 9: the puzzle is not copied.";
    // With the player's digits: the entry in cell 50 and the test number in
    // cell 70, each after a "+"; before Ready every digit is a clue.
    QTest::newRow("with entries, in play")
        << "53..7...." << true << "CopyPuzzleWithEntries"
        << QStringLiteral("53..7....") + QString(41, u'.') + QStringLiteral("+4") +
               QString(19, u'.') + QStringLiteral("+8") + QString(10, u'.') + u'\n'
        << "";
    QTest::newRow("with entries, before Ready") << "53..7...." << false << "CopyPuzzleWithEntries"
                                                << "53..7...." + dots72 + u'\n' << "";
    QTest::newRow("with entries, a clue 0")
        << "50" << true << "CopyPuzzleWithEntries"
        << "keep me"
        << "Row 1, column 2 holds \"0\", which is not a digit 1 to 9: the puzzle is not copied.";
}

// Ctrl+Shift+C copies the clues as one line, and the same as an HTML table;
// Copy Puzzle with Entries the player's digits too, after a "+" and in a
// lighter ink. A clue that is no digit 1-9 is named and the clipboard is left
// as it was. The copied line pastes back as the same board.
void TestClipboard::copyPuzzle()
{
    QFETCH(QString, cells);
    QFETCH(bool, ready);
    QFETCH(QString, command);
    QFETCH(QString, copied);
    QFETCH(QString, box);
    Window window;
    FillCells(cells);
    if (ready) {
        window->Button1Click();
        Cell(50)->setText(QStringLiteral("4")); // an entry
        Cell(70)->setText(QStringLiteral("8")); // a test number
        Cell(70)->setFontColor(TrialColor);
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
    Cell(60)->setFocus(Qt::TabFocusReason);
    const ModalSeen seen =
        AnswerModal([&window, &command] { Command(window.get(), qPrintable(command))->trigger(); },
                    [](QWidget *shown) { QVERIFY(PressButton(shown, "OK")); });
    QCOMPARE(seen.opened, !box.isEmpty());
    if (seen.opened) {
        QCOMPARE(seen.title, command == u"CopyPuzzle" ? QStringLiteral("Copy Puzzle")
                                                      : QStringLiteral("Copy Puzzle with Entries"));
        QCOMPARE(seen.text, box);
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(window->focusWidget(), Cell(60));
    if (!box.isEmpty())
        return;
    // The table beside the line holds every digit of it; the player's in the
    // lighter ink.
    const QString html = QGuiApplication::clipboard()->mimeData()->html();
    const Read<FoundPuzzle> table = ReadPuzzleHtml(html);
    QVERIFY(table.ok());
    QCOMPARE(QString::fromLatin1(EncodeBoard(table.value->cells, true)),
             copied.trimmed().remove(u'+').replace(u'.', u'0'));
    QCOMPARE(html.count(QStringLiteral("color: #808080")), copied.count(u'+'));

    AnswerModal([&window] { window->New1->trigger(); },
                [](QWidget *shown) { QVERIFY(PressButton(shown, "OK")); });
    QVERIFY(Type(Qt::Key_V, Qt::ControlModifier));
    // The player's digits come back as the player's: a letter in the file.
    QByteArray expected;
    const QString line = copied.trimmed();
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'+')
            expected += char(line[++i].toLatin1() + 16);
        else
            expected += line[i] == u'.' ? '0' : line[i].toLatin1();
    }
    QCOMPARE(Saved(window.get()), expected);
}

void TestClipboard::checkPuzzle_data()
{
    QTest::addColumn<QString>("cells"); // as FillCells takes them
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("byKey"); // Ctrl+K in the focused cell, else the action
    QTest::addColumn<QString>("text");
    // Rated 3.2 in tests/puzzles/rated.txt.
    const QString hard = QStringLiteral(
        ".476.5.2.......7..1....3..6..13.9..7..42.81..3..1.72..4..9....5..9.......6.5.249.");
    QTest::newRow("one solution, in play, by Ctrl+K")
        << hard << true << true << "The clues have exactly one solution. Level: Hard.";
    QTest::newRow("one solution, before Ready")
        << hard << false << false << "The clues have exactly one solution. Level: Hard.";
    QTest::newRow("a repeat") << "5.5" << true << true
                              << "The clues repeat 5 in row 1. The clues "
                                 "repeat 5 in square 1.";
    QTest::newRow("many") << "" << false << true << "The clues allow more than one solution.";
}

// Check Puzzle says what the clues allow in a box of its own, and changes
// nothing: not the board, not the history, not where the keyboard is.
void TestClipboard::checkPuzzle()
{
    QFETCH(QString, cells);
    QFETCH(bool, ready);
    QFETCH(bool, byKey);
    QFETCH(QString, text);
    Window window;
    FillCells(cells);
    if (ready)
        window->Button1Click();
    const int open = int(std::find_if(Grid.begin(), Grid.begin() + CellCount,
                                      [](const QWidget *cell) { return cell->isEnabled(); }) -
                         Grid.begin());
    Cell(open)->setFocus(Qt::TabFocusReason);
    const BoardValue before = window->readBoard();
    const int steps = Steps(window.get());
    const ModalSeen seen = AnswerModal(
        [&window, byKey, open] {
            if (byKey)
                QTest::keyClick(Cell(open), Qt::Key_K, Qt::ControlModifier);
            else
                Command(window.get(), "CheckPuzzle")->trigger();
        },
        [](QWidget *shown) { QVERIFY(PressButton(shown, "OK")); });
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, QStringLiteral("Check Puzzle"));
    QCOMPARE(seen.text, text);
    DeliverPosted();
    QVERIFY(window->readBoard() == before);
    QCOMPARE(Steps(window.get()), steps);
    QCOMPARE(window->focusWidget(), Cell(open));
}

MERULIN_TEST_MAIN(TestClipboard)
#include "test_clipboard.moc"
