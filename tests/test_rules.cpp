// The program's pure rules, without a window.
#include "app/CommandLine.h"
#include "app/ProgramFacts.h"
#include "board/Grid.h"
#include "board/IntegerText.h"
#include "board/Palette.h"
#include "board/Units.h"
#include "cell/Color.h"
#include "cell/KeyClass.h"
#include "cell/NewMaskEdit.h"
#include "core/Digit.h"
#include "core/UnitCells.h"
#include "shell/Application.h"
#include "shell/DesignScale.h"
#include "shell/Placement.h"

#include <QTest>

class TestRules : public QObject
{
    Q_OBJECT

private slots:
    void applicationTitle_data();
    void applicationTitle();
    void exceptionText_data();
    void exceptionText();
    void barGeometry_data();
    void barGeometry();
    void grownBoard_data();
    void grownBoard();
    void contrast_data();
    void contrast();
    void chosenColoursRead();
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
    void keyClasses_data();
    void keyClasses();
    void markKeys_data();
    void markKeys();
    void strToInt_data();
    void strToInt();
    void designScale();
    void commandLine_data();
    void commandLine();
};

void TestRules::applicationTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "/usr/bin/merulin"
                           << "merulin";
    QTest::newRow("upper case") << "/opt/MERULIN"
                                << "Merulin";
    QTest::newRow("cut at first dot") << "/x/Merulin.Game.bin"
                                      << "Merulin";
    QTest::newRow("first character kept") << "merULIN"
                                          << "merulin";
    QTest::newRow("dot in folder only") << "/a.b/Sudoku"
                                        << "Sudoku";
    QTest::newRow("starts with dot") << "/x/.hidden"
                                     << "";
}

void TestRules::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFor(path), title);
}

void TestRules::exceptionText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "Range check error"
                            << "Range check error.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("already a dot") << "Done."
                                   << "Done.";
    QTest::newRow("exclamation") << "Stop!"
                                 << "Stop!";
    QTest::newRow("parenthesis") << "Failed (disk)"
                                 << "Failed (disk)";
    QTest::newRow("slash sorts after dot") << "a/b/"
                                           << "a/b/.";
    QTest::newRow("empty") << ""
                           << "";
}

void TestRules::exceptionText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ExceptionText(message), shown);
}

void TestRules::barGeometry_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("rowBarTop");
    QTest::addColumn<int>("columnBarLeft");
    const int tops[] = {133, 166, 199, 232, 265, 298, 331, 364, 397};
    const int lefts[] = {83, 116, 149, 182, 215, 248, 281, 314, 347};
    for (int k = 0; k < 9; ++k)
        QTest::addRow("%d", k) << k << tops[k] << lefts[k];
}

void TestRules::barGeometry()
{
    QFETCH(int, k);
    QFETCH(int, rowBarTop);
    QFETCH(int, columnBarLeft);
    QCOMPARE(RowBarRect(k), QRect(65, rowBarTop, 327, 26));
    QCOMPARE(ColumnBarRect(k), QRect(columnBarLeft, 115, 26, 327));
    QCOMPARE(CellRect(k, k), QRect(80 + 33 * k, 130 + 33 * k, 33, 33));
}

void TestRules::grownBoard_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("cell80"); // bottom-right cell
    QTest::addColumn<QRect>("rowBar0");
    QTest::addColumn<QRect>("columnBar8");
    QTest::addColumn<int>("maximumCellHeight");
    QTest::newRow("96 dpi: smaller text, as designed")
        << 11.0 / 15 << QRect(344, 394, 33, 33) << QRect(65, 133, 327, 26)
        << QRect(347, 115, 26, 327) << 0;
    QTest::newRow("design") << 1.0 << QRect(344, 394, 33, 33) << QRect(65, 133, 327, 26)
                            << QRect(347, 115, 26, 327) << 0;
    // 144 dpi: pitch 42, left 101, top 165, margin 19; bars 33 thick from
    // trunc(0.1 * 42 + 165) = 169.
    QTest::newRow("144 dpi") << 19.0 / 15 << QRect(101 + 8 * 42, 165 + 8 * 42, 42, 42)
                             << QRect(82, 169, 416, 33) << QRect(101 + 8 * 42 + 4, 146, 33, 416)
                             << 42;
    QTest::newRow("168 dpi") << 21.0 / 15 << QRect(112 + 8 * 46, 182 + 8 * 46, 46, 46)
                             << QRect(91, 186, 456, 36) << QRect(112 + 8 * 46 + 4, 161, 36, 456)
                             << 46;
}

