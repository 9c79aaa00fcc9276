// The plain functions of the rooms that make the window, without one: the
// application's title and exception text, the board's geometry and which
// squares are dark, colours and the contrast rule, the key classes and the
// pencil marks' keys, the design scale and centring, and the command line.
#include "app/CommandLine.h"
#include "app/ProgramFacts.h"
#include "board/Grid.h"
#include "board/Palette.h"
#include "cell/Color.h"
#include "cell/KeyClass.h"
#include "cell/NewMaskEdit.h"
#include "shell/Application.h"
#include "shell/DesignScale.h"
#include "shell/Placement.h"

#include <QTest>

// These tests call free functions only. QTEST_APPLESS_MAIN runs them without creating an
// application object, so none of them may need a widget.
class TestWindowRules : public QObject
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
    void darkSquares();
    void keyClasses_data();
    void keyClasses();
    void keyAnswers_data();
    void keyAnswers();
    void arrowSteps_data();
    void arrowSteps();
    void markKeys_data();
    void markKeys();
    void designScale();
    void commandLine_data();
    void commandLine();
    void toolRequests_data();
    void toolRequests();
    void pdfRequests_data();
    void pdfRequests();
};

// The rows fit one rule: take the last path part, cut it before its first dot, and lower-case
// every character after the first. /opt/MERULIN gives MERULIN, then Merulin. /a.b/Sudoku keeps
// Sudoku, since that dot is in a folder. .hidden is cut at once and gives an empty title.
void TestWindowRules::applicationTitle_data()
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

void TestWindowRules::applicationTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(ApplicationTitleFor(path), title);
}

// The rows fit one rule: a dot is added only when the last character sorts after the dot. The
// letter r, the digit 5 and / all do, so they get one. A dot, ! and ) sort at or before it and are
// left alone. An empty message stays empty.
void TestWindowRules::exceptionText_data()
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

void TestWindowRules::exceptionText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ExceptionText(message), shown);
}

void TestWindowRules::barGeometry_data()
{
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("rowBarTop");
    QTest::addColumn<int>("columnBarLeft");
    // Nine row bars and nine column bars at the design size, one pitch of 33 apart. Tops run from
    // 133 to 397, and lefts from 83 to 347.
    const int tops[] = {133, 166, 199, 232, 265, 298, 331, 364, 397};
    const int lefts[] = {83, 116, 149, 182, 215, 248, 281, 314, 347};
    for (int k = 0; k < 9; ++k)
        QTest::addRow("%d", k) << k << tops[k] << lefts[k];
}

void TestWindowRules::barGeometry()
{
    QFETCH(int, k);
    QFETCH(int, rowBarTop);
    QFETCH(int, columnBarLeft);
    // Diagonal cell k starts at 80 + 33k, 130 + 33k, so row bar k's top is 3 below its cell's top
    // and column bar k's left is 3 past its cell's left. Bars are 26 thick and 327 long, starting
    // 15 before the board (65 = 80 - 15, 115 = 130 - 15): 9 * 33 = 297, plus 15 at each end.
    QCOMPARE(RowBarRect(k), QRect(65, rowBarTop, 327, 26));
    QCOMPARE(ColumnBarRect(k), QRect(columnBarLeft, 115, 26, 327));
    QCOMPARE(CellRect(k, k), QRect(80 + 33 * k, 130 + 33 * k, 33, 33));
}

void TestWindowRules::grownBoard_data()
{
    // ratio is the text-height factor against the design. 11/15 lies below it, while 19/15 and
    // 21/15 lie above it.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("cell80"); // bottom-right cell
    QTest::addColumn<QRect>("rowBar0");
    QTest::addColumn<QRect>("columnBar8");
    QTest::addColumn<int>("maximumCellHeight");
    // A ratio below one leaves the board at its design size. The 96-dpi row expects the same
    // rectangles as the design row, and a maximum cell height of 0.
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
    // Worked like the 144-dpi row: 33 * 21 / 15 = 46.2 gives pitch 46, 80 * 21 / 15 = 112 the
    // left, 130 * 21 / 15 = 182 the top, and 21 the margin. The row bar's top is trunc(0.1 * 46 +
    // 182) = 186. Column bar 8 starts 4 past cell 80's left and at 182 - 21 = 161. Both bars run 9
    // * 46 + 2 * 21 = 456.
    QTest::newRow("168 dpi") << 21.0 / 15 << QRect(112 + 8 * 46, 182 + 8 * 46, 46, 46)
                             << QRect(91, 186, 456, 36) << QRect(112 + 8 * 46 + 4, 161, 36, 456)
                             << 46;
}

