// The grader against a file of rated puzzles (one a line: 81 characters, a
// digit a clue, "." or "0" an empty cell, then a blank and the rating in
// tenths' decimal, "4.2", as rated.txt's second field gives it):
//
//   bench_grade FILE            the levels side by side (a table of the file's
//                               level against ours), how many ratings agree
//                               exactly, and the time a puzzle by the file's level
//   bench_grade --lines FILE    also every line whose level or rating differs,
//                               and a table of the file's ratings against ours
//   bench_grade --hunt SEED STEPS FILE...
//                               a mutation hunt for the puzzle with one
//                               solution that the grader is slowest on, from
//                               the slowest of the files' puzzles (their first
//                               81 characters; lines without one solution are
//                               passed over)
//
// Each puzzle's time is the least of three runs in CPU time: a single timing on
// a shared machine can jump tenfold.
//
// The hunt keeps the 32 slowest different puzzles met. Each step takes the slower of two
// of them and removes a clue, adds one of the solution's digits, or moves a
// clue (the solution's digit in another cell), once to three times; a puzzle
// still with exactly one solution and slower than the pool's fastest takes
// its place. Which puzzles are kept depends on measured times, so a seed fixes
// the choices, not the result.
#include "grader/Grader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{

constexpr int Levels = 5;
constexpr int Runs = 3;

struct Line {
    std::string text;
    Clues clues{};
    int fileTenths = 0;
};

bool ReadLine(const std::string &text, Line &line)
{
    if (text.size() < 83 || text[81] != ' ') {
        return false;
    }
    for (std::size_t i = 0; i < 81; ++i) {
        const char c = text[i];
        line.clues[i] = c >= '1' && c <= '9' ? std::uint8_t(c - '0') : 0;
    }
    const std::size_t end = text.find(' ', 82);
    const std::string rating = text.substr(82, end == std::string::npos ? end : end - 82);
    const std::size_t dot = rating.find('.');
    if (dot == std::string::npos || dot + 2 != rating.size()) {
        return false;
    }
    line.fileTenths = std::stoi(rating.substr(0, dot)) * 10 + (rating[dot + 1] - '0');
    line.text = text.substr(0, 81);
    return true;
}

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> values, double share)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto at = std::size_t(std::lround(share * double(values.size() - 1)));
    return values[std::min(at, values.size() - 1)];
}

std::string Tenths(const Rating &rating)
{
    if (!rating.finished) {
        return "6.5+";
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", rating.tenths / 10, rating.tenths % 10);
    return text;
}

// The level a rating of the file's scale falls in, by the same bands.
Level FileLevel(int tenths)
{
    return LevelOf(Rating{tenths, true});
}

// The least CPU time of Runs ratings of clues, in seconds, and the rating.
double RateCpuTime(const Clues &clues, Rating &rating)
{
    double least = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const double start = ThreadSeconds();
        rating = RatePuzzle(clues);
        least = std::min(least, ThreadSeconds() - start);
    }
    return least;
}

// The file's levels against ours, the ratings that agree and the times.
int Compare(const char *file, bool lines)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "bench_grade: cannot read %s\n", file);
        return 2;
    }
    std::vector<Line> puzzles;
    for (std::string text; std::getline(in, text);) {
        Line line;
        if (ReadLine(text, line)) {
            puzzles.push_back(line);
        }
    }

    std::array<std::array<int, Levels>, Levels> table{};
    std::array<std::vector<double>, Levels> times;
    std::map<int, std::map<std::string, int>> byRating;
    int exact = 0, finishedInFile = 0, sameLevel = 0;
    for (const Line &line : puzzles) {
        Rating rating;
        const double best = RateCpuTime(line.clues, rating);
        const Level theirs = FileLevel(line.fileTenths);
        const Level ours = LevelOf(rating);
        ++table[std::size_t(theirs)][std::size_t(ours)];
        times[std::size_t(theirs)].push_back(best * 1e3);
        sameLevel += theirs == ours ? 1 : 0;
        if (line.fileTenths < 65) {
            ++finishedInFile;
            exact += rating.finished && rating.tenths == line.fileTenths ? 1 : 0;
        }
        ++byRating[line.fileTenths][Tenths(rating)];
        if (lines &&
            (theirs != ours || (line.fileTenths < 65 && rating.tenths != line.fileTenths))) {
            std::printf("%s file %d.%d ours %s%s\n", line.text.c_str(), line.fileTenths / 10,
                        line.fileTenths % 10, Tenths(rating).c_str(),
                        theirs != ours ? "  LEVEL DIFFERS" : "");
        }
    }

    std::printf("%zu puzzles; the same level on %d (%.1f %%)\n", puzzles.size(), sameLevel,
                puzzles.empty() ? 0.0 : 100.0 * sameLevel / double(puzzles.size()));
    std::printf("the same rating on %d of the %d rated below 6.5 (%.1f %%)\n\n", exact,
                finishedInFile, finishedInFile == 0 ? 0.0 : 100.0 * exact / finishedInFile);
    std::printf("%-12s", "file \\ ours");
    for (int l = 0; l < Levels; ++l) {
        std::printf("%11.*s", 10, std::string(LevelName(Level(l))).c_str());
    }
    std::printf("\n");
    for (int t = 0; t < Levels; ++t) {
        std::printf("%-12s", std::string(LevelName(Level(t))).c_str());
        for (int l = 0; l < Levels; ++l) {
            std::printf("%11d", table[std::size_t(t)][std::size_t(l)]);
        }
        std::printf("\n");
    }
    std::printf("\ntime a puzzle by the file's level (least of %d runs, CPU):\n", Runs);
    std::printf("%-12s%8s%12s%12s%12s\n", "level", "lines", "median ms", "p99 ms", "max ms");
    for (int t = 0; t < Levels; ++t) {
        const std::vector<double> &v = times[std::size_t(t)];
        std::printf("%-12s%8zu%12.4f%12.4f%12.4f\n", std::string(LevelName(Level(t))).c_str(),
                    v.size(), Percentile(v, 0.5), Percentile(v, 0.99), Percentile(v, 1.0));
    }
    if (lines) {
        std::printf("\nthe file's rating: ours (lines)\n");
        for (const auto &[tenths, ours] : byRating) {
            std::printf("%d.%d:", tenths / 10, tenths % 10);
            for (const auto &[text, count] : ours) {
                std::printf(" %s (%d)", text.c_str(), count);
            }
            std::printf("\n");
        }
    }
    return 0;
}

