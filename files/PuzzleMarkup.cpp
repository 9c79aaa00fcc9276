#include "files/PuzzleMarkup.h"

#include "core/Digit.h"

#include <QList>
#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

namespace
{

Read<FoundPuzzle> Refused(const QString &why)
{
    return {std::nullopt, why};
}

// What is kept of a cell's text: enough to tell one character from more, and
// to show what a wrong cell holds.
constexpr int KeptCellText = 12;

// A table cell, kept in one list for every table, so that a MiB of tables
// costs no list of its own each.
struct TableCell {
    int table = 0;
    int row = 0; // of its table's rows that hold cells
    int column = 0;
    int tables = 0;      // how many tables it holds directly
    int firstTable = -1; // the first of them, by index
    std::array<char16_t, KeptCellText> text{};
    int size = 0;

    QString shown() const { return QString::fromUtf16(text.data(), size).trimmed(); }
};

// A table's shape as far as it matters: the cells of each of its first nine
// rows that hold cells; past nine of either it is no grid and its cells are
// not kept.
struct Table {
    std::array<int, BoardSize> rowCells{};
    int rows = 0;
    bool tooBig = false;
    bool rowOpen = false;    // a <tr> is open, or a cell opened one
    bool rowHasCell = false; // the open row is counted among rows
    int openCell = -1;       // by index, or -1

    bool isGrid(int size) const
    {
        return !tooBig && rows == size &&
               std::all_of(rowCells.begin(), rowCells.begin() + size,
                           [size](int cells) { return cells == size; });
    }
    int cellCount() const
    {
        return std::accumulate(rowCells.begin(), rowCells.begin() + std::min(rows, BoardSize), 0);
    }
};

// The tables of an HTML text, in the order they open, each with its rows and
// cells. Tolerant as browsers are: a cell or row left open is closed by the
// next one or by its table's end, a cell outside a row opens one, a table left
// open ends with the text, and end tags with nothing to close are ignored.
class HtmlTables
{
public:
    explicit HtmlTables(QStringView html) : html(html) { read(); }

    QList<Table> tables;
    QList<TableCell> cells;

private:
    void read()
    {
        qsizetype i = 0;
        while (i < html.size()) {
            if (html[i] == u'<' && readMarkup(i))
                continue;
            if (html[i] == u'&') {
                i = readEntity(i);
                continue;
            }
            addText(html[i]);
            ++i;
        }
    }

