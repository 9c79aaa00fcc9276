/*
 * Turns the process's arguments into one CommandLine: either a finished answer (help, version or a
 * one-line mistake, with its exit status) or what to run: a tool, a PDF or a window with a file.
 * ReadCommandLine has Qt's parser split the arguments, then checks option by option: repeats,
 * options that need or exclude others, and then the --generate words and numbers through
 * ReadGenerate. ReadGenerate runs before ReadPdfRequest, because a sheet of new puzzles needs the
 * GenerateRequest already read. Every mistake returns at once, so only the first one found is
 * reported.
 */
#include "app/CommandLine.h"

#include "app/ProgramFacts.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <variant>

namespace
{

// Builds an answer that ends the program: output is printed and status becomes the exit status.
// The other fields keep their defaults.
CommandLine Finished(int status, const QString &output)
{
    // Default-constructed, so file, tool, generate and pdf stay empty, and a caller that checks
    // finished first never uses them.
    CommandLine command;
    command.finished = true;
    command.status = status;
    command.output = output;
    return command;
}

// A mistake in one of the tools' options: one line that says what is wrong.
CommandLine ToolError(const QString &program, const QString &error)
{
    // Exit status UsageStatus, and unlike usageError in ReadCommandLine no usage line follows, for
    // example "merulin: --count goes with --generate.".
    return Finished(UsageStatus, QStringLiteral("%1: %2\n").arg(program, error));
}

QString Quoted(const QString &text)
{
    // Marks off a user's word inside an error sentence, so an empty or blank value still shows, as
    // "" or " 5".
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// A count in digits alone: Qt's own reading lets blanks and a sign through,
// so that a quoting slip in a script ("--count ' 5'") would pass unseen.
std::optional<int> WholeNumber(const QString &text, int most)
{
    // An empty value is not zero: "--count ''" is refused.
    if (text.isEmpty())
        return std::nullopt;
    int number = 0;
    for (const QChar character : text) {
        if (character < QLatin1Char('0') || character > QLatin1Char('9'))
            return std::nullopt;
        // Accumulates digit by digit; with most 1000, "1200" reaches 1200 on its fourth digit and
        // is refused. "0005" reads as 5, since leading zeros pass.
        number = number * 10 + (character.unicode() - '0');
        // Past the most, before it could overflow.
        if (number > most)
            return std::nullopt;
    }
    // The caller still checks the low end: zero passes here, and ReadGenerate refuses a count
    // below 1.
    return number;
}

// Words are taken in any case ("EASY", "Very-Hard"), as the paper's are.
std::string Lowered(const QString &word)
{
    // The lowered word goes to LevelFromWord and SymmetryFromWord, which are given std::string.
    return word.toLower().toStdString();
}

// --generate LEVEL with its options, or the sentence that says what is wrong.
std::variant<GenerateRequest, QString> ReadGenerate(const QString &levelWord,
                                                    const QString *countText,
                                                    const QString *seedText,
                                                    const QString *symmetryWord, int mostCount)
{
    // Starts from the header's defaults (medium, halfturn, count 1, no seed), and each option
    // given replaces one of them.
    GenerateRequest request;
    const std::optional<Level> level = LevelFromWord(Lowered(levelWord));
    if (!level)
        return QStringLiteral(
                   "%1 is not a level: the levels are easy, medium, hard, very-hard and fiendish.")
            .arg(Quoted(levelWord));
    request.level = *level;
    // A null pointer means the option was not given, so the default stays; an empty value given is
    // still read and refused.
    if (symmetryWord != nullptr) {
        const std::optional<Symmetry> symmetry = SymmetryFromWord(Lowered(*symmetryWord));
        if (!symmetry)
            return QStringLiteral(
                       "%1 is not a symmetry: the symmetries are none, halfturn, quarterturn, "
                       "mirror and diagonal.")
                .arg(Quoted(*symmetryWord));
        request.symmetry = *symmetry;
    }
    // Count is read before seed on purpose, because the seed's range check below uses
    // request.count.
    if (countText != nullptr) {
        const std::optional<int> count = WholeNumber(*countText, mostCount);
        if (!count || *count < 1)
            return QStringLiteral("--count takes a whole number from 1 to %1, not %2.")
                .arg(mostCount)
                .arg(Quoted(*countText));
        request.count = *count;
    }
    if (seedText != nullptr) {
        // Converted with toStdString, so it is parsed as UTF-8 bytes by SeedFromText.
        const std::optional<std::uint64_t> seed = SeedFromText(seedText->toStdString());
        if (!seed)
            return QStringLiteral("--seed takes a whole number from 0 to %1, not %2.")
                .arg(SeedLimit - 1)
                .arg(Quoted(*seedText));
        // Puzzle k is made from seed + k, and every seed is below SeedLimit.
        if (*seed > SeedLimit - std::uint64_t(request.count))
            return QStringLiteral("--seed %1 with --count %2 goes past the last seed, %3.")
                .arg(*seedText)
                .arg(request.count)
                .arg(SeedLimit - 1);
        // Unset seed stays nullopt, and FirstSeed then draws one that leaves room for the count.
        request.seed = *seed;
    }
    return request;
}

// --pdf OUT with its options and the one puzzle file, or with new puzzles
// instead (newPuzzles: --generate and its options as read), or the mistake.
CommandLine ReadPdfRequest(const QString &program, const QString &output, bool pdfSet,
                           const QString &perPage, const QString &paper, bool entries,
                           const QStringList &files,
                           const std::optional<GenerateRequest> &newPuzzles)
{
    // Only --per-page, --paper or --entries reach here without --pdf; ReadCommandLine already
    // refuses --entries without it, so in practice this names the other two.
    if (!pdfSet)
        return ToolError(program, QStringLiteral("--per-page and --paper go with --pdf OUT"));
    if (output.isEmpty())
        return ToolError(program, QStringLiteral("--pdf needs the name of the PDF to write"));
    // New puzzles have no player's digits to print.
    if (newPuzzles && entries)
        return ToolError(program,
                         QStringLiteral("--entries prints a saved game's entries; --generate makes "
                                        "new puzzles, which have none"));
    // Only the first extra file is named, however many were given.
    if (newPuzzles && !files.isEmpty())
        return ToolError(program, QStringLiteral("--pdf with --generate prints new puzzles, not %1")
                                      .arg(Quoted(files.constFirst())));
    // Reading one file, none or two are refused alike: "not 0" or "not 2".
    if (!newPuzzles && files.size() != 1)
        return ToolError(program,
                         QStringLiteral("--pdf prints one puzzle file, not %1").arg(files.size()));
    // Aggregate in field order: output, perPage 1, A4, new puzzles, entries; the defaults hold
    // when --per-page or --paper is absent (a null QString).
    PdfRequest request{output, 1, Paper::A4, newPuzzles, entries};
    if (!perPage.isNull()) {
        const std::optional<int> number = WholeNumber(perPage, 6);
        // Anything not a number up to 6 becomes 0, so it falls through to the same refusal as 3 or
        // 5, and the message quotes the raw text.
        request.perPage = number.value_or(0);
        if (request.perPage != 1 && request.perPage != 2 && request.perPage != 4 &&
            request.perPage != 6)
            return ToolError(
                program, QStringLiteral("--per-page takes 1, 2, 4 or 6, not \"%1\"").arg(perPage));
    }
    if (!paper.isNull()) {
        if (paper.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
            request.paper = Paper::A4;
        else if (paper.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
            request.paper = Paper::Letter;
        else
            return ToolError(program,
                             QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(paper));
    }
    CommandLine command;
    // Empty when no file was given, as with --generate, since value(0) on an empty list gives a
    // null string.
    command.file = files.value(0);
    command.pdf = request;
    return command;
}

} // namespace

CommandLine ReadCommandLine(const QStringList &arguments)
{
    // The parser is local; its options are built here and read only within this call.
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Work through Sudoku puzzles by hand."));
    // Qt's own options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption generate(
        QStringLiteral("generate"),
        QStringLiteral(
            "Print new puzzles of LEVEL (easy, medium, hard, very-hard, fiendish), one a line "
            "with its ID, and end."),
        QStringLiteral("LEVEL"));
    const QCommandLineOption count(
        QStringLiteral("count"),
        QStringLiteral(
            "With --generate: how many puzzles (1 unless given; at most 1000 with --pdf)."),
        QStringLiteral("N"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("With --generate: the first puzzle's seed; puzzle k is made "
                       "from S + k (a random seed unless given)."),
        QStringLiteral("S"));
    const QCommandLineOption symmetry(
        QStringLiteral("symmetry"),
        QStringLiteral(
            "With --generate: none, halfturn, quarterturn, mirror or diagonal (halfturn unless "
            "given)."),
        QStringLiteral("SYMMETRY"));
    const QCommandLineOption grade(
        QStringLiteral("grade"),
        QStringLiteral("Print the level and rating of each puzzle in FILE (standard "
                       "input without one), one a line, and end."));
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QStringLiteral("Write FILE's puzzles (one, or one a line; the first 1000 at most), or with "
                       "--generate new ones, "
                       "as a printed sheet to OUT, a PDF, without a window."),
        QStringLiteral("OUT"));
    const QCommandLineOption perPage(QStringLiteral("per-page"),
                                     QStringLiteral("With --pdf: grids a page, 1, 2, 4 or 6 "
                                                    "(1 by default)."),
                                     QStringLiteral("K"));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        QStringLiteral("With --pdf: the paper, a4 (by default) or letter."),
        QStringLiteral("a4|letter"));
    const QCommandLineOption entries(
        QStringLiteral("entries"),
        QStringLiteral("With --pdf FILE: print a saved game's entries in grey beside its clues."));
    // Registered through pointers so that the same objects can be queried with isSet and values
    // below.
    for (const QCommandLineOption *option : {&help, &version, &generate, &count, &seed, &symmetry,
                                             &grade, &pdf, &perPage, &paper, &entries})
        parser.addOption(*option);
    for (const char *qtOption : {"platform", "display", "style"}) {
        // Declared only so that parse accepts them and their value; they are hidden from help and
        // never read here, because the application reads them from the arguments itself.
        QCommandLineOption option(QLatin1String(qtOption), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A puzzle file (.mrl) to open; with --grade, puzzles one a line; with "
                       "--pdf, the puzzles to print."),
        QStringLiteral("[FILE]"));

    // The bare file name, not the path, so that messages read "merulin: ..." however the program
    // was started.
    const QString program =
        arguments.isEmpty() ? QStringLiteral("merulin") : QFileInfo(arguments.first()).fileName();
    // Used for the parser's own errors and for too many files: the mistake, a usage line and a
    // pointer to --help.
    const auto usageError = [&program](const QString &error) {
        return Finished(UsageStatus,
                        QStringLiteral("%1: %2\nUsage: %1 [FILE]\nTry '%1 --help' for more.\n")
                            .arg(program, error));
    };
    // Unknown options and missing values end here with Qt's error text.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    // Help wins over every other option, including ones that conflict, because it is checked
    // first.
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The parser names the program by its whole path, or without an
        // application object not at all; the usage line reads better with the
        // name alone.
        text.replace(QStringLiteral("<executable_name>"), program);
        if (!arguments.isEmpty())
            text.replace(arguments.first(), program);
        return Finished(0, text);
    }
    // Checked after help, so "--help --version" prints help.
    if (parser.isSet(version))
        return Finished(0, QStringLiteral("%1 %2\n").arg(program, QLatin1String(ProgramVersion)));
    const QStringList files = parser.positionalArguments();
    // Given twice, the parser would let the last one win without a word.
    for (const QCommandLineOption *option :
         {&generate, &count, &seed, &symmetry, &pdf, &perPage, &paper}) {
        const QStringList values = parser.values(*option);
        if (values.size() > 1)
            return ToolError(program, QStringLiteral("--%1 is given once, not as %2 and %3.")
                                          .arg(option->names().constFirst(), Quoted(values.at(0)),
                                               Quoted(values.at(1))));
    }

