#pragma once

#include "maker/PuzzleId.h"
#include "solver/Solver.h"

#include <atomic>
#include <optional>

// Makes the puzzle an ID names: a pure function of the ID, the same 81 cells on
// every run, machine and compiler.
//
// A full grid comes from the ID's random numbers; its clues are taken away an
// orbit at a time (the cells the symmetry moves into one another), in a random
// order, wherever the puzzle keeps exactly one solution, which leaves a puzzle
// from which no orbit can go. When the grader puts that puzzle outside the
// level asked, its neighbours are tried: an orbit taken away is given back and
// the puzzle taken down again in another order, keeping a neighbour whose
// rating is no further from the level's band, and after some neighbours a new
// grid. Every choice, each retry's too, comes from the one stream of random
// numbers that the ID seeds.
//
// cancel, when given, is looked at between tries: once it holds true the
// making stops and gives nothing. Without it, or while it stays false, a
// puzzle always comes.
std::optional<Clues> MakePuzzle(const PuzzleId &id, const std::atomic<bool> *cancel = nullptr);
