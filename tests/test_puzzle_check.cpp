// What Check Puzzle says of a board, without a window.
#include "rules/PrintedGrid.h"
#include "rules/PuzzleCheck.h"

#include <QTest>

namespace
{

// Puzzles of each level, with the rating tests/puzzles/rated.txt gives them.
const char *const Easy = // 1.2
    ".......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....25";
// Each puzzle string holds 81 characters read row by row from the top left, so a cell's index is 9
// times its row plus its column, both counted from 0; Board reads them in that order, and cell 15
// is row 2, column 7.
const char *const Medium = // 2.0
    "5..62.1.8....9..3..123..65...8..32...2..1.4.......856..43......85.......1...6....";
const char *const Hard = // 3.2
    ".476.5.2.......7..1....3..6..13.9..7..42.81..3..1.72..4..9....5..9.......6.5.249.";
const char *const VeryHard = // 5.6
    "...7.....17....6.3.46..52..9...2..654..........1.59.32.....61.72....7...6...4..9.";
const char *const Fiendish = // 8.3
    ".....43....2....4.14..3.5.279.4..2..4.6...9.8..8..9.348.1.7..96.7....1....45.....";

// A board in the given mode from a line: a digit or other character a clue
// (in entry mode, a cell Ready would judge), "." an empty cell; then the
// player's entries, as a line of their own ("." where there is none).
BoardValue Board(BoardMode mode, QByteArrayView clues, QByteArrayView entries = {})
{
    BoardValue board;
    board.mode = mode;
    // The loop runs over all CellCount cells. A shorter clues or entries line leaves the rest
    // empty, so Board(play, "") is the empty board and "55555" gives entries to the first five
    // cells only.
    for (qsizetype index = 0; index < CellCount; ++index) {
        CellValue &cell = board.cells[std::size_t(index)];
        const char clue = index < clues.size() ? clues[index] : '.';
        const char entry = index < entries.size() ? entries[index] : '.';
        // A clue wins over an entry in the same cell. In Entry mode the clue's text is set but
        // clue stays false, since nothing is locked before Ready.
        if (clue != '.') {
            cell.text = QString(QChar::fromLatin1(clue));
            cell.clue = mode == BoardMode::Play;
        } else if (entry != '.') {
            cell.text = QString(QChar::fromLatin1(entry));
            // bold is set only in Play mode. In Entry mode an entry ends up exactly like an
            // Entry-mode clue, plain text with neither flag set.
            cell.bold = mode == BoardMode::Play;
        }
    }
    return board;
}

} // namespace

// Qt Test runs each slot once for every row that its _data twin adds, and the slot reads the row's
// columns with QFETCH or QTEST.
class TestPuzzleCheck : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void madePuzzleId();
    void printedHeader_data();
    void printedHeader();
    void previewNews_data();
    void previewNews();
};

