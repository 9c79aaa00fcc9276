#pragma once

#include "maker/PuzzleId.h"
#include "solver/Solver.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

// A sheet's worth of puzzles: puzzle k is the puzzle of first's level and
// symmetry with seed first.seed + k. They are made on every core (a thread a
// core, each taking the next puzzle not yet taken), and come back in the order
// of k whichever thread made each, so the sheet is the same however many cores
// there are.
//
// cancel, when given, is looked at between puzzles and within each making:
// once it holds true the threads stop and nothing comes back. made, when given,
// counts the puzzles finished so far, for a progress bar. first.seed + count
// must not pass SeedLimit.
std::optional<std::vector<Clues>> MakePuzzles(const PuzzleId &first, int count,
                                              const std::atomic<bool> *cancel = nullptr,
                                              std::atomic<int> *made = nullptr);
