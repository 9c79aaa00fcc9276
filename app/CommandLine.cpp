#include "app/CommandLine.h"

#include "app/ProgramFacts.h"

#include <QCommandLineParser>
#include <QFileInfo>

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
    parser.addOption(help);
    parser.addOption(version);
    for (const char *qtOption : {"platform", "display", "style"}) {
        QCommandLineOption option(QLatin1String(qtOption), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A puzzle file (.mrl) to open."),
                                 QStringLiteral("[FILE]"));

    const QString program =
        arguments.isEmpty() ? QStringLiteral("merulin") : QFileInfo(arguments.first()).fileName();
    const auto usageError = [&program](const QString &error) {
        return CommandLine{true,
                           UsageStatus,
                           QStringLiteral("%1: %2\nUsage: %1 [FILE]\nTry '%1 --help' for more.\n")
                               .arg(program, error),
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
        return CommandLine{true, 0, text, {}};
    }
    if (parser.isSet(version))
        return CommandLine{
            true, 0, QStringLiteral("%1 %2\n").arg(program, QLatin1String(ProgramVersion)), {}};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("one puzzle file at most, not %1").arg(files.size()));
    return CommandLine{false, 0, {}, files.value(0)};
}
