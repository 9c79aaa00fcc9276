#include "solver/Solver.h"

#include <bit>

namespace
{

// A set of digits: bit d - 1 for digit d.
using Digits = std::uint16_t;
constexpr Digits AllDigits = 0x1FF;
constexpr int UnitCount = 3 * BoardSize;
constexpr int PeerCount = 20;

// The 27 units (rows 0-8, columns 9-17, squares 18-26), each its nine cells;
// each cell's three units; each cell's 20 peers (the other cells of its units).
struct Tables {
    std::array<std::array<std::uint8_t, BoardSize>, UnitCount> unitCells{};
    std::array<std::array<std::uint8_t, 3>, CellCount> cellUnits{};
    std::array<std::array<std::uint8_t, PeerCount>, CellCount> peers{};
};

constexpr Tables MakeTables()
{
    Tables tables;
    std::array<int, UnitCount> filled{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const int row = RowOf(cell), column = ColumnOf(cell);
        const std::array<int, 3> units{row, BoardSize + column,
                                       2 * BoardSize + SquareNumber(row, column)};
        for (int k = 0; k < 3; ++k) {
            const auto unit = std::size_t(units[std::size_t(k)]);
            tables.cellUnits[std::size_t(cell)][std::size_t(k)] = std::uint8_t(unit);
            tables.unitCells[unit][std::size_t(filled[unit]++)] = std::uint8_t(cell);
        }
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        int count = 0;
        for (int other = 0; other < CellCount; ++other) {
            const bool peer = other != cell &&
                              (RowOf(other) == RowOf(cell) || ColumnOf(other) == ColumnOf(cell) ||
                               SquareNumber(RowOf(other), ColumnOf(other)) ==
                                   SquareNumber(RowOf(cell), ColumnOf(cell)));
            if (peer)
                tables.peers[std::size_t(cell)][std::size_t(count++)] = std::uint8_t(other);
        }
    }
    return tables;
}

constexpr Tables Board = MakeTables();

// How many digits a set holds, by table: the baseline x86-64 has no popcount
// instruction, and the library's stands in slowly.
constexpr std::array<std::uint8_t, AllDigits + 1> MakeDigitCounts()
{
    std::array<std::uint8_t, AllDigits + 1> counts{};
    for (unsigned set = 0; set <= AllDigits; ++set)
        counts[set] = std::uint8_t(std::popcount(set)); // cppcheck-suppress containerOutOfBounds
    return counts;
}
constexpr std::array<std::uint8_t, AllDigits + 1> DigitCounts = MakeDigitCounts();

// The search's state: small enough to copy at each guess.
struct State {
    std::array<Digits, CellCount> candidates;   // of open cells; 0 once placed
    std::array<std::uint8_t, CellCount> values; // 0: open
    std::array<Digits, UnitCount> placed;
    int open;
};

bool Place(State &state, int cell, Digits digit);

// Takes digits from cell's candidates; a cell left with one is placed at once.
// False on a contradiction.
bool Eliminate(State &state, int cell, Digits digits)
{
    Digits &left = state.candidates[std::size_t(cell)];
    if (!(left & digits))
        return true;
    left &= Digits(~digits);
    if (left == 0)
        return false;
    if ((left & (left - 1)) == 0)
        return Place(state, cell, left);
    return true;
}

// Places digit (one bit) in cell and takes it from the candidates of its
// peers; a peer left with one candidate is placed in turn. False on a
// contradiction: a peer left without a candidate, or the digit already in one
// of the cell's units.
bool Place(State &state, int cell, Digits digit)
{
    const auto at = std::size_t(cell);
    if (!(state.candidates[at] & digit))
        return false; // taken by a placing that came first
    for (const std::uint8_t unit : Board.cellUnits[at]) {
        if (state.placed[unit] & digit)
            return false;
        state.placed[unit] |= digit;
    }
    state.values[at] = std::uint8_t(std::countr_zero(digit) + 1);
    state.candidates[at] = 0;
    --state.open;
    for (const std::uint8_t peer : Board.peers[at]) {
        if (!Eliminate(state, peer, digit))
            return false;
    }
    return true;
}

// The cells of a row or column (line) that lie in one square (segment k of
// the line) and those of the square that lie outside the line, and the
// line's cells outside that square, for every line and square it crosses.
struct Crossing {
    std::array<std::uint8_t, 3> common{};
    std::array<std::uint8_t, 6> lineRest{};
    std::array<std::uint8_t, 6> squareRest{};
};

// Each of the 18 lines crosses three squares.
constexpr std::size_t CrossingCount = std::size_t(2) * BoardSize * 3;

constexpr std::array<Crossing, CrossingCount> MakeCrossings()
{
    std::array<Crossing, CrossingCount> crossings{};
    for (int line = 0; line < 2 * BoardSize; ++line) {
        const bool row = line < BoardSize;
        const int number = line % BoardSize;
        for (int k = 0; k < 3; ++k) {
            Crossing &crossing = crossings[std::size_t(line) * 3 + std::size_t(k)];
            int common = 0, lineRest = 0, squareRest = 0;
            const int square = row ? SquareNumber(number, 3 * k) : SquareNumber(3 * k, number);
            for (int j = 0; j < BoardSize; ++j) {
                const int cell = row ? CellIndex(number, j) : CellIndex(j, number);
                if (SquareNumber(RowOf(cell), ColumnOf(cell)) == square)
                    crossing.common[std::size_t(common++)] = std::uint8_t(cell);
                else
                    crossing.lineRest[std::size_t(lineRest++)] = std::uint8_t(cell);
            }
            for (int j = 0; j < BoardSize; ++j) {
                const int cell =
                    CellIndex(SquareFirstRow(square) + j / 3, SquareFirstColumn(square) + j % 3);
                const bool onLine = row ? RowOf(cell) == number : ColumnOf(cell) == number;
                if (!onLine)
                    crossing.squareRest[std::size_t(squareRest++)] = std::uint8_t(cell);
            }
        }
    }
    return crossings;
}

constexpr std::array<Crossing, CrossingCount> Crossings = MakeCrossings();

// Where a line and a square cross, a digit that the line has only there is
// not anywhere else in the square, and one that the square has only there is
// not anywhere else in the line (locked candidates). Sets changed when it
// took a candidate. False on a contradiction.
bool LockCandidates(State &state, bool &changed)
{
    for (const Crossing &crossing : Crossings) {
        Digits common = 0, lineRest = 0, squareRest = 0;
        for (const std::uint8_t cell : crossing.common)
            common |= state.candidates[cell];
        if (common == 0)
            continue;
        for (const std::uint8_t cell : crossing.lineRest)
            lineRest |= state.candidates[cell];
        for (const std::uint8_t cell : crossing.squareRest)
            squareRest |= state.candidates[cell];
        const auto lineOnlyHere = Digits(common & ~lineRest & squareRest);
        const auto squareOnlyHere = Digits(common & ~squareRest & lineRest);
        if (lineOnlyHere != 0) {
            changed = true;
            for (const std::uint8_t cell : crossing.squareRest) {
                if (!Eliminate(state, cell, lineOnlyHere))
                    return false;
            }
        }
        if (squareOnlyHere != 0) {
            changed = true;
            for (const std::uint8_t cell : crossing.lineRest) {
                if (!Eliminate(state, cell, squareOnlyHere))
                    return false;
            }
        }
    }
    return true;
}

// Places every hidden single (a digit with one place left in a unit; naked
// singles are placed as they appear) and, with lock, takes locked candidates,
// until neither finds anything. (Locked candidates pay at the root of the
// search, where they spare whole branches; deeper down they cost more than
// they spare.) False on a contradiction: a unit where a digit has
// no place.
bool Propagate(State &state, bool lock)
{
    for (;;) {
        bool changed = false;
        for (int unit = 0; unit < UnitCount; ++unit) {
            const auto &cells = Board.unitCells[std::size_t(unit)];
            Digits once = 0, twice = 0;
            for (const std::uint8_t cell : cells) {
                const Digits left = state.candidates[cell];
                twice |= once & left;
                once |= left;
            }
            if ((once | state.placed[std::size_t(unit)]) != AllDigits)
                return false;
            auto single = Digits(once & ~twice);
            while (single != 0) {
                const auto digit = Digits(single & -single);
                single &= Digits(~digit);
                // Placed meanwhile, as the last candidate of a cell a placing
                // just before left with one.
                if (state.placed[std::size_t(unit)] & digit)
                    continue;
                int where = -1;
                for (const std::uint8_t cell : cells) {
                    if (state.candidates[cell] & digit) {
                        where = cell;
                        break;
                    }
                }
                // Gone when a placing just before took its only cell.
                if (where < 0 || !Place(state, where, digit))
                    return false;
                changed = true;
            }
        }
        if (state.open == 0)
            return true;
        if (lock && !changed && !LockCandidates(state, changed))
            return false;
        if (!changed)
            return true;
    }
}

struct Search {
    int found = 0;
    Clues first{};

