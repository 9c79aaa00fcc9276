// The board's value and the rules of the commands over it, without a window.
#include "board/BoardValue.h"
#include "board/Palette.h"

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
    void ready_data();
    void ready();
    void newBoard();
    void testNumbers_data();
    void testNumbers();
    void tidied_data();
    void tidied();
    void puzzleBothWays();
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
    const int black = int(clBlack), trial = int(TrialColor);
    QTest::newRow("two digits") << "12" << false << "1" << black;
    QTest::newRow("one digit, switch on") << "7" << true << "7" << trial;
    QTest::newRow("empty, switch on") << "" << true << "" << trial;
    QTest::newRow("repeated digit") << "666" << false << "6" << black;
}

void TestBoardValue::tidied()
{
    QFETCH(QString, text);
    QFETCH(bool, switchOn);
    QFETCH(QString, tidied);
    QFETCH(int, ink);
    const CellValue after = Tidied({text, false, clBlack, true}, switchOn);
    QCOMPARE(after.text, tidied);
    QCOMPARE(after.ink, TColor(ink));
    QVERIFY(after.bold && !after.clue);
}

// A puzzle read into the board, and the board as a puzzle file sees it.
void TestBoardValue::puzzleBothWays()
{
    BoardValue board = AfterReady(Board("9"));
    board.cells[3].ink = TrialColor;
    BoardState puzzle;
    puzzle[0] = {QStringLiteral("5"), false};
    puzzle[3] = {QStringLiteral("7"), true};
    const BoardValue opened = WithPuzzle(board, puzzle);
    QCOMPARE(opened.mode, BoardMode::Play);
    QCOMPARE(opened.cells[0].text, QStringLiteral("5"));
    QVERIFY(opened.cells[0].clue);
    QCOMPARE(opened.cells[3].text, QStringLiteral("7"));
    QVERIFY(!opened.cells[3].clue);
    QCOMPARE(opened.cells[3].ink, TrialColor); // inks stay, as Open leaves them
    QCOMPARE(PuzzleOf(opened), puzzle);
}

QTEST_APPLESS_MAIN(TestBoardValue)
#include "test_board_value.moc"