void TestRules::grownBoard()
{
    QFETCH(double, ratio);
    QFETCH(QRect, cell80);
    QFETCH(QRect, rowBar0);
    QFETCH(QRect, columnBar8);
    QFETCH(int, maximumCellHeight);
    const BoardGeometry board = BoardGeometryFor(ratio);
    QCOMPARE(CellRect(8, 8, board), cell80);
    QCOMPARE(RowBarRect(0, board), rowBar0);
    QCOMPARE(ColumnBarRect(8, board), columnBar8);
    QCOMPARE(board.maximumCellHeight, maximumCellHeight);
}

void TestRules::contrast_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(119, 119, 119) << QColor(119, 119, 119) << 1.0;
    // The usual reference points: #767676 is the lightest grey at 4.5:1 on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
}

void TestRules::contrast()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(first, second))));
}

// The colours the program chose read on every square the board can show.
void TestRules::chosenColoursRead()
{
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor}) {
        QVERIFY(ContrastRatio(ToQColor(TNewMaskEdit::ClueTextColor), ToQColor(square)) >= 4.5);
        QCOMPARE(ReadableTextColor(QColor(238, 238, 236), ToQColor(square)), QColor(Qt::black));
        QCOMPARE(ReadableTextColor(QColor(20, 20, 20), ToQColor(square)), QColor(20, 20, 20));
    }
}

void TestRules::squares()
{
    QCOMPARE(CellIndex(8, 8), 80);
    QCOMPARE(CellIndex(1, 0), 9);
    const int expected[9][9] = {
        {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 0, 0, 1, 1, 1, 2, 2, 2},
        {3, 3, 3, 4, 4, 4, 5, 5, 5}, {3, 3, 3, 4, 4, 4, 5, 5, 5}, {3, 3, 3, 4, 4, 4, 5, 5, 5},
        {6, 6, 6, 7, 7, 7, 8, 8, 8}, {6, 6, 6, 7, 7, 7, 8, 8, 8}, {6, 6, 6, 7, 7, 7, 8, 8, 8}};
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            QCOMPARE(SquareNumber(row, column), expected[row][column]);
    for (int square : {0, 2, 4, 6, 8})
        QVERIFY(!IsDarkSquare(square));
    for (int square : {1, 3, 5, 7})
        QVERIFY(IsDarkSquare(square));
}

void TestRules::hasAllDigits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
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

void TestRules::unitTextOrder()
{
    BoardTexts texts;
    for (int index = 0; index < 81; ++index)
        texts[std::size_t(index)] = QString(QChar(u'A' + index % 26)) + QString::number(index);
    // Each cell's text names its index, so the join shows the order read.
    const auto joined = [&](std::initializer_list<int> indices) {
        QString text;
        for (int index : indices)
            text += texts[std::size_t(index)];
        return text;
    };
    QCOMPARE(UnitText(texts, UnitKind::Row, 1), joined({9, 10, 11, 12, 13, 14, 15, 16, 17}));
    QCOMPARE(UnitText(texts, UnitKind::Column, 2), joined({2, 11, 20, 29, 38, 47, 56, 65, 74}));
    // Square 5 (rows 3-5, columns 6-8), column by column.
    QCOMPARE(UnitText(texts, UnitKind::Square, 5), joined({33, 42, 51, 34, 43, 52, 35, 44, 53}));
}