// Each row pairs a board with the exact text CheckPuzzleText gives for it when no made puzzle is
// passed.
void TestPuzzleCheck::verdicts_data()
{
    QTest::addColumn<BoardValue>("board");
    QTest::addColumn<QString>("text");
    const BoardMode play = BoardMode::Play, entry = BoardMode::Entry;
    QTest::newRow("exactly one") << Board(play, Easy)
                                 << "The clues have exactly one solution. Level: Easy.";
    QTest::newRow("exactly one, before Ready")
        << Board(entry, Easy) << "The clues have exactly one solution. Level: Easy.";
    // Wrong entries and test numbers are the player's; only clues are judged.
    QTest::newRow("wrong entries are not judged")
        << Board(play, Easy, "55555") << "The clues have exactly one solution. Level: Easy.";
    QTest::newRow("Medium") << Board(play, Medium)
                            << "The clues have exactly one solution. Level: Medium.";
    QTest::newRow("Hard") << Board(play, Hard)
                          << "The clues have exactly one solution. Level: Hard.";
    QTest::newRow("Very Hard") << Board(play, VeryHard)
                               << "The clues have exactly one solution. Level: Very Hard.";
    QTest::newRow("Fiendish") << Board(play, Fiendish)
                              << "The clues have exactly one solution. Level: Fiendish.";
    // Nothing repeats, but every cell is open, so many fillings fit.
    QTest::newRow("the empty board")
        << Board(play, "") << "The clues allow more than one solution.";
    // Rows 1 to 8 put 1 to 8 in column 9, which forces 9 into row 9, column 9. Row 9 already holds
    // 9 in column 1 (index 72), so no filling fits, though no clue repeats.
    QTest::newRow("no solution")
        << Board(play, "........1........2........3........4........5........6........7........89")
        << "The clues leave no solution.";

    // Index 15, Easy's clue 5, is replaced by "#" and reported as row 2, column 7, since 15 = 9 ×
    // 1 + 6.
    BoardValue letter = Board(play, Easy);
    letter.cells[15] = {QStringLiteral("#"), true};
    QTest::newRow("a clue that is no digit")
        << letter << "Row 2, column 7 holds \"#\", which is not a digit 1 to 9.";
    // Ready locks a number, so a 0 before Ready counts as a clue.
    QTest::newRow("a 0 before Ready")
        << Board(entry, "..0") << "Row 1, column 3 holds \"0\", which is not a digit 1 to 9.";
    // A clue must be one character: "12" is refused even though both of its characters are digits.
    BoardValue twoCharacters = Board(play, Easy);
    twoCharacters.cells[0] = {QStringLiteral("12"), true};
    QTest::newRow("a clue of two digits")
        << twoCharacters << "Row 1, column 1 holds \"12\", which is not a digit 1 to 9.";

    // Indices 18 and 20 both hold 5. They share row 3 and square 1 but not a column, so there are
    // two repeats, and the row is named before the square.
    QTest::newRow("a repeat, in a row and a square")
        << Board(play, "..................5.5")
        << "The clues repeat 5 in row 3. The clues repeat 5 in square 1.";
    // The 5s at indices 0, 1, 9 and 10 repeat in rows 1 and 2, columns 1 and 2, and square 1. That
    // makes five, so three are named and 2 counted.
    QTest::newRow("more than three repeats")
        << Board(play, "55.......55")
        << "The clues repeat 5 in row 1. The clues repeat 5 in row 2. "
           "The clues repeat 5 in column 1. And 2 more.";
    // Rows come first, then columns, then squares, each by number and digit;
    // three are named and the rest counted.
    QTest::newRow("three repeats, all named")
        << Board(play, "11......."
                       "........."
                       "........."
                       "........."
                       "....9...."
                       "........."
                       "........."
                       "........."
                       "....9....")
        << "The clues repeat 1 in row 1. The clues repeat 9 in column 5. "
           "The clues repeat 1 in square 1.";
    // The 3s at indices 30 and 35 share row 4 but sit in squares 5 and 6. The 9s share column 5
    // but sit in squares 5 and 8. With the 1s in row 1 and square 1 that makes four repeats, and
    // square 1 is the one counted.
    QTest::newRow("four repeats, one counted")
        << Board(play, "11......."
                       "........."
                       "........."
                       "...3....3"
                       "....9...."
                       "........."
                       "........."
                       "........."
                       "....9....")
        << "The clues repeat 1 in row 1. The clues repeat 3 in row 4. "
           "The clues repeat 9 in column 5. And 1 more.";
    // The added 6s at indices 60 and 80 share only square 9. That gives five repeats, and squares
    // 1 and 9 are the two counted.
    QTest::newRow("five repeats of three digits, two counted")
        << Board(play, "11......."
                       "........."
                       "........."
                       "...3....3"
                       "....9...."
                       "........."
                       "......6.."
                       "........."
                       "....9...6")
        << "The clues repeat 1 in row 1. The clues repeat 3 in row 4. "
           "The clues repeat 9 in column 5. And 2 more.";
    // In Entry mode the typed 7s at indices 0 and 8 are judged as clues.
    QTest::newRow("a repeat before Ready")
        << Board(entry, "7.......7") << "The clues repeat 7 in row 1.";
}

// CheckPuzzleText is called here without a made puzzle, so no ID line can appear.
void TestPuzzleCheck::verdicts()
{
    QFETCH(BoardValue, board);
    QFETCH(QString, text);
    QCOMPARE(CheckPuzzleText(board), text);
}

// A made puzzle's ID is told while the board's clues are the ones made, in
// either mode, whatever the player has typed; not once a clue differs.
void TestPuzzleCheck::madePuzzleId()
{
    // made.clues holds a byte per cell: 0 for an empty cell and 1 to 9 for a clue digit.
    MadePuzzle made{QStringLiteral("hard/halfturn/12345"), {}};
    for (int index = 0; index < CellCount; ++index) {
        const char clue = Hard[index];
        // '.' becomes 0 and a digit character becomes its value, so '4' - '0' = 4.
        made.clues[std::size_t(index)] = clue == '.' ? 0 : std::uint8_t(clue - '0');
    }
    const QString told = QStringLiteral("The clues have exactly one solution. Level: Hard.\n"
                                        "Puzzle ID: hard/halfturn/12345.");
    QCOMPARE(CheckPuzzleText(Board(BoardMode::Play, Hard), &made), told);
    // Hard's cell 0 is empty, so "9" becomes the player's entry there, and the clues still match
    // made.clues.
    QCOMPARE(CheckPuzzleText(Board(BoardMode::Play, Hard, "9"), &made), told);
    // The Entry-mode board's text matches made.clues cell for cell, so the ID is still told.
    QCOMPARE(CheckPuzzleText(Board(BoardMode::Entry, Hard), &made), told);
    // One more clue, the solution's own digit: still one solution, but not
    // the puzzle made.
    BoardValue more = Board(BoardMode::Play, Hard);
    const int open = 0; // empty in Hard
    // SolveClues fills in Hard's single solution. Its digit at cell 0 becomes an extra clue, which
    // keeps one solution but makes the clues differ from made.clues.
    more.cells[open] = {QString::number(SolveClues(made.clues).solution[open]), true};
    const QString moreTold = CheckPuzzleText(more, &made);
    QVERIFY2(moreTold.startsWith(QStringLiteral("The clues have exactly one solution.")),
             qPrintable(moreTold));
    QVERIFY2(!moreTold.contains(QStringLiteral("Puzzle ID")), qPrintable(moreTold));

    // The place's reading ends with the same facts, on one line.
    QCOMPARE(PuzzleLevelReading(Board(BoardMode::Play, Hard), &made),
             QStringLiteral("Level: Hard. Puzzle ID: hard/halfturn/12345."));
    // section(u' ', 6) drops the six words of "The clues have exactly one solution." and keeps the
    // text from "Level:" on.
    QCOMPARE(PuzzleLevelReading(more, &made), CheckPuzzleText(more).section(u' ', 6));
    QCOMPARE(PuzzleLevelReading(Board(BoardMode::Play, VeryHard)),
             QStringLiteral("Level: Very Hard."));
    // The empty board has many solutions and "5.5" repeats a clue, so neither has a level, and the
    // reading is empty.
    QCOMPARE(PuzzleLevelReading(Board(BoardMode::Play, "")), QString());
    QCOMPARE(PuzzleLevelReading(Board(BoardMode::Play, "5.5")), QString());
}

