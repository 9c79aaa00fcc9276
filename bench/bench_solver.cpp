// How fast the solver decides a puzzle's solutions, on files of one puzzle a
// line (81 characters, a digit a clue, "." or "0" an empty cell), side by side
// with qqwing's library deciding the same puzzles' uniqueness when it is built
// in (MERULIN_HAVE_QQWING). A line may go on after its 81 characters, past a
// blank (rated.txt's ratings).
//
//   bench_solver FILE...                  figures for each file
//   bench_solver --answers OUT FILE...    one answer a puzzle into OUT ("-":
//                                         standard output): none, many, repeat
//                                         or the solution's 81 digits
//   bench_solver --hunt SEED STEPS FILE...
//                                         a mutation hunt for the slowest
//                                         board, from the files' slowest lines
//
// Each puzzle's time is the least of three runs: a single timing on a shared
// machine can jump tenfold.
//
// The hunt keeps a pool of the 32 slowest boards met so far. Each step takes
// the slower of two of them, changes, adds, removes or moves one to three
// clues (never so that a digit repeats) and measures the result in CPU time;
// a board slower than the pool's fastest takes its place. At the end it
// shows the slowest boards kept, measured again. A set of puzzles shows how
// fast the solver is on the boards we happen to have; the hunt looks for the
// boards it is slowest on. SEED fixes the choices, not the result: which
// boards are kept depends on their measured times. hunt-start.txt, beside
// this file, holds the slowest boards known: the ones hunts found for the
// solver before it probed and for the ways tried on the way here, and the
// worst it has found since.
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#ifdef MERULIN_HAVE_QQWING
#include <qqwing.hpp>
#endif

namespace
{

constexpr int Runs = 3;

struct Puzzle {
    Clues clues{};
    int line = 0;
};

bool ReadPuzzles(const std::string &path, std::vector<Puzzle> &puzzles)
{
    std::ifstream file(path);
    if (!file)
        return false;
    std::string text;
    int line = 0;
    while (std::getline(file, text)) {
        ++line;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text.size() > CellCount && text[CellCount] == ' ')
            text.resize(CellCount);
        if (text.size() != CellCount) {
            std::fprintf(stderr, "%s:%d: not 81 characters; skipped\n", path.c_str(), line);
            continue;
        }
        Puzzle puzzle;
        puzzle.line = line;
        for (std::size_t index = 0; index < CellCount; ++index) {
            const char c = text[index];
            puzzle.clues[index] = c >= '1' && c <= '9' ? std::uint8_t(c - '0') : 0;
        }
        puzzles.push_back(puzzle);
    }
    return true;
}

std::string Answer(const Clues &clues)
{
    if (CluesRepeatADigit(clues))
        return "repeat";
    const SolveResult result = SolveClues(clues);
    switch (result.count) {
    case SolutionCount::None:
        return "none";
    case SolutionCount::Many:
        return "many";
    case SolutionCount::One:
        break;
    }
    std::string digits;
    for (const std::uint8_t value : result.solution)
        digits += char('0' + value);
    return digits;
}

// Keeps the compiler from dropping a result it sees unused.
volatile int sink = 0;

// The least time of Runs runs of decide, in seconds.
template <typename Decide> double LeastTime(const Decide &decide)
{
    double least = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        sink = sink + decide();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        least = std::min(least, took.count());
    }
    return least;
}

int Ours(const Clues &clues)
{
    if (CluesRepeatADigit(clues))
        return 3;
    return int(SolveClues(clues).count);
}

#ifdef MERULIN_HAVE_QQWING
int Qqwing(const Clues &clues)
{
    int cells[CellCount];
    std::copy(clues.begin(), clues.end(), cells);
    qqwing::SudokuBoard board;
    if (!board.setPuzzle(cells))
        return 3;
    return board.countSolutionsLimited();
}
#endif

struct Figures {
    double perSecond = 0;
    double median = 0;
    double worst = 0;
    int worstLine = 0;
};

template <typename Decide> Figures Measure(const std::vector<Puzzle> &puzzles, const Decide &decide)
{
    std::vector<double> times;
    Figures figures;
    double total = 0;
    for (const Puzzle &puzzle : puzzles) {
        const double time = LeastTime([&] { return decide(puzzle.clues); });
        times.push_back(time);
        total += time;
        if (time > figures.worst) {
            figures.worst = time;
            figures.worstLine = puzzle.line;
        }
    }
    std::sort(times.begin(), times.end());
    figures.median = times.empty() ? 0 : times[times.size() / 2];
    figures.perSecond = total > 0 ? double(puzzles.size()) / total : 0;
    return figures;
}

