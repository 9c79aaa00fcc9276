#include "grader/Grader.h"

#include <algorithm>
#include <bit>
#include <cstdint>

// The solve by hand
// -----------------
// A cell's candidates are nine bits, bit d - 1 for digit d; a placed cell has
// none. The 27 units are numbered rows 0-8, columns 9-17, squares 18-26, and
// a digit's places in a unit are nine bits, bit k for the unit's k-th cell
// (a square's cells row by row).
//
// Each step starts again from the simplest technique, so a technique is only
// ever asked for when every simpler one has nothing to give. The "direct"
// techniques work without pencil marks: their eliminations are thought, and
// count only where they leave a digit a single place in a unit of the kind
// the technique starts from (a square for pointing, a line for claiming, the
// subset's own unit for a hidden pair or triple), which is then placed. The
// others write their eliminations into the candidates, where every later step
// sees them; so does a direct technique once it has placed.
//
// Where a technique's value depends on the pattern found (unique loops, BUG),
// every pattern is looked at and the cheapest one taken, and a dearer
// technique is asked for only while it could still be cheaper than that.

namespace
{

using Mask = std::uint16_t;
constexpr Mask AllDigits = 0x1FF;
constexpr int UnitCount = 27;
constexpr int PeerCount = 20;

constexpr Mask Bit(int digit)
{
    return Mask(1u << (digit - 1));
}

// How many of nine bits are set. A table, since without the processor's own
// instruction (which the build does not ask for) std::popcount is a call.
using NineBitTable = std::array<std::uint8_t, 512>;

constexpr NineBitTable MakeNineBitCounts()
{
    NineBitTable counts{};
    for (std::size_t bits = 0; bits < counts.size(); ++bits) {
        counts[bits] = std::uint8_t(std::popcount(unsigned(bits)));
    }
    return counts;
}

constexpr NineBitTable NineBitCounts = MakeNineBitCounts();

constexpr int Count(unsigned bits)
{
    return NineBitCounts[bits & 0x1FF];
}

// The lowest digit of a mask.
constexpr int FirstDigit(unsigned mask)
{
    return std::countr_zero(mask) + 1;
}

// Which cells make each unit, which units hold each cell, each cell's peers
// and whether two cells see each other: worked out once by the compiler.
struct Tables {
    int unitCells[UnitCount][BoardSize]{};
    int cellUnits[CellCount][3]{};
    int peers[CellCount][PeerCount]{};
    bool sees[CellCount][CellCount]{};
};

constexpr Tables MakeTables()
{
    Tables t{};
    for (int k = 0; k < BoardSize; ++k) {
        for (int j = 0; j < BoardSize; ++j) {
            t.unitCells[k][j] = CellIndex(k, j);
            t.unitCells[BoardSize + k][j] = CellIndex(j, k);
            t.unitCells[2 * BoardSize + k][j] = CellIndex(SquareFirstRow(k) + j / SquareSize,
                                                          SquareFirstColumn(k) + j % SquareSize);
        }
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        const int row = RowOf(cell), column = ColumnOf(cell);
        t.cellUnits[cell][0] = row;
        t.cellUnits[cell][1] = BoardSize + column;
        t.cellUnits[cell][2] = 2 * BoardSize + SquareNumber(row, column);
    }
    for (int a = 0; a < CellCount; ++a) {
        int n = 0;
        for (int b = 0; b < CellCount; ++b) {
            const bool peer = a != b && (RowOf(a) == RowOf(b) || ColumnOf(a) == ColumnOf(b) ||
                                         SquareNumber(RowOf(a), ColumnOf(a)) ==
                                             SquareNumber(RowOf(b), ColumnOf(b)));
            t.sees[a][b] = peer;
            if (peer) {
                t.peers[a][n++] = b;
            }
        }
    }
    return t;
}

constexpr Tables T = MakeTables();

struct Board {
    std::array<std::uint8_t, CellCount> value{};
    std::array<Mask, CellCount> candidates{};
    int open = CellCount;
};

void Place(Board &board, int cell, int digit)
{
    board.value[std::size_t(cell)] = std::uint8_t(digit);
    board.candidates[std::size_t(cell)] = 0;
    --board.open;
    for (const int peer : T.peers[cell]) {
        board.candidates[std::size_t(peer)] &= Mask(~Bit(digit));
    }
}

using Candidates = std::array<Mask, CellCount>;

Mask At(const Candidates &c, int cell)
{
    return c[std::size_t(cell)];
}

// Where digit may go in a unit, as bits of the unit's cells.
unsigned PlacesOf(const Candidates &c, int unit, Mask digit)
{
    unsigned places = 0;
    for (int k = 0; k < BoardSize; ++k) {
        if ((At(c, T.unitCells[unit][k]) & digit) != 0) {
            places |= 1u << k;
        }
    }
    return places;
}

// The digits already placed in a unit.
Mask PlacedIn(const Board &board, int unit)
{
    Mask placed = 0;
    for (const int cell : T.unitCells[unit]) {
        if (board.value[std::size_t(cell)] != 0) {
            placed |= Bit(board.value[std::size_t(cell)]);
        }
    }
    return placed;
}

// The digits that have exactly one place in a unit, on these candidates.
Mask SinglesIn(const Candidates &c, int unit)
{
    Mask once = 0, twice = 0;
    for (const int cell : T.unitCells[unit]) {
        twice |= once & At(c, cell);
        once |= At(c, cell);
    }
    return Mask(once & ~twice);
}

struct Placement {
    int cell = -1;
    int digit = 0;
};

// Candidates written down by a pencil-mark technique; false when none was
// there to take.
bool Remove(Board &board, int cell, Mask digits)
{
    Mask &m = board.candidates[std::size_t(cell)];
    if ((m & digits) == 0) {
        return false;
    }
    m &= Mask(~digits);
    return true;
}

// ---- Singles --------------------------------------------------------------

// A unit's last open cell (1.0), a hidden single in a square (1.2), in a row
// or column (1.5): the value of what was placed, 0 when none was there.
int PlaceSingles(Board &board)
{
    for (const auto &unitCells : T.unitCells) {
        int openCell = -1, openCount = 0;
        for (const int cell : unitCells) {
            if (board.value[std::size_t(cell)] == 0) {
                openCell = cell;
                ++openCount;
            }
        }
        if (openCount == 1 && board.candidates[std::size_t(openCell)] != 0) {
            Place(board, openCell, FirstDigit(board.candidates[std::size_t(openCell)]));
            return 10;
        }
    }
    const auto placeAll = [&board](int first, int last) {
        bool placed = false;
        for (int unit = first; unit <= last; ++unit) {
            Mask singles = SinglesIn(board.candidates, unit);
            while (singles != 0) {
                const Mask digit = Mask(singles & -singles);
                singles &= Mask(singles - 1);
                for (const int cell : T.unitCells[unit]) {
                    if ((board.candidates[std::size_t(cell)] & digit) != 0) {
                        Place(board, cell, FirstDigit(digit));
                        placed = true;
                        break;
                    }
                }
            }
        }
        return placed;
    };
    if (placeAll(2 * BoardSize, UnitCount - 1)) {
        return 12;
    }
    if (placeAll(0, 2 * BoardSize - 1)) {
        return 15;
    }
    return 0;
}

bool NakedSingle(Board &board)
{
    for (int cell = 0; cell < CellCount; ++cell) {
        const Mask m = board.candidates[std::size_t(cell)];
        if (m != 0 && (m & (m - 1)) == 0) {
            Place(board, cell, FirstDigit(m));
            return true;
        }
    }
    return false;
}

// ---- Locked candidates ----------------------------------------------------

// Calls take(from, digit, cells, count) with the cells outside `from` where digit is
// taken when its places in unit `from` all lie in unit `into`: pointing
// (a square into a row or column) or claiming (a line into its square). Stops
// at the first call that returns true.
template <typename Take> bool LockedCandidates(const Board &board, bool pointing, Take take)
{
    const int firstFrom = pointing ? 2 * BoardSize : 0;
    const int lastFrom = pointing ? UnitCount - 1 : 2 * BoardSize - 1;
    for (int from = firstFrom; from <= lastFrom; ++from) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            const Mask bit = Bit(digit);
            const unsigned places = PlacesOf(board.candidates, from, bit);
            if (Count(places) < 2) {
                continue;
            }
            // The units every place shares besides `from`.
            const int first = T.unitCells[from][std::countr_zero(places)];
            for (int kind = 0; kind < 3; ++kind) {
                const int into = T.cellUnits[first][kind];
                if (into == from || (pointing ? kind == 2 : kind != 2)) {
                    continue;
                }
                bool all = true;
                for (int k = 0; k < BoardSize; ++k) {
                    if ((places >> k & 1u) != 0 &&
                        T.cellUnits[T.unitCells[from][k]][kind] != into) {
                        all = false;
                    }
                }
                if (!all) {
                    continue;
                }
                int cells[BoardSize];
                int count = 0;
                for (const int cell : T.unitCells[into]) {
                    bool inFrom = false;
                    for (int u = 0; u < 3; ++u) {
                        inFrom = inFrom || T.cellUnits[cell][u] == from;
                    }
                    if (!inFrom && (board.candidates[std::size_t(cell)] & bit) != 0) {
                        cells[count++] = cell;
                    }
                }
                if (count > 0 && take(from, digit, cells, count)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// The thought eliminations count where they leave the digit a single place
// in a unit of the kind the lock starts from: a square for pointing, a line
// like the claiming one for claiming. What they take is then written down too.
bool DirectLockedCandidates(Board &board, bool pointing)
{
    return LockedCandidates(
        board, pointing, [&board](int from, int digit, const int *cells, int count) {
            // Only the units of that kind through the cells that lose the
            // digit can gain a single, since no unit held one before.
            const Mask bit = Bit(digit);
            const int kind = from / BoardSize;
            for (int k = 0; k < count; ++k) {
                const int unit = T.cellUnits[cells[k]][kind];
                int single = -1, places = 0;
                for (const int cell : T.unitCells[unit]) {
                    if ((board.candidates[std::size_t(cell)] & bit) == 0 ||
                        std::find(cells, cells + count, cell) != cells + count) {
                        continue;
                    }
                    single = cell;
                    ++places;
                }
                if (places == 1) {
                    for (int e = 0; e < count; ++e) {
                        Remove(board, cells[e], bit);
                    }
                    Place(board, single, digit);
                    return true;
                }
            }
            return false;
        });
}

bool WrittenLockedCandidates(Board &board, bool pointing)
{
    return LockedCandidates(board, pointing, [&board](int, int digit, const int *cells, int count) {
        for (int k = 0; k < count; ++k) {
            Remove(board, cells[k], Bit(digit));
        }
        return true;
    });
}

// ---- Subsets --------------------------------------------------------------

// Steps pick, `size` increasing indices below n (up to four), to the next
// choice in order; false after the last.
bool NextChoice(int (&pick)[4], int size, int n)
{
    int i = size - 1;
    while (i >= 0 && pick[i] == n - size + i) {
        --i;
    }
    if (i < 0) {
        return false;
    }
    ++pick[i];
    for (int j = i + 1; j < size; ++j) {
        pick[j] = pick[j - 1] + 1;
    }
    return true;
}

// Calls take(unit, cells, digits) for every set of `size` cells of a unit that
// hold, between them, only `size` digits (naked), or of `size` digits that have,
// between them, only `size` places in the unit (hidden; cells then gives the
// places as unit bits, digits the set). Stops at the first call that returns
// true.
template <typename Take> bool Subsets(const Board &board, int size, bool hidden, Take take)
{
    for (int unit = 0; unit < UnitCount; ++unit) {
        // The members to choose from: open cells (naked) or unplaced digits
        // (hidden), each with what it covers.
        unsigned covers[BoardSize];
        int ids[BoardSize];
        int n = 0;
        if (hidden) {
            const Mask placed = PlacedIn(board, unit);
            for (int digit = 1; digit <= BoardSize; ++digit) {
                if ((placed & Bit(digit)) != 0) {
                    continue;
                }
                const unsigned places = PlacesOf(board.candidates, unit, Bit(digit));
                if (Count(places) >= 2 && Count(places) <= size) {
                    covers[n] = places;
                    ids[n++] = digit;
                }
            }
        } else {
            for (int k = 0; k < BoardSize; ++k) {
                const Mask m = board.candidates[std::size_t(T.unitCells[unit][k])];
                if (Count(m) >= 2 && Count(m) <= size) {
                    covers[n] = m;
                    ids[n++] = k;
                }
            }
        }
        if (n < size) {
            continue;
        }
        // Choices of `size` members, as increasing indices into the lists.
        int pick[4] = {0, 1, 2, 3};
        while (true) {
            unsigned joined = 0, members = 0;
            for (int i = 0; i < size; ++i) {
                joined |= covers[pick[i]];
                members |= hidden ? unsigned(Bit(ids[pick[i]])) : 1u << ids[pick[i]];
            }
            if (Count(joined) == size) {
                const bool taken =
                    hidden ? take(unit, joined, members) : take(unit, members, joined);
                if (taken) {
                    return true;
                }
            }
            if (!NextChoice(pick, size, n)) {
                break;
            }
        }
    }
    return false;
}

bool NakedSubset(Board &board, int size)
{
    return Subsets(board, size, false, [&board](int unit, unsigned cells, unsigned digits) {
        bool progress = false;
        for (int k = 0; k < BoardSize; ++k) {
            if ((cells >> k & 1u) == 0) {
                progress = Remove(board, T.unitCells[unit][k], Mask(digits)) || progress;
            }
        }
        return progress;
    });
}

bool HiddenSubset(Board &board, int size)
{
    return Subsets(board, size, true, [&board](int unit, unsigned cells, unsigned digits) {
        bool progress = false;
        for (int k = 0; k < BoardSize; ++k) {
            if ((cells >> k & 1u) != 0) {
                progress =
                    Remove(board, T.unitCells[unit][k], Mask(~digits & AllDigits)) || progress;
            }
        }
        return progress;
    });
}

// A hidden pair (2.0) or triple (2.5) thought through without marks: the other
// candidates of its cells gone, some digit has one place left in the same
// unit. What they take is then written down too.
bool DirectHiddenSubset(Board &board, int size)
{
    return Subsets(board, size, true, [&board](int unit, unsigned cells, unsigned digits) {
        // Only the digits that lose a place in the set's cells can be left a
        // single place, since no digit had one before.
        for (int digit = 1; digit <= BoardSize; ++digit) {
            const Mask bit = Bit(digit);
            if ((digits & bit) != 0) {
                continue;
            }
            const unsigned places = PlacesOf(board.candidates, unit, bit);
            if ((places & cells) == 0 || Count(places & ~cells) != 1) {
                continue;
            }
            for (int k = 0; k < BoardSize; ++k) {
                if ((cells >> k & 1u) != 0) {
                    Remove(board, T.unitCells[unit][k], Mask(~digits & AllDigits));
                }
            }
            Place(board, T.unitCells[unit][std::countr_zero(places & ~cells)], digit);
            return true;
        }
        return false;
    });
}

// ---- Fish -----------------------------------------------------------------

// X-Wing (2), Swordfish (3), Jellyfish (4): `size` rows whose places for a
// digit lie in `size` columns between them take the digit from the rest of
// those columns; and the same with rows and columns swapped.
bool Fish(Board &board, int size)
{
    for (int digit = 1; digit <= BoardSize; ++digit) {
        const Mask bit = Bit(digit);
        for (int across = 0; across < 2; ++across) {
            const int baseFirst = across == 0 ? 0 : BoardSize;
            const int coverFirst = across == 0 ? BoardSize : 0;
            unsigned places[BoardSize];
            int bases[BoardSize];
            int n = 0;
            for (int k = 0; k < BoardSize; ++k) {
                const unsigned p = PlacesOf(board.candidates, baseFirst + k, bit);
                if (Count(p) >= 2 && Count(p) <= size) {
                    places[n] = p;
                    bases[n++] = k;
                }
            }
            if (n < size) {
                continue;
            }
            int pick[4] = {0, 1, 2, 3};
            while (true) {
                unsigned covers = 0, baseSet = 0;
                for (int i = 0; i < size; ++i) {
                    covers |= places[pick[i]];
                    baseSet |= 1u << bases[pick[i]];
                }
                if (Count(covers) == size) {
                    bool progress = false;
                    for (int c = 0; c < BoardSize; ++c) {
                        if ((covers >> c & 1u) == 0) {
                            continue;
                        }
                        for (int k = 0; k < BoardSize; ++k) {
                            if ((baseSet >> k & 1u) == 0) {
                                progress =
                                    Remove(board, T.unitCells[coverFirst + c][k], bit) || progress;
                            }
                        }
                    }
                    if (progress) {
                        return true;
                    }
                }
                if (!NextChoice(pick, size, n)) {
                    break;
                }
            }
        }
    }
    return false;
}

// ---- Wings ----------------------------------------------------------------

// XY-Wing (pivot of two digits xy, pincers xz and yz) and XYZ-Wing (pivot xyz):
// z goes from every cell that sees both pincers (and, for XYZ, the pivot).
bool Wing(Board &board, bool xyz)
{
    const Candidates &c = board.candidates;
    for (int pivot = 0; pivot < CellCount; ++pivot) {
        const Mask pm = At(c, pivot);
        if (Count(pm) != (xyz ? 3 : 2)) {
            continue;
        }
        for (int i = 0; i < PeerCount; ++i) {
            const int a = T.peers[pivot][i];
            const Mask am = At(c, a);
            if (Count(am) != 2 || Count(Mask(am & pm)) != (xyz ? 2 : 1)) {
                continue;
            }
            for (int j = i + 1; j < PeerCount; ++j) {
                const int b = T.peers[pivot][j];
                const Mask bm = At(c, b);
                if (Count(bm) != 2 || bm == am) {
                    continue;
                }
                Mask z = 0;
                if (xyz) {
                    if ((bm & pm) != bm || Count(Mask(am | bm)) != 3) {
                        continue;
                    }
                    z = Mask(am & bm);
                } else {
                    z = Mask(am & bm & ~pm);
                    if (Count(z) != 1 || Count(Mask((am | bm) & pm)) != 2 ||
                        (am | bm | pm) != (pm | z)) {
                        continue;
                    }
                }
                if (Count(z) != 1) {
                    continue;
                }
                bool progress = false;
                for (const int cell : T.peers[a]) {
                    if (cell != b && cell != pivot && T.sees[b][cell] &&
                        (!xyz || T.sees[pivot][cell])) {
                        progress = Remove(board, cell, z) || progress;
                    }
                }
                if (progress) {
                    return true;
                }
            }
        }
    }
    return false;
}

// ---- The dearer techniques, cheapest pattern first ---------------------------

// A step found but not yet taken: its value, the candidates it removes and
// the digit it places, if any.
struct Hint {
    int tenths = 0;
    Candidates removes{};
    Placement place{};
};

bool Apply(Board &board, const Hint &hint)
{
    if (hint.place.cell >= 0) {
        Place(board, hint.place.cell, hint.place.digit);
        return true;
    }
    bool progress = false;
    for (int cell = 0; cell < CellCount; ++cell) {
        if (hint.removes[std::size_t(cell)] != 0) {
            progress = Remove(board, cell, hint.removes[std::size_t(cell)]) || progress;
        }
    }
    return progress;
}

// How the uniqueness rules' values rise: a loop's length above the rectangle's
// four cells, and the type of pattern.
int UniqueLoopTenths(int length, int type, int extraCells)
{
    int tenths = 45 + (length - 4) / 2;
    if (type == 3) {
        tenths += extraCells;
    }
    return tenths;
}

// Offers hint to best when it is cheaper.
void Offer(Hint &best, const Hint &hint)
{
    if (best.tenths == 0 || hint.tenths < best.tenths) {
        best = hint;
    }
}

// The units two cells share (up to two of them).
int SharedUnits(int a, int b, int *units)
{
    int n = 0;
    for (int i = 0; i < 3; ++i) {
        if (T.cellUnits[a][i] == T.cellUnits[b][i]) {
            units[n++] = T.cellUnits[a][i];
        }
    }
    return n;
}

// What a deadly pattern on the loop's cells, all holding digits ab, allows:
// the puzzle has one solution, so the loop's cells cannot all end as a or b.
void LoopDeductions(const Board &board, const int *loop, int length, Mask ab, Hint &best)
{
    const Candidates &c = board.candidates;
    int extra[CellCount];
    int extraCount = 0;
    bool inLoop[CellCount] = {};
    for (int i = 0; i < length; ++i) {
        inLoop[loop[i]] = true;
        if (At(c, loop[i]) != ab) {
            extra[extraCount++] = loop[i];
        }
    }
    if (extraCount == 0) {
        return;
    }
    Hint hint;
    // Type 1: the one cell with more digits is not a or b.
    if (extraCount == 1) {
        hint.tenths = UniqueLoopTenths(length, 1, 0);
        hint.removes[std::size_t(extra[0])] = ab;
        Offer(best, hint);
        return;
    }
    // Type 2: the cells with more digits all have the same one more, z: one of
    // them is z, so no cell that sees them all is.
    const Mask z = Mask(At(c, extra[0]) & ~ab);
    bool sameOne = Count(z) == 1;
    for (int i = 1; i < extraCount; ++i) {
        sameOne = sameOne && Mask(At(c, extra[i]) & ~ab) == z;
    }
    if (sameOne) {
        bool any = false;
        for (int cell = 0; cell < CellCount; ++cell) {
            if (inLoop[cell] || (At(c, cell) & z) == 0) {
                continue;
            }
            bool seesAll = true;
            for (int i = 0; i < extraCount; ++i) {
                seesAll = seesAll && T.sees[cell][extra[i]];
            }
            if (seesAll) {
                hint.removes[std::size_t(cell)] = z;
                any = true;
            }
        }
        if (any) {
            hint.tenths = UniqueLoopTenths(length, 2, 0);
            Offer(best, hint);
        }
    }
    // Types 3 and 4 need two cells with more digits, in one unit.
    if (extraCount != 2) {
        return;
    }
    int units[2];
    const int shared = SharedUnits(extra[0], extra[1], units);
    const Mask extras = Mask((At(c, extra[0]) | At(c, extra[1])) & ~ab);
    for (int s = 0; s < shared; ++s) {
        const int unit = units[s];
        // Type 4: a of the loop has no other place in the shared unit, so one of
        // the two cells is a, and the other is not b.
        for (int pick = 0; pick < 2; ++pick) {
            const Mask a = Mask(ab & -ab);
            const Mask keep = pick == 0 ? a : Mask(ab & ~a);
            const Mask drop = Mask(ab & ~keep);
            if (Count(PlacesOf(c, unit, keep)) == 2) {
                Hint four;
                four.tenths = UniqueLoopTenths(length, 4, 0);
                four.removes[std::size_t(extra[0])] = drop;
                four.removes[std::size_t(extra[1])] = drop;
                Offer(best, four);
            }
        }
        // Type 3: the two cells' other digits act as one cell that, with
        // `size` other cells of the unit, holds size + 1 digits: a naked set.
        int others[BoardSize];
        int n = 0;
        for (const int cell : T.unitCells[unit]) {
            if (!inLoop[cell] && At(c, cell) != 0) {
                others[n++] = cell;
            }
        }
        for (unsigned choice = 1; choice < (1u << n); ++choice) {
            const int size = Count(choice);
            if (size > 3) {
                continue;
            }
            Mask digits = extras;
            for (int i = 0; i < n; ++i) {
                if ((choice >> i & 1u) != 0) {
                    digits |= At(c, others[i]);
                }
            }
            if (Count(digits) != size + 1) {
                continue;
            }
            Hint three;
            bool any = false;
            for (int i = 0; i < n; ++i) {
                if ((choice >> i & 1u) == 0 && (At(c, others[i]) & digits) != 0) {
                    three.removes[std::size_t(others[i])] = digits;
                    any = true;
                }
            }
            if (any) {
                three.tenths = UniqueLoopTenths(length, 3, size);
                Offer(best, three);
            }
        }
    }
}

// Unique rectangles (four cells) and loops (six or more): cells holding both
// a and b, each sharing a row, a column or a square with the next, two in
// every row, column and square they touch, and the two of a unit of opposite
// turns. Were they all ab, a and b could swap along the loop.
constexpr int LongestLoop = 12;

struct LoopSearch {
    const Board &board;
    Mask ab;
    Hint &best;
    int loop[LongestLoop]{};
    int length = 0;
    // Per unit: how many of the loop's cells it holds, and the turn of the
    // first.
    int unitCount[UnitCount]{};
    int unitTurn[UnitCount]{};
    int extraCells = 0;
    Mask extraDigits = 0;

    bool Fits(int cell) const
    {
        for (int i = 0; i < length; ++i) {
            if (loop[i] == cell) {
                return false;
            }
        }
        for (const int unit : T.cellUnits[cell]) {
            if (unitCount[unit] >= 2 || (unitCount[unit] == 1 && unitTurn[unit] == length % 2)) {
                return false;
            }
        }
        return true;
    }

    void Push(int cell)
    {
        loop[length] = cell;
        for (const int unit : T.cellUnits[cell]) {
            if (unitCount[unit]++ == 0) {
                unitTurn[unit] = length % 2;
            }
        }
        ++length;
    }

    void Pop()
    {
        --length;
        for (const int unit : T.cellUnits[loop[length]]) {
            --unitCount[unit];
        }
    }

    bool Closed() const
    {
        for (const int count : unitCount) {
            if (count == 1) {
                return false;
            }
        }
        return true;
    }

    // Extends the loop from its last cell to a peer, or closes it: at an even
    // length, when every unit it touches holds two of its cells.
    void Extend()
    {
        const int last = loop[length - 1];
        if (length >= 4 && length % 2 == 0 && T.sees[last][loop[0]] && Closed()) {
            LoopDeductions(board, loop, length, ab, best);
            return;
        }
        if (length == LongestLoop) {
            return;
        }
        for (const int cell : T.peers[last]) {
            if (cell < loop[0] || (board.candidates[std::size_t(cell)] & ab) != ab || !Fits(cell)) {
                continue;
            }
            const Mask more = Mask(board.candidates[std::size_t(cell)] & ~ab);
            const int savedCells = extraCells;
            const Mask savedDigits = extraDigits;
            if (more != 0) {
                ++extraCells;
                extraDigits |= more;
            }
            // More than two cells with other digits can only make a type 2,
            // which needs one and the same other digit in all of them.
            if (extraCells <= 2 || Count(extraDigits) == 1) {
                Push(cell);
                Extend();
                Pop();
            }
            extraCells = savedCells;
            extraDigits = savedDigits;
        }
    }
};

void UniqueLoops(const Board &board, Hint &best)
{
    for (int a = 1; a <= BoardSize; ++a) {
        for (int b = a + 1; b <= BoardSize; ++b) {
            const Mask ab = Mask(Bit(a) | Bit(b));
            for (int start = 0; start < CellCount; ++start) {
                const Mask m = board.candidates[std::size_t(start)];
                if ((m & ab) != ab) {
                    continue;
                }
                LoopSearch search{board, ab, best};
                if (m != ab) {
                    search.extraCells = 1;
                    search.extraDigits = Mask(m & ~ab);
                }
                search.Push(start);
                search.Extend();
            }
        }
    }
}

// BUG, the bivalue universal grave: were the few candidates found "extra"
// taken away, every open cell would hold two digits and every digit two
// places in each unit it is open in, and such a board has two solutions or
// none. So one of the extra candidates is true.
void Bug(const Board &board, Hint &best)
{
    const Candidates &c = board.candidates;
    // A candidate is extra where its digit is open more than twice in each of
    // its cell's units.
    Candidates extra{};
    Candidates kept = c;
    int extraCells[CellCount];
    int extraCount = 0;
    for (int cell = 0; cell < CellCount; ++cell) {
        const Mask m = At(c, cell);
        if (Count(m) <= 2) {
            continue;
        }
        for (Mask rest = m; rest != 0; rest &= Mask(rest - 1)) {
            const Mask digit = Mask(rest & -rest);
            bool more = true;
            for (const int unit : T.cellUnits[cell]) {
                more = more && Count(PlacesOf(c, unit, digit)) > 2;
            }
            if (more) {
                extra[std::size_t(cell)] |= digit;
            }
        }
        if (extra[std::size_t(cell)] == 0) {
            return;
        }
        kept[std::size_t(cell)] &= Mask(~extra[std::size_t(cell)]);
        extraCells[extraCount++] = cell;
    }
    if (extraCount == 0) {
        return;
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        if (At(c, cell) != 0 && Count(At(kept, cell)) != 2) {
            return;
        }
    }
    for (int unit = 0; unit < UnitCount; ++unit) {
        for (int digit = 1; digit <= BoardSize; ++digit) {
            const int places = Count(PlacesOf(kept, unit, Bit(digit)));
            if (places != 0 && places != 2) {
                return;
            }
        }
    }
    Hint hint;
    // Type 1: one extra candidate, which is then the cell's digit.
    if (extraCount == 1 && Count(At(extra, extraCells[0])) == 1) {
        hint.tenths = 56;
        hint.place = {extraCells[0], FirstDigit(At(extra, extraCells[0]))};
        Offer(best, hint);
        return;
    }
    // Type 2: the extras are one digit: no cell seeing them all holds it.
    Mask digits = 0;
    for (int i = 0; i < extraCount; ++i) {
        digits |= At(extra, extraCells[i]);
    }
    if (Count(digits) == 1) {
        bool any = false;
        for (int cell = 0; cell < CellCount; ++cell) {
            if ((At(c, cell) & digits) == 0 || At(extra, cell) != 0) {
                continue;
            }
            bool seesAll = true;
            for (int i = 0; i < extraCount; ++i) {
                seesAll = seesAll && T.sees[cell][extraCells[i]];
            }
            if (seesAll) {
                hint.removes[std::size_t(cell)] = digits;
                any = true;
            }
        }
        if (any) {
            hint.tenths = 57;
            Offer(best, hint);
        }
    }
    // Type 4: two cells of one unit, each with one extra, whose kept digits
    // share x, which has no other place in the unit: one of them is x, so
    // neither is its other kept digit.
    if (extraCount == 2) {
        const int p = extraCells[0], q = extraCells[1];
        int units[2];
        const int shared = SharedUnits(p, q, units);
        const Mask common = Mask(At(kept, p) & At(kept, q));
        for (int s = 0; s < shared; ++s) {
            for (Mask rest = common; rest != 0; rest &= Mask(rest - 1)) {
                const Mask x = Mask(rest & -rest);
                if (Count(PlacesOf(c, units[s], x)) == 2) {
                    Hint four;
                    four.tenths = 57;
                    four.removes[std::size_t(p)] = Mask(At(kept, p) & ~x);
                    four.removes[std::size_t(q)] = Mask(At(kept, q) & ~x);
                    Offer(best, four);
                }
            }
        }
    }
}

// Aligned pair exclusion: two open cells of one unit can take only such pairs
// of digits as leave every two-digit cell that sees both a digit; a digit of
// one that goes with none of the other's is not there.
bool AlignedPairExclusion(Board &board)
{
    const Candidates &c = board.candidates;
    for (int first = 0; first < CellCount; ++first) {
        if (At(c, first) == 0) {
            continue;
        }
        for (const int second : T.peers[first]) {
            if (second < first || At(c, second) == 0) {
                continue;
            }
            // forbidden[d]: the digits of the second cell that digit d of the
            // first cannot go with.
            Mask forbidden[BoardSize + 1];
            for (int d = 1; d <= BoardSize; ++d) {
                forbidden[d] = Bit(d);
            }
            for (const int cell : T.peers[first]) {
                const Mask m = At(c, cell);
                if (cell == second || !T.sees[second][cell] || Count(m) != 2) {
                    continue;
                }
                const int low = FirstDigit(m), high = FirstDigit(m & (m - 1));
                forbidden[low] |= Bit(high);
                forbidden[high] |= Bit(low);
            }
            Mask firstGoes = 0, secondGoes = 0;
            for (Mask rest = At(c, first); rest != 0; rest &= Mask(rest - 1)) {
                const int d = FirstDigit(rest);
                const Mask partners = Mask(At(c, second) & ~forbidden[d]);
                if (partners != 0) {
                    firstGoes |= Bit(d);
                    secondGoes |= partners;
                }
            }
            const bool a = Remove(board, first, Mask(At(c, first) & ~firstGoes));
            const bool b = Remove(board, second, Mask(At(c, second) & ~secondGoes));
            if (a || b) {
                return true;
            }
        }
    }
    return false;
}

bool NakedQuad(Board &board)
{
    return NakedSubset(board, 4);
}

bool Jellyfish(Board &board)
{
    return Fish(board, 4);
}

bool HiddenQuad(Board &board)
{
    return HiddenSubset(board, 4);
}

// A rung of fixed value among the dearer ones, tried on a copy so that its
// step is offered like a pattern's rather than taken at once.
template <int Tenths, bool (*Take)(Board &)> void Fixed(const Board &board, Hint &found)
{
    Board trial = board;
    if (Take(trial)) {
        Hint hint;
        hint.tenths = Tenths;
        for (int cell = 0; cell < CellCount; ++cell) {
            hint.removes[std::size_t(cell)] =
                Mask(board.candidates[std::size_t(cell)] & ~trial.candidates[std::size_t(cell)]);
        }
        Offer(found, hint);
    }
}

// ---- The ladder -----------------------------------------------------------

constexpr int NoStep = 0;

// One step of the solve: the value of the technique taken, NoStep when none of
// the ladder makes progress, or a value above stopAbove (nothing taken) when
// the cheapest technique left would cost more.
int Step(Board &board, int stopAbove)
{
    if (const int tenths = PlaceSingles(board); tenths != 0) {
        return tenths;
    }
    struct Rung {
        int tenths;
        bool (*take)(Board &);
    };
    static constexpr Rung FixedRungs[] = {
        {17, [](Board &b) { return DirectLockedCandidates(b, true); }},
        {19, [](Board &b) { return DirectLockedCandidates(b, false); }},
        {20, [](Board &b) { return DirectHiddenSubset(b, 2); }},
        {23, NakedSingle},
        {25, [](Board &b) { return DirectHiddenSubset(b, 3); }},
        {26, [](Board &b) { return WrittenLockedCandidates(b, true); }},
        {28, [](Board &b) { return WrittenLockedCandidates(b, false); }},
        {30, [](Board &b) { return NakedSubset(b, 2); }},
        {32, [](Board &b) { return Fish(b, 2); }},
        {34, [](Board &b) { return HiddenSubset(b, 2); }},
        {36, [](Board &b) { return NakedSubset(b, 3); }},
        {38, [](Board &b) { return Fish(b, 3); }},
        {40, [](Board &b) { return HiddenSubset(b, 3); }},
        {42, [](Board &b) { return Wing(b, false); }},
        {44, [](Board &b) { return Wing(b, true); }},
    };
    for (const Rung &rung : FixedRungs) {
        if (rung.tenths > stopAbove) {
            return rung.tenths;
        }
        if (rung.take(board)) {
            return rung.tenths;
        }
    }
    // From here a pattern's value varies: the cheapest found so far is taken
    // once no rung left could be cheaper.
    Hint best;
    struct DearRung {
        int leastTenths;
        void (*find)(const Board &, Hint &);
    };
    static constexpr DearRung DearRungs[] = {
        {45, UniqueLoops},
        {50, Fixed<50, NakedQuad>},
        {52, Fixed<52, Jellyfish>},
        {54, Fixed<54, HiddenQuad>},
        {56, Bug},
        {62, Fixed<62, AlignedPairExclusion>},
    };
    for (const DearRung &rung : DearRungs) {
        if (best.tenths != 0 && best.tenths <= rung.leastTenths) {
            break;
        }
        if (best.tenths == 0 && rung.leastTenths > stopAbove) {
            return rung.leastTenths;
        }
        rung.find(board, best);
    }
    if (best.tenths == 0) {
        return NoStep;
    }
    if (best.tenths > stopAbove) {
        return best.tenths;
    }
    return Apply(board, best) ? best.tenths : NoStep;
}

} // namespace

Level LevelOf(const Rating &rating)
{
    if (!rating.finished || rating.tenths >= 65) {
        return Level::Fiendish;
    }
    if (rating.tenths >= 45) {
        return Level::VeryHard;
    }
    if (rating.tenths >= 26) {
        return Level::Hard;
    }
    if (rating.tenths >= 16) {
        return Level::Medium;
    }
    return Level::Easy;
}

Rating RatePuzzle(const Clues &clues, int stopAboveTenths)
{
    Board board;
    board.candidates.fill(AllDigits);
    for (int cell = 0; cell < CellCount; ++cell) {
        const int digit = clues[std::size_t(cell)];
        if (digit >= 1 && digit <= BoardSize) {
            Place(board, cell, digit);
        }
    }
    Rating rating;
    while (board.open > 0) {
        const int tenths = Step(board, stopAboveTenths);
        if (tenths == NoStep) {
            rating.finished = false;
            return rating;
        }
        rating.tenths = std::max(rating.tenths, tenths);
        if (tenths > stopAboveTenths) {
            return rating;
        }
    }
    return rating;
}
