// The rules over the board's value, without a window: the numbering, the
// cells and names of the units, the digit rule, the verdict and the integer
// rule by which Ready tells a clue.
#include "core/Digit.h"
#include "core/UnitCells.h"
#include "rules/ColorValue.h"
#include "rules/IntegerText.h"
#include "rules/Units.h"

#include <QTest>

// Qt Test runs each private slot as one test, and a slot ending in _data supplies the named rows
// that its partner slot of the same stem fetches with QFETCH, one run per row.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void squares();
    void hasAllDigits_data();
    void hasAllDigits();
    void unitTextOrder();
    void unitCells_data();
    void unitCells();
    void unitNames_data();
    void unitNames();
    void cellNames();
    void digitOfCharacter_data();
    void digitOfCharacter();
    void judgeBoard_data();
    void judgeBoard();
    void judgeBoardByTextsAlone();
    void rejudgedAtOneCell();
    void strToInt_data();
    void strToInt();
};

void TestRules::squares()
{
    // CellIndex numbers cells row-major, nine to a row, so (1, 0) is 9 and (8, 8) is the last
    // cell, 80.
    QCOMPARE(CellIndex(8, 8), 80);
    QCOMPARE(CellIndex(1, 0), 9);
    // Each band of three table rows repeats one pattern, because squares are numbered row-major by
    // block: cell (4, 7) lies in block row 4 / 3 = 1 and block column 7 / 3 = 2, so in square 1 *
    // 3 + 2 = 5.
    const int expected[9][9] = {
        {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 2, 2, 2},
        {3, 3, 3, 4, 4, 4, 5, 5, 5}, {3, 3, 3, 4, 4, 4, 5, 5, 5}, {3, 3, 3, 4, 4, 4, 5, 5, 5},
        {6, 6, 6, 7, 7, 7, 8, 8, 8}, {6, 6, 6, 7, 7, 7, 8, 8, 8}, {6, 6, 6, 7, 7, 7, 8, 8, 8}};
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            QCOMPARE(SquareNumber(row, column), expected[row][column]);
}

void TestRules::hasAllDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    // The rows show that only the characters '1' to '9' count, and that every one of them must
    // appear: zero and letters add nothing, repeats do not make up a missing digit, and other
    // characters around the nine are ignored.
    QTest::newRow("in order") << "123456789" << true;
    QTest::newRow("any order") << "918273645" << true;
    QTest::newRow("repeat") << "123456788" << false;
    QTest::newRow("zero for a digit") << "123456780" << false;
    QTest::newRow("letter for a digit") << "12345678a" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("with extra characters") << " 1 2 3 4 5 6 7 8 9x" << true;
    QTest::newRow("missing first digit only") << "23456789" << false;
}

void TestRules::hasAllDigits()
{
    QFETCH(QString, text);
    QFETCH(bool, complete);
    QCOMPARE(HasAllDigits(text), complete);
}

// Each cell gets a text unique to it, a letter cycling through the alphabet followed by the index,
// such as "K10" for cell 10, so a wrong or reordered cell changes the joined string.
void TestRules::unitTextOrder()
{
    BoardValue board;
    for (int index = 0; index < 81; ++index)
        board.cells[std::size_t(index)].text =
            QString(QChar(u'A' + index % 26)) + QString::number(index);
    // Each cell's text names its index, so the join shows the order read.
    const auto joined = [&](std::initializer_list<int> indices) {
        QString text;
        for (int index : indices)
            text += board.cells[std::size_t(index)].text;
        return text;
    };
    // Units are numbered from 0 here: row 1 is the second row, cells 9 to 17, and column 2 steps
    // by nine from cell 2.
    QCOMPARE(UnitText(board, UnitKind::Row, 1), joined({9, 10, 11, 12, 13, 14, 15, 16, 17}));
    QCOMPARE(UnitText(board, UnitKind::Column, 2), joined({2, 11, 20, 29, 38, 47, 56, 65, 74}));
    // Square 5 (rows 3-5, columns 6-8), column by column.
    QCOMPARE(UnitText(board, UnitKind::Square, 5), joined({33, 42, 51, 34, 43, 52, 35, 44, 53}));
}

