#pragma once

#include <optional>
#include <string_view>

// The five levels a puzzle is graded to, each a band of the hardest step a
// simplest-first solve by hand needs (see Grader.h for the bands).
enum class Level { Easy, Medium, Hard, VeryHard, Fiendish };

// "easy", "medium", "hard", "very-hard", "fiendish": the level as a puzzle's
// ID writes it.
std::string_view LevelWord(Level level);

// "Easy", "Medium", "Hard", "Very Hard", "Fiendish": the level as the window
// shows it.
std::string_view LevelName(Level level);

// The level an ID's word names, or nothing for any other text (the words are
// matched exactly, in lower case).
std::optional<Level> LevelFromWord(std::string_view word);