    // Reads the markup at i on, and moves i past it; false when the "<" is
    // only text.
    bool readMarkup(qsizetype &i)
    {
        const QStringView rest = html.sliced(i);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(u"-->", i + 4);
            i = end < 0 ? html.size() : end + 3;
            return true;
        }
        if (rest.size() < 2)
            return false;
        const QChar second = rest[1];
        const bool endTag = second == u'/';
        if (second == u'!' || second == u'?') {
            skipPast(i, u'>');
            return true;
        }
        qsizetype nameStart = i + (endTag ? 2 : 1);
        if (nameStart >= html.size() || !html[nameStart].isLetter())
            return false;
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() && (html[nameEnd].isLetterOrNumber()))
            ++nameEnd;
        const QString name = html.sliced(nameStart, nameEnd - nameStart).toString().toLower();
        i = nameEnd;
        skipTag(i);
        if (endTag) {
            endElement(name);
        } else {
            startElement(name);
            if (name == u"script" || name == u"style" || name == u"textarea" || name == u"title") {
                // Their text is no cell's: skipped to their end tag.
                const qsizetype end =
                    html.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                i = end < 0 ? html.size() : end;
            }
        }
        return true;
    }

    void skipPast(qsizetype &i, QChar c)
    {
        const qsizetype end = html.indexOf(c, i);
        i = end < 0 ? html.size() : end + 1;
    }

    // Past a tag's attributes to its ">", a quoted value's ">" not counting.
    void skipTag(qsizetype &i)
    {
        QChar quote;
        for (; i < html.size(); ++i) {
            const QChar c = html[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                ++i;
                return;
            }
        }
    }

    qsizetype readEntity(qsizetype i)
    {
        // Looked for only as far as the longest entity known: an "&" without
        // its ";" is then text, and a MiB of them costs no more than one pass.
        constexpr qsizetype longestEntity = 10;
        const qsizetype end = html.first(std::min(html.size(), i + longestEntity)).indexOf(u';', i);
        if (end < 0) {
            addText(u'&');
            return i + 1;
        }
        const QStringView name = html.sliced(i + 1, end - i - 1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            code = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            if (!ok)
                code = 0;
        } else {
            static constexpr struct {
                const char16_t *name;
                char16_t code;
            } named[] = {{u"nbsp", 0xA0}, {u"amp", u'&'},  {u"lt", u'<'},
                         {u"gt", u'>'},   {u"quot", u'"'}, {u"apos", u'\''}};
            for (const auto &entity : named) {
                if (name == QStringView(entity.name))
                    code = entity.code;
            }
        }
        if (code == 0 || code > 0xFFFF) {
            addText(u'&');
            return i + 1;
        }
        addText(QChar(char16_t(code)));
        return end + 1;
    }

    Table *innermost() { return open.isEmpty() ? nullptr : &tables[open.back()]; }

    void startElement(const QString &name)
    {
        Table *table = innermost();
        if (name == u"table") {
            const int index = int(tables.size());
            if (table && table->openCell >= 0) {
                TableCell &cell = cells[table->openCell];
                if (cell.tables++ == 0)
                    cell.firstTable = index;
            }
            tables.append(Table{});
            open.append(index);
        } else if (name == u"tr" && table) {
            table->rowOpen = true;
            table->rowHasCell = false;
            table->openCell = -1;
        } else if ((name == u"td" || name == u"th") && table) {
            openCell(open.back(), *table);
        } else if (name == u"br" || name == u"p" || name == u"div") {
            addText(u' ');
        }
    }

    void openCell(int index, Table &table)
    {
        table.openCell = -1;
        if (!table.rowOpen || !table.rowHasCell) {
            table.rowOpen = true;
            table.rowHasCell = true;
            ++table.rows;
        }
        if (table.rows > BoardSize || table.rowCells[table.rows - 1] == BoardSize) {
            table.tooBig = true;
            return;
        }
        TableCell cell;
        cell.table = index;
        cell.row = table.rows - 1;
        cell.column = table.rowCells[table.rows - 1]++;
        table.openCell = int(cells.size());
        cells.append(cell);
    }

    void endElement(const QString &name)
    {
        Table *table = innermost();
        if (!table)
            return;
        if (name == u"table") {
            open.removeLast();
        } else if (name == u"tr") {
            table->rowOpen = false;
            table->openCell = -1;
        } else if (name == u"td" || name == u"th") {
            table->openCell = -1;
        } else if (name == u"br" || name == u"p" || name == u"div") {
            addText(u' ');
        }
    }

    void addText(QChar c)
    {
        Table *table = innermost();
        if (!table || table->openCell < 0)
            return;
        TableCell &cell = cells[table->openCell];
        if (cell.size >= KeptCellText)
            return;
        // Blanks count only between other characters.
        if (c.isSpace() && (cell.size == 0 || cell.text[std::size_t(cell.size - 1)] == u' '))
            return;
        cell.text[std::size_t(cell.size++)] = c.isSpace() ? u' ' : c.unicode();
    }

    QStringView html;
    QList<int> open; // the tables open, outermost first
};

// The cells of a table in reading order, by index, or nothing when it has
// neither shape: 9 rows of 9 cells, or 3 rows of 3 cells each holding one
// table of 3 x 3 and no text.
std::optional<std::array<int, CellCount>> GridCells(const HtmlTables &read, int table)
{
    std::array<int, CellCount> grid{};
    if (read.tables[table].isGrid(BoardSize)) {
        for (qsizetype index = 0; index < read.cells.size(); ++index) {
            const TableCell &cell = read.cells[index];
            const int at = cell.row * BoardSize + cell.column;
            if (cell.table == table)
                grid[std::size_t(at)] = int(index);
        }
        return grid;
    }
    if (!read.tables[table].isGrid(3))
        return std::nullopt;
    for (const TableCell &square : read.cells) {
        if (square.table != table)
            continue;
        if (square.tables != 1 || !read.tables[square.firstTable].isGrid(3) ||
            !square.shown().isEmpty())
            return std::nullopt;
        for (qsizetype index = 0; index < read.cells.size(); ++index) {
            const TableCell &cell = read.cells[index];
            const int at =
                (square.row * 3 + cell.row) * BoardSize + square.column * 3 + cell.column;
            if (cell.table == square.firstTable)
                grid[std::size_t(at)] = int(index);
        }
    }
    return grid;
}

} // namespace