void TestRules::unitCells_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("cells");
    // Kinds and orders are stored as plain ints in the data columns and cast back to their enums
    // in unitCells.
    const int row = int(UnitKind::Row), column = int(UnitKind::Column),
              square = int(UnitKind::Square);
    const int byColumn = int(SquareOrder::ColumnByColumn), byRow = int(SquareOrder::RowByRow);
    // Row names count units from 1 while the number passed counts from 0, so "row 1" is number 0.
    QTest::newRow("row 1") << row << 0 << byColumn << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
    // The rows marked "the order unused" show that SquareOrder changes only the order of a
    // square's cells, never a row's or a column's.
    QTest::newRow("row 9, the order unused")
        << row << 8 << byRow << QList<int>{72, 73, 74, 75, 76, 77, 78, 79, 80};
    QTest::newRow("column 4") << column << 3 << byColumn
                              << QList<int>{3, 12, 21, 30, 39, 48, 57, 66, 75};
    QTest::newRow("column 4, the order unused")
        << column << 3 << byRow << QList<int>{3, 12, 21, 30, 39, 48, 57, 66, 75};
    QTest::newRow("square 1, column by column")
        << square << 0 << byColumn << QList<int>{0, 9, 18, 1, 10, 19, 2, 11, 20};
    QTest::newRow("square 1, row by row")
        << square << 0 << byRow << QList<int>{0, 1, 2, 9, 10, 11, 18, 19, 20};
    QTest::newRow("square 6 (rows 4-6, columns 7-9), column by column")
        << square << 5 << byColumn << QList<int>{33, 42, 51, 34, 43, 52, 35, 44, 53};
    QTest::newRow("square 6, row by row")
        << square << 5 << byRow << QList<int>{33, 34, 35, 42, 43, 44, 51, 52, 53};
    // Square number 7 starts at row 7 / 3 * 3 = 6 and column 7 % 3 * 3 = 3, so its first cell is 6
    // * 9 + 3 = 57, and read row by row it goes 57, 58, 59, then 66.
    QTest::newRow("square 8 (rows 7-9, columns 4-6), row by row")
        << square << 7 << byRow << QList<int>{57, 58, 59, 66, 67, 68, 75, 76, 77};
}

void TestRules::unitCells()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(int, order);
    QFETCH(QList<int>, cells);
    const UnitCellIndices found = UnitCells(UnitKind(kind), number, SquareOrder(order));
    // The indices are copied into a QList so that QCOMPARE can compare them with the data column
    // and print both lists when they differ.
    QCOMPARE(QList<int>(found.begin(), found.end()), cells);
}

void TestRules::unitNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("capitalised");
    // UnitName and CapitalisedUnitName differ only in the first letter, and both print the unit
    // number plus one.
    QTest::newRow("row 1") << int(UnitKind::Row) << 0 << "row 1"
                           << "Row 1";
    QTest::newRow("column 9") << int(UnitKind::Column) << 8 << "column 9"
                              << "Column 9";
    QTest::newRow("square 5") << int(UnitKind::Square) << 4 << "square 5"
                              << "Square 5";
}

void TestRules::unitNames()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, capitalised);
    QCOMPARE(UnitName(UnitKind(kind), number), name);
    QCOMPARE(CapitalisedUnitName(UnitKind(kind), number), capitalised);
}

void TestRules::cellNames()
{
    QCOMPARE(CellName(0), QStringLiteral("Row 1, column 1"));
    // Cell 13 is row 13 / 9 + 1 = 2 and column 13 % 9 + 1 = 5.
    QCOMPARE(CellName(13), QStringLiteral("Row 2, column 5"));
    QCOMPARE(CellName(80), QStringLiteral("Row 9, column 9"));
}

void TestRules::digitOfCharacter_data()
{
    // The character is stored as uint and converted back to char32_t before the call.
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("digit");
    QTest::newRow("1") << uint(U'1') << 1;
    QTest::newRow("5") << uint(U'5') << 5;
    QTest::newRow("9") << uint(U'9') << 9;
    // '0' yields 0 just like a character that is no digit, so 0 doubles as the answer "no digit".
    QTest::newRow("0") << uint(U'0') << 0;
    // '/' and ':' are the characters on either side of '0' to '9', so these rows test both edges
    // of the range; the full-width and superscript ones show that only the plain digits count.
    QTest::newRow("slash, just before 0") << uint(U'/') << 0;
    QTest::newRow("colon, just past 9") << uint(U':') << 0;
    QTest::newRow("a letter") << uint(U'A') << 0;
    QTest::newRow("a full-width 1") << uint(U'\uFF11') << 0;
    QTest::newRow("a superscript 1") << uint(U'\u00B9') << 0;
    QTest::newRow("the null character") << uint(U'\0') << 0;
}

void TestRules::digitOfCharacter()
{
    QFETCH(uint, character);
    QFETCH(int, digit);
    QCOMPARE(DigitOfCharacter(char32_t(character)), digit);
}

