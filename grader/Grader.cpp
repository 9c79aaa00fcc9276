#include "grader/Grader.h"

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
    // The ladder comes in the next step; until then every puzzle is unfinished.
    static_cast<void>(clues);
    static_cast<void>(stopAboveTenths);
    return Rating{0, false};
}
