#include "files/PuzzleText.h"

#include "core/Digit.h"

#include <QList>
#include <algorithm>

namespace
{

bool IsGiven(QChar c)
{
    return DigitOfCharacter(c.unicode()) != 0;
}

bool IsLineCell(QChar c)
{
    return IsGiven(c) || QStringView(u"._0xX-*").contains(c);
}

bool IsGridCell(QChar c)
{
    return IsGiven(c) || QStringView(u"._0xX").contains(c);
}

bool IsGridSeparator(QChar c)
{
    return c.isSpace() || QStringView(u"|+-*:=,").contains(c);
}

struct Line {
    int number;       // from 1, counting every line of the text
    QStringView text; // without blanks at either end
};

// The lines that can hold cells: not blank, not a comment.
QList<Line> ContentLines(QStringView text)
{
    QList<Line> lines;
    int number = 0;
    for (QStringView line : text.split(u'\n')) {
        ++number;
        line = line.trimmed(); // a CR before the line end goes too
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append({number, line});
    }
    return lines;
}

bool IsPuzzleLine(QStringView line)
{
    return line.size() == CellCount && std::all_of(line.begin(), line.end(), IsLineCell);
}

// A grid row's cells, separators dropped, and its tokens, split at them.
struct GridRow {
    QString cells;
    QList<QStringView> tokens;
};

GridRow GridRowOf(QStringView line)
{
    GridRow row;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool separator = i == line.size() || IsGridSeparator(line[i]);
        if (!separator) {
            row.cells.append(line[i]);
            if (start < 0)
                start = i;
        } else if (start >= 0) {
            row.tokens.append(line.sliced(start, i - start));
            start = -1;
        }
    }
    return row;
}

BoardState CellsOf(const QString &cells)
{
    BoardState board;
    for (qsizetype index = 0; index < CellCount; ++index) {
        const QChar c = cells[index];
        board[std::size_t(index)] = IsGiven(c) ? CellState{QString(c), false} : CellState{};
    }
    return board;
}

QString Cells(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}

// A character as a message shows it: in quotes, or by its code where it would
// not show.
QString Quoted(QChar c)
{
    if (c.isPrint() && !c.isSurrogate())
        return QStringLiteral("\"%1\"").arg(c);
    return QStringLiteral("U+%1").arg(
        QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

Read<FoundPuzzle> Refused(const QString &why)
{
    return {std::nullopt, why};
}

bool IsCandidateGrid(const QList<GridRow> &rows)
{
    if (rows.size() != BoardSize)
        return false;
    bool severalDigits = false;
    for (const GridRow &row : rows) {
        if (row.tokens.size() != BoardSize)
            return false;
        for (QStringView token : row.tokens) {
            if (!std::all_of(token.begin(), token.end(), IsGridCell))
                return false;
            severalDigits = severalDigits || token.size() > 1;
        }
    }
    return severalDigits;
}

} // namespace

Read<FoundPuzzle> ReadPuzzleText(QStringView text, PuzzlesWanted wanted)
{
    if (text.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    const QList<Line> lines = ContentLines(text);
    if (lines.isEmpty())
        return Refused(text.trimmed().isEmpty() ? QStringLiteral("it is empty")
                                                : QStringLiteral("it holds only comments"));

    // One puzzle a line.
    if (std::all_of(lines.begin(), lines.end(),
                    [](const Line &line) { return IsPuzzleLine(line.text); })) {
        FoundPuzzle found{CellsOf(lines.first().text.toString()), int(lines.size()), {}};
        if (wanted == PuzzlesWanted::All) {
            found.others.reserve(lines.size() - 1);
            for (qsizetype line = 1; line < lines.size(); ++line)
                found.others.append(CellsOf(lines.at(line).text.toString()));
        }
        return {std::move(found), {}};
    }

    // A grid: the lines that hold cells are its rows.
    QList<GridRow> rows;
    for (const Line &line : lines) {
        GridRow row = GridRowOf(line.text);
        if (!row.cells.isEmpty())
            rows.append(std::move(row));
    }
    const auto nineGridCells = [](const GridRow &row) {
        return row.cells.size() == BoardSize &&
               std::all_of(row.cells.begin(), row.cells.end(), IsGridCell);
    };
    if (rows.size() == BoardSize && std::all_of(rows.begin(), rows.end(), nineGridCells)) {
        QString cells;
        for (const GridRow &row : rows)
            cells += row.cells;
        return {FoundPuzzle{CellsOf(cells), 1, {}}, {}};
    }

    // Why not.
    if (IsCandidateGrid(rows))
        return Refused(QStringLiteral(
            "it is a grid of candidates (cells that hold several digits), not of givens"));
    for (const Line &line : lines) {
        for (QChar c : line.text) {
            if (!IsLineCell(c) && !IsGridSeparator(c))
                return Refused(
                    QStringLiteral("line %1 holds %2, which is no digit and no mark of an "
                                   "empty cell")
                        .arg(line.number)
                        .arg(Quoted(c)));
        }
    }
    if (lines.size() == 1) {
        const QStringView line = lines.first().text;
        return Refused(QStringLiteral("it holds %1, not 81")
                           .arg(Cells(std::count_if(line.begin(), line.end(), IsLineCell))));
    }
    // Several long lines: puzzles a line, one of which is not whole.
    if (lines.first().text.size() > qsizetype(BoardSize) * 2) {
        for (const Line &line : lines) {
            if (!IsPuzzleLine(line.text))
                return Refused(
                    QStringLiteral("line %1 holds %2, not 81")
                        .arg(line.number)
                        .arg(Cells(std::count_if(line.text.begin(), line.text.end(), IsLineCell))));
        }
    }
    qsizetype cells = 0;
    for (const GridRow &row : rows)
        cells += row.cells.size();
    return Refused(QStringLiteral("it holds %1 in %2, not 9 rows of 9")
                       .arg(Cells(cells), rows.size() == 1
                                              ? QStringLiteral("1 row")
                                              : QStringLiteral("%1 rows").arg(rows.size())));
}

PuzzleLine WritePuzzleLine(const BoardState &board)
{
    PuzzleLine written;
    QString line;
    line.reserve(CellCount + 1);
    for (int index = 0; index < CellCount; ++index) {
        const CellState &cell = board[std::size_t(index)];
        if (cell.enabled) {
            line += u'.';
        } else if (cell.text.size() == 1 && IsGiven(cell.text.front())) {
            line += cell.text.front();
        } else {
            written.badCell = index;
            return written;
        }
    }
    line += u'\n';
    written.line = line;
    return written;
}
