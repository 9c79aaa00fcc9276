// How fast the maker makes a puzzle of each level, and what it makes, beside
// qqwing's generator run as a program.
//
//   bench_generate [COUNT] [SYMMETRY]    COUNT puzzles a level (1000 unless
//                                        given), seeds 0 to COUNT - 1, under
//                                        SYMMETRY (halfturn unless given)
//
// For each level: the CPU time a puzzle takes on this thread (median, 99th
// percentile, largest), and the share of the puzzles that have one solution
// (the solver), that keep the symmetry, that are minimal under it (no orbit
// of clues can go with one solution left), and that the grader puts at the
// level asked, and how many times the making called operator new (the maker
// means to allocate nothing). The symmetry and minimality checks here are the
// benchmark's own, not the maker's.
//
// Then, when qqwing is installed, its generator at each of its levels:
// `qqwing --generate COUNT --difficulty LEVEL --symmetry random --one-line`
// under /usr/bin/time, whose user and system time, divided by the puzzles it
// printed, is the CPU time a puzzle kept (qqwing's own --timer leaves out the
// tries it throws away); and our grader's levels of what it printed.
#include "grader/Grader.h"
#include "maker/Maker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// Every operator new of the program, counted: the maker's share is read
// around each call.
std::size_t Allocations = 0;
} // namespace