void TestRules::unitCells_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<int>>("cells");
    const int row = int(UnitKind::Row), column = int(UnitKind::Column),
              square = int(UnitKind::Square);
    const int byColumn = int(SquareOrder::ColumnByColumn), byRow = int(SquareOrder::RowByRow);
    QTest::newRow("row 1") << row << 0 << byColumn << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8};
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
    QCOMPARE(QList<int>(found.begin(), found.end()), cells);
}

void TestRules::unitNames_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("capitalised");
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
    QCOMPARE(CellName(13), QStringLiteral("Row 2, column 5"));
    QCOMPARE(CellName(80), QStringLiteral("Row 9, column 9"));
}

void TestRules::digitOfCharacter_data()
{
    QTest::addColumn<uint>("character");
    QTest::addColumn<int>("digit");
    QTest::newRow("1") << uint(U'1') << 1;
    QTest::newRow("5") << uint(U'5') << 5;
    QTest::newRow("9") << uint(U'9') << 9;
    QTest::newRow("0") << uint(U'0') << 0;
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

const QString Solved = QStringLiteral("534678912672195348198342567859761423426853791"
                                      "713924856961537284287419635345286179");

// One character a cell, row-major; '.' is an empty cell.
BoardTexts Board(const QString &pattern)
{
    BoardTexts texts;
    for (int index = 0; index < CellCount; ++index)
        texts[std::size_t(index)] = pattern[index] == u'.' ? QString() : QString(pattern[index]);
    return texts;
}

QString Flags(const std::array<bool, BoardSize> &units)
{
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
    const QString empty(CellCount, u'.');
    QTest::newRow("empty") << empty << QString() << "000000000"
                           << "000000000"
                           << "000000000" << false;
    QTest::newRow("solved") << Solved << QString() << "111111111"
                            << "111111111"
                            << "111111111" << true;
    QString oneGap = Solved;
    oneGap[40] = u'.';
    QTest::newRow("one cell open") << oneGap << QString() << "111101111"
                                   << "111101111"
                                   << "111101111" << false;
    QTest::newRow("a long text in an open cell") << oneGap << "5x"
                                                 << "111111111"
                                                 << "111111111"
                                                 << "111111111" << true;
    QTest::newRow("one cell holds all nine") << empty << "987654321"
                                             << "000010000"
                                             << "000010000"
                                             << "000010000" << false;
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
    for (int row = 0; row < BoardSize; ++row)
        for (int column = 0; column < BoardSize; ++column)
            latin += QChar(u'1' + (row + column) % BoardSize);
    QTest::newRow("rows and columns complete, no square") << latin << QString() << "111111111"
                                                          << "111111111"
                                                          << "000000000" << false;
    QString zero = Solved;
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
    BoardTexts texts = Board(pattern);
    if (!cell40.isEmpty())
        texts[40] = cell40;
    const BoardVerdict verdict = JudgeBoard(texts);
    QCOMPARE(Flags(verdict.rows), rows);
    QCOMPARE(Flags(verdict.columns), columns);
    QCOMPARE(Flags(verdict.squares), squares);
    QCOMPARE(verdict.solved, solved);
}

void TestRules::keyClasses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keyClass");
    QTest::addColumn<bool>("modifier"); // held to change another key
    const int digit = int(KeyClass::Digit), space = int(KeyClass::Space),
              other = int(KeyClass::Other);
    QTest::newRow("1") << int(Qt::Key_1) << digit << false;
    QTest::newRow("5") << int(Qt::Key_5) << digit << false;
    QTest::newRow("9") << int(Qt::Key_9) << digit << false;
    QTest::newRow("0") << int(Qt::Key_0) << other << false;
    QTest::newRow("space") << int(Qt::Key_Space) << space << false;
    QTest::newRow("exclamation (Shift+1)") << int(Qt::Key_Exclam) << other << false;
    QTest::newRow("colon, just past 9") << int(Qt::Key_Colon) << other << false;
    QTest::newRow("slash, just before 0") << int(Qt::Key_Slash) << other << false;
    QTest::newRow("letter") << int(Qt::Key_A) << other << false;
    QTest::newRow("tab") << int(Qt::Key_Tab) << other << false;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << other << false;
    QTest::newRow("delete") << int(Qt::Key_Delete) << other << false;
    QTest::newRow("keypad end (Num Lock off)") << int(Qt::Key_End) << other << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << other << false;
    QTest::newRow("menu key") << int(Qt::Key_Menu) << other << false;
    QTest::newRow("caps lock") << int(Qt::Key_CapsLock) << other << false;
    QTest::newRow("shift") << int(Qt::Key_Shift) << other << true;
    QTest::newRow("ctrl") << int(Qt::Key_Control) << other << true;
    QTest::newRow("alt") << int(Qt::Key_Alt) << other << true;
    QTest::newRow("AltGr (French and German keyboards)") << int(Qt::Key_AltGr) << other << true;
    QTest::newRow("left logo key") << int(Qt::Key_Super_L) << other << true;
    QTest::newRow("right logo key") << int(Qt::Key_Super_R) << other << true;
    QTest::newRow("meta") << int(Qt::Key_Meta) << other << true;
    QTest::newRow("left hyper") << int(Qt::Key_Hyper_L) << other << true;
    QTest::newRow("right hyper") << int(Qt::Key_Hyper_R) << other << true;
}