void TestWindowRules::grownBoard()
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
    // maximumCellHeight equals the pitch once the board grows, and is 0 while the board keeps its
    // design size.
    QCOMPARE(board.maximumCellHeight, maximumCellHeight);
}

void TestWindowRules::contrast_data()
{
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");
    // The ratio does not depend on order. Two equal colours give 1, and black on white gives the
    // largest, 21.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("either way round") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("the same") << QColor(119, 119, 119) << QColor(119, 119, 119) << 1.0;
    // The usual reference points: #767676 is the lightest grey at 4.5:1 on white.
    QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
    QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
}

void TestWindowRules::contrast()
{
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    // A hundredth either way is allowed, since the expected values are rounded to two places; on
    // failure the message shows the computed ratio.
    QVERIFY2(qAbs(ContrastRatio(first, second) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(first, second))));
}

// The colours the program chose read on every square the board can show.
void TestWindowRules::chosenColoursRead()
{
    // Four square colours: light and dark, and their Done forms. The clue colour must reach 4.5:1
    // on each. ReadableTextColor must turn a pale grey (238, 238, 236) into black on each square,
    // while leaving a near-black (20, 20, 20) as it is.
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor}) {
        QVERIFY(ContrastRatio(ToQColor(TNewMaskEdit::ClueTextColor), ToQColor(square)) >= 4.5);
        QCOMPARE(ReadableTextColor(QColor(238, 238, 236), ToQColor(square)), QColor(Qt::black));
        QCOMPARE(ReadableTextColor(QColor(20, 20, 20), ToQColor(square)), QColor(20, 20, 20));
    }
}

// Even squares are light, odd ones dark: the corners and the centre are light.
void TestWindowRules::darkSquares()
{
    // IsDarkSquare takes a block index from 0 to 8, row by row. With three blocks to a row, this
    // gives the chequer of the window's initial colours.
    for (int square : {0, 2, 4, 6, 8})
        QVERIFY(!IsDarkSquare(square));
    for (int square : {1, 3, 5, 7})
        QVERIFY(IsDarkSquare(square));
}

void TestWindowRules::keyClasses_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("keyClass");
    QTest::addColumn<bool>("modifier"); // held to change another key
    const int digit = int(KeyClass::Digit), space = int(KeyClass::Space),
              other = int(KeyClass::Other);
    // Only 1 to 9 are digits; 0 is Other. Slash and colon, the codes on either side of the digit
    // range, must not be taken for digits either.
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
    // From Shift down, every row is a key held to change another key, including AltGr and the
    // logo, Meta and Hyper keys. Caps Lock, above them, is not one.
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

void TestWindowRules::keyClasses()
{
    QFETCH(int, key);
    QFETCH(int, keyClass);
    QFETCH(bool, modifier);
    QCOMPARE(int(ClassifyKey(key)), keyClass);
    QCOMPARE(IsModifierKey(key), modifier);
}

