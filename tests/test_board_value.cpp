// The board's value and the rules of the commands over it, without a window.
#include "rules/BoardValue.h"
#include "rules/ColorValue.h"
#include "rules/PrintedGrid.h"

#include <QTest>

namespace
{

// A board from a row-major pattern of cell texts, one character a cell ('.'
// empty), in entry mode; extra cells with longer texts go in by index.
BoardValue Board(const QString &pattern)
{
    BoardValue board;
    for (int index = 0; index < pattern.size() && index < CellCount; ++index) {
        if (pattern[index] != u'.')
            board.cells[std::size_t(index)].text = pattern[index];
    }
    return board;
}

} // namespace

class TestBoardValue : public QObject
{
    Q_OBJECT

private slots:
    void keyboardGoes_data();
    void keyboardGoes();
    void keyboardAfterIncoming_data();
    void keyboardAfterIncoming();
    void ready_data();
    void ready();
    void newBoard();
    void restart();
    void testNumbers_data();
    void testNumbers();
    void tidied_data();
    void tidied();
    void printedGrid_data();
    void printedGrid();
    void digitOf_data();
    void digitOf();
    void puzzleBothWays();
    void marksThroughCommands_data();
    void marksThroughCommands();
    void markToggled_data();
    void markToggled();
};

void TestBoardValue::ready_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clue"); // else bold
    QTest::newRow("a digit") << "5" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a zero") << "0" << true;
    QTest::newRow("a letter") << "x" << false;
    QTest::newRow("two digits") << "12" << true;
    QTest::newRow("a digit and a letter") << "5x" << false;
}

void TestBoardValue::ready()
{
    QFETCH(QString, text);
    QFETCH(bool, clue);
    BoardValue board;
    board.cells[40] = {text, false, TrialColor, false};
    const BoardValue after = AfterReady(board);
    QCOMPARE(after.mode, BoardMode::Play);
    QCOMPARE(after.cells[40].clue, clue);
    QCOMPARE(after.cells[40].bold, !clue);
    QCOMPARE(after.cells[40].text, text);
    QCOMPARE(after.cells[40].ink, TrialColor);
    // An empty cell elsewhere is left open and bold.
    QVERIFY(!after.cells[0].clue && after.cells[0].bold);
}

void TestBoardValue::newBoard()
{
    BoardValue board = AfterReady(Board("53..7"));
    board.cells[2].text = QStringLiteral("4");
    board.cells[2].ink = TrialColor;
    const BoardValue after = AfterNew(board);
    QCOMPARE(after.mode, BoardMode::Entry);
    for (const CellValue &cell : after.cells)
        QVERIFY(cell.text.isEmpty() && !cell.clue);
    // Inks and bold stay.
    QCOMPARE(after.cells[2].ink, TrialColor);
    QVERIFY(after.cells[2].bold);
    QVERIFY(!after.cells[0].bold);
}

// Restart empties what the player put in, whatever its ink, and keeps the
// clues; no ink or mark survives.
void TestBoardValue::restart()
{
    BoardValue board = AfterReady(Board("53..7"));
    board.cells[0].ink = TrialColor; // a clue typed as a test number
    board.cells[1].bold = true;      // a clue an earlier game left bold
    board.cells[2].text = QStringLiteral("4");
    board.cells[3].text = QStringLiteral("6");
    board.cells[3].ink = TrialColor;
    board.cells[5].marks = PencilMarks(0b10110);
    board.cells[6].text = QStringLiteral("x");
    board.cells[6].ink = clBlack;
    const BoardValue after = AfterRestart(board);
    QCOMPARE(after.mode, BoardMode::Play);
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = after.cells[std::size_t(index)];
        const CellValue &was = board.cells[std::size_t(index)];
        QCOMPARE(cell.clue, was.clue);
        QCOMPARE(cell.text, was.clue ? was.text : QString());
        QCOMPARE(cell.ink, clWindowText);
        QCOMPARE(cell.marks, PencilMarks(0));
        QCOMPARE(cell.bold, !was.clue);
    }
    QCOMPARE(after.cells[0].text, QStringLiteral("5"));
    QCOMPARE(after.cells[4].text, QStringLiteral("7"));
}

void TestBoardValue::testNumbers_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("Clear All") << true;
    QTest::newRow("Keep All") << false;
}

