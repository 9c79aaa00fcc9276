// Puzzles as text: the forms players share, read and written without a window.
#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"

#include <QRegularExpression>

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

// The givens of a reading, as one line with "." for every empty cell and "+"
// before each of the player's entries; or the reason it gives.
QString Reading(const Read<FoundPuzzle> &puzzle)
{
    if (!puzzle.ok())
        return puzzle.error;
    QString line;
    for (const CellState &cell : puzzle.value->cells) {
        if (!cell.enabled && cell.text.isEmpty())
            return QStringLiteral("a clue without a digit");
        line += cell.enabled && cell.text.isEmpty() ? QStringLiteral(".")
                : cell.enabled                      ? u'+' + cell.text
                                                    : cell.text;
    }
    return line;
}

// The puzzle's rows as a spreadsheet puts them on the clipboard: nine fields
// between tabs, an empty cell an empty field (written out by hand, as Calc
// gives them).
const QString SpreadsheetRows = QStringLiteral(
    "5\t3\t\t\t7\t\t\t\t\n6\t\t\t1\t9\t5\t\t\t\n\t9\t8\t\t\t\t\t6\t\n8\t\t\t\t6\t\t\t\t3\n"
    "4\t\t\t8\t\t3\t\t\t1\n7\t\t\t\t2\t\t\t\t6\n\t6\t\t\t\t\t2\t8\t\n\t\t\t4\t1\t9\t\t\t5\n"
    "\t\t\t\t8\t\t\t7\t9\n");

// The same table's plain text as a browser gives it: each row's leading empty
// cells are gone, so the rows no longer line up.
const QString BrowserRows = QStringLiteral(
    "5\t3\t\t\t7\t\t\t\t\n6\t\t\t1\t9\t5\t\t\t\n9\t8\t\t\t\t\t6\t\n8\t\t\t\t6\t\t\t\t3\n"
    "4\t\t\t8\t\t3\t\t\t1\n7\t\t\t\t2\t\t\t\t6\n6\t\t\t\t\t2\t8\t\n4\t1\t9\t\t\t5\n8\t\t\t7\t9\n");

// The puzzle's rows as typed in an editor with a blank for an empty cell; the
// editor dropped the blanks at each line's end.
const QString BlankRows = QStringLiteral("53  7\n6  195\n 98    6\n8   6   3\n4  8 3  1\n"
                                         "7   2   6\n 6    28\n   419  5\n    8  79\n");