void TestWindowRules::keyAnswers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("before"); // the cell's text before the press
    QTest::addColumn<QString>("after");  // and at the release
    QTest::addColumn<int>("answer");
    const int tab = int(KeyAnswer::Tab), clear = int(KeyAnswer::ClearAndTab),
              check = int(KeyAnswer::Check), takeBack = int(KeyAnswer::TakeBack),
              none = int(KeyAnswer::None);
    // The answer depends on the key and on the text before the press and at the release. A digit
    // moves on with Tab, even over the same digit or when held to repeat, and Space clears and
    // moves on.
    QTest::newRow("digit") << int(Qt::Key_7) << ""
                           << "7" << tab;
    QTest::newRow("digit over the same digit") << int(Qt::Key_5) << "5"
                                               << "5" << tab;
    QTest::newRow("digit held, repeated") << int(Qt::Key_5) << ""
                                          << "555" << tab;
    QTest::newRow("space") << int(Qt::Key_Space) << "5"
                           << " " << clear;
    QTest::newRow("arrow") << int(Qt::Key_Down) << "5"
                           << "5" << none;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << "5"
                                 << "5" << none;
    // A Delete or Backspace that changed the text asks for a Check. A Backspace at the start
    // changed nothing and answers None, like an arrow or Shift alone.
    QTest::newRow("Delete of the digit") << int(Qt::Key_Delete) << "5"
                                         << "" << check;
    QTest::newRow("Backspace, one of two") << int(Qt::Key_Backspace) << "57"
                                           << "5" << check;
    QTest::newRow("Backspace, the first of two") << int(Qt::Key_Backspace) << "57"
                                                 << "7" << check;
    QTest::newRow("Backspace at the start") << int(Qt::Key_Backspace) << "5"
                                            << "5" << none;
    // Letters, 0 and a composed character all give TakeBack, whether typed into an empty cell,
    // over the digit or beside it. The composed row reports Key_E while the text holds an accented
    // e.
    QTest::newRow("letter into an empty cell") << int(Qt::Key_A) << ""
                                               << "a" << takeBack;
    QTest::newRow("letter over the digit") << int(Qt::Key_A) << "5"
                                           << "a" << takeBack;
    QTest::newRow("letter before the digit") << int(Qt::Key_A) << "5"
                                             << "a5" << takeBack;
    QTest::newRow("0 after the digit") << int(Qt::Key_0) << "5"
                                       << "50" << takeBack;
    QTest::newRow("a composed letter, reported as its key")
        << int(Qt::Key_E) << "5" << QStringLiteral("\u00ea") << takeBack;
}

void TestWindowRules::keyAnswers()
{
    QFETCH(int, key);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, answer);
    QCOMPARE(int(AnswerOfKey(key, before, after)), answer);
}

void TestWindowRules::arrowSteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    const int keypad = Qt::KeypadModifier;
    // Only the four bare arrows step: up and left by -1, down and right by +1. The keypad modifier
    // alone still steps, as keypad Up with Num Lock off shows.
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << true << 0 << -1;
    QTest::newRow("Right") << int(Qt::Key_Right) << 0 << true << 0 << 1;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0 << true << -1 << 0;
    QTest::newRow("Down") << int(Qt::Key_Down) << 0 << true << 1 << 0;
    QTest::newRow("keypad Up (Num Lock off)") << int(Qt::Key_Up) << keypad << true << -1 << 0;
    // Ctrl, Shift or Alt with an arrow gives no step. Neither do Home and Page Down, nor keypad 2,
    // which carries the keypad modifier but is no arrow.
    QTest::newRow("Ctrl+Left, a command")
        << int(Qt::Key_Left) << int(Qt::ControlModifier) << false << 0 << 0;
    QTest::newRow("Shift+Right selects")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier) << false << 0 << 0;
    QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier) << false << 0 << 0;
    QTest::newRow("Home") << int(Qt::Key_Home) << 0 << false << 0 << 0;
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 0 << false << 0 << 0;
    QTest::newRow("keypad 2 (Num Lock on)") << int(Qt::Key_2) << keypad << false << 0 << 0;
}

void TestWindowRules::arrowSteps()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, moves);
    QFETCH(int, rows);
    QFETCH(int, columns);
    // No step is an empty optional, and the step's fields are read only when one is given.
    const std::optional<ArrowStep> step = ArrowStepOf(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(step.has_value(), moves);
    if (step) {
        QCOMPARE(step->rows, rows);
        QCOMPARE(step->columns, columns);
    }
}

