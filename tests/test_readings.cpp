// What the board says to a player who listens: the readings of a row, a column,
// a square and the place, the news of what a change did, and the cells'
// descriptions, as tables.
#include "rules/ColorValue.h"
#include "rules/Descriptions.h"
#include "rules/Readings.h"

#include <QTest>

namespace
{

// A board from a row-major pattern, one character a cell: a digit is the
// player's, '.' empty; clues and test numbers are marked afterwards.
BoardValue Board(const QString &pattern, BoardMode mode = BoardMode::Play)
{
    // Cells the pattern does not reach stay as a default BoardValue makes them, so a short or null
    // pattern leaves the rest of the board empty.
    BoardValue board;
    board.mode = mode;
    // Stops at the shorter of the pattern and CellCount, so characters past the board are ignored;
    // any character but '.' becomes the cell's text, digit or not.
    for (int index = 0; index < pattern.size() && index < CellCount; ++index) {
        if (pattern[index] != u'.')
            board.cells[std::size_t(index)].text = pattern[index];
    }
    return board;
}

// A complete grid of 81 digits in row-major order; its first row reads 5 3 4 6 7 8 9 1 2, and
// several tables below take prefixes of it.
const QString Solution = QStringLiteral("534678912672195348198342567859761423426853791"
                                        "713924856961537284287419635345286179");

} // namespace

// QTest runs each slot without the _data suffix once per row of its partner's table;
// everySquareFromItsFirstCell and descriptionOf take no table.
class TestReadings : public QObject
{
    Q_OBJECT

private slots:
    void unitReading_data();
    void unitReading();
    void everySquareFromItsFirstCell();
    void placeReading_data();
    void placeReading();
    void completionNews_data();
    void completionNews();
    void testNumbersNews_data();
    void testNumbersNews();
    void commandNews_data();
    void commandNews();
    void sameDigitReading_data();
    void sameDigitReading();
    void cellDescription_data();
    void cellDescription();
    void descriptionOf();
};

void TestReadings::unitReading_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QList<int>>("clues");
    QTest::addColumn<QList<int>>("tests");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reading");
    // The unit kind goes through the table as an int and is cast back at the call; unit numbers
    // are zero-based, so row number 1 reads as "Row 2".
    const int row = int(UnitKind::Row), column = int(UnitKind::Column),
              square = int(UnitKind::Square);
    // Row 1 stays empty, and row 2 holds 6 at index 9, 1 at 12, 9 at 13 and 5 at 14; the clue and
    // test indices in the next row point into these.
    const QString second = QStringLiteral(".........6..195...");
    QTest::newRow("a mixed row")
        << second << QList<int>() << QList<int>() << row << 1
        << "Row 2: 6, empty, empty, 1, 9, 5, empty, empty, empty. Missing 2, 3, 4, 7, 8.";
    QTest::newRow("clues and a test number")
        << second << QList<int>({9, 13}) << QList<int>({14}) << row << 1
        << "Row 2: 6 clue, empty, empty, 1, 9 clue, 5 test, empty, empty, empty. "
           "Missing 2, 3, 4, 7, 8.";
    QTest::newRow("a full row")
        << Solution << QList<int>({0, 1}) << QList<int>({4}) << row << 0
        << "Row 1: 5 clue, 3 clue, 4, 6, 7 test, 8, 9, 1, 2. Nothing missing.";
    // A null pattern gives a board with every cell empty; column number 8 runs through cells 8,
    // 17, ... 80, the two cells given marks, read as "mark 4" and as "marks 2, 5 and 7".
    QTest::newRow("an empty column")
        << QString() << QList<int>() << QList<int>() << column << 8
        << "Column 9: empty with mark 4, empty, empty, empty, empty, empty, empty, empty, "
           "empty with marks 2, 5 and 7. Missing 1, 2, 3, 4, 5, 6, 7, 8, 9.";
    // 27 characters fill rows 1 to 3, so column 1 holds 5, 6, 1; cell 8 is then filled, so its
    // mark 4 is not read in the full first row either.
    QTest::newRow("a column, top to bottom")
        << Solution.left(27) << QList<int>() << QList<int>() << column << 0
        << "Column 1: 5, 6, 1, empty, empty, empty, empty, empty, empty. "
           "Missing 2, 3, 4, 7, 8, 9.";
    // 36 characters fill rows 1 to 4; square 4 covers rows 4 to 6 and columns 1 to 3, so it starts
    // with cells 27 to 29 (8, 5, 9), cell 27 being a clue.
    QTest::newRow("a square, row by row")
        << Solution.left(36) << QList<int>({27}) << QList<int>() << square << 3
        << "Square 4: 8 clue, 5, 9, empty, empty, empty, empty, empty, empty. "
           "Missing 1, 2, 3, 4, 6, 7.";
    // A digit entered twice is read twice and counts once as present: 5 is not missing, and the
    // reading does not flag the repeat.
    QTest::newRow("a repeated digit is no missing one")
        << "55......." << QList<int>() << QList<int>() << row << 0
        << "Row 1: 5, 5, empty, empty, empty, empty, empty, empty, empty with mark 4. "
           "Missing 1, 2, 3, 4, 6, 7, 8, 9.";
}

