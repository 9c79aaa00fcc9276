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

// The search's state: small enough to copy at each guess.
struct State {
    std::array<Digits, CellCount> candidates;   // of open cells; 0 once placed
    std::array<std::uint8_t, CellCount> values; // 0: open
    std::array<Digits, UnitCount> placed;
    int open;
};

// Places digit (one bit) in cell and takes it from the candidates of its
// peers. False when that leaves a peer without a candidate, or the digit is
// already in one of the cell's units.
bool Place(State &state, int cell, Digits digit)
{
    const auto at = std::size_t(cell);
    for (const std::uint8_t unit : Board.cellUnits[at]) {
        if (state.placed[unit] & digit)
            return false;
        state.placed[unit] |= digit;
    }
    state.values[at] = std::uint8_t(std::countr_zero(digit) + 1);
    state.candidates[at] = 0;
    --state.open;
    for (const std::uint8_t peer : Board.peers[at]) {
        Digits &left = state.candidates[peer];
        if (!(left & digit))
            continue;
        left &= Digits(~digit);
        if (left == 0)
            return false;
    }
    return true;
}

// Places every naked single (a cell with one candidate) and hidden single (a
// digit with one place in a unit) until none is left. False on a
// contradiction: a cell without a candidate, or a unit where a digit has no
// place.
bool Propagate(State &state)
{
    for (;;) {
        bool placedAny = false;
        for (int cell = 0; cell < CellCount; ++cell) {
            const Digits left = state.candidates[std::size_t(cell)];
            if (left == 0 || (left & (left - 1)) != 0)
                continue;
            if (!Place(state, cell, left))
                return false;
            placedAny = true;
        }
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
            Digits single = Digits(once & ~twice);
            while (single != 0) {
                const auto digit = Digits(single & -single);
                single &= Digits(~digit);
                int where = -1;
                for (const std::uint8_t cell : cells) {
                    if (state.candidates[cell] & digit) {
                        where = cell;
                        break;
                    }
                }
                // Gone when a single placed just before took its only cell.
                if (where < 0 || !Place(state, where, digit))
                    return false;
                placedAny = true;
            }
        }
        if (!placedAny || state.open == 0)
            return true;
    }
}

struct Search {
    int found = 0;
    Clues first{};

    // Tries every candidate of the open cell with the fewest, each on a copy of
    // state, until two solutions are found.
    void run(State &state)
    {
        if (!Propagate(state))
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
            const int count = std::popcount(left);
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
                    run(state);
                return;
            }
            State next = state;
            if (Place(next, best, digit))
                run(next);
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
        // A clue whose cell has lost its digit to another clue repeats it, or
        // leaves no solution; either way there is none.
        if (!(state.candidates[std::size_t(cell)] & digit) || !Place(state, cell, digit))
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