void TestWindowRules::markKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<uint>("scanCode"); // the X key code; 0 where the platform gives none
    QTest::addColumn<bool>("xkb");
    QTest::addColumn<int>("digit");
    const int ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // A mark digit needs Ctrl. The digit column holds 0 for clearing and -1 for no mark digit. The
    // rows pair scan code 14 with the 5 key, 10 with 1, 18 with 9 and 19 with 0.
    QTest::newRow("Ctrl+5") << int(Qt::Key_5) << ctrl << 14U << true << 5;
    QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << 10U << true << 1;
    QTest::newRow("Ctrl+9") << int(Qt::Key_9) << ctrl << 18U << true << 9;
    QTest::newRow("Ctrl+0 clears") << int(Qt::Key_0) << ctrl << 19U << true << 0;
    QTest::newRow("Ctrl+keypad 7") << int(Qt::Key_7) << (ctrl | keypad) << 79U << true << 7;
    QTest::newRow("Ctrl+5 without scan codes") << int(Qt::Key_5) << ctrl << 0U << false << 5;
    // With xkb true the scan code decides, so the French ( key with code 14 still marks 5, and
    // a-grave with 19 clears. With xkb false only the key counts, so Key_5 with no scan code gives
    // 5, while ( gives -1.
    QTest::newRow("French: Ctrl on the ( 5 key")
        << int(Qt::Key_ParenLeft) << ctrl << 14U << true << 5;
    QTest::newRow("French: Ctrl on the & 1 key")
        << int(Qt::Key_Ampersand) << ctrl << 10U << true << 1;
    QTest::newRow("French: Ctrl on the a-grave 0 key")
        << int(Qt::Key_Agrave) << ctrl << 19U << true << 0;
    // Shift may join Ctrl, whether the key reads 5 or %. Shift without Ctrl gives no digit, and so
    // does Ctrl with Alt, AltGr (GroupSwitchModifier) or the logo key (MetaModifier).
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
    // Keys off the digit row give -1 even with Ctrl: a letter, minus, grave, and keypad End, whose
    // code 87 differs from keypad 7's 79.
    QTest::newRow("Ctrl+Q, a letter") << int(Qt::Key_Q) << ctrl << 24U << true << -1;
    QTest::newRow("Ctrl+minus, past the row") << int(Qt::Key_Minus) << ctrl << 20U << true << -1;
    QTest::newRow("Ctrl+grave, before the row")
        << int(Qt::Key_QuoteLeft) << ctrl << 49U << true << -1;
    QTest::newRow("Ctrl+keypad End (Num Lock off)")
        << int(Qt::Key_End) << (ctrl | keypad) << 87U << true << -1;
}

void TestWindowRules::markKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(uint, scanCode);
    QFETCH(bool, xkb);
    QFETCH(int, digit);
    QCOMPARE(MarkDigitOf(key, Qt::KeyboardModifiers(modifiers), scanCode, xkb), digit);
}

void TestWindowRules::designScale()
{
    // 16 is the design text height: 96 pixels per inch gives 13.
    QCOMPARE(ScaleDesigned(QRect(56, 32, 161, 41), 13, 16), QRect(46, 26, 131, 33));
    QCOMPARE(ScaleDesigned(QRect(56, 32, 161, 41), 16, 16), QRect(56, 32, 161, 41));
    QCOMPARE(WindowFontPixels(120), 13);
    QCOMPARE(WindowFontPixels(96), 10);
    // The window is centred with the remainder dropped: (1280 - 462) / 2 = 409 and (1024 - 526) /
    // 2 = 249, and one more pixel each way gives the same. On a screen smaller than the window the
    // position is held at 0, 0 rather than -31, -13.
    QCOMPARE(CentredPosition(QSize(1280, 1024), QSize(462, 526)), QPoint(409, 249));
    QCOMPARE(CentredPosition(QSize(1281, 1025), QSize(462, 526)), QPoint(409, 249));
    QCOMPARE(CentredPosition(QSize(400, 500), QSize(462, 526)), QPoint(0, 0));
}

