#include "files/PuzzleText.h"

#include "core/Digit.h"
#include "files/PuzzleMarkup.h"
#include "files/TextLines.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <optional>

namespace
{

bool IsGiven(QChar c)
{
    return DigitOfCharacter(c.unicode()) != 0;
}

// What each ASCII character is to a puzzle's text, looked up once a character:
// a text at the size limit asks several of these of every character.
enum CharacterClass : unsigned char {
    LineCell = 1,  // a cell of the one-line form
    GridCell = 2,  // a cell of a grid
    Separator = 4, // between a grid's cells
};

constexpr std::array<unsigned char, 128> CharacterClasses = [] {
    std::array<unsigned char, 128> classes{};
    for (char c = '1'; c <= '9'; ++c)
        classes[static_cast<unsigned char>(c)] = LineCell | GridCell;
    for (const char c : {'.', '_', '0', 'x', 'X'})
        classes[static_cast<unsigned char>(c)] = LineCell | GridCell;
    for (const char c : {'-', '*'})
        classes[static_cast<unsigned char>(c)] = LineCell | Separator;
    for (const char c : {'|', '+', ':', '=', ',', ' ', '\t', '\n', '\v', '\f', '\r'})
        classes[static_cast<unsigned char>(c)] = Separator;
    return classes;
}();

bool Is(QChar c, CharacterClass kind)
{
    if (c.unicode() < CharacterClasses.size())
        return (CharacterClasses[c.unicode()] & kind) != 0;
    // Beyond ASCII only blanks mean anything: they separate.
    return kind == Separator && c.isSpace();
}

bool IsLineCell(QChar c)
{
    return Is(c, LineCell);
}

bool IsGridCell(QChar c)
{
    return Is(c, GridCell);
}

bool IsGridSeparator(QChar c)
{
    return Is(c, Separator);
}

// A spreadsheet's field: empty, or one digit, 0 or ".".
bool IsTabField(QStringView field)
{
    field = field.trimmed();
    return field.isEmpty() ||
           (field.size() == 1 &&
            (IsGiven(field.front()) || field.front() == u'0' || field.front() == u'.'));
}

CellState ClueOrEmpty(QChar c)
{
    return IsGiven(c) ? CellState{QString(c), false} : CellState{};
}

QString Cells(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(count);
}

QString Rows(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(count);
}

// A character as a message shows it: in quotes, or by its code where it would
// not show.
QString Quoted(QChar c)
{
    if (c.isPrint() && !c.isSurrogate() && c != u' ')
        return QStringLiteral("\"%1\"").arg(c);
    if (c == u' ')
        return QStringLiteral("a blank");
    return QStringLiteral("U+%1").arg(
        QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
}

QString NoCell(QChar c)
{
    return QStringLiteral("%1, which is no digit and no mark of an empty cell").arg(Quoted(c));
}

Read<FoundPuzzle> Refused(const QString &why)
{
    return {std::nullopt, why};
}

Read<FoundPuzzle> Found(const BoardState &cells, int puzzles = 1, QList<BoardState> others = {})
{
    return {FoundPuzzle{cells, puzzles, std::move(others)}, {}};
}

bool IsComment(QStringView trimmed)
{
    return trimmed.startsWith(u'#');
}

// A line of a spreadsheet's row whose nine fields are all empty is nothing
// but its eight tabs.
bool IsEmptyTabRow(QStringView line)
{
    return line.count(u'\t') == BoardSize - 1 && line.trimmed().isEmpty();
}

// One puzzle on one line: 81 cells and nothing between them, or 81 cells of one
// character with single blanks between them (161 characters). A "+" directly
// before a digit makes it the player's entry rather than a clue.
bool ReadPuzzleLine(QStringView line, BoardState *board)
{
    constexpr qsizetype spacedSize = qsizetype(CellCount) * 2 - 1;
    if (line.size() == spacedSize) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i % 2 ? line[i] != u' ' : !IsLineCell(line[i]))
                return false;
        }
        if (board) {
            for (qsizetype index = 0; index < CellCount; ++index)
                (*board)[std::size_t(index)] = ClueOrEmpty(line[index * 2]);
        }
        return true;
    }
    if (line.size() < CellCount || line.size() > qsizetype(CellCount) * 2)
        return false;
    int index = 0;
    for (qsizetype i = 0; i < line.size(); ++i, ++index) {
        if (index == CellCount)
            return false;
        CellState cell;
        if (line[i] == u'+' && i + 1 < line.size() && IsGiven(line[i + 1])) {
            cell = {QString(line[++i]), true};
        } else if (IsLineCell(line[i])) {
            cell = ClueOrEmpty(line[i]);
        } else {
            return false;
        }
        if (board)
            (*board)[std::size_t(index)] = std::move(cell);
    }
    return index == CellCount;
}

