#include "files/PuzzleMarkup.h"

#include "core/Digit.h"

#include <QList>
#include <QXmlStreamReader>
#include <algorithm>

namespace
{

Read<FoundPuzzle> Refused(const QString &why)
{
    return {std::nullopt, why};
}

// What is kept of a cell's text: enough to tell one character from more, and
// to show what a wrong cell holds.
constexpr qsizetype KeptCellText = 12;

struct TableCell {
    QString text;
    QList<int> tables; // the tables directly inside it, by index
};

struct Table {
    QList<QList<TableCell>> rows;
    // Where it is being filled: the open row and whether its last cell is open.
    bool rowOpen = false;
    bool cellOpen = false;

    TableCell *openCell() { return cellOpen ? &rows.back().back() : nullptr; }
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
        const qsizetype end = html.indexOf(u';', i);
        if (end < 0 || end - i > 10) {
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
            if (TableCell *cell = table ? table->openCell() : nullptr)
                cell->tables.append(index);
            tables.append(Table{});
            open.append(index);
        } else if (name == u"tr" && table) {
            table->rows.append(QList<TableCell>{});
            table->rowOpen = true;
            table->cellOpen = false;
        } else if ((name == u"td" || name == u"th") && table) {
            if (!table->rowOpen) {
                table->rows.append(QList<TableCell>{});
                table->rowOpen = true;
            }
            table->rows.back().append(TableCell{});
            table->cellOpen = true;
        } else if (name == u"br" || name == u"p" || name == u"div") {
            addText(u' ');
        }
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
            table->cellOpen = false;
        } else if (name == u"td" || name == u"th") {
            table->cellOpen = false;
        } else if (name == u"br" || name == u"p" || name == u"div") {
            addText(u' ');
        }
    }

    void addText(QChar c)
    {
        Table *table = innermost();
        TableCell *cell = table ? table->openCell() : nullptr;
        if (!cell || cell->text.size() >= KeptCellText)
            return;
        // Blanks count only between other characters.
        if (c.isSpace() && (cell->text.isEmpty() || cell->text.back() == u' '))
            return;
        cell->text.append(c.isSpace() ? QChar(u' ') : c);
    }

    QStringView html;
    QList<int> open; // the tables open, outermost first
};

// A table's rows that hold cells: a row left empty shows as nothing.
QList<const QList<TableCell> *> RowsOf(const Table &table)
{
    QList<const QList<TableCell> *> rows;
    for (const QList<TableCell> &row : table.rows) {
        if (!row.isEmpty())
            rows.append(&row);
    }
    return rows;
}

bool IsGrid(const Table &table, qsizetype size)
{
    const auto rows = RowsOf(table);
    return rows.size() == size && std::all_of(rows.begin(), rows.end(), [size](const auto *row) {
               return row->size() == size;
           });
}

// The cells of a table in reading order, or nothing when it has neither
// shape: 9 rows of 9 cells, or 3 rows of 3 cells each holding one table of 3 x
// 3.
std::optional<QList<const TableCell *>> GridCells(const QList<Table> &tables, const Table &table)
{
    QList<const TableCell *> cells(CellCount, nullptr);
    if (IsGrid(table, BoardSize)) {
        const auto rows = RowsOf(table);
        for (int row = 0; row < BoardSize; ++row) {
            for (int column = 0; column < BoardSize; ++column)
                cells[row * BoardSize + column] = &rows[row]->at(column);
        }
        return cells;
    }
    if (!IsGrid(table, 3))
        return std::nullopt;
    const auto squares = RowsOf(table);
    for (int squareRow = 0; squareRow < 3; ++squareRow) {
        for (int squareColumn = 0; squareColumn < 3; ++squareColumn) {
            const TableCell &square = squares[squareRow]->at(squareColumn);
            if (square.tables.size() != 1 || !IsGrid(tables[square.tables.front()], 3) ||
                !square.text.trimmed().isEmpty())
                return std::nullopt;
            const auto rows = RowsOf(tables[square.tables.front()]);
            for (int row = 0; row < 3; ++row) {
                for (int column = 0; column < 3; ++column)
                    cells[(squareRow * 3 + row) * BoardSize + squareColumn * 3 + column] =
                        &rows[row]->at(column);
            }
        }
    }
    return cells;
}

} // namespace

Read<FoundPuzzle> ReadPuzzleHtml(QStringView html)
{
    if (html.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    const HtmlTables read(html);
    for (const Table &table : read.tables) {
        const auto cells = GridCells(read.tables, table);
        if (!cells)
            continue;
        BoardState board;
        for (int index = 0; index < CellCount; ++index) {
            const QString text = cells->at(index)->text.trimmed();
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
        return {FoundPuzzle{board, 1}, {}};
    }
    if (read.tables.isEmpty())
        return Refused(QStringLiteral("its markup holds no table"));
    if (read.tables.size() > 1)
        return Refused(QStringLiteral("none of its %1 tables holds 9 rows of 9 cells")
                           .arg(read.tables.size()));
    const auto rows = RowsOf(read.tables.front());
    qsizetype cells = 0;
    for (const auto *row : rows)
        cells += row->size();
    return Refused(QStringLiteral("its table holds %1 %2 in %3 %4, not 9 rows of 9")
                       .arg(cells)
                       .arg(cells == 1 ? QStringLiteral("cell") : QStringLiteral("cells"))
                       .arg(rows.size())
                       .arg(rows.size() == 1 ? QStringLiteral("row") : QStringLiteral("rows")));
}

namespace
{

// Saved games: each <game>'s data is its 81 cells, "0" an empty one.
Read<FoundPuzzle> ReadSavedGames(QStringView xml)
{
    QXmlStreamReader reader(xml.toString());
    std::optional<BoardState> first;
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
        if (!first) {
            BoardState board;
            for (int index = 0; index < CellCount; ++index) {
                if (data[index] != u'0')
                    board[std::size_t(index)] = {QString(data[index]), false};
            }
            first = board;
        }
    }
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return Refused(QStringLiteral("its XML breaks off at line %1 (%2)")
                           .arg(reader.lineNumber())
                           .arg(reader.errorString()));
    if (!first)
        return Refused(QStringLiteral("it holds no game"));
    return {FoundPuzzle{*first, games}, {}};
}

} // namespace

Read<FoundPuzzle> ReadPuzzleMarkup(QStringView markup)
{
    if (markup.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    if (markup.contains(u"<opensudoku", Qt::CaseInsensitive))
        return ReadSavedGames(markup);
    return ReadPuzzleHtml(markup);
}