void *operator new(std::size_t size)
{
    ++Allocations;
    if (void *memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t /*size*/) noexcept
{
    std::free(memory);
}

namespace
{

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Where the symmetry takes a cell, written apart from the maker's own table.
int Mirrored(Symmetry symmetry, int cell)
{
    const int row = cell / 9;
    const int column = cell % 9;
    switch (symmetry) {
    case Symmetry::None:
        return cell;
    case Symmetry::HalfTurn:
        return (8 - row) * 9 + 8 - column;
    case Symmetry::QuarterTurn:
        return column * 9 + 8 - row;
    case Symmetry::Mirror:
        return row * 9 + 8 - column;
    case Symmetry::Diagonal:
        return column * 9 + row;
    }
    return cell;
}

bool Symmetric(const Clues &clues, Symmetry symmetry)
{
    for (int cell = 0; cell < 81; ++cell)
        if ((clues[std::size_t(cell)] != 0) != (clues[std::size_t(Mirrored(symmetry, cell))] != 0))
            return false;
    return true;
}

bool Minimal(const Clues &clues, Symmetry symmetry)
{
    for (int cell = 0; cell < 81; ++cell) {
        if (clues[std::size_t(cell)] == 0)
            continue;
        Clues fewer = clues;
        for (int image = cell, moves = 0; moves < 4; image = Mirrored(symmetry, image), ++moves)
            fewer[std::size_t(image)] = 0;
        if (SolveClues(fewer).count == SolutionCount::One)
            return false;
    }
    return true;
}

double Percentile(std::vector<double> values, double share)
{
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(std::lround(share * double(values.size() - 1)));
    return values[std::min(index, values.size() - 1)];
}

double Share(int count, int of)
{
    return 100.0 * count / of;
}

void MeasureOurs(int count, Symmetry symmetry)
{
    std::printf("Merulin's maker, %d puzzles a level, %s, seeds 0 to %d:\n", count,
                std::string(SymmetryWord(symmetry)).c_str(), count - 1);
    std::printf("%-10s %9s %9s %9s %8s %9s %8s %8s %7s\n", "level", "median", "p99", "max",
                "unique", "symmetric", "minimal", "level", "clues");
    for (const Level level :
         {Level::Easy, Level::Medium, Level::Hard, Level::VeryHard, Level::Fiendish}) {
        std::vector<double> seconds;
        int unique = 0;
        int symmetric = 0;
        int minimal = 0;
        int atLevel = 0;
        long clues = 0;
        std::size_t allocations = 0;
        seconds.reserve(std::size_t(count));
        for (int seed = 0; seed < count; ++seed) {
            const std::size_t allocationsBefore = Allocations;
            const double start = ThreadSeconds();
            const Clues puzzle = *MakePuzzle(PuzzleId{level, symmetry, std::uint64_t(seed)});
            seconds.push_back(ThreadSeconds() - start);
            // The push_back above is the benchmark's: the room is reserved.
            allocations += Allocations - allocationsBefore;
            unique += SolveClues(puzzle).count == SolutionCount::One ? 1 : 0;
            symmetric += Symmetric(puzzle, symmetry) ? 1 : 0;
            minimal += Minimal(puzzle, symmetry) ? 1 : 0;
            atLevel += LevelOf(RatePuzzle(puzzle)) == level ? 1 : 0;
            clues += std::count_if(puzzle.begin(), puzzle.end(),
                                   [](std::uint8_t digit) { return digit != 0; });
        }
        std::printf("%-10s %7.2fms %7.2fms %7.2fms %7.1f%% %8.1f%% %7.1f%% %7.1f%% %7.1f %7zu\n",
                    std::string(LevelWord(level)).c_str(), 1e3 * Percentile(seconds, 0.5),
                    1e3 * Percentile(seconds, 0.99), 1e3 * Percentile(seconds, 1.0),
                    Share(unique, count), Share(symmetric, count), Share(minimal, count),
                    Share(atLevel, count), double(clues) / count, allocations);
        std::fflush(stdout);
    }
}

bool ReadClues(const std::string &line, Clues &clues)
{
    if (line.size() < 81)
        return false;
    for (std::size_t cell = 0; cell < 81; ++cell) {
        const char character = line[cell];
        clues[cell] = character >= '1' && character <= '9' ? std::uint8_t(character - '0') : 0;
    }
    return true;
}

void MeasureQqwing(int count)
{
    if (std::system("command -v qqwing >/dev/null && test -x /usr/bin/time") != 0) {
        std::printf("\nqqwing or /usr/bin/time is not installed: its figures are left out.\n");
        return;
    }
    std::printf("\nqqwing's generator, %d puzzles a level, random symmetry, CPU per puzzle kept:\n",
                count);
    std::printf("%-13s %9s %7s   our grader's levels of its puzzles\n", "qqwing level",
                "per puzzle", "unique");
    const std::string times = "/tmp/bench_generate_time." + std::to_string(getpid());
    for (const char *level : {"simple", "easy", "intermediate", "expert"}) {
        const std::string command = "/usr/bin/time -f '%U %S' -o " + times + " qqwing --generate " +
                                    std::to_string(count) + " --difficulty " + level +
                                    " --symmetry random --one-line";
        FILE *output = popen(command.c_str(), "r");
        if (output == nullptr)
            continue;
        std::map<Level, int> levels;
        int printed = 0;
        int unique = 0;
        std::array<char, 256> buffer{};
        while (std::fgets(buffer.data(), int(buffer.size()), output) != nullptr) {
            Clues clues{};
            if (!ReadClues(buffer.data(), clues))
                continue;
            ++printed;
            if (SolveClues(clues).count == SolutionCount::One) {
                ++unique;
                ++levels[LevelOf(RatePuzzle(clues))];
            }
        }
        pclose(output);
        double user = 0;
        double system = 0;
        std::ifstream timeFile(times);
        timeFile >> user >> system;
        std::string shares;
        for (const auto &[each, number] : levels)
            shares += std::string(LevelWord(each)) + " " +
                      std::to_string(std::lround(Share(number, printed))) + "% ";
        std::printf("%-13s %7.2fms %6.1f%%   %s\n", level,
                    printed ? 1e3 * (user + system) / printed : 0.0,
                    Share(unique, std::max(printed, 1)), shares.c_str());
    }
    std::remove(times.c_str());
}

} // namespace

int main(int argc, char *argv[])
{
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    Symmetry symmetry = Symmetry::HalfTurn;
    if (argc > 2) {
        const std::optional<Symmetry> given = SymmetryFromWord(argv[2]);
        if (!given) {
            std::fprintf(stderr, "bench_generate: \"%s\" is not a symmetry\n", argv[2]);
            return 2;
        }
        symmetry = *given;
    }
    MeasureOurs(count, symmetry);
    MeasureQqwing(count);
    return 0;
}