std::string LineOf(const Clues &clues)
{
    std::string line;
    for (const std::uint8_t value : clues) {
        line += value == 0 ? '.' : char('0' + value);
    }
    return line;
}

struct Hunted {
    Clues clues{};
    Clues solution{};
    double seconds = 0;
    Rating rating{};
};

class Hunt
{
public:
    explicit Hunt(unsigned long long seed) : random_(seed) {}

    // Offers clues if they have one solution; false when they have not.
    bool offer(const Clues &clues)
    {
        for (const Hunted &kept : pool_) {
            if (kept.clues == clues) {
                return true;
            }
        }
        const SolveResult solved = SolveClues(clues);
        if (solved.count != SolutionCount::One) {
            return false;
        }
        Hunted hunted{clues, solved.solution, 0, {}};
        hunted.seconds = RateCpuTime(clues, hunted.rating);
        if (pool_.size() < PoolSize) {
            pool_.push_back(hunted);
            return true;
        }
        auto fastest = std::min_element(pool_.begin(), pool_.end(), Faster);
        if (hunted.seconds > fastest->seconds) {
            *fastest = hunted;
        }
        return true;
    }

    void step()
    {
        const Hunted &one = pool_[below(pool_.size())];
        const Hunted &two = pool_[below(pool_.size())];
        const Hunted &parent = one.seconds > two.seconds ? one : two;
        Clues clues = parent.clues;
        const int changes = 1 + int(below(3));
        for (int change = 0; change < changes; ++change) {
            const int cell = int(below(CellCount));
            const auto at = std::size_t(cell);
            switch (below(3)) {
            case 0: // remove a clue
                clues[at] = 0;
                break;
            case 1: // add the solution's digit
                clues[at] = parent.solution[at];
                break;
            default: { // move a clue to another cell
                const auto to = std::size_t(below(CellCount));
                if (clues[at] != 0 && clues[to] == 0) {
                    clues[at] = 0;
                    clues[to] = parent.solution[to];
                }
                break;
            }
            }
        }
        offer(clues);
    }

    bool empty() const { return pool_.empty(); }

    // The pool, slowest first.
    std::vector<Hunted> slowest() const
    {
        std::vector<Hunted> sorted = pool_;
        std::sort(sorted.begin(), sorted.end(),
                  [](const Hunted &a, const Hunted &b) { return Faster(b, a); });
        return sorted;
    }

private:
    static constexpr std::size_t PoolSize = 32;

    static bool Faster(const Hunted &a, const Hunted &b) { return a.seconds < b.seconds; }

    std::size_t below(std::size_t count) { return std::size_t(random_() % count); }

    std::mt19937_64 random_;
    std::vector<Hunted> pool_;
};

int RunHunt(unsigned long long seed, long steps, int fileCount, char **files)
{
    Hunt hunt(seed);
    for (int f = 0; f < fileCount; ++f) {
        std::ifstream in(files[f]);
        if (!in) {
            std::fprintf(stderr, "bench_grade: cannot read %s\n", files[f]);
            return 2;
        }
        for (std::string text; std::getline(in, text);) {
            if (text.size() < 81) {
                continue;
            }
            Clues clues{};
            for (std::size_t i = 0; i < 81; ++i) {
                const char c = text[i];
                clues[i] = c >= '1' && c <= '9' ? std::uint8_t(c - '0') : 0;
            }
            hunt.offer(clues);
        }
    }
    if (hunt.empty()) {
        std::fprintf(stderr, "bench_grade: no puzzle with one solution to start from\n");
        return 2;
    }
    for (long step = 0; step < steps; ++step) {
        hunt.step();
    }
    std::printf("the slowest puzzles found (least of %d runs, CPU):\n", Runs);
    for (const Hunted &hunted : hunt.slowest()) {
        std::printf("%s %8.3f ms  %s\n", LineOf(hunted.clues).c_str(), hunted.seconds * 1e3,
                    Tenths(hunted.rating).c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string option = argc > 1 ? argv[1] : "";
    if (option == "--hunt" && argc >= 5) {
        return RunHunt(std::stoull(argv[2]), std::stol(argv[3]), argc - 4, argv + 4);
    }
    if (option == "--lines" && argc == 3) {
        return Compare(argv[2], true);
    }
    if (argc == 2 && option.rfind("--", 0) != 0) {
        return Compare(argv[1], false);
    }
    std::fprintf(stderr, "usage: bench_grade [--lines] FILE | --hunt SEED STEPS FILE...\n");
    return 2;
}
