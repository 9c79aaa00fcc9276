#include "app/CommandLine.h"

#include "app/ProgramFacts.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace
{

// A mistake in a PDF's options is said in one line: the options are few, and
// the line names the one at fault.
CommandLine PdfUsageError(const QString &program, const QString &error)
{
    return CommandLine{true, UsageStatus, QStringLiteral("%1: %2\n").arg(program, error), {}, {}};
}

CommandLine ReadPdfRequest(const QString &program, const QString &output, bool pdfSet,
                           const QString &perPage, const QString &paper, const QStringList &files)
{
    if (!pdfSet)
        return PdfUsageError(program, QStringLiteral("--per-page and --paper go with --pdf OUT"));
    if (output.isEmpty())
        return PdfUsageError(program, QStringLiteral("--pdf needs the name of the PDF to write"));
    if (files.size() != 1)
        return PdfUsageError(
            program, QStringLiteral("--pdf prints one puzzle file, not %1").arg(files.size()));
    PdfRequest request{output, 1, Paper::A4};
    if (!perPage.isNull()) {
        bool number = false;
        request.perPage = perPage.toInt(&number);
        if (!number || (request.perPage != 1 && request.perPage != 2 && request.perPage != 4 &&
                        request.perPage != 6))
            return PdfUsageError(
                program, QStringLiteral("--per-page takes 1, 2, 4 or 6, not \"%1\"").arg(perPage));
    }
    if (!paper.isNull()) {
        if (paper.compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0)
            request.paper = Paper::A4;
        else if (paper.compare(QLatin1String("letter"), Qt::CaseInsensitive) == 0)
            request.paper = Paper::Letter;
        else
            return PdfUsageError(
                program, QStringLiteral("--paper takes a4 or letter, not \"%1\"").arg(paper));
    }
    return CommandLine{false, 0, {}, files.first(), request};
}

} // namespace

CommandLine ReadCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Work through Sudoku puzzles by hand."));
    // Qt's own options are single-dash words ("-platform offscreen").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QStringLiteral("Write FILE's puzzles (one, or one a line) as a printed sheet to OUT, a "
                       "PDF, without a window."),
        QStringLiteral("OUT"));
    const QCommandLineOption perPage(QStringLiteral("per-page"),
                                     QStringLiteral("With --pdf: grids a page, 1, 2, 4 or 6 "
                                                    "(1 by default)."),
                                     QStringLiteral("K"));
    const QCommandLineOption paper(
        QStringLiteral("paper"),
        QStringLiteral("With --pdf: the paper, a4 (by default) or letter."),
        QStringLiteral("a4|letter"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(pdf);
    parser.addOption(perPage);
    parser.addOption(paper);
    for (const char *qtOption : {"platform", "display", "style"}) {
        QCommandLineOption option(QLatin1String(qtOption), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A puzzle file (.mrl) to open; with --pdf, the puzzles to print."),
        QStringLiteral("[FILE]"));

    const QString program =
        arguments.isEmpty() ? QStringLiteral("merulin") : QFileInfo(arguments.first()).fileName();
    const auto usageError = [&program](const QString &error) {
        return CommandLine{true,
                           UsageStatus,
                           QStringLiteral("%1: %2\nUsage: %1 [FILE]\nTry '%1 --help' for more.\n")
                               .arg(program, error),
                           {},
                           {}};
    };
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        // The parser names the program by its whole path, or without an
        // application object not at all; the usage line reads better with the
        // name alone.
        text.replace(QStringLiteral("<executable_name>"), program);
        if (!arguments.isEmpty())
            text.replace(arguments.first(), program);
        return CommandLine{true, 0, text, {}, {}};
    }
    if (parser.isSet(version))
        return CommandLine{
            true, 0, QStringLiteral("%1 %2\n").arg(program, QLatin1String(ProgramVersion)), {}, {}};
    const QStringList files = parser.positionalArguments();
    if (parser.isSet(pdf) || parser.isSet(perPage) || parser.isSet(paper))
        return ReadPdfRequest(program, parser.value(pdf), parser.isSet(pdf),
                              parser.isSet(perPage) ? parser.value(perPage) : QString(),
                              parser.isSet(paper) ? parser.value(paper) : QString(), files);
    if (files.size() > 1)
        return usageError(QStringLiteral("one puzzle file at most, not %1").arg(files.size()));
    return CommandLine{false, 0, {}, files.value(0), {}};
}
