// How fast the solver decides a puzzle's solutions, on files of one puzzle a
// line (81 characters, a digit a clue, "." or "0" an empty cell), side by side
// with qqwing's library deciding the same puzzles' uniqueness when it is built
// in (MERULIN_HAVE_QQWING).
//
//   bench_solver FILE...                  figures for each file
//   bench_solver --answers OUT FILE...    one answer a puzzle into OUT ("-":
//                                         standard output): none, many, repeat
//                                         or the solution's 81 digits
//
// Each puzzle's time is the least of three runs: a single timing on a shared
// machine can jump tenfold.
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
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

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> files;
    std::string answers;
    for (int k = 1; k < argc; ++k) {
        const std::string argument = argv[k];
        if (argument == "--answers" && k + 1 < argc)
            answers = argv[++k];
        else
            files.push_back(argument);
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_solver [--answers OUT] FILE...\n");
        return 2;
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