void TestReadings::unitReading()
{
    QFETCH(QString, pattern);
    QFETCH(QList<int>, clues);
    QFETCH(QList<int>, tests);
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QString, reading);
    BoardValue board = Board(pattern);
    // Clues and test numbers are laid on after Board builds the cells; a test number is a cell
    // whose ink is TrialColor.
    for (const int index : clues)
        board.cells[std::size_t(index)].clue = true;
    for (const int index : tests)
        board.cells[std::size_t(index)].ink = TrialColor;
    // An empty cell's marks are read with it; a filled cell's are not shown.
    board.cells[8].marks = MarkOf(4);
    board.cells[80].marks = MarkOf(2) | MarkOf(5) | MarkOf(7);
    // Cell 0 is filled in every row of the table whose unit contains it, so its mark 1 must never
    // appear in a reading.
    board.cells[0].marks = MarkOf(1);
    QCOMPARE(UnitReading(board, UnitKind(kind), number), reading);
}

void TestReadings::everySquareFromItsFirstCell()
{
    // Each square gets its own number in its first cell and a 9 in its last cell, two rows and two
    // columns on; a reading that starts top left and ends bottom right shows both in place. Square
    // 9 gets a 9 in both.
    for (int square = 0; square < BoardSize; ++square) {
        BoardValue board;
        board.cells[std::size_t(CellIndex(SquareFirstRow(square), SquareFirstColumn(square)))]
            .text = QString::number(square + 1);
        board
            .cells[std::size_t(
                CellIndex(SquareFirstRow(square) + 2, SquareFirstColumn(square) + 2))]
            .text = QStringLiteral("9");
        const QString reading = UnitReading(board, UnitKind::Square, square);
        // Both "%1" take square + 1, so the square's name and its first cell's digit must agree.
        QVERIFY2(reading.startsWith(QStringLiteral("Square %1: %1, empty,").arg(square + 1)),
                 qPrintable(reading));
        QVERIFY2(reading.contains(QStringLiteral(", empty, 9. Missing")), qPrintable(reading));
    }
}

void TestReadings::placeReading_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("marks"); // of the cell read
    QTest::addColumn<QString>("reading");
    // Cell 10 is a test number in every row.
    const QString some = QStringLiteral("534678912672195348198342567859761423426853791713924856"
                                        "96153728428741963534528617.");
    // The pattern "some" is Solution without its last cell, so one 9 is missing on the board, and
    // cell 80 is the one read.
    QTest::newRow("one cell left") << some << false << false << 80 << 0
                                   << "Row 9, column 9, square 9. Holds nothing. Play mode, Test "
                                      "Numbers off. Missing in the board: 9 once.";
    QTest::newRow("with marks") << some << false << true << 80 << int(MarkOf(2) | MarkOf(9))
                                << "Row 9, column 9, square 9. Holds nothing, marks 2, 9. Play "
                                   "mode, Test Numbers on. Missing in the board: 9 once.";
    // In entry mode the Test Numbers switch is left out; one 1 on an otherwise empty board leaves
    // 1 missing eight times and every other digit nine times.
    QTest::newRow("a digit, before Ready")
        << "...1" << true << false << 3 << 0
        << "Row 1, column 4, square 2. Holds 1. Entry mode. Missing in the board: 1 eight times, "
           "2 nine times, 3 nine times, 4 nine times, 5 nine times, 6 nine times, 7 nine times, 8 "
           "nine times, 9 nine times.";
    // Cell 10 holds 7 from the pattern, and placeReading inks it TrialColor, so it reads as a test
    // number.
    QTest::newRow("a test number")
        << some << false << true << 10 << 0
        << "Row 2, column 2, square 1. Holds 7, a test number. Play mode, "
           "Test Numbers on. Missing in the board: 9 once.";
    QTest::newRow("every digit placed") << Solution << false << false << 40 << 0
                                        << "Row 5, column 5, square 5. Holds 5. Play mode, Test "
                                           "Numbers off. Every digit placed.";
    // Cells 6 and 80 both hold 9 in Solution, so blanking them leaves 9 missing twice.
    QString twoNines = Solution;
    twoNines[6] = u'.';
    twoNines[80] = u'.';
    QTest::newRow("twice") << twoNines << false << false << 6 << 0
                           << "Row 1, column 7, square 3. Holds nothing. Play mode, Test Numbers "
                              "off. Missing in the board: 9 twice.";
    // Cell 80's 9 becomes a tenth 1: one 9 is missing, and the surplus 1 is reported nowhere
    // rather than as a negative count.
    QString tenOnes = Solution;
    tenOnes[80] = u'1';
    QTest::newRow("a digit too many is missing nowhere")
        << tenOnes << false << false << 0 << 0
        << "Row 1, column 1, square 1. Holds 5. Play mode, Test Numbers off. Missing in the "
           "board: 9 once.";
}