void TestWindowRules::commandLine_data()
{
    // finished is true for the rows that print help, the version or an error. status is the exit
    // status there, printed is one line the output must hold, and file is the game file named.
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
    // -- ends the options, so a name starting with - is taken as a file.
    QTest::newRow("a file after --") << QStringList{"--", "-odd.mrl"} << false << 0 << ""
                                     << "-odd.mrl";
    // Qt's own -platform option and its value pass through, leaving just the file.
    QTest::newRow("Qt's own options pass")
        << QStringList{"-platform", "xcb", "game.mrl"} << false << 0 << ""
        << "game.mrl";
    QTest::newRow("--help") << QStringList{"--help"} << true << 0
                            << "Usage: merulin [options] [FILE]"
                            << "";
    // A help option ends the run even after a file, and the file is then not reported.
    QTest::newRow("-h, and the file ignored")
        << QStringList{"game.mrl", "-h"} << true << 0
        << "  -v, --version          Show the version and end."
        << "";
    QTest::newRow("--version") << QStringList{"--version"} << true << 0
                               << QStringLiteral("merulin ") + QLatin1String(ProgramVersion) << "";
    // Errors end with UsageStatus and a line starting with the program's name.
    QTest::newRow("unknown option")
        << QStringList{"--solve"} << true << UsageStatus << "merulin: Unknown option 'solve'."
        << "";
    QTest::newRow("--entries with --generate")
        << QStringList{"--pdf", "out.pdf", "--entries", "--generate", "easy"} << true << UsageStatus
        << "merulin: --entries prints a saved game's entries; --generate makes new puzzles, "
           "which have none"
        << "";
    QTest::newRow("--entries without --pdf")
        << QStringList{"--entries", "game.mrl"} << true << UsageStatus
        << "merulin: --entries goes with --pdf OUT and a puzzle file"
        << "";
    QTest::newRow("--pdf of a game with its entries")
        << QStringList{"--pdf", "out.pdf", "game.mrl", "--entries"} << false << 0 << ""
        << "game.mrl";
    // Two files are refused with a usage line.
    QTest::newRow("two files") << QStringList{"a.mrl", "b.mrl"} << true << UsageStatus
                               << "Usage: merulin [FILE]"
                               << "";
    // Numbers are digits alone: a blank a script's quoting let in is refused,
    // not read past.
    QTest::newRow("--count, a blank before")
        << QStringList{"--generate", "easy", "--count", " 5"} << true << UsageStatus
        << "merulin: --count takes a whole number from 1 to 1000000, not \" 5\"."
        << "";
    QTest::newRow("--count, a blank after")
        << QStringList{"--generate", "easy", "--count", "5 "} << true << UsageStatus
        << "merulin: --count takes a whole number from 1 to 1000000, not \"5 \"."
        << "";
    QTest::newRow("--count with --pdf, a blank before")
        << QStringList{"--pdf", "out.pdf", "--generate", "easy", "--count", " 5"} << true
        << UsageStatus << "merulin: --count takes a whole number from 1 to 1000, not \" 5\"."
        << "";
    // The upper bound is the largest signed 64-bit value.
    QTest::newRow("--seed, a blank before")
        << QStringList{"--generate", "easy", "--seed", " 7"} << true << UsageStatus
        << "merulin: --seed takes a whole number from 0 to 9223372036854775807, not \" 7\"."
        << "";
    QTest::newRow("--per-page, a blank before")
        << QStringList{"--pdf", "out.pdf", "--per-page", " 4", "game.mrl"} << true << UsageStatus
        << "merulin: --per-page takes 1, 2, 4 or 6, not \" 4\""
        << "";
    // Given twice, an option would otherwise be the last one, silently.
    QTest::newRow("two --generate")
        << QStringList{"--generate", "easy", "--generate=hard"} << true << UsageStatus
        << R"(merulin: --generate is given once, not as "easy" and "hard".)"
        << "";
    // --paper and --count given twice are refused in the same way as --generate, with both values
    // quoted in the order given.
    QTest::newRow("two --paper") << QStringList{"--pdf",   "out.pdf", "--paper", "a4",
                                                "--paper", "letter",  "game.mrl"}
                                 << true << UsageStatus
                                 << R"(merulin: --paper is given once, not as "a4" and "letter".)"
                                 << "";
    QTest::newRow("two --count") << QStringList{"--generate", "easy",    "--count",
                                                "2",          "--count", "3"}
                                 << true << UsageStatus
                                 << R"(merulin: --count is given once, not as "2" and "3".)"
                                 << "";
}