// A puzzle's table as a browser puts it on the clipboard: a meta element,
// attributes, and nothing in an empty cell.
QString HtmlTable(const QString &line)
{
    QString html = QStringLiteral("<meta charset='utf-8'><table class=\"grid\" style=\"border: "
                                  "1px\"><tbody>");
    for (qsizetype row = 0; row < 9; ++row) {
        html += QStringLiteral("<tr>");
        for (qsizetype column = 0; column < 9; ++column) {
            const QChar c = line[row * 9 + column];
            html +=
                QStringLiteral("<td class=\"c\">%1</td>").arg(c == u'.' ? QString() : QString(c));
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>");
}

// The same puzzle as 3 rows of 3 tables of 3 x 3, one a square, with the
// cells' end tags left out, as hand-written pages do.
QString SquareTables(const QString &line)
{
    QString html = QStringLiteral("<TABLE>");
    for (int squareRow = 0; squareRow < 3; ++squareRow) {
        html += QStringLiteral("<TR>");
        for (int squareColumn = 0; squareColumn < 3; ++squareColumn) {
            html += QStringLiteral("<TD><table>");
            for (int row = 0; row < 3; ++row) {
                html += QStringLiteral("\n<tr>");
                for (int column = 0; column < 3; ++column) {
                    const QChar c = line[(squareRow * 3 + row) * 9 + squareColumn * 3 + column];
                    html += QStringLiteral("<td>") +
                            (c == u'.' ? QStringLiteral("&nbsp;") : QString(c));
                }
            }
            html += QStringLiteral("</table></TD>");
        }
        html += QStringLiteral("</TR>");
    }
    return html + QStringLiteral("</TABLE>");
}

} // namespace

class TestPuzzleText : public QObject
{
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void html_data();
    void html();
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
    QTest::newRow("one line, after a byte order mark")
        << QChar(QChar::ByteOrderMark) + line + u'\n' << Givens << 1;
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
        << Rows(u'-') << "line 1 holds 3 cells, not 9" << 0;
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

    // Line ends of every kind, and the forms players copy from elsewhere.
    QTest::newRow("nine lines, CR alone")
        << Rows(u'.', QStringLiteral("\r")) + u'\r' << Givens << 1;
    QTest::newRow("several puzzles, CR alone")
        << Givens + u'\r' + QString(Givens).replace(u'5', u'.') << Givens << 2;
    QTest::newRow("a spreadsheet's rows") << SpreadsheetRows << Givens << 1;
    QTest::newRow("a spreadsheet's rows, CRLF")
        << QString(SpreadsheetRows).replace(QStringLiteral("\n"), QStringLiteral("\r\n")) << Givens
        << 1;
    QTest::newRow("a spreadsheet's rows, an empty row, 0 and .")
        << QString(SpreadsheetRows)
               .replace(QStringLiteral("\t\t\t\t8\t\t\t7\t9"), QStringLiteral("\t\t\t\t\t\t\t\t"))
               .replace(QStringLiteral("5\t3\t\t"), QStringLiteral("5\t3\t0\t."))
        << QString(Givens).replace(72, 9, QStringLiteral(".........")) << 1;
    QTest::newRow("a browser's rows, leading empty cells gone")
        << BrowserRows << "line 3 holds 8 fields between tabs, not 9" << 0;
    QTest::newRow("a spreadsheet's row of 10 fields")
        << QString(SpreadsheetRows)
               .replace(QStringLiteral("8\t\t\t\t6"), QStringLiteral("8\t\t\t\t\t6"))
        << "line 4 holds 10 fields between tabs, not 9" << 0;
    QTest::newRow("blanks for empty cells, trailing blanks dropped") << BlankRows << Givens << 1;
    QTest::newRow("blanks for empty cells, CRLF")
        << QString(BlankRows).replace(QStringLiteral("\n"), QStringLiteral("\r\n")) << Givens << 1;
    QTest::newRow("single blanks between cells, a blank an empty cell")
        << QString(BlankRows).replace(QStringLiteral("8   6   3"),
                                      QStringLiteral("8       6       3"))
        << Givens << 1;
    QTest::newRow("a row of ten characters with blanks")
        << QString(BlankRows).replace(QStringLiteral("8   6   3"), QStringLiteral("8   6   3 4"))
        << "line 4 holds 4 cells, not 9" << 0;
    QStringList spacedCells;
    for (QChar c : Givens)
        spacedCells << QString(c);
    QTest::newRow("one line, single blanks between its cells")
        << spacedCells.join(u' ') << Givens << 1;
    QTest::newRow("one line, a double blank between two cells")
        << spacedCells.join(u' ').replace(3, 1, QStringLiteral("  "))
        << "it holds 81 cells, but with a blank between them" << 0;
    QTest::newRow("one line, commas between its cells")
        << spacedCells.join(u',') << "it holds 81 cells, but with \",\" between them" << 0;

    // A game in progress: "+" before each of the player's digits.
    const QString progress =
        QStringLiteral("53+4+67+8+9+1+26..195....98....6.8...6...34..8.3..17...2"
                       "...6.6....28....419..5....8..79");
    QTest::newRow("one line, the player's digits after +") << progress << progress << 1;
    QTest::newRow("several games in progress") << progress + u'\n' + Givens << progress << 2;
    QTest::newRow("one line, + before an empty cell")
        << QString(progress).replace(QStringLiteral("..195"), QStringLiteral(".+.195"))
        << "it holds 81 cells, but with \"+\" between them" << 0;
    QTest::newRow("one line, + before 80 cells")
        << QString(progress).chopped(1) << "it holds 80 cells, not 81" << 0;

    QString hodoku = QStringLiteral(".---------------.---------------.---------------.\n");
    for (qsizetype row = 0; row < 9; ++row) {
        hodoku += QStringLiteral("| 5   3   12  | 26  7   48  | 19  24  8   |\n");
        if (row == 2 || row == 5)
            hodoku += QStringLiteral(":---------------+---------------+---------------:\n");
    }
    hodoku += QStringLiteral("'---------------'---------------'---------------'\n");
    QTest::newRow("a grid of candidates in its frame")
        << hodoku << "it is a grid of candidates (cells that hold several digits), not of givens"
        << 0;

    // A saved game: the clues, then the board as played. A state's digit on
    // a clue (the 7 on r1c1) is ignored; the player's repeats (two 4s in row
    // 1) are taken as they stand.
    const QString puzzle = QStringLiteral("[Puzzle]\n") + Rows(u'.') + u'\n';
    const QString state = QStringLiteral("[State]\n734.7.4..\n6..195...\n.98....6.\n8...6...3\n"
                                         "4..8.3..1\n7...2...6\n.6....28.\n...419..5\n....8..79\n");
    const QString played = QStringLiteral("53+4.7.+4..6..195....98....6.8...6...34..8.3..17...2..."
                                          "6.6....28....419..5....8..79");
    QTest::newRow(".sdk game, clues and state")
        << QStringLiteral("#A someone\n#D a game\n") + puzzle + state << played << 1;
    QTest::newRow(".sdk game, state first, CRLF, another section")
        << QString(state + QStringLiteral("[Notes]\nhard one\n") + puzzle)
               .replace(QStringLiteral("\n"), QStringLiteral("\r\n"))
        << played << 1;
    QTest::newRow(".sdk game, clues only") << puzzle << Givens << 1;
    QTest::newRow(".sdk game, a state of 8 rows") << puzzle + state.section(u'\n', 0, 8) + u'\n'
                                                  << "its [State] section holds 8 rows, not 9" << 0;
    QTest::newRow(".sdk game, a clue row of 10")
        << QString(puzzle).replace(QStringLiteral("6..195..."), QStringLiteral("6..195...1"))
        << "line 3 holds 10 cells, not 9" << 0;
    // Several saved games: a section the game already has begins the next.
    QTest::newRow(".sdk games, two")
        << puzzle + state + QStringLiteral("[Puzzle]\n") + Rows(u'0') + u'\n' << played << 2;
    QTest::newRow(".sdk games, three, each of clues only")
        << puzzle + puzzle + QStringLiteral("#D the last\n") + puzzle << Givens << 3;
    QTest::newRow(".sdk games, the second's state of 8 rows")
        << puzzle + state + puzzle + state.section(u'\n', 0, 8) + u'\n'
        << "its [State] section of game 2 holds 8 rows, not 9" << 0;
    QTest::newRow(".sdk game, a letter in the state")
        << puzzle + QString(state).replace(QStringLiteral("4..8.3..1"), QStringLiteral("4..8.3..q"))
        << "line 16 holds \"q\", which is no digit and no mark of an empty cell" << 0;

    // Saved games in XML.
    const QString zeros = QString(Givens).replace(u'.', u'0');
    const QString games =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opensudoku>\n"
                       "  <name>Easy</name>\n  <game data=\"%1\" />\n  <game data=\"%2\"/>\n"
                       "</opensudoku>\n");
    QTest::newRow("saved games in XML")
        << games.arg(zeros, QString(zeros).replace(u'5', u'0')) << Givens << 2;
    QTest::newRow("saved games in XML, one of 80 digits")
        << games.arg(zeros, zeros.left(80)) << "its game 2 holds no 81 digits" << 0;
    QTest::newRow("saved games in XML, none") << "<opensudoku></opensudoku>"
                                              << "it holds no game" << 0;
    QTest::newRow("saved games in XML, broken")
        << QStringLiteral("<opensudoku><game data=\"%1\"></opensudoku>").arg(zeros)
        << "its XML breaks off at line 1 (Opening and ending tag mismatch.)" << 0;

    // A web page saved as a file is read as the clipboard's HTML is.
    QTest::newRow("a web page") << HtmlTable(Givens) << Givens << 1;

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

void TestPuzzleText::html_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("reading"); // the givens, or why there is no puzzle

    const QString table = HtmlTable(Givens);
    QTest::newRow("a browser's table") << table << Givens;
    QTest::newRow("3 rows of 3 tables of 3 x 3") << SquareTables(Givens) << Givens;
    QTest::newRow("a page around it, a layout table outside it")
        << QStringLiteral("<!DOCTYPE html><html><head><title>Daily <td>puzzle</title>"
                          "<style>td { color: red }</style></head><body><table><tr><td>"
                          "<p>Today's</p>") +
               table + QStringLiteral("</td></tr></table></body></html>")
        << Givens;
    // Each row's first cell taken out.
    const QString eightColumns = QString(table).replace(
        QRegularExpression(QStringLiteral("<tr><td class=\"c\">[0-9]?</td>")),
        QStringLiteral("<tr>"));
    QTest::newRow("a table of 8 columns first, then the puzzle") << eightColumns + table << Givens;
    QTest::newRow("cells and rows left open, no end of table")
        << QString(table)
               .remove(QStringLiteral("</td>"))
               .remove(QStringLiteral("</tr>"))
               .remove(QStringLiteral("</tbody></table>"))
        << Givens;
    QTest::newRow("entities, markup inside cells, comments, a script, a link")
        << QString(table)
               .replace(QStringLiteral("<td class=\"c\"></td>"),
                        QStringLiteral("<td> &nbsp;&#160;<!-- <td>9</td> --></td>"))
               .replace(QStringLiteral(">3<"), QStringLiteral("><b>&#51;</b><"))
               .replace(QStringLiteral(">7<"),
                        QStringLiteral("><a href=\"file:///etc/passwd\"><img src=\"x.png\">7</a><"))
               .replace(QStringLiteral("<tbody>"),
                        QStringLiteral("<script>document.write('<tr><td>1</td></tr>')</script>"
                                       "<tbody>"))
        << Givens;
    // Numeric references as browsers read them: decimal, or hexadecimal after
    // "x" or "X", with leading zeros.
    QTest::newRow("character references, decimal and hexadecimal")
        << QString(table)
               .replace(QStringLiteral(">5<"), QStringLiteral(">&#x35;<"))
               .replace(QStringLiteral(">6<"), QStringLiteral(">&#X36;<"))
               .replace(QStringLiteral(">9<"), QStringLiteral(">&#57;<"))
               .replace(QStringLiteral(">1<"), QStringLiteral(">&#x0031;<"))
        << Givens;
    QTest::newRow("0 and . for empty cells, <th> cells")
        << QString(table)
               .replace(QStringLiteral("<td class=\"c\"></td>"), QStringLiteral("<th>0</th>"))
               .replace(QStringLiteral("<td class=\"c\">9</td>"), QStringLiteral("<th> 9 </th>"))
        << Givens;

    QTest::newRow("no table") << "<p>5 3 . . 7</p>"
                              << "its markup holds no table";
    QTest::newRow("a table of 9 rows of 8")
        << eightColumns << "its table holds 72 cells in 9 rows, not 9 rows of 9";
    QTest::newRow("two tables, neither a grid")
        << "<table><tr><td>1</table><table><tr><td>2<td>3</table>"
        << "none of its 2 tables holds 9 rows of 9 cells";
    QTest::newRow("a cell of two digits")
        << QString(table).replace(QStringLiteral(">6<"), QStringLiteral(">16<"))
        << "the cell in row 2, column 1 of its table holds \"16\", which is no digit and no "
           "mark of an empty cell";
    // A reference that is no number stays the text it is; one to a letter is
    // that letter.
    QTest::newRow("a reference of no hexadecimal number")
        << QString(table).replace(QStringLiteral(">8<"), QStringLiteral(">&#x3G;<"))
        << "the cell in row 3, column 3 of its table holds \"&#x3G;\", which is no digit and "
           "no mark of an empty cell";
    QTest::newRow("a reference of no decimal number")
        << QString(table).replace(QStringLiteral(">8<"), QStringLiteral(">&#;<"))
        << "the cell in row 3, column 3 of its table holds \"&#;\", which is no digit and no "
           "mark of an empty cell";
    QTest::newRow("a reference to a letter")
        << QString(table).replace(QStringLiteral(">8<"), QStringLiteral(">&#x41;<"))
        << "the cell in row 3, column 3 of its table holds \"A\", which is no digit and no "
           "mark of an empty cell";
    QTest::newRow("a cell holding a word")
        << QString(table).replace(QStringLiteral(">8<"), QStringLiteral(">eight and more words<"))
        << "the cell in row 3, column 3 of its table holds \"eight and mo\", which is no digit "
           "and no mark of an empty cell";
}