void TestReadings::placeReading()
{
    QFETCH(QString, pattern);
    QFETCH(bool, entry);
    QFETCH(bool, switchOn);
    QFETCH(int, index);
    QFETCH(int, marks);
    QFETCH(QString, reading);
    BoardValue board = Board(pattern, entry ? BoardMode::Entry : BoardMode::Play);
    // Marks are set on the read cell in every row; a zero in the table clears them.
    board.cells[std::size_t(index)].marks = PencilMarks(marks);
    // Cell 10 is inked in every row, even where it is empty, as in the entry-mode row that reads
    // cell 3.
    board.cells[10].ink = TrialColor;
    QCOMPARE(PlaceReading(board, index, switchOn), reading);
}

void TestReadings::completionNews_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("news");
    const QString firstRow = Solution.left(9);
    QTest::newRow("nothing new") << firstRow << firstRow << "";
    // Eight cells, then nine: only the unit that went from incomplete to complete is news.
    QTest::newRow("a row") << firstRow.left(8) << firstRow << "row 1 complete";
    // The last cell of the first square's third row completes row 3, column 3
    // and square 1 at once.
    QString almost = Solution;
    // Index 20 is row 3, column 3 (20 / 9 = 2, 20 % 9 = 2), the last cell of square 1's third row.
    almost[20] = u'.';
    QTest::newRow("a row, a column and a square")
        << almost << Solution << "row 3 complete, column 3 complete, square 1 complete";
    // Going from complete to incomplete yields no news: only units newly complete are named.
    QTest::newRow("undone: nothing became complete") << firstRow << firstRow.left(8) << "";
    // A cell out of each row, in columns 1 to 3: nine rows, three columns and
    // squares 1, 4 and 7 complete at once, three named and the rest counted.
    QString diagonals = Solution;
    // Gaps fall at row * 9 + row % 3, that is columns 1, 2, 3, 1, 2, 3, ...; so every row, columns
    // 1 to 3 and squares 1, 4 and 7 each lose a cell: 9 + 3 + 3 = 15 units, rows named first.
    for (int row = 0; row < 9; ++row)
        diagonals[row * 9 + row % 3] = u'.';
    QTest::newRow("fifteen units")
        << diagonals << Solution << "row 1 complete, row 2 complete, row 3 complete and 12 more";
    // With cells 0 and 1 blank, row 1, columns 1 and 2 and square 1 become complete: four units,
    // so only the fourth is counted.
    QTest::newRow("four units") << QStringLiteral("..") + Solution.mid(2) << Solution
                                << "row 1 complete, column 1 complete, column 2 complete and 1 "
                                   "more";
}

void TestReadings::completionNews()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, news);
    // Each board is judged on its own, and the news comes from comparing the two verdicts.
    QCOMPARE(CompletionNews(JudgeBoard(Board(before)), JudgeBoard(Board(after))), news);
}

void TestReadings::testNumbersNews_data()
{
    QTest::addColumn<QList<int>>("tests"); // cells in TrialColor; cell 5 is empty
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("news");
    // Cell 5 is empty though inked, so only cells 0 to 2 are counted, giving 3.
    QTest::newRow("three cleared") << QList<int>({0, 1, 2, 5}) << true << "3 test numbers cleared";
    QTest::newRow("one kept") << QList<int>({3}) << false << "1 test number kept";
    // With only the empty cell inked the count is zero, and the news no longer says cleared or
    // kept.
    QTest::newRow("none") << QList<int>({5}) << true << "no test numbers";
}

