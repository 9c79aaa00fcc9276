#include "maker/Maker.h"

#include "grader/Grader.h"
#include "maker/Random.h"

#include <array>
#include <cstdint>

namespace
{

// The cells a symmetry moves into one another, each cell in exactly one orbit.
// An orbit is taken away or given back whole, so the clues keep the symmetry.
struct Orbits {
    static constexpr int MostCells = 4;
    std::array<std::array<std::uint8_t, MostCells>, CellCount> cells{};
    std::array<std::uint8_t, CellCount> size{};
    int count = 0;
};

constexpr int Image(Symmetry symmetry, int cell)
{
    const int row = RowOf(cell);
    const int column = ColumnOf(cell);
    constexpr int last = BoardSize - 1;
    switch (symmetry) {
    case Symmetry::None:
        return cell;
    case Symmetry::HalfTurn:
        return CellIndex(last - row, last - column);
    case Symmetry::QuarterTurn:
        return CellIndex(column, last - row);
    case Symmetry::Mirror:
        return CellIndex(row, last - column);
    case Symmetry::Diagonal:
        return CellIndex(column, row);
    }
    return cell;
}

constexpr Orbits OrbitsOf(Symmetry symmetry)
{
    Orbits orbits;
    std::array<bool, CellCount> placed{};
    for (int cell = 0; cell < CellCount; ++cell) {
        if (placed[std::size_t(cell)])
            continue;
        const auto orbit = std::size_t(orbits.count++);
        // Every symmetry here repeats after at most four moves.
        for (int image = cell; !placed[std::size_t(image)]; image = Image(symmetry, image)) {
            placed[std::size_t(image)] = true;
            orbits.cells[orbit][orbits.size[orbit]++] = std::uint8_t(image);
        }
    }
    return orbits;
}

constexpr std::array<Orbits, 5> AllOrbits{OrbitsOf(Symmetry::None), OrbitsOf(Symmetry::HalfTurn),
                                          OrbitsOf(Symmetry::QuarterTurn),
                                          OrbitsOf(Symmetry::Mirror), OrbitsOf(Symmetry::Diagonal)};

// The grader need look no further than the level's top: a step dearer than
// that settles that the puzzle is too hard.
constexpr int TopOf(Level level)
{
    switch (level) {
    case Level::Easy:
        return 15;
    case Level::Medium:
        return 25;
    case Level::Hard:
        return 44;
    case Level::VeryHard:
        return 64;
    case Level::Fiendish:
        break;
    }
    return 1000;
}

bool IsAtLevel(const Clues &puzzle, Level level)
{
    return LevelOf(RatePuzzle(puzzle, TopOf(level))) == level;
}

// A full grid: the three squares on the diagonal share no row or column, so
// any digits in any order fill them, and the solver's first completion of them
// is a grid like any other.
Clues FullGrid(Random &random)
{
    Clues clues{};
    std::array<std::uint8_t, BoardSize> digits{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int square = 0; square < BoardSize; square += SquareSize + 1) {
        random.shuffle(digits);
        for (int place = 0; place < BoardSize; ++place) {
            const int cell = CellIndex(SquareFirstRow(square) + place / SquareSize,
                                       SquareFirstColumn(square) + place % SquareSize);
            clues[std::size_t(cell)] = digits[std::size_t(place)];
        }
    }
    return SolveClues(clues).solution;
}

bool IsClue(const Clues &puzzle, const Orbits &orbits, int orbit)
{
    return puzzle[orbits.cells[std::size_t(orbit)][0]] != 0;
}

void Take(Clues &puzzle, const Orbits &orbits, int orbit)
{
    for (std::size_t index = 0; index < orbits.size[std::size_t(orbit)]; ++index)
        puzzle[orbits.cells[std::size_t(orbit)][index]] = 0;
}

void Give(Clues &puzzle, const Clues &solution, const Orbits &orbits, int orbit)
{
    for (std::size_t index = 0; index < orbits.size[std::size_t(orbit)]; ++index) {
        const std::uint8_t cell = orbits.cells[std::size_t(orbit)][index];
        puzzle[cell] = solution[cell];
    }
}

using OrbitOrder = std::array<int, CellCount>;

// Takes away every orbit of clues, in the order given, that can go with one
// solution left. One pass is enough: an orbit that could not go once cannot
// go after more clues have gone, since fewer clues never allow fewer solutions.
void TakeDown(Clues &puzzle, const Clues &solution, const Orbits &orbits, const OrbitOrder &order,
              int count)
{
    for (int position = 0; position < count; ++position) {
        const int orbit = order[std::size_t(position)];
        if (!IsClue(puzzle, orbits, orbit))
            continue;
        Take(puzzle, orbits, orbit);
        if (SolveClues(puzzle).count != SolutionCount::One)
            Give(puzzle, solution, orbits, orbit);
    }
}

std::uint64_t StreamSeed(const PuzzleId &id)
{
    // The level and the symmetry are mixed in, so that the IDs that share a seed
    // do not start from one grid.
    const auto kind = std::uint64_t(id.level) * 5 + std::uint64_t(id.symmetry) + 1;
    return id.seed ^ (kind << 56);
}

bool Cancelled(const std::atomic<bool> *cancel)
{
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

} // namespace

std::optional<Clues> MakePuzzle(const PuzzleId &id, const std::atomic<bool> *cancel)
{
    const Orbits &orbits = AllOrbits[std::size_t(id.symmetry)];
    Random random(StreamSeed(id));
    while (!Cancelled(cancel)) {
        const Clues solution = FullGrid(random);
        OrbitOrder order{};
        for (int orbit = 0; orbit < orbits.count; ++orbit)
            order[std::size_t(orbit)] = orbit;
        random.shuffle(order, std::size_t(orbits.count));
        Clues puzzle = solution;
        TakeDown(puzzle, solution, orbits, order, orbits.count);
        if (IsAtLevel(puzzle, id.level))
            return puzzle;
    }
    return std::nullopt;
}
