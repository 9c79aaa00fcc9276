#include "app/CommandLineTools.h"

#include "grader/Grader.h"
#include "maker/Maker.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iostream>

namespace
{

std::string Cells(const Clues &clues)
{
    std::string cells(CellCount, '.');
    for (std::size_t cell = 0; cell < clues.size(); ++cell)
        if (clues[cell] != 0)
            cells[cell] = char('0' + clues[cell]);
    return cells;
}

constexpr std::string_view Blanks = " \t\r";
constexpr std::string_view EmptyMarks = ".0_xX-*";

// "3.2": tenths with one decimal, whole numbers alone and no locale.
std::string Decimal(int tenths)
{
    return std::to_string(tenths / 10) + '.' + char('0' + tenths % 10);
}

} // namespace

bool WriteAll(std::FILE *stream, std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0 && std::ferror(stream) == 0;
}

int WriteFailed(std::FILE *errors)
{
    const int error = errno;
    if (error == EPIPE) {
        std::signal(SIGPIPE, SIG_DFL);
        std::raise(SIGPIPE);
    }
    std::fprintf(errors, "merulin: the output could not be written: %s.\n", std::strerror(error));
    return 1;
}

std::uint64_t FirstSeed(const GenerateRequest &request)
{
    // A drawn seed leaves room for every puzzle asked, as a given one must.
    return request.seed ? *request.seed
                        : NewSeed() % (SeedLimit - std::uint64_t(request.count) + 1);
}

int GeneratePuzzles(const GenerateRequest &request, std::FILE *output)
{
    const std::uint64_t first = FirstSeed(request);
    for (int index = 0; index < request.count; ++index) {
        const PuzzleId id{request.level, request.symmetry, first + std::uint64_t(index)};
        const std::string line = Cells(*MakePuzzle(id)) + ' ' + FormatPuzzleId(id) + '\n';
        // Each line as it is made, so that a long run shows its progress and a
        // reader that stops early stops the run.
        if (!WriteAll(output, line))
            return WriteFailed(stderr);
    }
    return 0;
}

std::string GradeLine(std::string_view line)
{
    const std::size_t start = line.find_first_not_of(Blanks);
    if (start == std::string_view::npos)
        return "bad";
    line.remove_prefix(start);
    const std::string_view field = line.substr(0, line.find_first_of(Blanks));
    if (field.size() != std::size_t(CellCount))
        return "bad";
    Clues clues{};
    for (std::size_t cell = 0; cell < field.size(); ++cell) {
        const char character = field[cell];
        if (character >= '1' && character <= '9')
            clues[cell] = std::uint8_t(character - '0');
        else if (EmptyMarks.find(character) == std::string_view::npos)
            return "bad";
    }
    if (CluesRepeatADigit(clues))
        return "repeat";
    switch (SolveClues(clues).count) {
    case SolutionCount::None:
        return "none";
    case SolutionCount::Many:
        return "many";
    case SolutionCount::One:
        break;
    }
    const Rating rating = RatePuzzle(clues);
    const std::string word(LevelWord(LevelOf(rating)));
    // An unfinished solve is rated at the ladder's end: 6.5 and beyond.
    if (!rating.finished)
        return word + " 6.5+";
    return word + ' ' + Decimal(rating.tenths);
}

int GradePuzzles(const QString &file, std::FILE *output, std::FILE *errors)
{
    std::ifstream opened;
    if (!file.isEmpty()) {
        if (QFileInfo(file).isDir()) {
            std::fprintf(errors, "merulin: %s is a folder, not a file of puzzles.\n",
                         file.toLocal8Bit().constData());
            return 1;
        }
        opened.open(file.toLocal8Bit().toStdString());
        if (!opened) {
            std::fprintf(errors, "merulin: %s cannot be read: %s.\n",
                         file.toLocal8Bit().constData(), std::strerror(errno));
            return 1;
        }
    }
    std::istream &input = file.isEmpty() ? std::cin : opened;
    std::string line;
    while (std::getline(input, line)) {
        const std::string answer = GradeLine(line) + '\n';
        // Answers are buffered, so that a long file is not a write a line.
        // Reading standard input passes the buffer on first, and a write
        // that fails there shows only as the stream's error.
        if (std::fputs(answer.c_str(), output) < 0 || std::ferror(output) != 0)
            return WriteFailed(errors);
    }
    if (input.bad()) {
        std::fprintf(errors, "merulin: reading the puzzles failed.\n");
        return 1;
    }
    return std::fflush(output) == 0 && std::ferror(output) == 0 ? 0 : WriteFailed(errors);
}
