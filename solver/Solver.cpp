#include "solver/Solver.h"

#include <bit>
#include <cstring>

// The board is held digit by digit and band by band: for each digit and each
// band (three rows), 27 bits say where the digit may still go, bit
// row-in-band * 9 + column. Rows of a band and the band's three squares are
// then a few shifts and table lookups apart, and the state is small enough
// to copy at each guess.
//
// For one digit in one band, the digit takes exactly one cell of each row and
// of each square, so the rows take the squares in one of six orders; only
// the row-square pieces some order allows are kept. That finds hidden
// singles in rows and squares and locked candidates in one step. A column
// that the other bands can no longer serve must take the digit here, which
// finds hidden singles in columns; a square that reaches one column only
// takes it from the other bands. A cell left with one digit is placed.
//
// That propagation does not see every contradiction that a single placing
// shows. In a square where three digits have the same two cells left,
// placing any of them leaves the other two one cell, which propagation
// refutes at once; but no rule places one. The guess goes to a two-digit
// cell with the most open peers, which on a sparse board lies far from the
// clues, so the search fills the empty part in every way before a guess
// reaches the knot, and proves the same contradiction again under each (a
// board of 13 clues took six million guesses). So a guess whose tree has
// grown large is probed: on a copy of what its remaining digits leave, each
// digit of each open cell is placed and propagated, a digit so refuted is
// taken, and when that refutes the board the remaining digits need no
// search. The copy is dropped either way: keeping what it took moves the
// guesses below, and that made some boards slower.