void TestWindowRules::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, finished);
    QFETCH(int, status);
    QFETCH(QString, printed);
    QFETCH(QString, file);
    // The program's path goes first, as in a real argv, so the rows hold only what follows it.
    const CommandLine command =
        ReadCommandLine(QStringList{QStringLiteral("/usr/bin/merulin")} + arguments);
    QCOMPARE(command.finished, finished);
    QCOMPARE(command.status, status);
    // An empty printed requires no output at all. Otherwise the output, split at newlines, must
    // hold that exact line, and the whole output is shown on failure.
    QVERIFY2(printed.isEmpty() ? command.output.isEmpty()
                               : command.output.split(u'\n').contains(printed),
             qPrintable(command.output));
    QCOMPARE(command.file, file);
}

// What the tools' options ask for, read off the command line: the maker's
// level, symmetry, first seed and count, and --grade's file.
void TestWindowRules::toolRequests_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("tool");              // a Tool
    QTest::addColumn<int>("level");             // a Level, for --generate
    QTest::addColumn<int>("symmetry");          // a Symmetry, for --generate
    QTest::addColumn<qint64>("seed");           // -1: none given
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("file");
    const int generate = int(Tool::Generate);
    // Without options, --generate asks for a half-turn symmetry and one puzzle, and gives no seed,
    // which the seed column shows as -1.
    QTest::newRow("--generate alone: a half turn, one puzzle, a seed to draw")
        << QStringList{"--generate", "hard"} << generate << int(Level::Hard)
        << int(Symmetry::HalfTurn) << qint64(-1) << 1 << "";
    QTest::newRow("every option") << QStringList{"--generate", "very-hard", "--count",
                                                 "12",         "--seed",    "0",
                                                 "--symmetry", "diagonal"}
                                  << generate << int(Level::VeryHard) << int(Symmetry::Diagonal)
                                  << qint64(0) << 12 << "";
    // Options may come before the level and in the = form, and a seed close to the 64-bit limit
    // comes through whole.
    QTest::newRow("options before the level, and = forms")
        << QStringList{"--symmetry=none", "--seed=9223372036854775806", "--count=2",
                       "--generate=fiendish"}
        << generate << int(Level::Fiendish) << int(Symmetry::None) << qint64(9223372036854775806)
        << 2 << "";
    // Words in any case alike, as --paper's are.
    QTest::newRow("EASY") << QStringList{"--generate", "EASY"} << generate << int(Level::Easy)
                          << int(Symmetry::HalfTurn) << qint64(-1) << 1 << "";
    QTest::newRow("Easy") << QStringList{"--generate", "Easy"} << generate << int(Level::Easy)
                          << int(Symmetry::HalfTurn) << qint64(-1) << 1 << "";
    QTest::newRow("very-hard") << QStringList{"--generate", "very-hard"} << generate
                               << int(Level::VeryHard) << int(Symmetry::HalfTurn) << qint64(-1) << 1
                               << "";
    QTest::newRow("VERY-HARD, Mirror")
        << QStringList{"--generate", "VERY-HARD", "--symmetry", "Mirror"} << generate
        << int(Level::VeryHard) << int(Symmetry::Mirror) << qint64(-1) << 1 << "";
    // --grade with no file leaves file empty, and with one it names that file. Level and symmetry
    // hold 0 in these rows but are not compared, since only Generate rows reach those checks.
    QTest::newRow("--grade from standard input")
        << QStringList{"--grade"} << int(Tool::Grade) << 0 << 0 << qint64(-1) << 1 << "";
    QTest::newRow("--grade a file") << QStringList{"--grade", "rated.txt"} << int(Tool::Grade) << 0
                                    << 0 << qint64(-1) << 1 << "rated.txt";
    // A bare file is no tool: Tool::None, with the file to open.
    QTest::newRow("a file to open is no tool")
        << QStringList{"rated.txt"} << int(Tool::None) << 0 << 0 << qint64(-1) << 1 << "rated.txt";
}