void PrintRow(const char *who, const Figures &figures)
{
    std::printf("  %-8s %12.0f puzzles/s   median %9.2f us   max %10.2f us (line %d)\n", who,
                figures.perSecond, figures.median * 1e6, figures.worst * 1e6, figures.worstLine);
}

// The CPU time this thread has used, in seconds.
double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The least CPU time of Runs runs of the solver on clues, in seconds.
double SolveCpuTime(const Clues &clues)
{
    double least = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const double start = CpuSeconds();
        sink = sink + Ours(clues);
        least = std::min(least, CpuSeconds() - start);
    }
    return least;
}

std::string LineOf(const Clues &clues)
{
    std::string line;
    for (const std::uint8_t value : clues)
        line += value == 0 ? '.' : char('0' + value);
    return line;
}

int ClueCount(const Clues &clues)
{
    return int(std::count_if(clues.begin(), clues.end(), [](std::uint8_t v) { return v != 0; }));
}

struct Hunted {
    Clues clues{};
    double time = 0;
};

class Hunt
{
public:
    explicit Hunt(unsigned long long seed) : random_(seed) {}

    // The pool starts as the slowest of the given boards.
    void start(const std::vector<Puzzle> &puzzles)
    {
        for (const Puzzle &puzzle : puzzles) {
            if (!CluesRepeatADigit(puzzle.clues))
                offer({puzzle.clues, SolveCpuTime(puzzle.clues)});
        }
    }

    void step()
    {
        // The slower of two boards of the pool, so that slow boards breed more.
        const Hunted &one = pool_[below(pool_.size())];
        const Hunted &two = pool_[below(pool_.size())];
        Clues clues = (one.time > two.time ? one : two).clues;
        const int changes = 1 + int(below(3));
        for (int change = 0; change < changes; ++change)
            mutate(clues);
        offer({clues, SolveCpuTime(clues)});
    }

    const Hunted &worst() const
    {
        return *std::max_element(pool_.begin(), pool_.end(),
                                 [](const Hunted &a, const Hunted &b) { return a.time < b.time; });
    }

    // The pool, slowest first.
    std::vector<Hunted> slowest() const
    {
        std::vector<Hunted> boards = pool_;
        std::sort(boards.begin(), boards.end(),
                  [](const Hunted &a, const Hunted &b) { return a.time > b.time; });
        return boards;
    }

    bool empty() const { return pool_.empty(); }

private:
    static constexpr std::size_t PoolSize = 32;
    static constexpr int Tries = 100;

    std::size_t below(std::size_t count) { return std::size_t(random_() % count); }

    // A cell of clues that is empty (or holds a clue), at random; -1 if none.
    int anyCell(const Clues &clues, bool clue)
    {
        std::vector<int> cells;
        for (int cell = 0; cell < CellCount; ++cell) {
            if ((clues[std::size_t(cell)] != 0) == clue)
                cells.push_back(cell);
        }
        return cells.empty() ? -1 : cells[below(cells.size())];
    }

    // One change, add, removal or move of a clue that repeats no digit (or
    // none, when no such one turns up).
    void mutate(Clues &clues)
    {
        for (int attempt = 0; attempt < Tries; ++attempt) {
            Clues next = clues;
            const int clue = anyCell(next, true);
            const int empty = anyCell(next, false);
            const auto digit = std::uint8_t(1 + below(BoardSize));
            switch (below(4)) {
            case 0: // change
                if (clue < 0 || next[std::size_t(clue)] == digit)
                    continue;
                next[std::size_t(clue)] = digit;
                break;
            case 1: // add
                if (empty < 0)
                    continue;
                next[std::size_t(empty)] = digit;
                break;
            case 2: // remove
                if (clue < 0)
                    continue;
                next[std::size_t(clue)] = 0;
                break;
            default: // move
                if (clue < 0 || empty < 0)
                    continue;
                next[std::size_t(empty)] = next[std::size_t(clue)];
                next[std::size_t(clue)] = 0;
                break;
            }
            if (!CluesRepeatADigit(next)) {
                clues = next;
                return;
            }
        }
    }

