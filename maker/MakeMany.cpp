/*
 * Makes the sheet's puzzles in parallel. Each worker claims the next unclaimed index from a shared
 * atomic counter, makes the puzzle with that index added to the seed, and stores it in that
 * index's slot. After every helper joins, one done flag left unset means the whole call returns
 * nothing.
 */
#include "maker/MakeMany.h"

#include "maker/Maker.h"

#include <algorithm>
#include <thread>

std::optional<std::vector<Clues>> MakePuzzles(const PuzzleId &first, int count,
                                              const std::atomic<bool> *cancel,
                                              std::atomic<int> *made)
{
    if (count <= 0)
        return std::vector<Clues>{};
    std::vector<Clues> puzzles(static_cast<std::size_t>(count));
    // One flag a puzzle, not a vector<bool>: threads write neighbouring ones.
    std::vector<char> done(static_cast<std::size_t>(count), 0);
    std::atomic<int> next{0};
    const auto work = [&] {
        // next++ is an atomic fetch-and-add, so each index goes to exactly one thread, and an
        // index at or past count ends that worker.
        for (int index = next++; index < count; index = next++) {
            if (cancel != nullptr && *cancel)
                return;
            const PuzzleId id{first.level, first.symmetry, first.seed + std::uint64_t(index)};
            const std::optional<Clues> puzzle = MakePuzzle(id, cancel);
            // MakePuzzle gives nothing only when cancelled, and then this worker stops with its
            // index left undone.
            if (!puzzle)
                return;
            puzzles[std::size_t(index)] = *puzzle;
            done[std::size_t(index)] = 1;
            if (made != nullptr)
                ++*made;
        }
    };
    // The calling thread is one of the workers; hardware_concurrency may say 0.
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, count);
    std::vector<std::thread> helpers;
    helpers.reserve(std::size_t(threads - 1));
    for (int helper = 1; helper < threads; ++helper)
        helpers.emplace_back(work);
    work();
    for (std::thread &helper : helpers)
        helper.join();
    // Every flag is read only after the joins, so all the workers' writes are visible here.
    if (std::find(done.begin(), done.end(), 0) != done.end())
        return std::nullopt;
    return puzzles;
}