void TestBoardValue::testNumbers()
{
    QFETCH(bool, clear);
    BoardValue board = AfterReady(Board("5"));
    for (const int index : {1, 40, 80}) {
        board.cells[std::size_t(index)].text = QStringLiteral("7");
        board.cells[std::size_t(index)].ink = TrialColor;
    }
    board.cells[0].ink = TrialColor;           // a clue typed as a test number
    board.cells[2].text = QStringLiteral("3"); // an ordinary entry
    const BoardValue after = clear ? AfterClearAll(board) : AfterKeepAll(board);
    for (const int index : {0, 1, 40, 80}) {
        const CellValue &cell = after.cells[std::size_t(index)];
        QCOMPARE(cell.ink, clBlack);
        const QString kept = index == 0 ? QStringLiteral("5") : QStringLiteral("7");
        QCOMPARE(cell.text, clear ? QString() : kept);
    }
    QVERIFY(after.cells[0].clue); // an empty clue after Clear All
    QCOMPARE(after.cells[2], board.cells[2]);
    QCOMPARE(after.mode, BoardMode::Play);
}

void TestBoardValue::tidied_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("tidied");
    QTest::addColumn<int>("ink");
    QTest::addColumn<bool>("marksKept"); // a digit typed over the marks replaces them
    const int black = int(clBlack), trial = int(TrialColor);
    QTest::newRow("two digits") << "12" << false << "1" << black << false;
    QTest::newRow("one digit, switch on") << "7" << true << "7" << trial << false;
    QTest::newRow("empty, switch on") << "" << true << "" << trial << true;
    QTest::newRow("repeated digit") << "666" << false << "6" << black << false;
    QTest::newRow("a letter, to be taken back") << "x" << false << "x" << black << true;
    QTest::newRow("a zero, to be taken back") << "0" << false << "0" << black << true;
    QTest::newRow("a space, to be cleared") << " " << false << " " << black << true;
}

void TestBoardValue::tidied()
{
    QFETCH(QString, text);
    QFETCH(bool, switchOn);
    QFETCH(QString, tidied);
    QFETCH(int, ink);
    QFETCH(bool, marksKept);
    const PencilMarks marks = MarkOf(2) | MarkOf(7);
    const CellValue after = Tidied({text, false, clBlack, true, marks}, switchOn);
    QCOMPARE(after.text, tidied);
    QCOMPARE(after.ink, TColor(ink));
    QVERIFY(after.bold && !after.clue);
    QCOMPARE(after.marks, marksKept ? marks : PencilMarks(0));
}

namespace
{

// A printed grid's digits as one line of 81, "." for none.
QString Printed(const std::array<int, CellCount> &digits)
{
    QString line;
    for (const int digit : digits)
        line += digit == 0 ? QChar(u'.') : QChar(u'0' + digit);
    return line;
}

} // namespace

void TestBoardValue::printedGrid_data()
{
    QTest::addColumn<QString>("typed");  // before Ready
    QTest::addColumn<QString>("played"); // after it ("" for no Ready)
    QTest::addColumn<bool>("withEntries");
    QTest::addColumn<QString>("clues");
    QTest::addColumn<QString>("entries");
    // Texts that are no digit print nothing, wherever they are.
    QTest::newRow("before Ready, every digit a clue") << "5.0x7"
                                                      << "" << true << "5...7"
                                                      << ".....";
    QTest::newRow("clues only") << "5...7"
                                << "..34." << false << "5...7"
                                << ".....";
    QTest::newRow("with entries") << "5...7"
                                  << ".034." << true << "5...7"
                                  << "..34.";
}

void TestBoardValue::printedGrid()
{
    QFETCH(QString, typed);
    QFETCH(QString, played);
    QFETCH(bool, withEntries);
    QFETCH(QString, clues);
    QFETCH(QString, entries);
    BoardValue board = Board(typed);
    board.cells[80].marks = MarkOf(4); // never printed
    if (!played.isEmpty()) {
        board = AfterReady(board);
        for (int index = 0; index < played.size(); ++index) {
            if (played[index] != u'.')
                board.cells[std::size_t(index)].text = played[index];
        }
        board.cells[3].ink = TrialColor; // a test number prints as an entry
    }
    const PrintedGrid grid =
        PrintedGridOf(board, withEntries ? PrintedDigits::WithEntries : PrintedDigits::CluesOnly,
                      QStringLiteral("over it"));
    QCOMPARE(Printed(grid.clues), clues + QString(81 - clues.size(), u'.'));
    QCOMPARE(Printed(grid.entries), entries + QString(81 - entries.size(), u'.'));
    QCOMPARE(grid.header, QStringLiteral("over it"));
}