void TestWindowRules::toolRequests()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, tool);
    QFETCH(QString, file);
    const CommandLine command = ReadCommandLine(QStringList{QStringLiteral("merulin")} + arguments);
    // Every row must leave the run going on; the output is shown if a row ended it.
    QVERIFY2(!command.finished, qPrintable(command.output));
    QCOMPARE(int(command.tool), tool);
    QCOMPARE(command.file, file);
    // The generator's fields are compared only for Generate. QTEST reads each column by name, with
    // no QFETCH.
    if (command.tool != Tool::Generate)
        return;
    QTEST(int(command.generate.level), "level");
    QTEST(int(command.generate.symmetry), "symmetry");
    // An unset seed becomes -1 to match the column.
    QTEST(command.generate.seed ? qint64(*command.generate.seed) : qint64(-1), "seed");
    QTEST(command.generate.count, "count");
}

// What --pdf asks for: the PDF, the grids a page, the paper, whether a saved
// game's entries are printed, and the file or new puzzles.
void TestWindowRules::pdfRequests_data()
{
    // perPage is 1 and the paper not Letter unless an option says otherwise. entries is set only
    // by --entries.
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<int>("perPage");
    QTest::addColumn<bool>("letter");
    QTest::addColumn<bool>("entries");
    QTest::addColumn<bool>("newPuzzles");
    QTest::addColumn<QString>("file");
    QTest::newRow("a file's clues") << QStringList{"--pdf", "out.pdf", "game.mrl"} << 1 << false
                                    << false << false << "game.mrl";
    QTest::newRow("a game's entries too")
        << QStringList{"--entries", "--pdf", "out.pdf", "game.sdk"} << 1 << false << true << false
        << "game.sdk";
    // Options may come in any order around the file, and --pdf=out.pdf works like --pdf out.pdf.
    QTest::newRow("entries, four a page on Letter")
        << QStringList{"--pdf=out.pdf", "--per-page", "4",        "game.mrl",
                       "--paper",       "letter",     "--entries"}
        << 4 << true << true << false << "game.mrl";
    QTest::newRow("new puzzles") << QStringList{"--pdf", "out.pdf", "--generate", "hard"} << 1
                                 << false << false << true << "";
    // Paper names are read in any case: A4, a4, LETTER and Letter.
    QTest::newRow("--paper A4") << QStringList{"--pdf", "out.pdf", "--paper", "A4", "game.mrl"} << 1
                                << false << false << false << "game.mrl";
    QTest::newRow("--paper a4") << QStringList{"--pdf", "out.pdf", "--paper", "a4", "game.mrl"} << 1
                                << false << false << false << "game.mrl";
    QTest::newRow("--paper LETTER")
        << QStringList{"--pdf", "out.pdf", "--paper", "LETTER", "game.mrl"} << 1 << true << false
        << false << "game.mrl";
    QTest::newRow("--paper Letter, new EASY puzzles")
        << QStringList{"--pdf", "out.pdf", "--paper", "Letter", "--generate", "EASY"} << 1 << true
        << false << true << "";
}

void TestWindowRules::pdfRequests()
{
    QFETCH(QStringList, arguments);
    const CommandLine command = ReadCommandLine(QStringList{QStringLiteral("merulin")} + arguments);
    QVERIFY2(!command.finished, qPrintable(command.output));
    // Every row writes out.pdf, whichever form names it.
    QCOMPARE(command.pdf.output, QStringLiteral("out.pdf"));
    QTEST(command.pdf.perPage, "perPage");
    QTEST(command.pdf.paper == Paper::Letter, "letter");
    QTEST(command.pdf.entries, "entries");
    // In these rows newPuzzles is set exactly when --generate is given, and then no file is named.
    QTEST(command.pdf.newPuzzles.has_value(), "newPuzzles");
    QTEST(command.file, "file");
}

QTEST_APPLESS_MAIN(TestWindowRules)
#include "test_window_rules.moc"
