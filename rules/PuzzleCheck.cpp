#include "rules/PuzzleCheck.h"

#include "grader/Grader.h"
#include "grader/Level.h"
#include "rules/Units.h"
#include "solver/Solver.h"

#include <QStringList>

namespace
{

constexpr int RepeatsSaid = 3;

} // namespace

QString ClueNotADigit(int index, const QString &text)
{
    return QStringLiteral("%1 holds \"%2\", which is not a digit 1 to 9")
        .arg(CellName(index), text);
}

QString CheckPuzzleText(const BoardValue &board, const MadePuzzle *made)
{
    const BoardValue clues = board.mode == BoardMode::Entry ? AfterReady(board) : board;

    Clues digits{};
    BoardValue clueDigits; // the clues' digits alone
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = clues.cells[std::size_t(index)];
        if (!cell.clue)
            continue;
        const int digit = DigitOf(cell.text);
        if (digit == 0)
            return ClueNotADigit(index, cell.text) + u'.';
        digits[std::size_t(index)] = std::uint8_t(digit);
        clueDigits.cells[std::size_t(index)].text = cell.text;
    }

    QStringList repeats;
    for (const UnitKind kind : {UnitKind::Row, UnitKind::Column, UnitKind::Square}) {
        for (int number = 0; number < BoardSize; ++number) {
            const QString unit = UnitText(clueDigits, kind, number);
            for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
                if (unit.count(QChar(digit)) > 1)
                    repeats << QStringLiteral("The clues repeat %1 in %2.")
                                   .arg(QChar(digit))
                                   .arg(UnitName(kind, number));
            }
        }
    }
    if (!repeats.isEmpty()) {
        const qsizetype more = repeats.size() - RepeatsSaid;
        if (more > 0) {
            repeats.resize(RepeatsSaid);
            repeats << QStringLiteral("And %1 more.").arg(more);
        }
        return repeats.join(u' ');
    }

    switch (SolveClues(digits).count) {
    case SolutionCount::None:
        return QStringLiteral("The clues leave no solution.");
    case SolutionCount::Many:
        return QStringLiteral("The clues allow more than one solution.");
    case SolutionCount::One:
        break;
    }
    const std::string_view level = LevelName(LevelOf(RatePuzzle(digits)));
    QString text = QStringLiteral("The clues have exactly one solution. Level: %1.")
                       .arg(QLatin1String(level.data(), qsizetype(level.size())));
    if (made && made->clues == digits)
        text += QStringLiteral("\nPuzzle ID: %1.").arg(made->id);
    return text;
}