void TestPuzzleText::html()
{
    QFETCH(QString, html);
    QFETCH(QString, reading);
    QCOMPARE(Reading(ReadPuzzleHtml(html)), reading);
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
    // Markup as much: 80 MB of a table's cells.
    const QString cells = QStringLiteral("<table>") + QString(80 << 20, u'5');
    QCOMPARE(Reading(ReadPuzzleHtml(cells)), QStringLiteral("it is longer than 1 MiB"));
    QCOMPARE(Reading(ReadPuzzleText(cells)), QStringLiteral("it is longer than 1 MiB"));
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
    if (written.ok()) {
        QCOMPARE(Reading(ReadPuzzleText(written.line)), Givens);
        // The table beside it shows the clues alone.
        QCOMPARE(Reading(ReadPuzzleHtml(WritePuzzleHtml(board, false))), Givens);
    }
    // With the player's digits, each after a "+".
    const PuzzleLine progress = WriteProgressLine(board);
    QCOMPARE(progress.badCell, badCell);
    QCOMPARE(progress.line, QString(line).replace(u'.', QStringLiteral("+7")));
    if (progress.ok())
        QCOMPARE(Reading(ReadPuzzleText(progress.line)), progress.line.trimmed());
}

QTEST_GUILESS_MAIN(TestPuzzleText)
#include "test_puzzle_text.moc"