    // Any PDF option counts as asking for a PDF, so ReadPdfRequest can report a missing --pdf OUT.
    const bool pdfAsked =
        parser.isSet(pdf) || parser.isSet(perPage) || parser.isSet(paper) || parser.isSet(entries);
    if (parser.isSet(entries) && !parser.isSet(pdf))
        return ToolError(program,
                         QStringLiteral("--entries goes with --pdf OUT and a puzzle file"));
    if (pdfAsked && parser.isSet(grade))
        return ToolError(program, QStringLiteral("--pdf and --grade cannot go together."));
    if (parser.isSet(generate) && parser.isSet(grade))
        return ToolError(program, QStringLiteral("--generate and --grade cannot go together."));
    // Checked before generate is read, so "--seed 3" alone is refused without looking at its
    // value.
    for (const QCommandLineOption *option : {&count, &seed, &symmetry})
        if (parser.isSet(*option) && !parser.isSet(generate))
            return ToolError(
                program,
                QStringLiteral("--%1 goes with --generate.").arg(option->names().constFirst()));
    std::optional<GenerateRequest> generated;
    if (parser.isSet(generate)) {
        // With a PDF asked, files are left for ReadPdfRequest to refuse with its own message.
        if (!files.isEmpty() && !pdfAsked)
            return ToolError(program, QStringLiteral("--generate takes no file, but %1 was given.")
                                          .arg(Quoted(files.constFirst())));
        const QString countText = parser.value(count);
        const QString seedText = parser.value(seed);
        const QString symmetryWord = parser.value(symmetry);
        // The pointers point at the locals above, which outlive this call; a sheet of new puzzles
        // is capped at MostPrinted, a printed list at MostGenerated.
        const auto read =
            ReadGenerate(parser.value(generate), parser.isSet(count) ? &countText : nullptr,
                         parser.isSet(seed) ? &seedText : nullptr,
                         parser.isSet(symmetry) ? &symmetryWord : nullptr,
                         pdfAsked ? MostPrinted : MostGenerated);
        if (const QString *error = std::get_if<QString>(&read))
            return ToolError(program, *error);
        generated = std::get<GenerateRequest>(read);
    }
    // A PDF comes before the Generate tool, so --generate with --pdf prints a sheet rather than
    // lines.
    if (pdfAsked)
        return ReadPdfRequest(program, parser.value(pdf), parser.isSet(pdf),
                              parser.isSet(perPage) ? parser.value(perPage) : QString(),
                              parser.isSet(paper) ? parser.value(paper) : QString(),
                              parser.isSet(entries), files, generated);
    if (generated) {
        CommandLine command;
        command.tool = Tool::Generate;
        command.generate = *generated;
        return command;
    }

    // Only the plain window and --grade take this path, and each reads at most one file.
    if (files.size() > 1)
        return usageError(QStringLiteral("one puzzle file at most, not %1").arg(files.size()));
    CommandLine command;
    command.file = files.value(0);
    // With neither --grade nor any tool, tool stays None and the window opens with file, which may
    // be empty.
    if (parser.isSet(grade))
        command.tool = Tool::Grade;
    return command;
}