// The made column decides whether printedHeader passes the Hard MadePuzzle or nullptr.
void TestPuzzleCheck::printedHeader_data()
{
    QTest::addColumn<BoardValue>("board");
    QTest::addColumn<bool>("made"); // Hard's clues made as hard/halfturn/12345
    QTest::addColumn<QString>("header");
    const BoardMode play = BoardMode::Play, entry = BoardMode::Entry;
    // The header joins the level and the ID with a middle dot (U+00B7) set between spaces.
    const QString made = QStringLiteral("Hard \u00B7 hard/halfturn/12345");
    QTest::newRow("the clues made") << Board(play, Hard) << true << made;
    QTest::newRow("the clues made, with entries and before Ready")
        << Board(entry, Hard) << true << made;
    QTest::newRow("the clues made, the player's digits beside them")
        << Board(play, Hard, "9") << true << made;
    QTest::newRow("one solution, never made") << Board(play, Hard) << false << "Hard";
    // The made puzzle is passed, but VeryHard's clues are not its clues, so only the level
    // appears.
    QTest::newRow("one solution, other clues than made's")
        << Board(play, VeryHard) << true << "Very Hard";
    QTest::newRow("typed before Ready") << Board(entry, Medium) << false << "Medium";
    // Merulin is the fallback title that printedHeader passes. It is expected whenever the clues
    // do not have exactly one solution, whether or not a made puzzle is passed.
    QTest::newRow("no clues") << Board(entry, "") << true << "Merulin";
    QTest::newRow("many solutions") << Board(play, "53..7") << true << "Merulin";
    QTest::newRow("no solution")
        << Board(play, "........1........2........3........4........5........6........7........89")
        << false << "Merulin";
    QTest::newRow("repeated clues") << Board(play, "5.5") << false << "Merulin";
    QTest::newRow("a clue that is no digit") << Board(entry, "#") << false << "Merulin";
}

// The line over the window's printed grid: the ID only while the clues are
// the ones made, the level while they have one solution.
void TestPuzzleCheck::printedHeader()
{
    QFETCH(BoardValue, board);
    QFETCH(bool, made);
    // hard is built from Hard's clues exactly as in madePuzzleId.
    MadePuzzle hard{QStringLiteral("hard/halfturn/12345"), {}};
    for (int index = 0; index < CellCount; ++index) {
        const char clue = Hard[index];
        hard.clues[std::size_t(index)] = clue == '.' ? 0 : std::uint8_t(clue - '0');
    }
    // QTEST reads the header column itself and compares it with PrintedHeader's result.
    QTEST(PrintedHeader(board, made ? &hard : nullptr, QStringLiteral("Merulin")), "header");
}

// In the expected news the title is lowered after its first word and followed by the page count,
// "1 page" or "N pages". The header comes after it with its middle dot turned into a comma, and an
// empty header leaves the text ending at the count.
void TestPuzzleCheck::previewNews_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("news");
    QTest::newRow("a made puzzle") << "Print Preview" << 1 << "Hard \u00B7 hard/halfturn/12345"
                                   << "Print preview, 1 page. Hard, hard/halfturn/12345";
    QTest::newRow("with entries") << "Print Preview with Entries" << 1 << "Easy"
                                  << "Print preview with entries, 1 page. Easy";
    QTest::newRow("a sheet of new puzzles")
        << "Print Preview of New Puzzles" << 17 << "Very Hard \u00B7 very-hard/mirror/7"
        << "Print preview of new puzzles, 17 pages. Very Hard, very-hard/mirror/7";
    QTest::newRow("no header") << "Print Preview" << 2 << ""
                               << "Print preview, 2 pages.";
}

void TestPuzzleCheck::previewNews()
{
    QFETCH(QString, title);
    QFETCH(int, pages);
    QFETCH(QString, header);
    // PreviewNews is a plain function of its three arguments, so no print dialog or window is
    // involved.
    QTEST(PreviewNews(title, pages, header), "news");
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object, so none of these
// checks needs one.
QTEST_APPLESS_MAIN(TestPuzzleCheck)
#include "test_puzzle_check.moc"
