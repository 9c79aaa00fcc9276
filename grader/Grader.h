#pragma once

#include "grader/Level.h"
#include "solver/Solver.h"

// How hard a puzzle is for a person: the puzzle is solved step by step, each
// step by the simplest technique that makes progress, and its rating is the
// value of the hardest step taken. The values, in tenths, simplest first:
//
//   hidden single 10 (last empty cell of a unit), 12 (in a square), 15 (in a
//   row or column); direct pointing 17, direct claiming 19, direct hidden pair
//   20, naked single 23, direct hidden triple 25 ("direct": found without
//   pencil marks, and ending in a placement); pointing 26, claiming 28, naked
//   pair 30, X-Wing 32, hidden pair 34, naked triple 36, Swordfish 38, hidden
//   triple 40, XY-Wing 42, XYZ-Wing 44, unique rectangles and loops 45 and up,
//   naked quad 50, Jellyfish 52, hidden quad 54, BUG 56 and up, aligned pair
//   exclusion 62.
//
// Plain C++ without allocation while rating: every state lives on the
// caller's stack.

struct Rating {
    // The hardest step's value in tenths: 12 means 1.2 (0 for a full board).
    int tenths = 0;
    // false: the techniques up to aligned pair exclusion (6.2) did not finish
    // the puzzle.
    bool finished = true;
};

// The bands: up to 15 Easy, 16-25 Medium, 26-44 Hard, 45-64 Very Hard, 65 and
// up or unfinished Fiendish.
Level LevelOf(const Rating &rating);

// Rates clues that have exactly one solution (the caller has checked: the
// uniqueness techniques rely on it; on other clues the solve still ends, with
// a rating that means nothing). Stops early, with finished=true and
// tenths above the limit, as soon as a step would cost more than
// stopAboveTenths, so a caller that wants only "is it at most Hard?" pays for
// no more. The tenths of a stopped rating are then only a floor (the cheapest
// technique left), and its level says no more than "above the limit". Where
// the ladder runs out at or below the limit, the rating is unfinished.
Rating RatePuzzle(const Clues &clues, int stopAboveTenths = 1000);