namespace
{

using Band = std::uint32_t;
constexpr Band WholeBand = 0x7FFFFFF;
constexpr unsigned RowBits = 0x1FF;
constexpr int BandCount = 3;
constexpr int BandCells = 27;
constexpr int DigitBands = BoardSize * BandCount;

// Where a digit's band is held: band by band, digit by digit within a band.
constexpr std::size_t At(int band, int digit)
{
    return std::size_t(band) * BoardSize + std::size_t(digit);
}

constexpr unsigned ColumnsOf(Band cells)
{
    return (cells | cells >> 9 | cells >> 18) & RowBits;
}

// Columns (nine bits) spread over the three rows of a band.
constexpr Band InEveryRow(unsigned columns)
{
    return Band(columns) * 0x40201u;
}

struct Tables {
    // Which of the three squares a row's nine bits reach.
    std::array<std::uint8_t, RowBits + 1> squaresOfRow{};
    // For the squares each row reaches (three bits a row), the pieces of
    // row and square that some order of rows to squares allows: 0 where
    // none does.
    std::array<Band, RowBits + 1> allowed{};
    // A row's bits when it holds one, else 0.
    std::array<std::uint16_t, RowBits + 1> single{};
    // For the columns the band alone can serve, the cells that stay: in a
    // square holding one of them only that column, 0 where a square holds
    // two of them.
    std::array<Band, RowBits + 1> keep{};
    // For the columns a band's cells reach, those of squares reached in one
    // column only: the band takes the digit there, so no other band can.
    std::array<std::uint16_t, RowBits + 1> claimed{};
    // How many bits a row's nine bits hold.
    std::array<std::uint8_t, RowBits + 1> rowCount{};
    // A cell's peers within its band: the rest of its row and its square.
    std::array<Band, BandCells> peers{};
};

constexpr Tables MakeTables()
{
    Tables tables;
    for (unsigned row = 0; row <= RowBits; ++row) {
        unsigned squares = 0;
        for (unsigned square = 0; square < 3; ++square) {
            if (row >> (3 * square) & 7u)
                squares |= 1u << square;
        }
        tables.squaresOfRow[row] = std::uint8_t(squares);
        tables.single[row] = std::uint16_t(row != 0 && (row & (row - 1)) == 0 ? row : 0);
        tables.rowCount[row] = std::uint8_t(std::popcount(row));
    }
    constexpr std::array<std::array<unsigned, 3>, 6> Orders{
        {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};
    for (unsigned reach = 0; reach <= RowBits; ++reach) {
        Band allowed = 0;
        for (const auto &order : Orders) {
            bool possible = true;
            Band pieces = 0;
            for (unsigned row = 0; row < 3; ++row) {
                possible = possible && (reach >> (3 * row + order[row]) & 1u);
                pieces |= Band(7) << (9 * row + 3 * order[row]);
            }
            if (possible)
                allowed |= pieces;
        }
        tables.allowed[reach] = allowed;
    }
    for (unsigned must = 0; must <= RowBits; ++must) {
        unsigned columns = 0;
        bool possible = true;
        for (unsigned square = 0; square < 3; ++square) {
            const unsigned here = must >> (3 * square) & 7u;
            possible = possible && (here & (here - 1)) == 0;
            columns |= (here != 0 ? here : 7u) << (3 * square);
        }
        tables.keep[must] = possible ? InEveryRow(columns) : 0;
        unsigned claimed = 0;
        for (unsigned square = 0; square < 3; ++square) {
            const unsigned here = must >> (3 * square) & 7u;
            if (here != 0 && (here & (here - 1)) == 0)
                claimed |= here << (3 * square);
        }
        tables.claimed[must] = std::uint16_t(claimed);
    }
    for (int cell = 0; cell < BandCells; ++cell) {
        Band peers = 0;
        for (int other = 0; other < BandCells; ++other) {
            const bool sameRow = other / 9 == cell / 9;
            const bool sameSquare = other % 9 / 3 == cell % 9 / 3;
            if (other != cell && (sameRow || sameSquare))
                peers |= Band(1) << other;
        }
        tables.peers[std::size_t(cell)] = peers;
    }
    return tables;
}

constexpr Tables Table = MakeTables();

constexpr std::array<std::array<int, 2>, BandCount> OtherBands{{{1, 2}, {0, 2}, {0, 1}}};

// A digit band's band, and where the digit's other two bands are held.
struct Where {
    int band;
    std::array<std::size_t, 2> others;
};

constexpr std::array<Where, DigitBands> MakeWheres()
{
    std::array<Where, DigitBands> wheres{};
    for (int band = 0; band < BandCount; ++band) {
        for (int digit = 0; digit < BoardSize; ++digit) {
            const auto &others = OtherBands[std::size_t(band)];
            wheres[At(band, digit)] = {band, {At(others[0], digit), At(others[1], digit)}};
        }
    }
    return wheres;
}

constexpr std::array<Where, DigitBands> Wheres = MakeWheres();

struct State {
    std::array<Band, DigitBands> cells; // where each digit may go
    std::array<Band, BandCount> open;   // cells not yet placed
    std::uint32_t changed;              // the digit bands changed since brought up to date
};

// Takes cells from a digit's band, noting whether that changed it.
void Take(State &state, std::size_t at, Band cells)
{
    Band &now = state.cells[at];
    const Band left = now & ~cells;
    state.changed |= std::uint32_t(left != now) << at;
    now = left;
}

// Four digit bands side by side, for the compiler's vector instructions.
using Lanes = std::uint32_t __attribute__((vector_size(16)));

// Takes cells from every digit of a band, noting which that changed.
void TakeFromBand(State &state, int band, Band cells)
{
    Band *const digits = &state.cells[At(band, 0)];
    const Lanes take = {cells, cells, cells, cells};
    constexpr Lanes Weights = {1, 2, 4, 8};
    Lanes low, high;
    std::memcpy(&low, digits, sizeof low);
    std::memcpy(&high, digits + 4, sizeof high);
    const Lanes hit = (((low & take) != 0) & Weights) | (((high & take) != 0) & (Weights << 4));
    low &= ~take;
    high &= ~take;
    std::memcpy(digits, &low, sizeof low);
    std::memcpy(digits + 4, &high, sizeof high);
    std::uint32_t changed = hit[0] | hit[1] | hit[2] | hit[3];
    changed |= std::uint32_t((digits[8] & cells) != 0) << 8;
    digits[8] &= ~cells;
    state.changed |= changed << (band * BoardSize);
}

// Brings one digit's band up to date with what it holds and what the other
// bands leave it; takes from the other bands each column that one of its
// squares reaches alone (a placed cell's among them), and from the other
// digits the cells its rows' singles place. False on a contradiction.
bool Update(State &state, int at)
{
    const Where &where = Wheres[std::size_t(at)];
    const int band = where.band;
    const std::size_t one = where.others[0], two = where.others[1];
    Band cells = state.cells[std::size_t(at)];
    state.changed &= ~(1u << at);
    const unsigned elsewhere = ColumnsOf(state.cells[one] | state.cells[two]);
    const unsigned must = ~elsewhere & RowBits;
    cells &= Table.keep[must];
    const unsigned reach = Table.squaresOfRow[cells & RowBits] |
                           unsigned(Table.squaresOfRow[cells >> 9 & RowBits]) << 3 |
                           unsigned(Table.squaresOfRow[cells >> 18]) << 6;
    cells &= Table.allowed[reach];
    const unsigned reached = ColumnsOf(cells);
    if (cells == 0 || (reached & must) != must)
        return false;
    state.cells[std::size_t(at)] = cells;
    const Band singles = Table.single[cells & RowBits] |
                         Band(Table.single[cells >> 9 & RowBits]) << 9 |
                         Band(Table.single[cells >> 18]) << 18;
    const Band columns = InEveryRow(Table.claimed[reached]);
    Take(state, one, columns);
    Take(state, two, columns);
    const Band placed = singles & state.open[std::size_t(band)];
    if (placed == 0)
        return true;
    state.open[std::size_t(band)] &= ~placed;
    // The digit's own cells are put back: it holds them.
    TakeFromBand(state, band, placed);
    state.cells[std::size_t(at)] = cells;
    state.changed &= ~(1u << at);
    return true;
}

// Places digit at cell (bit cell of band) by taking the cell's peers in the
// band from the digit and the cell from every other digit; Update does the
// rest. False when the digit can no longer go there.
bool Place(State &state, int band, int cell, int digit)
{
    const Band bit = Band(1) << cell;
    const std::size_t at = At(band, digit);
    if (!(state.cells[at] & bit))
        return false;
    TakeFromBand(state, band, bit);
    state.cells[at] |= bit;
    Take(state, at, Table.peers[std::size_t(cell)]);
    return true;
}

bool Solved(const State &state)
{
    return (state.open[0] | state.open[1] | state.open[2]) == 0;
}

// Brings every digit's bands up to date and places the cells left with one
// digit, until neither changes anything. False on a contradiction.
bool Propagate(State &state)
{
    for (;;) {
        while (state.changed != 0) {
            for (std::uint32_t round = state.changed; round != 0; round &= round - 1) {
                const int at = std::countr_zero(round);
                if ((state.changed >> at & 1u) && !Update(state, at))
                    return false;
            }
        }
        if (Solved(state))
            return true;
        bool placed = false;
        for (int band = 0; band < BandCount; ++band) {
            const Band open = state.open[std::size_t(band)];
            if (open == 0)
                continue;
            Band once = 0, twice = 0;
            for (int digit = 0; digit < BoardSize; ++digit) {
                const Band cells = state.cells[At(band, digit)];
                twice |= once & cells;
                once |= cells;
            }
            if ((once & open) != open)
                return false;
            for (Band singles = open & ~twice; singles != 0; singles &= singles - 1) {
                const int cell = std::countr_zero(singles);
                int digit = 0;
                while (digit < BoardSize && !(state.cells[At(band, digit)] >> cell & 1u))
                    ++digit;
                // A single placed just before may have taken this cell's digit.
                if (digit == BoardSize || !Place(state, band, cell, digit))
                    return false;
                placed = true;
            }
        }
        if (!placed)
            return true;
    }
}

// Tries each digit of each open cell: a digit whose placing propagation
// refutes is taken, and the board propagated again; until a pass takes
// nothing. False when that refutes the board itself.
bool Probe(State &state)
{
    for (bool taken = true; taken;) {
        taken = false;
        for (int band = 0; band < BandCount; ++band) {
            for (int digit = 0; digit < BoardSize; ++digit) {
                const std::size_t at = At(band, digit);
                const Band open = state.open[std::size_t(band)];
                for (Band tries = state.cells[at] & open; tries != 0; tries &= tries - 1) {
                    const int cell = std::countr_zero(tries);
                    const Band bit = Band(1) << cell;
                    // Taken or placed by what this pass took before.
                    if ((state.cells[at] & state.open[std::size_t(band)] & bit) == 0)
                        continue;
                    State trial = state;
                    if (Place(trial, band, cell, digit) && Propagate(trial))
                        continue;
                    Take(state, at, bit);
                    if (!Propagate(state))
                        return false;
                    taken = true;
                }
            }
        }
    }
    return true;
}

// Whether probing refutes the board (on a copy: what the probe takes is not
// kept, so that the guesses below stay where they were).
bool Refuted(const State &state)
{
    State copy = state;
    return !Propagate(copy) || !Probe(copy);
}

// The open cell to guess at, its band and bit.
struct Guess {
    int band = 0;
    int cell = 0;
};

// How many cells a set of a band's holds.
int CountOf(Band cells)
{
    return Table.rowCount[cells & RowBits] + Table.rowCount[cells >> 9 & RowBits] +
           Table.rowCount[cells >> 18];
}

// How many of a cell's peers are open: the more, the more a guess there
// settles.
int OpenPeers(const State &state, int band, int cell)
{
    const int place = cell % BoardSize;
    const Band column = InEveryRow(1u << place);
    const auto &others = OtherBands[std::size_t(band)];
    // The other bands' cells of the column, side by side.
    const Band above = (state.open[std::size_t(others[0])] & column) >> place;
    const Band below = (state.open[std::size_t(others[1])] & column) >> place;
    return CountOf(state.open[std::size_t(band)] & (Table.peers[std::size_t(cell)] | column)) +
           CountOf(above | below << 1);
}

// Of the open cells with the fewest digits left (two, as a rule), the one
// with the most open peers. Choosing so halves the guesses on hard puzzles
// against taking the first.
Guess ChooseCell(const State &state)
{
    std::array<Band, BandCount> choices{};
    bool two = false;
    for (int band = 0; band < BandCount; ++band) {
        Band once = 0, twice = 0, thrice = 0;
        for (int digit = 0; digit < BoardSize; ++digit) {
            const Band cells = state.cells[At(band, digit)];
            thrice |= twice & cells;
            twice |= once & cells;
            once |= cells;
        }
        choices[std::size_t(band)] = state.open[std::size_t(band)] & twice & ~thrice;
        two = two || choices[std::size_t(band)] != 0;
    }
    int fewest = 2;
    if (!two) {
        fewest = BoardSize + 1;
        for (int band = 0; band < BandCount; ++band) {
            Band &fewestHere = choices[std::size_t(band)];
            for (Band open = state.open[std::size_t(band)]; open != 0; open &= open - 1) {
                const int cell = std::countr_zero(open);
                int count = 0;
                for (int digit = 0; digit < BoardSize; ++digit)
                    count += int(state.cells[At(band, digit)] >> cell & 1u);
                if (count < fewest) {
                    fewest = count;
                    choices.fill(0);
                }
                if (count == fewest)
                    fewestHere |= Band(1) << cell;
            }
        }
    }
    Guess best;
    int most = -1;
    for (int band = 0; band < BandCount; ++band) {
        for (Band cells = choices[std::size_t(band)]; cells != 0; cells &= cells - 1) {
            const int cell = std::countr_zero(cells);
            const int peers = OpenPeers(state, band, cell);
            if (peers > most) {
                most = peers;
                best = {band, cell};
            }
        }
    }
    return best;
}

// A guess is probed once its tree has taken this many guesses, and again
// each time that doubles. A probe places every digit left, each as dear as
// a guess, which pays only where the tree is already large; every puzzle of
// the shared sets is decided in fewer guesses than this in all.
constexpr long ProbeAfter = 1024;

struct Search {
    int found = 0;
    Clues first{};
    long guesses = 0; // calls of run, each a guess or the clues

    void record(const State &state)
    {
        if (found++ != 0)
            return;
        for (int band = 0; band < BandCount; ++band) {
            for (int digit = 0; digit < BoardSize; ++digit) {
                for (Band cells = state.cells[At(band, digit)]; cells != 0; cells &= cells - 1) {
                    const int cell = band * BandCells + std::countr_zero(cells);
                    first[std::size_t(cell)] = std::uint8_t(digit + 1);
                }
            }
        }
    }

    // Tries each digit of the chosen cell, each but the last on a copy of
    // state, until two solutions are found; between digits, once the cell's
    // tree has grown large, probes what the digits left leave.
    void run(State &state)
    {
        ++guesses;
        if (!Propagate(state))
            return;
        if (Solved(state)) {
            record(state);
            return;
        }
        const Guess guess = ChooseCell(state);
        const Band bit = Band(1) << guess.cell;
        std::array<int, BoardSize> digits{};
        int count = 0;
        for (int digit = 0; digit < BoardSize; ++digit) {
            if (state.cells[At(guess.band, digit)] & bit)
                digits[std::size_t(count++)] = digit;
        }
        const long start = guesses;
        long probeAt = ProbeAfter;
        for (int k = 0; k + 1 < count && found < 2; ++k) {
            State next = state;
            Place(next, guess.band, guess.cell, digits[std::size_t(k)]);
            run(next);
            // The last digit needs no copy: with the others taken the cell
            // holds it alone. Taking a digit marks its band changed: the
            // cell may have been its last place in a row, a column or a
            // square.
            Take(state, At(guess.band, digits[std::size_t(k)]), bit);
            if (guesses - start > probeAt) {
                probeAt *= 2;
                if (Refuted(state))
                    return;
            }
        }
        if (found < 2)
            run(state);
    }
};

} // namespace

bool CluesRepeatADigit(const Clues &clues)
{
    std::array<unsigned, std::size_t(3) * BoardSize> seen{};
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint8_t value = clues[std::size_t(cell)];
        if (value == 0 || value > BoardSize)
            continue;
        const unsigned digit = 1u << (value - 1);
        const int row = RowOf(cell), column = ColumnOf(cell);
        for (const int unit :
             {row, BoardSize + column, 2 * BoardSize + SquareNumber(row, column)}) {
            if (seen[std::size_t(unit)] & digit)
                return true;
            seen[std::size_t(unit)] |= digit;
        }
    }
    return false;
}

SolveResult SolveClues(const Clues &clues)
{
    SolveResult result;
    State state{};
    state.cells.fill(WholeBand);
    state.open.fill(WholeBand);
    state.changed = (1u << DigitBands) - 1;
    for (int cell = 0; cell < CellCount; ++cell) {
        const std::uint8_t value = clues[std::size_t(cell)];
        if (value == 0)
            continue;
        // A clue whose digit an earlier clue took from its cell repeats it.
        if (value > BoardSize || !Place(state, cell / BandCells, cell % BandCells, value - 1))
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