    // Keeps board if the pool has room or it is slower than the pool's fastest.
    void offer(const Hunted &board)
    {
        for (const Hunted &kept : pool_) {
            if (kept.clues == board.clues)
                return;
        }
        if (pool_.size() < PoolSize) {
            pool_.push_back(board);
            return;
        }
        auto fastest =
            std::min_element(pool_.begin(), pool_.end(),
                             [](const Hunted &a, const Hunted &b) { return a.time < b.time; });
        if (board.time > fastest->time)
            *fastest = board;
    }

    std::mt19937_64 random_;
    std::vector<Hunted> pool_;
};

const char *AnswerName(const Clues &clues)
{
    switch (SolveClues(clues).count) {
    case SolutionCount::None:
        return "none";
    case SolutionCount::One:
        return "one";
    case SolutionCount::Many:
        break;
    }
    return "many";
}

// How many of the pool's boards the hunt's end shows.
constexpr std::size_t Shown = 8;

int RunHunt(unsigned long long seed, long steps, const std::vector<Puzzle> &puzzles)
{
    Hunt hunt(seed);
    hunt.start(puzzles);
    if (hunt.empty()) {
        std::fprintf(stderr, "no board to start from\n");
        return 1;
    }
    std::printf("hunt: seed %llu, %ld steps, from the slowest of %zu boards\n", seed, steps,
                puzzles.size());
    double shown = hunt.worst().time;
    std::printf("  start  %10.3f ms  %s\n", shown * 1e3, LineOf(hunt.worst().clues).c_str());
    for (long step = 1; step <= steps; ++step) {
        hunt.step();
        if (hunt.worst().time > shown) {
            shown = hunt.worst().time;
            std::printf("  %6ld %10.3f ms  %s\n", step, shown * 1e3,
                        LineOf(hunt.worst().clues).c_str());
            std::fflush(stdout);
        }
    }
    // Measured again: a time kept in the pool may be one run's luck.
    std::printf("the slowest boards kept, measured again:\n");
    const std::vector<Hunted> slowest = hunt.slowest();
    Hunted worst;
    for (std::size_t k = 0; k < slowest.size() && k < Shown; ++k) {
        const Hunted again = {slowest[k].clues, SolveCpuTime(slowest[k].clues)};
        std::printf("  %10.3f ms  %s  %2d clues  %s\n", again.time * 1e3,
                    LineOf(again.clues).c_str(), ClueCount(again.clues), AnswerName(again.clues));
        if (again.time > worst.time)
            worst = again;
    }
    std::printf("worst board: %s (%d clues, %s), %.3f ms of CPU time\n",
                LineOf(worst.clues).c_str(), ClueCount(worst.clues), AnswerName(worst.clues),
                worst.time * 1e3);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    std::string answers;
    bool hunt = false;
    unsigned long long seed = 0;
    long steps = 0;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--answers" && k + 1 < argc) {
            answers = argv[++k];
        } else if (argument == "--hunt" && k + 2 < argc) {
            hunt = true;
            seed = std::stoull(argv[k + 1]);
            steps = std::stol(argv[k + 2]);
            k += 2;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_solver [--answers OUT | --hunt SEED STEPS] FILE...\n");
        return 2;
    }

    if (hunt) {
        std::vector<Puzzle> puzzles;
        for (const std::string &path : files) {
            if (!ReadPuzzles(path, puzzles)) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 1;
            }
        }
        return RunHunt(seed, steps, puzzles);
    }

    if (!answers.empty()) {
        std::ofstream file;
        if (answers != "-")
            file.open(answers);
        std::ostream &out = answers == "-" ? std::cout : file;
        for (const std::string &path : files) {
            std::vector<Puzzle> puzzles;
            if (!ReadPuzzles(path, puzzles)) {
                std::fprintf(stderr, "cannot read %s\n", path.c_str());
                return 1;
            }
            for (const Puzzle &puzzle : puzzles)
                out << Answer(puzzle.clues) << '\n';
        }
        return out ? 0 : 1;
    }

    std::printf("each puzzle's time is the least of %d runs\n", Runs);
    for (const std::string &path : files) {
        std::vector<Puzzle> puzzles;
        if (!ReadPuzzles(path, puzzles)) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu puzzles\n", path.c_str(), puzzles.size());
        const Figures ours = Measure(puzzles, Ours);
        PrintRow("merulin", ours);
#ifdef MERULIN_HAVE_QQWING
        const Figures theirs = Measure(puzzles, Qqwing);
        PrintRow("qqwing", theirs);
        std::printf("  ratio    %12.1f x qqwing's throughput\n",
                    theirs.perSecond > 0 ? ours.perSecond / theirs.perSecond : 0.0);
#endif
    }
    return 0;
}