void TestRules::keyClasses()
{
    QFETCH(int, key);
    QFETCH(int, keyClass);
    QFETCH(bool, modifier);
    QCOMPARE(int(ClassifyKey(key)), keyClass);
    QCOMPARE(IsModifierKey(key), modifier);
}

void TestRules::markKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("scanCode"); // the X key code; 0 where the platform gives none
    QTest::addColumn<bool>("xkb");
    QTest::addColumn<int>("digit");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << ctrl << 14U << true << 5;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << 10U << true << 1;
    QTest::newRow("Ctrl+9") << int(Qt::Key_9) << ctrl << 18U << true << 9;
    QTest::newRow("Ctrl+0 clears") << int(Qt::Key_0) << ctrl << 19U << true << 0;
    QTest::newRow("Ctrl+keypad 7") << int(Qt::Key_7) << (ctrl | keypad) << 79U << true << 7;
    QTest::newRow("Ctrl+5 without scan codes") << int(Qt::Key_5) << ctrl << 0U << false << 5;
    QTest::newRow("French: Ctrl on the ( 5 key")
        << int(Qt::Key_ParenLeft) << ctrl << 14U << true << 5;
    QTest::newRow("French: Ctrl on the & 1 key")
        << int(Qt::Key_Ampersand) << ctrl << 10U << true << 1;
    QTest::newRow("French: Ctrl on the a-grave 0 key")
        << int(Qt::Key_Agrave) << ctrl << 19U << true << 0;
    QTest::newRow("French: Ctrl+Shift+5") << int(Qt::Key_5) << (ctrl | shift) << 14U << true << 5;
    QTest::newRow("US: Ctrl+Shift+5 (%)")
        << int(Qt::Key_Percent) << (ctrl | shift) << 14U << true << 5;
    QTest::newRow("no XKB codes: ( is no digit")
        << int(Qt::Key_ParenLeft) << ctrl << 14U << false << -1;
    QTest::newRow("5 alone") << int(Qt::Key_5) << 0 << 14U << true << -1;
    QTest::newRow("Shift+5") << int(Qt::Key_Percent) << shift << 14U << true << -1;
    QTest::newRow("Ctrl+Alt+5") << int(Qt::Key_5) << (ctrl | int(Qt::AltModifier)) << 14U << true
                                << -1;
    QTest::newRow("Ctrl+AltGr+5") << int(Qt::Key_5) << (ctrl | int(Qt::GroupSwitchModifier)) << 14U
                                  << true << -1;
    QTest::newRow("Ctrl+logo+5") << int(Qt::Key_5) << (ctrl | int(Qt::MetaModifier)) << 14U << true
                                 << -1;
    QTest::newRow("Ctrl+Q, a letter") << int(Qt::Key_Q) << ctrl << 24U << true << -1;
    QTest::newRow("Ctrl+minus, past the row") << int(Qt::Key_Minus) << ctrl << 20U << true << -1;
    QTest::newRow("Ctrl+grave, before the row")
        << int(Qt::Key_QuoteLeft) << ctrl << 49U << true << -1;
    QTest::newRow("Ctrl+keypad End (Num Lock off)")
        << int(Qt::Key_End) << (ctrl | keypad) << 87U << true << -1;
}

