// Puzzles as text: the forms players share, read and written without a window.
#include "files/PuzzleText.h"

#include <QTest>

namespace
{

// A puzzle with givens in every row, column and square; "." for an empty cell.
const QString Givens =
    QStringLiteral("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28"
                   "....419..5....8..79");

// The same puzzle as nine lines, each of nine characters, joined by separator
// between the rows; mark stands for every empty cell.
QString Rows(QChar mark, const QString &separator = QStringLiteral("\n"))
{
    QStringList rows;
    for (qsizetype row = 0; row < 9; ++row)
        rows << Givens.mid(row * 9, 9).replace(u'.', mark);
    return rows.join(separator);
}

// The puzzle as a framed grid, as some programs copy one.
QString Framed(QChar mark)
{
    QString grid = QStringLiteral("*-----------*\n");
    for (qsizetype row = 0; row < 9; ++row) {
        const QString cells = Givens.mid(row * 9, 9).replace(u'.', mark);
        grid += u'|' + cells.mid(0, 3) + u'|' + cells.mid(3, 3) + u'|' + cells.mid(6, 3) +
                QStringLiteral("|\n");
        if (row == 2 || row == 5)
            grid += QStringLiteral("|---+---+---|\n");
    }
    return grid + QStringLiteral("*-----------*\n");
}

// The givens of a reading, as one line with "." for every empty cell; or the
// reason it gives.
QString Reading(const Read<FoundPuzzle> &puzzle)
{
    if (!puzzle.ok())
        return puzzle.error;
    QString line;
    for (const CellState &cell : puzzle.value->cells) {
        if (cell.enabled != cell.text.isEmpty())
            return QStringLiteral("a clue without a digit, or an open cell with one");
        line += cell.enabled ? QStringLiteral(".") : cell.text;
    }
    return line;
}

} // namespace

class TestPuzzleText : public QObject
{
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void hugeTextIsRefusedAtOnce();
    void everyPuzzleWhenAsked();
    void writer_data();
    void writer();
};