// How many cells a line of one puzzle holds, and what is wrong with it, as
// the end of a sentence: "holds 80 cells, not 81".
QString WhyNotPuzzleLine(QStringView line)
{
    const qsizetype cells = std::count_if(line.begin(), line.end(), IsLineCell);
    if (cells != CellCount)
        return QStringLiteral("holds %1, not 81").arg(Cells(cells));
    const auto between = std::find_if_not(line.begin(), line.end(), IsLineCell);
    return QStringLiteral("holds 81 cells, but with %1 between them").arg(Quoted(*between));
}

using GridRow = std::array<CellState, BoardSize>;

// One row of a grid, read from its line as it stands (blanks at its start are
// cells too), by the first of these that fits:
//   - nine fields between tabs (a spreadsheet's row);
//   - nine cells once the separators are dropped;
//   - nine cells at its 1st, 3rd, ... places, with blanks between them, where
//     a blank in a cell's place is an empty cell;
//   - at most nine characters, a blank an empty cell, padded with empty cells
//     (an editor drops the blanks at a line's end).
// Empty when the row is read, else why not: the end of a sentence that begins
// with the line ("line 3 holds 8 cells, not 9").
QString ReadGridRow(QStringView line, GridRow &row)
{
    QString whyNot;
    if (line.contains(u'\t')) {
        bool allFields = true;
        for (QStringView field : line.tokenize(u'\t'))
            allFields = allFields && IsTabField(field);
        const qsizetype count = line.count(u'\t') + 1;
        if (allFields && count == BoardSize) {
            int column = 0;
            for (QStringView field : line.tokenize(u'\t')) {
                field = field.trimmed();
                row[std::size_t(column++)] = field.isEmpty() ? CellState{} : ClueOrEmpty(field[0]);
            }
            return {};
        }
        if (allFields)
            whyNot = QStringLiteral("holds %1 fields between tabs, not 9").arg(count);
    }

    qsizetype cells = 0;
    for (QChar c : line) {
        if (IsGridSeparator(c))
            continue;
        if (!IsGridCell(c))
            return QStringLiteral("holds ") + NoCell(c);
        ++cells;
    }
    if (cells == BoardSize) {
        int column = 0;
        for (QChar c : line) {
            if (!IsGridSeparator(c))
                row[std::size_t(column++)] = ClueOrEmpty(c);
        }
        return {};
    }

    const auto cellOrBlank = [](QChar c) { return c == u' ' || IsGridCell(c); };
    constexpr qsizetype spacedSize = qsizetype(BoardSize) * 2 - 1;
    if (line.size() == spacedSize) {
        bool spaced = true;
        for (qsizetype i = 0; i < line.size() && spaced; ++i)
            spaced = i % 2 ? line[i] == u' ' : cellOrBlank(line[i]);
        if (spaced) {
            for (int column = 0; column < BoardSize; ++column)
                row[std::size_t(column)] = ClueOrEmpty(line[qsizetype(column) * 2]);
            return {};
        }
    }
    if (line.size() <= BoardSize && std::all_of(line.begin(), line.end(), cellOrBlank)) {
        for (int column = 0; column < BoardSize; ++column)
            row[std::size_t(column)] =
                column < line.size() ? ClueOrEmpty(line[column]) : CellState{};
        return {};
    }
    if (!whyNot.isEmpty())
        return whyNot;
    return QStringLiteral("holds %1, not 9").arg(Cells(cells));
}

// A line that holds a grid's row rather than a frame, a comment or nothing.
bool IsGridRowLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return IsEmptyTabRow(line);
    return !IsComment(trimmed) &&
           std::any_of(trimmed.begin(), trimmed.end(), [](QChar c) { return !IsGridSeparator(c); });
}

struct NumberedLine {
    int number = 0;
    QStringView text;
};

// The first ten rows of a grid are all that is kept: a tenth already makes it
// no grid.
using KeptRows = QVarLengthArray<NumberedLine, BoardSize + 1>;

// The board that nine rows make, or why not, naming the first row that is not
// one.
Read<FoundPuzzle> ReadGrid(const KeptRows &rows, qsizetype rowCount)
{
    BoardState board;
    for (qsizetype r = 0; r < std::min<qsizetype>(rowCount, BoardSize); ++r) {
        GridRow row;
        const QString whyNot = ReadGridRow(rows[r].text, row);
        if (!whyNot.isEmpty())
            return Refused(QStringLiteral("line %1 %2").arg(rows[r].number).arg(whyNot));
        std::copy(row.begin(), row.end(), board.begin() + r * BoardSize);
    }
    if (rowCount != BoardSize)
        return Refused({});
    return Found(board);
}

