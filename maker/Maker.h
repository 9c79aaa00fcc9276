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
// from which no orbit can go. It is kept when the grader puts it at the level
// asked; otherwise the next grid is tried. Every choice, each retry's too,
// comes from the one stream of random numbers that the ID seeds.
//
// Walking from a puzzle of the wrong level to its neighbours (an orbit given
// back, the rest taken down again in another order, kept when its rating came
// nearer the band) was tried and dropped: a neighbour costs as much to make
// and rate as a new grid, and is too like the puzzle it came from; with 40
// neighbours a grid, Very Hard took twice the time of new grids alone.
//
// cancel, when given, is looked at between tries: once it holds true the
// making stops and gives nothing. Without it, or while it stays false, a
// puzzle always comes.
std::optional<Clues> MakePuzzle(const PuzzleId &id, const std::atomic<bool> *cancel = nullptr);