void TestRules::markKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(bool, xkb);
    QFETCH(int, digit);
    QCOMPARE(MarkDigitOf(key, Qt::KeyboardModifiers(modifiers), scanCode, xkb), digit);
}

void TestRules::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("converts");
    QTest::addColumn<int>("value");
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
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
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
    QCOMPARE(result.has_value(), converts);
    if (converts)
        QCOMPARE(*result, value);
}

void TestRules::designScale()
{
    // 16 is the design text height: 96 pixels per inch gives 13.
    QCOMPARE(ScaleDesigned(QRect(56, 32, 161, 41), 13, 16), QRect(46, 26, 131, 33));
    QCOMPARE(ScaleDesigned(QRect(56, 32, 161, 41), 16, 16), QRect(56, 32, 161, 41));
    QCOMPARE(WindowFontPixels(120), 13);
    QCOMPARE(WindowFontPixels(96), 10);
    QCOMPARE(CentredPosition(QSize(1280, 1024), QSize(462, 526)), QPoint(409, 249));
    QCOMPARE(CentredPosition(QSize(1281, 1025), QSize(462, 526)), QPoint(409, 249));
    QCOMPARE(CentredPosition(QSize(400, 500), QSize(462, 526)), QPoint(0, 0));
}

void TestRules::commandLine_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("printed"); // a line the output holds
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{} << false << 0 << ""
                             << "";
    QTest::newRow("a file") << QStringList{"game.mrl"} << false << 0 << ""
                            << "game.mrl";
    QTest::newRow("a file with spaces") << QStringList{"my game.mrl"} << false << 0 << ""
                                        << "my game.mrl";
    QTest::newRow("a file after --") << QStringList{"--", "-odd.mrl"} << false << 0 << ""
                                     << "-odd.mrl";
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "xcb", "game.mrl"} << false << 0 << ""
        << "game.mrl";
    QTest::newRow("--help") << QStringList{"--help"} << true << 0
                            << "Usage: merulin [options] [FILE]"
                            << "";
    QTest::newRow("-h, and the file ignored") << QStringList{"game.mrl", "-h"} << true << 0
                                              << "  -v, --version  Show the version and end."
                                              << "";
    QTest::newRow("--version") << QStringList{"--version"} << true << 0
                               << QStringLiteral("merulin ") + QLatin1String(ProgramVersion) << "";
    QTest::newRow("unknown option")
        << QStringList{"--solve"} << true << UsageStatus << "merulin: Unknown option 'solve'."
        << "";
    QTest::newRow("two files") << QStringList{"a.mrl", "b.mrl"} << true << UsageStatus
                               << "Usage: merulin [FILE]"
                               << "";
}

void TestRules::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, finished);
    QFETCH(int, status);
    QFETCH(QString, printed);
    QFETCH(QString, file);
    const CommandLine command =
        ReadCommandLine(QStringList{QStringLiteral("/usr/bin/merulin")} + arguments);
    QCOMPARE(command.finished, finished);
    QCOMPARE(command.status, status);
    QVERIFY2(printed.isEmpty() ? command.output.isEmpty()
                               : command.output.split(u'\n').contains(printed),
             qPrintable(command.output));
    QCOMPARE(command.file, file);
}

QTEST_APPLESS_MAIN(TestRules)
#include "test_rules.moc"