// A grid of candidates: nine lines of digits, each of nine groups of digits,
// at least one group more than one digit, among frame lines of no digit.
class CandidateGrid
{
public:
    void add(QStringView line)
    {
        int groups = 0;
        bool inGroup = false;
        for (QChar c : line) {
            if (IsGiven(c)) {
                if (!inGroup)
                    ++groups;
                severalDigits = severalDigits || inGroup;
                inGroup = true;
            } else if (IsGridSeparator(c) || c == u'.' || c == u'\'') {
                inGroup = false;
            } else {
                framed = false;
                return;
            }
        }
        if (groups == 0)
            return;
        ++digitLines;
        nineGroups = nineGroups && groups == BoardSize;
    }

    bool isOne() const { return framed && nineGroups && severalDigits && digitLines == BoardSize; }

private:
    int digitLines = 0;
    bool nineGroups = true;
    bool severalDigits = false;
    bool framed = true;
};

// The plain text forms: one puzzle a line, or a grid.
Read<FoundPuzzle> ReadPlainText(QStringView text, PuzzlesWanted wanted)
{
    QList<BoardState> others;
    int contentLines = 0;
    bool allPuzzleLines = true;
    BoardState first;
    NumberedLine firstLine;
    NumberedLine firstNotPuzzle;
    KeptRows rows;
    qsizetype rowCount = 0;
    qsizetype gridCells = 0;
    CandidateGrid candidates;
    int badLine = 0;
    QChar badCharacter;

    TextLines lines(text);
    QStringView line;
    while (lines.next(line)) {
        const QStringView trimmed = line.trimmed();
        if (IsGridRowLine(line)) {
            if (rows.size() <= BoardSize)
                rows.append({lines.number(), line});
            ++rowCount;
            gridCells += std::count_if(trimmed.begin(), trimmed.end(),
                                       [](QChar c) { return !IsGridSeparator(c); });
        }
        if (trimmed.isEmpty() || IsComment(trimmed))
            continue;
        if (++contentLines == 1)
            firstLine = {lines.number(), trimmed};
        BoardState *kept = contentLines == 1 ? &first : nullptr;
        if (allPuzzleLines && contentLines > 1 && wanted == PuzzlesWanted::All)
            kept = &others.emplace_back();
        if (allPuzzleLines && !ReadPuzzleLine(trimmed, kept)) {
            allPuzzleLines = false;
            firstNotPuzzle = {lines.number(), trimmed};
        }
        candidates.add(trimmed);
        if (badLine == 0) {
            const auto bad = std::find_if(trimmed.begin(), trimmed.end(), [](QChar c) {
                return !IsLineCell(c) && !IsGridSeparator(c);
            });
            if (bad != trimmed.end()) {
                badLine = lines.number();
                badCharacter = *bad;
            }
        }
    }

    if (contentLines == 0 && rowCount == 0)
        return Refused(text.trimmed().isEmpty() ? QStringLiteral("it is empty")
                                                : QStringLiteral("it holds only comments"));
    if (allPuzzleLines && contentLines > 0)
        return Found(first, contentLines, std::move(others));
    Read<FoundPuzzle> grid = rowCount == BoardSize ? ReadGrid(rows, rowCount) : Refused({});
    if (grid.ok())
        return grid;

    // Why not.
    if (candidates.isOne())
        return Refused(QStringLiteral(
            "it is a grid of candidates (cells that hold several digits), not of givens"));
    if (badLine > 0)
        return Refused(QStringLiteral("line %1 holds %2").arg(badLine).arg(NoCell(badCharacter)));
    // Nine rows, one of which is not a row of nine.
    if (rowCount == BoardSize)
        return grid;
    if (contentLines == 1)
        return Refused(QStringLiteral("it ") + WhyNotPuzzleLine(firstLine.text));
    // Several long lines: puzzles a line, one of which is not whole.
    if (firstLine.text.size() > qsizetype(BoardSize) * 2)
        return Refused(QStringLiteral("line %1 %2")
                           .arg(firstNotPuzzle.number)
                           .arg(WhyNotPuzzleLine(firstNotPuzzle.text)));
    return Refused(
        QStringLiteral("it holds %1 in %2, not 9 rows of 9").arg(Cells(gridCells), Rows(rowCount)));
}

bool IsSection(QStringView trimmed, QStringView name)
{
    return trimmed.startsWith(u'[') && trimmed.endsWith(u']') &&
           trimmed.sliced(1, trimmed.size() - 2).trimmed().compare(name, Qt::CaseInsensitive) == 0;
}

bool HasPuzzleSection(QStringView text)
{
    TextLines lines(text);
    QStringView line;
    while (lines.next(line)) {
        if (IsSection(line.trimmed(), u"Puzzle"))
            return true;
    }
    return false;
}