void TestPuzzleText::reader_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reading"); // the givens, or why there is no puzzle
    QTest::addColumn<int>("puzzles");

    QString line = Givens;
    QTest::newRow("one line, dots") << line << Givens << 1;
    for (const QChar mark : QStringView(u"0_xX-*"))
        QTest::addRow("one line, empty cells as %c", char(mark.unicode()))
            << QString(line).replace(u'.', mark) << Givens << 1;
    QTest::newRow("one line, blanks and a CRLF around it")
        << QStringLiteral("  \t") + line + QStringLiteral(" \r\n") << Givens << 1;
    QTest::newRow("one line, a comment above it")
        << QStringLiteral("# from a magazine\n") + line << Givens << 1;
    QTest::newRow("one line, a blank inside")
        << QString(line).replace(40, 1, u' ') << "it holds 80 cells, not 81" << 0;
    QTest::newRow("80 cells") << line.left(80) << "it holds 80 cells, not 81" << 0;
    QTest::newRow("82 cells") << line + u'.' << "it holds 82 cells, not 81" << 0;
    QTest::newRow("one digit") << "5"
                               << "it holds 1 cell, not 81" << 0;
    QTest::newRow("empty") << ""
                           << "it is empty" << 0;
    QTest::newRow("blank") << " \n\t\r\n"
                           << "it is empty" << 0;
    QTest::newRow("only comments") << "#A someone\n#D nothing else"
                                   << "it holds only comments" << 0;

    QTest::newRow("nine lines (.sdk), comments")
        << QStringLiteral("#A author\n#D description\n") + Rows(u'.') << Givens << 1;
    for (const QChar mark : QStringView(u"0_xX"))
        QTest::addRow("nine lines, empty cells as %c", char(mark.unicode()))
            << Rows(mark) << Givens << 1;
    QTest::newRow("nine lines, CRLF, blank lines between")
        << Rows(u'.', QStringLiteral("\r\n\r\n")) + QStringLiteral("\r\n") << Givens << 1;
    QTest::newRow("framed grid") << Framed(u'.') << Givens << 1;
    QTest::newRow("framed grid, 0 for empty cells") << Framed(u'0') << Givens << 1;
    QString spaced;
    for (qsizetype row = 0; row < 9; ++row) {
        QStringList cells;
        for (int column = 0; column < 9; ++column)
            cells << Givens.mid(row * 9 + column, 1);
        spaced += cells.join(row % 2 ? QStringLiteral(",") : QStringLiteral(" \t")) +
                  QStringLiteral(":=\n");
    }
    QTest::newRow("nine lines, blanks, commas, tabs, colons, equals signs")
        << spaced << Givens << 1;
    // In a grid - and * are separators, so a row that uses them for empty cells
    // is short.
    QTest::newRow("nine lines, - for empty cells")
        << Rows(u'-') << "it holds 30 cells in 9 rows, not 9 rows of 9" << 0;
    QTest::newRow("eight lines") << Rows(u'.').section(u'\n', 0, 7)
                                 << "it holds 72 cells in 8 rows, not 9 rows of 9" << 0;
    QTest::newRow("ten lines") << Rows(u'.') + u'\n' + Givens.left(9)
                               << "it holds 90 cells in 10 rows, not 9 rows of 9" << 0;
    QString candidates;
    for (qsizetype row = 0; row < 9; ++row)
        candidates += QStringLiteral("| 5 3 12 | 26 7 48 | 19 24 8 |\n");
    QTest::newRow("a grid of candidates")
        << candidates
        << "it is a grid of candidates (cells that hold several digits), not of givens" << 0;

    const QString other = QString(Givens).replace(u'5', u'.');
    QTest::newRow("several puzzles, one a line (.sdm)")
        << Givens + u'\n' + other + QStringLiteral("\n\n") + other + u'\n' << Givens << 3;
    QTest::newRow("several puzzles, CRLF and comments")
        << QStringLiteral("# set 1\r\n") + Givens + QStringLiteral("\r\n# next\r\n") + other +
               QStringLiteral("\r\n")
        << Givens << 2;
    QTest::newRow("several puzzles, one short")
        << Givens + u'\n' + other.left(79) + u'\n' << "line 2 holds 79 cells, not 81" << 0;

    // A refusal's line number counts every line of the text: blank lines,
    // comments and a grid's frame as much as the lines that hold cells.
    QTest::newRow("several puzzles, one short, after comments and a blank line")
        << QStringLiteral("# set 1\r\n") + Givens + QStringLiteral("\r\n\r\n# next\r\n") +
               other.left(79) + QStringLiteral("\r\n")
        << "line 5 holds 79 cells, not 81" << 0;

    QTest::newRow("a letter") << QString(line).replace(10, 1, u'a')
                              << "line 1 holds \"a\", which is no digit and no mark of an empty "
                                 "cell"
                              << 0;
    QTest::newRow("a non-ASCII digit")
        << QString(line).replace(10, 1, QChar(0x0665)) // ARABIC-INDIC DIGIT FIVE
        << QStringLiteral("line 1 holds \"%1\", which is no digit and no mark of an empty cell")
               .arg(QChar(0x0665))
        << 0;
    QTest::newRow("a control character")
        << QString(line).replace(10, 1, QChar(0x01))
        << "line 1 holds U+0001, which is no digit and no mark of an empty cell" << 0;
    QTest::newRow("an accented letter in a grid")
        << QString(Rows(u'.')).replace(25, 1, QChar(0xE9))
        << QStringLiteral("line 3 holds \"%1\", which is no digit and no mark of an empty cell")
               .arg(QChar(0xE9))
        << 0;
    QTest::newRow("a letter after a comment and a blank line")
        << QStringLiteral("# from a magazine\n\n") + QString(line).replace(10, 1, u'a')
        << "line 3 holds \"a\", which is no digit and no mark of an empty cell" << 0;
    QTest::newRow("a letter in a framed grid, after a comment and a blank line")
        << QStringLiteral("# from a magazine\n\n") +
               Framed(u'.').replace(QStringLiteral("|4..|"), QStringLiteral("|4a.|"))
        << "line 9 holds \"a\", which is no digit and no mark of an empty cell" << 0;
    QTest::newRow("a letter in a grid, blank lines between its rows")
        << Rows(u'.', QStringLiteral("\n\n"))
               .replace(QStringLiteral("4..8"), QStringLiteral("4..b"))
        << "line 9 holds \"b\", which is no digit and no mark of an empty cell" << 0;
}