    // Tries every candidate of the open cell with the fewest, each on a copy of
    // state, until two solutions are found.
    void run(State &state, int depth = 0)
    {
        if (!Propagate(state, depth == 0))
            return;
        if (state.open == 0) {
            if (found++ == 0)
                first = state.values;
            return;
        }
        int best = -1;
        int fewest = BoardSize + 1;
        for (int cell = 0; cell < CellCount && fewest > 2; ++cell) {
            const Digits left = state.candidates[std::size_t(cell)];
            if (left == 0)
                continue;
            const int count = DigitCounts[left];
            if (count < fewest) {
                fewest = count;
                best = cell;
            }
        }
        Digits left = state.candidates[std::size_t(best)];
        while (left != 0 && found < 2) {
            const auto digit = Digits(left & -left);
            left &= Digits(~digit);
            if (left == 0) {
                // The last candidate: no copy is needed.
                if (Place(state, best, digit))
                    run(state, depth + 1);
                return;
            }
            State next = state;
            if (Place(next, best, digit))
                run(next, depth + 1);
        }
    }
};

} // namespace

bool CluesRepeatADigit(const Clues &clues)
{
    std::array<Digits, UnitCount> seen{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint8_t value = clues[std::size_t(cell)];
        if (value == 0 || value > BoardSize)
            continue;
        const auto digit = Digits(1u << (value - 1));
        for (const std::uint8_t unit : Board.cellUnits[std::size_t(cell)]) {
            if (seen[unit] & digit)
                return true;
            seen[unit] |= digit;
        }
    }
    return false;
}

SolveResult SolveClues(const Clues &clues)
{
    SolveResult result;
    State state{};
    state.candidates.fill(AllDigits);
    state.open = CellCount;
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint8_t value = clues[std::size_t(cell)];
        if (value == 0)
            continue;
        if (value > BoardSize)
            return result;
        const auto digit = Digits(1u << (value - 1));
        // Placing the clues before may have placed this one already, as the
        // only digit left in its cell. A clue whose cell has lost its digit to
        // them repeats one, or leaves no solution; either way there is none.
        if (state.values[std::size_t(cell)] == value)
            continue;
        if (!Place(state, cell, digit))
            return result;
    }
    Search search;
    search.run(state);
    if (search.found == 0)
        return result;
    result.count = search.found == 1 ? SolutionCount::One : SolutionCount::Many;
    result.solution = search.first;
    return result;
}