// One game's two sections as the lines give them.
struct GameSections {
    std::array<KeptRows, 2> rows;
    std::array<qsizetype, 2> rowCounts = {0, 0};
    std::array<bool, 2> seen = {false, false};
};

// The board of one game: its clues, and the state's digits in open cells as
// the player's entries, taken as they stand; a clue's cell keeps its clue.
// Refusals of a game after the first name it.
Read<FoundPuzzle> GameBoard(const GameSections &game, int number)
{
    BoardState boards[2];
    const QStringView names[2] = {u"[Puzzle]", u"[State]"};
    for (int kept = 0; kept < 2; ++kept) {
        if (!game.seen[kept])
            continue;
        if (game.rowCounts[kept] != BoardSize)
            return Refused(
                QStringLiteral("its %1 section%2 holds %3, not 9")
                    .arg(names[kept].toString(),
                         number > 1 ? QStringLiteral(" of game %1").arg(number) : QString(),
                         Rows(game.rowCounts[kept])));
        Read<FoundPuzzle> grid = ReadGrid(game.rows[kept], game.rowCounts[kept]);
        if (!grid.ok())
            return grid;
        boards[kept] = grid.value->cells;
    }
    BoardState board = boards[0];
    if (game.seen[1]) {
        for (std::size_t index = 0; index < board.size(); ++index) {
            const CellState &played = boards[1][index];
            if (board[index].enabled && !played.text.isEmpty())
                board[index] = {played.text, true};
        }
    }
    return Found(board);
}

// Games saved with their [Puzzle] (the clues, as a grid) and their [State]
// (the board as played, as a grid), one after another: a section that the
// game being read already has begins the next game. Each must be whole; the
// first is the puzzle, the others are counted, and kept when all were asked
// for.
Read<FoundPuzzle> ReadGames(QStringView text, PuzzlesWanted wanted)
{
    enum Section { None, Puzzle, State, Other };
    std::optional<BoardState> first;
    QList<BoardState> others;
    int games = 0;
    GameSections game;
    const auto finish = [&]() -> Read<FoundPuzzle> {
        ++games;
        Read<FoundPuzzle> board = GameBoard(game, games);
        if (!board.ok())
            return board;
        if (!first)
            first = board.value->cells;
        else if (wanted == PuzzlesWanted::All)
            others.append(board.value->cells);
        return board;
    };
    Section section = None;
    TextLines lines(text);
    QStringView line;
    while (lines.next(line)) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = IsSection(trimmed, u"Puzzle")  ? Puzzle
                      : IsSection(trimmed, u"State") ? State
                                                     : Other;
            if (section != Puzzle && section != State)
                continue;
            if (game.seen[section - Puzzle]) {
                if (Read<FoundPuzzle> done = finish(); !done.ok())
                    return done;
                game = GameSections();
            }
            game.seen[section - Puzzle] = true;
            continue;
        }
        if ((section != Puzzle && section != State) || !IsGridRowLine(line))
            continue;
        const int kept = section - Puzzle;
        if (game.rows[kept].size() <= BoardSize)
            game.rows[kept].append({lines.number(), line});
        ++game.rowCounts[kept];
    }
    if (Read<FoundPuzzle> done = finish(); !done.ok())
        return done;
    return Found(*first, games, std::move(others));
}

} // namespace

Read<FoundPuzzle> ReadPuzzleText(QStringView text, PuzzlesWanted wanted)
{
    if (text.size() > MaxPuzzleTextSize)
        return Refused(QStringLiteral("it is longer than 1 MiB"));
    // Editors on some systems begin a UTF-8 file with a byte order mark.
    if (text.startsWith(QChar(QChar::ByteOrderMark)))
        text = text.sliced(1);
    if (text.trimmed().startsWith(u'<'))
        return ReadPuzzleMarkup(text, wanted);
    if (HasPuzzleSection(text))
        return ReadGames(text, wanted);
    return ReadPlainText(text, wanted);
}

namespace
{

PuzzleLine WriteLine(const BoardState &board, bool withEntries)
{
    PuzzleLine written;
    QString line;
    line.reserve(CellCount * 2 + 1);
    for (int index = 0; index < CellCount; ++index) {
        const CellState &cell = board[std::size_t(index)];
        const bool oneDigit = cell.text.size() == 1 && IsGiven(cell.text.front());
        if (cell.enabled && (!withEntries || cell.text.isEmpty())) {
            line += u'.';
        } else if (oneDigit) {
            if (cell.enabled)
                line += u'+';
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

} // namespace

PuzzleLine WritePuzzleLine(const BoardState &board)
{
    return WriteLine(board, false);
}

PuzzleLine WriteProgressLine(const BoardState &board)
{
    return WriteLine(board, true);
}
