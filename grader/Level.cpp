/*
 * Maps each Level to its ID word and display name through one table indexed by the enum's value,
 * and maps a word back by scanning that table. The table's rows must stay in the enum's order,
 * because at() indexes by that value.
 */
#include "grader/Level.h"

#include <array>

namespace
{

struct LevelWords {
    Level level;
    std::string_view word;
    std::string_view name;
};

constexpr std::array<LevelWords, 5> Words{{
    {Level::Easy, "easy", "Easy"},
    {Level::Medium, "medium", "Medium"},
    {Level::Hard, "hard", "Hard"},
    {Level::VeryHard, "very-hard", "Very Hard"},
    {Level::Fiendish, "fiendish", "Fiendish"},
}};

} // namespace

std::string_view LevelWord(Level level)
{
    return Words.at(static_cast<std::size_t>(level)).word;
}

std::string_view LevelName(Level level)
{
    return Words.at(static_cast<std::size_t>(level)).name;
}

std::optional<Level> LevelFromWord(std::string_view word)
{
    for (const LevelWords &entry : Words) {
        if (entry.word == word) {
            return entry.level;
        }
    }
    return std::nullopt;
}