namespace
{

// A complete solution of 81 characters, row-major; the verdict rows below edit copies of it.
const QString Solved = QStringLiteral("534678912672195348198342567859761423426853791"
                                      "713924856961537284287419635345286179");

// One character a cell, row-major; '.' is an empty cell.
BoardValue Board(const QString &pattern)
{
    // The pattern must hold at least CellCount characters, since every index up to 80 is read from
    // it.
    BoardValue board;
    for (int index = 0; index < CellCount; ++index)
        board.cells[std::size_t(index)].text =
            pattern[index] == u'.' ? QString() : QString(pattern[index]);
    return board;
}

QString Flags(const std::array<bool, BoardSize> &units)
{
    // One character per unit, in unit order, '1' where the unit is complete, so a whole array
    // compares as one short string.
    QString flags;
    for (const bool complete : units)
        flags += complete ? u'1' : u'0';
    return flags;
}

} // namespace

// Which units the verdict finds complete, as one flag a unit, and whether the
// board is solved. Cell 40 (row 4, column 4, square 4) may hold a longer text.
void TestRules::judgeBoard_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("cell40");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("squares");
    QTest::addColumn<bool>("solved");
    // Eighty-one dots, a board with every cell empty.
    const QString empty(CellCount, u'.');
    QTest::newRow("empty") << empty << QString() << "000000000"
                           << "000000000"
                           << "000000000" << false;
    QTest::newRow("solved") << Solved << QString() << "111111111"
                            << "111111111"
                            << "111111111" << true;
    QString oneGap = Solved;
    oneGap[40] = u'.';
    // Cell 40 lies in row 4, column 4 and square 4, so emptying it clears the fifth flag of all
    // three strings and nothing else.
    QTest::newRow("one cell open") << oneGap << QString() << "111101111"
                                   << "111101111"
                                   << "111101111" << false;
    // The solution's digit at cell 40 is '5', so the text "5x" restores it and the extra 'x' is
    // ignored: the board is solved again.
    QTest::newRow("a long text in an open cell") << oneGap << "5x"
                                                 << "111111111"
                                                 << "111111111"
                                                 << "111111111" << true;
    // A unit is judged on all the characters of its cells together, so one cell holding all nine
    // digits completes its row, column and square on an otherwise empty board.
    QTest::newRow("one cell holds all nine") << empty << "987654321"
                                             << "000010000"
                                             << "000010000"
                                             << "000010000" << false;
    // Eighteen dots cover rows 0 and 1, then row 2 holds nine distinct digits and 54 dots fill
    // rows 3 to 8, 81 characters in all.
    QTest::newRow("row 2 alone") << QString(18, u'.') + "891234567" + QString(54, u'.') << QString()
                                 << "001000000"
                                 << "000000000"
                                 << "000000000" << false;
    QString repeated = Solved;
    repeated[8] = u'1'; // row 0 reads 534678911: row 0, column 8 and square 2 fail
    QTest::newRow("a repeated digit") << repeated << QString() << "011111111"
                                      << "111111110"
                                      << "110111111" << false;
    // Row r holds 1 to 9 shifted by r: every row and column complete, and no
    // square holds more than five different digits.
    QString latin;
    // Row 0 reads 123456789 and row 1 reads 234567891; square 0 holds only (row + column) from 0
    // to 4, the digits 1 to 5.
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            latin += QChar(u'1' + (row + column) % BoardSize);
    QTest::newRow("rows and columns complete, no square") << latin << QString() << "111111111"
                                                          << "111111111"
                                                          << "000000000" << false;
    QString zero = Solved;
    // Cell 80 holds the only 9 of row 8, column 8 and square 8, and '0' does not count as a digit,
    // so those three units fail.
    zero[80] = u'0';
    QTest::newRow("a zero for a digit") << zero << QString() << "111111110"
                                        << "111111110"
                                        << "111111110" << false;
}

void TestRules::judgeBoard()
{
    QFETCH(QString, pattern);
    QFETCH(QString, cell40);
    QFETCH(QString, rows);
    QFETCH(QString, columns);
    QFETCH(QString, squares);
    QFETCH(bool, solved);
    BoardValue board = Board(pattern);
    // An empty cell40 leaves the pattern's own character in cell 40.
    if (!cell40.isEmpty())
        board.cells[40].text = cell40;
    const BoardVerdict verdict = JudgeBoard(board);
    QCOMPARE(Flags(verdict.rows), rows);
    QCOMPARE(Flags(verdict.columns), columns);
    QCOMPARE(Flags(verdict.squares), squares);
    QCOMPARE(verdict.solved, solved);
}

