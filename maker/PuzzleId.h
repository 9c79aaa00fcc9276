#pragma once

#include "grader/Level.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A made puzzle's name, LEVEL/SYMMETRY/SEED ("hard/halfturn/12345"), from which
// the maker makes the same puzzle again anywhere: a player can replay it and
// pass it on.

// Which cells' clues stand and fall together, as the clue pattern looks the
// same after the move named: a half turn (180 degrees) about the centre, a
// quarter turn (90 degrees), a mirror left to right, a reflection in the
// diagonal from the top left to the bottom right.
enum class Symmetry { None, HalfTurn, QuarterTurn, Mirror, Diagonal };

// "none", "halfturn", "quarterturn", "mirror", "diagonal".
std::string_view SymmetryWord(Symmetry symmetry);
// The symmetry a word names exactly (lower case), or nothing.
std::optional<Symmetry> SymmetryFromWord(std::string_view word);

// Seeds are below 2^63, so that a seed fits a signed 64-bit number wherever an
// ID is stored.
inline constexpr std::uint64_t SeedLimit = std::uint64_t(1) << 63;

struct PuzzleId {
    Level level = Level::Medium;
    Symmetry symmetry = Symmetry::HalfTurn;
    std::uint64_t seed = 0;

    friend bool operator==(const PuzzleId &, const PuzzleId &) = default;
};

// "hard/halfturn/12345".
std::string FormatPuzzleId(const PuzzleId &id);

// The ID a text names, or one sentence that says what is wrong with it. What a
// player copies or types is let through: a sheet's header before the ID ("Hard
// · hard/halfturn/12345", up to its last middle dot), blanks around the ID and
// around each part, and the level as the window names it ("Very Hard", any
// case, a blank for the hyphen).
std::variant<PuzzleId, std::string> ParsePuzzleId(std::string_view text);

// The seed a decimal number names (no sign, no blanks), or nothing when it is
// not one or is not below SeedLimit.
std::optional<std::uint64_t> SeedFromText(std::string_view text);

// A seed from the system's random source, never the clock: two starts in the
// same second make different puzzles.
std::uint64_t NewSeed();