void TestBoardValue::digitOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("digit");
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("9") << "9" << 9;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("a letter") << "a" << 0;
    QTest::newRow("two digits") << "12" << 0;
    QTest::newRow("a digit and a blank") << "5 " << 0;
    QTest::newRow("an Arabic-Indic 1") << QStringLiteral("\u0661") << 0;
}

void TestBoardValue::digitOf()
{
    QFETCH(QString, text);
    QFETCH(int, digit);
    QCOMPARE(DigitOf(text), digit);
}

// A puzzle read into the board, and the board as a puzzle file sees it.
void TestBoardValue::puzzleBothWays()
{
    BoardValue board = AfterReady(Board("9"));
    board.cells[3].ink = TrialColor;
    board.cells[0].bold = true; // a clue an earlier game left bold
    board.cells[1] = {QStringLiteral("4"), true, clWindowText, false}; // a regular clue
    BoardState puzzle;
    puzzle[0] = {QStringLiteral("5"), false};
    puzzle[3] = {QStringLiteral("7"), true};
    const BoardValue opened = WithPuzzle(board, puzzle);
    QCOMPARE(opened.mode, BoardMode::Play);
    QCOMPARE(opened.cells[0].text, QStringLiteral("5"));
    QVERIFY(opened.cells[0].clue);
    QCOMPARE(opened.cells[3].text, QStringLiteral("7"));
    QVERIFY(!opened.cells[3].clue);
    // No test number of the board before survives, nor its styles: the clues
    // are regular, every open cell bold.
    QCOMPARE(opened.cells[3].ink, clWindowText);
    QVERIFY(opened.cells[3].bold);
    QVERIFY(!opened.cells[0].bold);
    QVERIFY(opened.cells[1].bold); // the clue gone: an open cell
    QVERIFY(opened.cells[80].bold);
    QCOMPARE(PuzzleOf(opened), puzzle);
}

enum class Command { Ready, New, ClearAll, KeepAll, Puzzle };

void TestBoardValue::marksThroughCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("readyKept"); // the marks of a cell Ready leaves open
    QTest::addColumn<bool>("othersKept");
    QTest::newRow("Ready") << int(Command::Ready) << true << false;
    QTest::newRow("New") << int(Command::New) << false << false;
    QTest::newRow("Clear All") << int(Command::ClearAll) << true << true;
    QTest::newRow("Keep All") << int(Command::KeepAll) << true << true;
    QTest::newRow("a puzzle opened or pasted") << int(Command::Puzzle) << false << false;
}

// Which marks each command leaves: cell 1 is empty and stays open at Ready,
// cell 2 holds a letter (no clue at Ready); cell 0 holds a digit Ready makes a
// clue, and marks that a check had not yet tidied away.
void TestBoardValue::marksThroughCommands()
{
    QFETCH(int, command);
    QFETCH(bool, readyKept);
    QFETCH(bool, othersKept);
    BoardValue board = Board("5.x");
    board.cells[0].marks = MarkOf(4);
    board.cells[1].marks = MarkOf(1) | MarkOf(9);
    board.cells[2].marks = MarkOf(3);
    if (command != int(Command::Ready))
        board.mode = BoardMode::Play;
    BoardValue after;
    switch (Command(command)) {
    case Command::Ready:
        after = AfterReady(board);
        break;
    case Command::New:
        after = AfterNew(board);
        break;
    case Command::ClearAll:
        after = AfterClearAll(board);
        break;
    case Command::KeepAll:
        after = AfterKeepAll(board);
        break;
    case Command::Puzzle:
        after = WithPuzzle(board, PuzzleOf(board));
        break;
    }
    QCOMPARE(after.cells[0].marks, othersKept ? MarkOf(4) : PencilMarks(0));
    for (const int index : {1, 2}) {
        const PencilMarks before = board.cells[std::size_t(index)].marks;
        QCOMPARE(after.cells[std::size_t(index)].marks, readyKept ? before : PencilMarks(0));
    }
}

void TestBoardValue::markToggled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("clue");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("after");
    const int none = 0, five = MarkOf(5), twoFive = MarkOf(2) | MarkOf(5);
    QTest::newRow("a mark put in") << "" << false << none << 5 << five;
    QTest::newRow("a second mark") << "" << false << five << 2 << twoFive;
    QTest::newRow("a mark taken out") << "" << false << twoFive << 2 << five;
    QTest::newRow("every mark cleared (0)") << "" << false << twoFive << 0 << none;
    QTest::newRow("9, the last place") << "" << false << none << 9 << int(MarkOf(9));
    QTest::newRow("a cell holding a digit") << "3" << false << none << 5 << none;
    QTest::newRow("a cell holding a letter") << "x" << false << none << 5 << none;
    QTest::newRow("a clue") << "3" << true << none << 5 << none;
    QTest::newRow("an empty clue (after Clear All)") << "" << true << none << 5 << none;
}