// Only the texts are judged: a clue, a test number, bold, marks and the mode
// count for nothing, either way.
void TestRules::judgeBoardByTextsAlone()
{
    BoardValue board = Board(Solved);
    board.mode = BoardMode::Play;
    for (int index = 0; index < CellCount; index += 2) {
        CellValue &cell = board.cells[std::size_t(index)];
        // Every fourth cell becomes a clue and the other even cells do not, so clue cells and
        // plain cells both carry the test ink, bold and marks.
        cell.clue = index % 4 == 0;
        cell.ink = TrialColor;
        cell.bold = true;
        cell.marks = AllMarks;
    }
    QVERIFY(JudgeBoard(board).solved);
    board.cells[40].text.clear();
    // Making the emptied cell a clue does not bring its digit back: only the text is judged, so
    // row 4 still fails.
    board.cells[40].clue = true;
    const BoardVerdict verdict = JudgeBoard(board);
    QCOMPARE(Flags(verdict.rows), QStringLiteral("111101111"));
    QVERIFY(!verdict.solved);
}

// Judging again only the units through a changed cell gives what judging the
// whole board gives: every cell of a solved board and of one a cell short of
// it, changed to every kind of text, each against the whole board judged anew.
void TestRules::rejudgedAtOneCell()
{
    BoardValue oneShort = Board(Solved);
    oneShort.cells[40].text.clear();
    // The texts cover clearing a cell, a non-digit, three single digits, and a two-digit text.
    const QStringList texts{QString(),           QStringLiteral("x"), QStringLiteral("1"),
                            QStringLiteral("5"), QStringLiteral("9"), QStringLiteral("12")};
    // Judging a solved board and one a cell short lets a change both break complete units and
    // complete the last open one.
    for (const BoardValue &judged : {Board(Solved), oneShort}) {
        const BoardVerdict verdict = JudgeBoard(judged);
        for (int index = 0; index < CellCount; ++index) {
            for (const QString &text : texts) {
                // Each change starts from a fresh copy, so changes never accumulate and the stored
                // verdict always matches the board it came from.
                BoardValue changed = judged;
                changed.cells[std::size_t(index)].text = text;
                // RejudgedAt starts from the verdict of the unchanged board and gets only the
                // changed board and the index of the changed cell; the result must equal a full
                // JudgeBoard of the changed board.
                const BoardVerdict rejudged = RejudgedAt(verdict, changed, index);
                const BoardVerdict whole = JudgeBoard(changed);
                // The message names the cell and text, so a failure shows which of the 81 * 6
                // cases differed.
                const QString where = QStringLiteral("cell %1 as \"%2\"").arg(index).arg(text);
                QVERIFY2(rejudged.rows == whole.rows, qPrintable(where));
                QVERIFY2(rejudged.columns == whole.columns, qPrintable(where));
                QVERIFY2(rejudged.squares == whole.squares, qPrintable(where));
                QVERIFY2(rejudged.solved == whole.solved, qPrintable(where));
            }
        }
    }
}

void TestRules::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");
    // The rows show the rules: blanks may lead but not trail, a tab is refused, a sign is allowed,
    // "x", "$" and "0X" start hexadecimal, and a prefix or sign with no digits fails.
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("digit") << "5" << true << 5;
    QTest::newRow("leading blank") << " 7" << true << 7;
    QTest::newRow("plus") << "+3" << true << 3;
    QTest::newRow("minus zero") << "-0" << true << 0;
    QTest::newRow("trailing blank") << "7 " << false << 0;
    QTest::newRow("x hex") << "x1F" << true << 31;
    QTest::newRow("dollar hex") << "$ff" << true << 255;
    QTest::newRow("0X hex") << "0X10" << true << 16;
    QTest::newRow("0x alone") << "0x" << false << 0;
    QTest::newRow("dollar alone") << "$" << false << 0;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    QTest::newRow("past int max") << "2147483648" << false << 0;
    // -2147483647 - 1 is written because the literal 2147483648 does not fit in an int, so
    // negating it would give a wider type.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    // Hexadecimal takes up to 32 bits and wraps into int, so eight F's give -1, while a ninth
    // digit fails, as does decimal one past the largest int.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex too wide") << "$100000000" << false << 0;
    QTest::newRow("digit then letter") << "1a" << false << 0;
    QTest::newRow("space only") << " " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("letter") << "a" << false << 0;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("blank") << "\t5" << false << 0;
}

void TestRules::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, converts);
    QFETCH(int, value);
    const auto result = StrToInt(text);
    // The value is compared only when the text converts, because a failed conversion holds no
    // value.
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object, so these rules need no
// window or event loop.
QTEST_APPLESS_MAIN(TestRules)
#include "test_rules.moc"