Read<FoundPuzzle> ReadPuzzleHtml(QStringView html)
{
    if (html.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    const HtmlTables read(html);
    for (int table = 0; table < read.tables.size(); ++table) {
        const auto cells = GridCells(read, table);
        if (!cells)
            continue;
        BoardState board;
        for (int index = 0; index < CellCount; ++index) {
            const QString text = read.cells[(*cells)[std::size_t(index)]].shown();
            const bool empty = text.isEmpty() || text == u"0" || text == u".";
            if (!empty && (text.size() != 1 || DigitOfCharacter(text.front().unicode()) == 0))
                return Refused(QStringLiteral("the cell in row %1, column %2 of its table holds "
                                              "\"%3\", which is no digit and no mark of an empty "
                                              "cell")
                                   .arg(index / BoardSize + 1)
                                   .arg(index % BoardSize + 1)
                                   .arg(text));
            if (!empty)
                board[std::size_t(index)] = {text, false};
        }
        return {FoundPuzzle{board, 1, {}}, {}};
    }
    if (read.tables.isEmpty())
        return Refused(QStringLiteral("its markup holds no table"));
    if (read.tables.size() > 1)
        return Refused(QStringLiteral("none of its %1 tables holds 9 rows of 9 cells")
                           .arg(read.tables.size()));
    const Table &table = read.tables.front();
    if (table.tooBig)
        return Refused(QStringLiteral("its table holds more than 9 rows of 9 cells"));
    const int cells = table.cellCount();
    return Refused(QStringLiteral("its table holds %1 %2 in %3 %4, not 9 rows of 9")
                       .arg(cells)
                       .arg(cells == 1 ? QStringLiteral("cell") : QStringLiteral("cells"))
                       .arg(table.rows)
                       .arg(table.rows == 1 ? QStringLiteral("row") : QStringLiteral("rows")));
}

namespace
{

// Saved games: each <game>'s data is its 81 cells, "0" an empty one.
Read<FoundPuzzle> ReadSavedGames(QStringView xml, PuzzlesWanted wanted)
{
    QXmlStreamReader reader(xml.toString());
    std::optional<BoardState> first;
    QList<BoardState> others;
    int games = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != u"game")
            continue;
        ++games;
        const QStringView data = reader.attributes().value(QStringLiteral("data")).trimmed();
        const bool whole =
            data.size() == CellCount &&
            std::all_of(data.begin(), data.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (!whole)
            return Refused(QStringLiteral("its game %1 holds no 81 digits").arg(games));
        if (!first || wanted == PuzzlesWanted::All) {
            BoardState board;
            for (int index = 0; index < CellCount; ++index) {
                if (data[index] != u'0')
                    board[std::size_t(index)] = {QString(data[index]), false};
            }
            if (first)
                others.append(board);
            else
                first = board;
        }
    }
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return Refused(QStringLiteral("its XML breaks off at line %1 (%2)")
                           .arg(reader.lineNumber())
                           .arg(reader.errorString()));
    if (!first)
        return Refused(QStringLiteral("it holds no game"));
    return {FoundPuzzle{*first, games, std::move(others)}, {}};
}

} // namespace

Read<FoundPuzzle> ReadPuzzleMarkup(QStringView markup, PuzzlesWanted wanted)
{
    if (markup.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    if (markup.contains(u"<opensudoku", Qt::CaseInsensitive))
        return ReadSavedGames(markup, wanted);
    return ReadPuzzleHtml(markup);
}

QString WritePuzzleHtml(const BoardState &board, bool withEntries)
{
    // Borders drawn thicker between the squares, so that it reads as a grid
    // wherever it is pasted.
    const auto border = [](int line) {
        return line % 3 == 0 ? QStringLiteral("2px solid #000") : QStringLiteral("1px solid #999");
    };
    QString html = QStringLiteral("<table style=\"border-collapse: collapse\">");
    for (int row = 0; row < BoardSize; ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < BoardSize; ++column) {
            const int index = row * BoardSize + column;
            const CellState &cell = board[std::size_t(index)];
            const bool shown = !cell.text.isEmpty() && (!cell.enabled || withEntries);
            html += QStringLiteral("<td style=\"width: 1.6em; height: 1.6em; text-align: center; "
                                   "border-top: %1; border-left: %2; border-bottom: %3; "
                                   "border-right: %4%5\">%6</td>")
                        .arg(border(row), border(column), border(row + 1), border(column + 1),
                             shown && cell.enabled ? QStringLiteral("; color: #808080") : QString(),
                             shown ? cell.text : QString());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}