void TestBoardValue::markToggled()
{
    QFETCH(QString, text);
    QFETCH(bool, clue);
    QFETCH(int, before);
    QFETCH(int, digit);
    QFETCH(int, after);
    BoardValue board = Board("1");
    board.cells[40] = {text, clue, TrialColor, false, PencilMarks(before)};
    BoardValue expected = board;
    expected.cells[40].marks = PencilMarks(after);
    // Nothing but that cell's marks changes: not its ink, nor another cell.
    QCOMPARE(WithMarkToggled(board, 40, digit), expected);
}

void TestBoardValue::keyboardGoes_data()
{
    // Digits are clues (Ready has run); '.' an open cell.
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("rowStep"); // both 0: the next open cell in index order
    QTest::addColumn<int>("columnStep");
    QTest::addColumn<int>("to");
    const QString row = QStringLiteral("1.3.5....");
    QTest::newRow("Tab's order from before the first cell") << row << -1 << 0 << 0 << 1;
    QTest::newRow("Tab's order past a clue") << row << 1 << 0 << 0 << 3;
    QTest::newRow("Tab's order to the very next cell") << row << 4 << 0 << 0 << 5;
    QTest::newRow("Tab's order to the first cell") << QStringLiteral(".2") << -1 << 0 << 0 << 0;
    QTest::newRow("Tab's order from the last cell") << row << 80 << 0 << 0 << -1;
    QTest::newRow("Tab's order on a full board")
        << QStringLiteral(
               "534678912672195348198342567859761423426853791713924856961537284287419635345286179")
        << -1 << 0 << 0 << -1;
    QTest::newRow("right, past a clue") << row << 1 << 0 << 1 << 3;
    QTest::newRow("left, past a clue") << row << 3 << 0 << -1 << 1;
    QTest::newRow("left, nothing open that way") << row << 1 << 0 << -1 << -1;
    QTest::newRow("down, the next row") << row << 0 << 1 << 0 << 9;
    QTest::newRow("up, off the board") << row << 1 << -1 << 0 << -1;
    QTest::newRow("right, at the row's end") << row << 8 << 0 << 1 << -1;
}

void TestBoardValue::keyboardGoes()
{
    QFETCH(QString, board);
    QFETCH(int, from);
    QFETCH(int, rowStep);
    QFETCH(int, columnStep);
    QFETCH(int, to);
    const BoardValue value = AfterReady(Board(board));
    QCOMPARE(rowStep == 0 && columnStep == 0 ? OpenCellAfter(value, from)
                                             : OpenCellToward(value, from, rowStep, columnStep),
             to);
}

void TestBoardValue::keyboardAfterIncoming_data()
{
    // Digits are clues, '.' an empty open cell, 'x' an open cell holding the
    // player's digit.
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("to");
    const QString solved = QStringLiteral(
        "534678912672195348198342567859761423426853791713924856961537284287419635345286179");
    QTest::newRow("the first cell, empty") << QStringLiteral(".2") << 0;
    QTest::newRow("past the clues") << QStringLiteral("53.") << 2;
    QTest::newRow("past an entry to the empty cell after it") << QStringLiteral("5x3.") << 3;
    QTest::newRow("an entry first, the only empty cell last")
        << QString(solved).replace(0, 1, u'x').replace(80, 1, u'.') << 80;
    QTest::newRow("nothing empty: the first open cell")
        << QString(solved).replace(40, 1, u'x').replace(12, 1, u'x') << 12;
    QTest::newRow("every cell a clue: where it was") << solved << -1;
}

// A board that comes in hands the keyboard to the cell where play goes on:
// the first that is open and empty, else the first open one.
void TestBoardValue::keyboardAfterIncoming()
{
    QFETCH(QString, board);
    QFETCH(int, to);
    BoardValue value = AfterReady(Board(QString(board).replace(u'x', u'.')));
    for (qsizetype index = 0; index < board.size(); ++index) {
        if (board[index] == u'x')
            value.cells[std::size_t(index)].text = QStringLiteral("7");
    }
    QCOMPARE(CellToPlayIn(value), to);
}

QTEST_APPLESS_MAIN(TestBoardValue)
#include "test_board_value.moc"
