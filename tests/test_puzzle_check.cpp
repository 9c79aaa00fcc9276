// What Check Puzzle says of a board, without a window.
#include "rules/PuzzleCheck.h"

#include <QTest>

namespace
{

const char *const Proper =
    ".......5......1..7..5.3...29..2....3..2.9..8.....87.1...1.....8..4..95..389.15..4";

// A board in the given mode from a line: a digit or other character a clue
// (in entry mode, a cell Ready would judge), "." an empty cell; then the
// player's entries, as a line of their own ("." where there is none).
BoardValue Board(BoardMode mode, QByteArrayView clues, QByteArrayView entries = {})
{
    BoardValue board;
    board.mode = mode;
    for (qsizetype index = 0; index < CellCount; ++index) {
        CellValue &cell = board.cells[std::size_t(index)];
        const char clue = index < clues.size() ? clues[index] : '.';
        const char entry = index < entries.size() ? entries[index] : '.';
        if (clue != '.') {
            cell.text = QString(QChar::fromLatin1(clue));
            cell.clue = mode == BoardMode::Play;
        } else if (entry != '.') {
            cell.text = QString(QChar::fromLatin1(entry));
            cell.bold = mode == BoardMode::Play;
        }
    }
    return board;
}

} // namespace

class TestPuzzleCheck : public QObject
{
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
};

void TestPuzzleCheck::verdicts_data()
{
    QTest::addColumn<BoardValue>("board");
    QTest::addColumn<QString>("text");
    const BoardMode play = BoardMode::Play, entry = BoardMode::Entry;
    QTest::newRow("exactly one") << Board(play, Proper) << "The clues have exactly one solution.";
    QTest::newRow("exactly one, before Ready")
        << Board(entry, Proper) << "The clues have exactly one solution.";
    // Wrong entries and test numbers are the player's; only clues are judged.
    QTest::newRow("wrong entries are not judged")
        << Board(play, Proper, "55555") << "The clues have exactly one solution.";
    QTest::newRow("the empty board")
        << Board(play, "") << "The clues allow more than one solution.";
    QTest::newRow("no solution")
        << Board(play, "........1........2........3........4........5........6........7........89")
        << "The clues leave no solution.";

    BoardValue letter = Board(play, Proper);
    letter.cells[15] = {QStringLiteral("#"), true};
    QTest::newRow("a clue that is no digit")
        << letter << "Row 2, column 7 holds \"#\", which is not a digit 1 to 9.";
    // Ready locks a number, so a 0 before Ready counts as a clue.
    QTest::newRow("a 0 before Ready")
        << Board(entry, "..0") << "Row 1, column 3 holds \"0\", which is not a digit 1 to 9.";
    BoardValue twoCharacters = Board(play, Proper);
    twoCharacters.cells[0] = {QStringLiteral("12"), true};
    QTest::newRow("a clue of two digits")
        << twoCharacters << "Row 1, column 1 holds \"12\", which is not a digit 1 to 9.";

    QTest::newRow("a repeat, in a row and a square")
        << Board(play, "..................5.5")
        << "The clues repeat 5 in row 3. The clues repeat 5 in square 1.";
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
    QTest::newRow("a repeat before Ready")
        << Board(entry, "7.......7") << "The clues repeat 7 in row 1.";
}

void TestPuzzleCheck::verdicts()
{
    QFETCH(BoardValue, board);
    QFETCH(QString, text);
    QCOMPARE(CheckPuzzleText(board), text);
}

QTEST_APPLESS_MAIN(TestPuzzleCheck)
#include "test_puzzle_check.moc"
