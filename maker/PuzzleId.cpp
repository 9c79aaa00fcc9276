#include "maker/PuzzleId.h"

#include <array>
#include <random>
#include <utility>

namespace
{

constexpr std::array<std::pair<Symmetry, std::string_view>, 5> SymmetryWords{{
    {Symmetry::None, "none"},
    {Symmetry::HalfTurn, "halfturn"},
    {Symmetry::QuarterTurn, "quarterturn"},
    {Symmetry::Mirror, "mirror"},
    {Symmetry::Diagonal, "diagonal"},
}};

constexpr std::string_view Blanks = " \t\r\n";

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A sheet heads each grid "Hard · hard/halfturn/12345", the level in the
// sheet's language: a header copied whole names the ID after its last dot
// (U+00B7, in UTF-8).
constexpr std::string_view MiddleDot = "\xC2\xB7";

// The level as an ID writes it, from the word as a player may well type it:
// the window's "Very Hard", "very hard", "HARD". Letters go to lower case, and
// each run of blanks or hyphens between words becomes one hyphen.
std::string LevelWordOf(std::string_view typed)
{
    typed = Trimmed(typed);
    std::string word;
    bool betweenWords = false;
    for (const char character : typed) {
        if (character == '-' || Blanks.find(character) != std::string_view::npos) {
            betweenWords = true;
            continue;
        }
        if (betweenWords)
            word += '-';
        betweenWords = false;
        word += character >= 'A' && character <= 'Z' ? char(character - 'A' + 'a') : character;
    }
    if (betweenWords)
        word += '-';
    return word;
}

// A part of an ID as the player wrote it, in quotes, to head the reason it is
// refused. Built by appending: GCC 12 sees a false overlap (-Wrestrict) in
// "\"" + std::string(word), which inserts at the front.
std::string Quoted(std::string_view part)
{
    std::string text;
    text.reserve(part.size() + 2);
    text += '"';
    text += part;
    text += '"';
    return text;
}

} // namespace

std::string_view SymmetryWord(Symmetry symmetry)
{
    for (const auto &[each, word] : SymmetryWords)
        if (each == symmetry)
            return word;
    return {};
}

std::optional<Symmetry> SymmetryFromWord(std::string_view word)
{
    for (const auto &[symmetry, each] : SymmetryWords)
        if (each == word)
            return symmetry;
    return std::nullopt;
}

std::string FormatPuzzleId(const PuzzleId &id)
{
    std::string text(LevelWord(id.level));
    text += '/';
    text += SymmetryWord(id.symmetry);
    text += '/';
    text += std::to_string(id.seed);
    return text;
}

std::optional<std::uint64_t> SeedFromText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::uint64_t seed = 0;
    for (const char character : text) {
        if (character < '0' || character > '9')
            return std::nullopt;
        const auto digit = std::uint64_t(character - '0');
        // seed * 10 + digit < SeedLimit, asked without overflowing.
        if (seed > (SeedLimit - 1 - digit) / 10)
            return std::nullopt;
        seed = seed * 10 + digit;
    }
    return seed;
}

std::variant<PuzzleId, std::string> ParsePuzzleId(std::string_view text)
{
    if (const std::size_t dot = text.rfind(MiddleDot); dot != std::string_view::npos)
        text.remove_prefix(dot + MiddleDot.size());
    text = Trimmed(text);
    if (text.empty())
        return std::string(
            "The ID is empty: write it as level/symmetry/seed, like hard/halfturn/12345.");
    const std::size_t firstSlash = text.find('/');
    const std::size_t secondSlash =
        firstSlash == std::string_view::npos ? firstSlash : text.find('/', firstSlash + 1);
    if (secondSlash == std::string_view::npos ||
        text.find('/', secondSlash + 1) != std::string_view::npos)
        return std::string("An ID has three parts with a slash between each, "
                           "level/symmetry/seed, like hard/halfturn/12345.");
    // Blanks around a part are let through as around the whole.
    const std::string_view levelWord = Trimmed(text.substr(0, firstSlash));
    const std::string_view symmetryWord =
        Trimmed(text.substr(firstSlash + 1, secondSlash - firstSlash - 1));
    const std::string_view seedText = Trimmed(text.substr(secondSlash + 1));

    const std::optional<Level> level = LevelFromWord(LevelWordOf(levelWord));
    if (!level)
        return Quoted(levelWord) +
               " is not a level: the levels are easy, medium, hard, very-hard and fiendish.";
    const std::optional<Symmetry> symmetry = SymmetryFromWord(symmetryWord);
    if (!symmetry)
        return Quoted(symmetryWord) +
               " is not a symmetry: the symmetries are none, halfturn, quarterturn, mirror and "
               "diagonal.";
    const std::optional<std::uint64_t> seed = SeedFromText(seedText);
    if (!seed)
        return Quoted(seedText) + " is not a seed: a seed is a whole number from 0 to " +
               std::to_string(SeedLimit - 1) + ", in digits alone.";
    return PuzzleId{*level, *symmetry, *seed};
}

std::uint64_t NewSeed()
{
    // On Linux, random_device reads the kernel's random source (getrandom or
    // /dev/urandom).
    std::random_device source;
    const std::uint64_t high = source();
    const std::uint64_t low = source();
    return ((high << 32) | low) % SeedLimit;
}
