/*
 * Judges the board's clues for Check Puzzle, for the place reading and for the printed header.
 * Each public function first gets the clue digits through ClueDigits, which sees the board as
 * Ready would leave it. CheckPuzzleText then checks, in order, for a bad clue, repeated digits and
 * the solution count, and stops at the first that applies. The reading and the header go straight
 * to the solver and give empty text or the fallback unless the clues are all digits with exactly
 * one solution. A puzzle ID is told only while made's clues equal the board's.
 */
#include "rules/PuzzleCheck.h"

#include "grader/Grader.h"
#include "grader/Level.h"
#include "rules/PrintedGrid.h"
#include "rules/Units.h"
#include "solver/Solver.h"

#include <QStringList>

namespace
{

// Repeat sentences after this many are summed up as "And N more.".
constexpr int RepeatsSaid = 3;

// The clues' digits (0 for every other cell): the locked cells in play mode,
// before Ready the cells Ready would lock. badCell is the first clue that is
// not one digit 1-9, or -1.
Clues ClueDigits(const BoardValue &board, int &badCell)
{
    // In entry mode a copy after Ready decides which cells are clues; the board itself is left
    // unchanged.
    const BoardValue clues = board.mode == BoardMode::Entry ? AfterReady(board) : board;
    Clues digits{};
    badCell = -1;
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = clues.cells[std::size_t(index)];
        if (!cell.clue)
            continue;
        const int digit = DigitOf(cell.text);
        // Only the first bad clue in index order is kept, but scanning goes on, and a bad clue's
        // digit is stored as 0.
        if (digit == 0 && badCell < 0)
            badCell = index;
        digits[std::size_t(index)] = std::uint8_t(digit);
    }
    return digits;
}

// "Hard": the level of clues with exactly one solution, as grader/ rates them.
QString LevelWord(const Clues &digits)
{
    const std::string_view level = LevelName(LevelOf(RatePuzzle(digits)));
    // The string is built from the view's data and size, so the level name needs no terminating
    // null.
    return QLatin1String(level.data(), qsizetype(level.size()));
}

// "Level: Hard." of clues with exactly one solution, and where they are made's,
// "Puzzle ID: hard/halfturn/12345."
QString LevelSentence(const Clues &digits)
{
    return QStringLiteral("Level: %1.").arg(LevelWord(digits));
}

QString IdSentence(const Clues &digits, const MadePuzzle *made)
{
    // A null made, or clues that differ from made's in any cell, gives no ID sentence.
    return made && made->clues == digits ? QStringLiteral("Puzzle ID: %1.").arg(made->id)
                                         : QString();
}

} // namespace

QString ClueNotADigit(int index, const QString &text)
{
    return QStringLiteral("%1 holds \"%2\", which is not a digit 1 to 9")
        .arg(CellName(index), text);
}

QString CheckPuzzleText(const BoardValue &board, const MadePuzzle *made)
{
    int badCell = -1;
    const Clues digits = ClueDigits(board, badCell);
    if (badCell >= 0) {
        // ClueDigits returns only the index, so the Ready copy is made again to quote that clue's
        // text.
        const BoardValue clues = board.mode == BoardMode::Entry ? AfterReady(board) : board;
        return ClueNotADigit(badCell, clues.cells[std::size_t(badCell)].text) + u'.';
    }
    // Repeats are found on a board holding only the clue digits, so the player's entries and test
    // numbers never count.
    BoardValue clueDigits; // the clues' digits alone
    for (int index = 0; index < CellCount; ++index) {
        if (const std::uint8_t digit = digits[std::size_t(index)]; digit != 0)
            clueDigits.cells[std::size_t(index)].text = QString(QChar(u'0' + digit));
    }

    QStringList repeats;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Square}) {
        for (int number = 0; number < BoardSize; ++number) {
            const QString unit = UnitText(clueDigits, kind, number);
            for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
                // One sentence is given per digit and unit, whether the digit appears two times or
                // more.
                if (unit.count(QChar(digit)) > 1)
                    repeats << QStringLiteral("The clues repeat %1 in %2.")
                                   .arg(QChar(digit))
                                   .arg(UnitName(kind, number));
            }
        }
    }
    if (!repeats.isEmpty()) {
        // Example: five repeat sentences keep the first three, then add "And 2 more.".
        const qsizetype more = repeats.size() - RepeatsSaid;
        if (more > 0) {
            repeats.resize(RepeatsSaid);
            repeats << QStringLiteral("And %1 more.").arg(more);
        }
        return repeats.join(u' ');
    }

    // The solver is reached only when every clue is a digit 1-9 and no unit repeats one.
    switch (SolveClues(digits).count) {
    case SolutionCount::None:
        return QStringLiteral("The clues leave no solution.");
    case SolutionCount::Many:
        return QStringLiteral("The clues allow more than one solution.");
    case SolutionCount::One:
        break;
    }
    QString text = QStringLiteral("The clues have exactly one solution. ") + LevelSentence(digits);
    if (const QString id = IdSentence(digits, made); !id.isEmpty())
        text += u'\n' + id;
    return text;
}

QString PuzzleLevelReading(const BoardValue &board, const MadePuzzle *made)
{
    int badCell = -1;
    const Clues digits = ClueDigits(board, badCell);
    if (badCell >= 0 || SolveClues(digits).count != SolutionCount::One)
        return {};
    const QString id = IdSentence(digits, made);
    return id.isEmpty() ? LevelSentence(digits) : LevelSentence(digits) + u' ' + id;
}

QString PrintedHeader(const BoardValue &board, const MadePuzzle *made, const QString &fallback)
{
    int badCell = -1;
    const Clues digits = ClueDigits(board, badCell);
    if (badCell >= 0 || SolveClues(digits).count != SolutionCount::One)
        return fallback;
    const QString level = LevelWord(digits);
    // When the clues are not made's, only the level is printed, with no ID.
    return made && made->clues == digits ? LevelAndIdHeader(level, made->id) : level;
}