void TestReadings::testNumbersNews()
{
    QFETCH(QList<int>, tests);
    QFETCH(bool, cleared);
    QFETCH(QString, news);
    BoardValue board = Board(QStringLiteral("1234"));
    for (const int index : tests)
        board.cells[std::size_t(index)].ink = TrialColor;
    // The count comes from the board; cleared only chooses between "cleared" and "kept".
    QCOMPARE(TestNumbersNews(TestNumberCount(board), cleared), news);
}

void TestReadings::commandNews_data()
{
    QTest::addColumn<QString>("news");
    QTest::addColumn<QString>("expected");
    // Row 1's 5, 3 and 7 clues, a 4 entered, a test number 6; play mode.
    BoardValue game = Board(QStringLiteral("534.7.6"));
    for (const int clue : {0, 1, 4})
        game.cells[std::size_t(clue)].clue = true;
    game.cells[6].ink = TrialColor;
    const BoardValue empty = Board(QString(), BoardMode::Entry);
    // Clues at cells 0, 1 and 4 give 3 clues; cell 2 (4) and cell 6 (test number 6) give 2
    // entries, so a test number counts as an entry.
    QTest::newRow("save all") << FileNews(FileCommand::SaveAll, QStringLiteral("game.mrl"), game)
                              << "saved game.mrl: 3 clues, 2 entries, play mode";
    // Saving the skeleton reports the clues and nothing else.
    QTest::newRow("save skeleton")
        << FileNews(FileCommand::SaveSkeleton, QStringLiteral("game.mrl"), game)
        << "saved the clues to game.mrl: 3 clues";
    QTest::newRow("open") << FileNews(FileCommand::Open, QStringLiteral("a b.sdk"), game)
                          << "opened a b.sdk: 3 clues, 2 entries, play mode";
    QTest::newRow("open an empty board")
        << FileNews(FileCommand::Open, QStringLiteral("x.mrl"), empty)
        << "opened x.mrl: 0 clues, 0 entries, entry mode";
    QTest::newRow("new") << ClearedNews(empty) << "board cleared, entry mode";
    QTest::newRow("a new puzzle") << NewPuzzleNews(QStringLiteral("Very Hard"), 24,
                                                   QStringLiteral("veryhard/halfturn/9"))
                                  << "New Very Hard puzzle, 24 clues, ID veryhard/halfturn/9.";
    // Cell 20 is row 20 / 9 + 1 = 3, column 20 % 9 + 1 = 3.
    QTest::newRow("the cell menu") << CellMenuNews(20) << "menu of row 3, column 3";
    QTest::newRow("the level repeated")
        << RepeatedLevelNews(QStringLiteral("Ctrl+Shift+N"), QStringLiteral("Medium"))
        << "Ctrl+Shift+N repeats Medium";
}

// The news texts are built while the table is filled, so this slot only compares them.
void TestReadings::commandNews()
{
    QFETCH(QString, news);
    QFETCH(QString, expected);
    QCOMPARE(news, expected);
}

void TestReadings::sameDigitReading_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("reading");
    // 7s at row 1, column 5 (a clue below), row 6, column 1 and row 9,
    // column 8; a lone 3 at row 1, column 2.
    QString board = QStringLiteral(".3..7") + QString(40, u'.') + QStringLiteral("7") +
                    QString(33, u'.') + QStringLiteral("7.");
    // The other 7s are named in row-major order, and the asking cell is left out.
    QTest::newRow("clues and entries, row by row")
        << board << 4 << "7 also in row 6, column 1; row 9, column 8";
    QTest::newRow("from the last of them")
        << board << 79 << "7 also in row 1, column 5; row 6, column 1";
    QTest::newRow("the only one") << board << 1 << "no other 3";
    QTest::newRow("an empty cell") << board << 0 << "empty";
}

// Where a cell's digit stands elsewhere, for F9: never whether they clash
// (two 7s in row 1 are named like any others).
void TestReadings::sameDigitReading()
{
    QFETCH(QString, pattern);
    QFETCH(int, index);
    QFETCH(QString, reading);
    BoardValue board = Board(pattern);
    // Cell 4 is a clue in every row, so a clue's digit is shown being named like an entered one.
    board.cells[4].clue = true;
    QCOMPARE(SameDigitReading(board, index), reading);
}