void TestPuzzleText::reader()
{
    QFETCH(QString, text);
    QFETCH(QString, reading);
    QFETCH(int, puzzles);
    const Read<FoundPuzzle> puzzle = ReadPuzzleText(text);
    QCOMPARE(Reading(puzzle), reading);
    QCOMPARE(puzzle.ok() ? puzzle.value->puzzles : 0, puzzles);
    QVERIFY(!puzzle.ok() || puzzle.value->others.isEmpty());
    // Asked for all, the same first puzzle, and the others beside it.
    const Read<FoundPuzzle> all = ReadPuzzleText(text, PuzzlesWanted::All);
    QCOMPARE(Reading(all), reading);
    QCOMPARE(all.ok() ? all.value->others.size() + 1 : 0, puzzles);
}

// Every puzzle of a one-a-line text, in its order, the comments and blank
// lines between them skipped.
void TestPuzzleText::everyPuzzleWhenAsked()
{
    const QString second = QString(Givens).replace(u'5', u'.');
    const QString third = QString(81, u'.');
    const Read<FoundPuzzle> read = ReadPuzzleText(
        Givens + QStringLiteral("\r\n# the next two\n\n") + QString(second).replace(u'.', u'0') +
            u'\n' + QString(third).replace(u'.', u'x') + u'\n',
        PuzzlesWanted::All);
    QVERIFY(read.ok());
    QCOMPARE(read.value->puzzles, 3);
    QStringList lines{Reading(read)};
    for (const BoardState &cells : read.value->others)
        lines << Reading(Read<FoundPuzzle>{FoundPuzzle{cells, 1, {}}, {}});
    QCOMPARE(lines, QStringList({Givens, second, third}));
}

// A text of 100 MB is refused by its size, without being read through.
void TestPuzzleText::hugeTextIsRefusedAtOnce()
{
    const QString huge = Givens + QString(100 << 20, u'\n');
    const Read<FoundPuzzle> puzzle = ReadPuzzleText(huge);
    QVERIFY(!puzzle.ok());
    QCOMPARE(puzzle.error, QStringLiteral("it is longer than 1 MiB"));
    // Just over the limit is refused too; at the limit the puzzle is read.
    QCOMPARE(ReadPuzzleText(QStringView(huge).first(MaxPuzzleTextSize + 1)).ok(), false);
    QCOMPARE(ReadPuzzleText(QStringView(huge).first(MaxPuzzleTextSize)).ok(), true);
}

void TestPuzzleText::writer_data()
{
    QTest::addColumn<QStringList>("clues"); // by cell, from cell 0; the rest open
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("badCell");
    QTest::newRow("the givens") << Givens.split(QString(), Qt::SkipEmptyParts) << Givens + u'\n'
                                << -1;
    QTest::newRow("a clue 0") << QStringList{"5", "0"} << "" << 1;
    QTest::newRow("a clue of two digits") << QStringList{"", "", "12"} << "" << 2;
    QTest::newRow("a clue holding a letter") << QStringList{"x"} << "" << 0;
}

// Clues are written as their digits and every open cell as ".", whatever it
// holds; a clue that is no digit is named, not written as something else.
void TestPuzzleText::writer()
{
    QFETCH(QStringList, clues);
    QFETCH(QString, line);
    QFETCH(int, badCell);
    BoardState board;
    for (int index = 0; index < CellCount; ++index) {
        const QString text = index < clues.size() ? clues.at(index) : QString();
        const bool clue = text != QLatin1String(".") && !text.isEmpty();
        // Open cells hold the player's digits: none of them is written.
        board[std::size_t(index)] = {clue ? text : QStringLiteral("7"), !clue};
    }
    const PuzzleLine written = WritePuzzleLine(board);
    QCOMPARE(written.line, line);
    QCOMPARE(written.badCell, badCell);
    if (written.ok())
        QCOMPARE(Reading(ReadPuzzleText(written.line)), Givens);
}

QTEST_GUILESS_MAIN(TestPuzzleText)
#include "test_puzzle_text.moc"
