/*
 * Turns made puzzles into printable grids, each headed with its level and its puzzle ID, and names
 * a level as display text. It also holds an optional delay, read from the environment and checked
 * against a cancel flag, that holds a making back.
 */
#include "app/NewPuzzleSheet.h"

#include <QThread>

QString LevelText(Level level)
{
    const std::string_view name = LevelName(level);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QList<PrintedGrid> NewPuzzleGrids(const PuzzleId &first, const std::vector<Clues> &puzzles)
{
    QList<PrintedGrid> grids;
    grids.reserve(qsizetype(puzzles.size()));
    for (std::size_t index = 0; index < puzzles.size(); ++index) {
        // Puzzle k gets seed first.seed + k: a first seed of 100 with three puzzles gives IDs with
        // seeds 100, 101 and 102.
        const PuzzleId id{first.level, first.symmetry, first.seed + index};
        PrintedGrid grid;
        for (std::size_t cell = 0; cell < grid.clues.size(); ++cell)
            grid.clues[cell] = puzzles[index][cell];
        grid.header =
            LevelAndIdHeader(LevelText(first.level), QString::fromStdString(FormatPuzzleId(id)));
        grids.append(grid);
    }
    return grids;
}

void HoldBackForTests(const std::atomic<bool> &cancel)
{
    constexpr int Step = 5;
    const int delay = qEnvironmentVariableIntValue("MERULIN_MAKING_DELAY_MS");
    // An unset or non-numeric variable reads as 0, so nothing waits. The wait rounds up to whole
    // steps: 12 ms sleeps at 0, 5 and 10, so 15 ms in all. A set cancel ends it before the next
    // step.
    for (int waited = 0; waited < delay && !cancel; waited += Step)
        QThread::msleep(Step);
}