void TestReadings::cellDescription_data()
{
    QTest::addColumn<bool>("clue");
    QTest::addColumn<bool>("testNumber");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("rowComplete");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("columnComplete");
    QTest::addColumn<bool>("squareComplete");
    QTest::addColumn<int>("marks");
    QTest::addColumn<QString>("description");
    // Row and column arrive zero-based and are named one-based; the square named follows from
    // both.
    QTest::newRow("nothing to see")
        << false << false << 0 << false << 0 << false << false << 0 << "";
    QTest::newRow("a clue") << true << false << 4 << false << 4 << false << false << 0 << "clue";
    // A cell that is both a clue and a test number reads only as a clue.
    QTest::newRow("a clue is no test number")
        << true << true << 4 << false << 4 << false << false << 0 << "clue";
    QTest::newRow("a test number")
        << false << true << 4 << false << 4 << false << false << 0 << "test number";
    // Row 1, column 0 lies in square 1, and row 8, column 6 in square 9; parts are joined by "; "
    // in the order kind, row, column, square, marks.
    QTest::newRow("a clue in a complete row and square")
        << true << false << 1 << true << 0 << false << true << 0
        << "clue; row 2 complete; square 1 complete";
    QTest::newRow("every unit complete, in the last square")
        << false << false << 8 << true << 6 << true << true << 0
        << "row 9 complete; column 7 complete; square 9 complete";
    QTest::newRow("marks alone") << false << false << 0 << false << 0 << false << false
                                 << int(MarkOf(2) | MarkOf(5) | MarkOf(7)) << "marks 2, 5, 7";
    // Marks come after every unit part.
    QTest::newRow("marks last") << false << true << 0 << false << 3 << true << false
                                << int(MarkOf(1) | MarkOf(9))
                                << "test number; column 4 complete; marks 1, 9";
}

void TestReadings::cellDescription()
{
    QFETCH(bool, clue);
    QFETCH(bool, testNumber);
    QFETCH(int, row);
    QFETCH(bool, rowComplete);
    QFETCH(int, column);
    QFETCH(bool, columnComplete);
    QFETCH(bool, squareComplete);
    QFETCH(int, marks);
    QFETCH(QString, description);
    QCOMPARE(CellDescription(clue, testNumber, row, rowComplete, column, columnComplete,
                             squareComplete, PencilMarks(marks)),
             description);
}

// A cell's description from the board and its verdict, asked again as the
// board changes: a text made once is given only to the facts it was made for.
void TestReadings::descriptionOf()
{
    // Only row 1 is filled, so no column or square is complete; cell 10 gets a test-number 7 and
    // cell 20 gets marks.
    BoardValue board = Board(Solution.left(9));
    board.cells[0].clue = true;
    board.cells[10].ink = TrialColor;
    board.cells[10].text = QStringLiteral("7");
    board.cells[20].marks = MarkOf(3) | MarkOf(8);
    const BoardVerdict firstRow = JudgeBoard(board);
    QCOMPARE(DescriptionOf(board, firstRow, 0), QStringLiteral("clue; row 1 complete"));
    QCOMPARE(DescriptionOf(board, firstRow, 8), QStringLiteral("row 1 complete"));
    QCOMPARE(DescriptionOf(board, firstRow, 10), QStringLiteral("test number"));
    QCOMPARE(DescriptionOf(board, firstRow, 20), QStringLiteral("marks 3, 8"));
    // Cell 80 is empty, unmarked and in no complete unit, so its description is an empty string.
    QCOMPARE(DescriptionOf(board, firstRow, 80), QString());

    const BoardValue solved = Board(Solution);
    const BoardVerdict all = JudgeBoard(solved);
    QCOMPARE(DescriptionOf(solved, all, 0),
             QStringLiteral("row 1 complete; column 1 complete; square 1 complete"));
    QCOMPARE(DescriptionOf(solved, all, 80),
             QStringLiteral("row 9 complete; column 9 complete; square 9 complete"));
    BoardValue marked = solved;
    marked.cells[80].marks = MarkOf(4);
    // Unlike a unit reading, a description names the marks of a filled cell; the verdict judged on
    // the unmarked board serves here.
    QCOMPARE(DescriptionOf(marked, all, 80),
             QStringLiteral("row 9 complete; column 9 complete; square 9 complete; marks 4"));

    // Back to the first board: the same cells, asked again, as they are now.
    QCOMPARE(DescriptionOf(board, firstRow, 0), QStringLiteral("clue; row 1 complete"));
    QCOMPARE(DescriptionOf(board, firstRow, 80), QString());
    // An empty verdict drops "row 1 complete" from cell 8, so completeness comes from the verdict
    // passed, not from the board.
    QCOMPARE(DescriptionOf(board, BoardVerdict{}, 8), QString());
}

// Runs the slots without creating an application object, which these plain-text readings need none
// of.
QTEST_APPLESS_MAIN(TestReadings)
#include "test_readings.moc"
