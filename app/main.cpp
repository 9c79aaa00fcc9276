/*
 * Starts the program in one of four ways chosen by the parsed command line: printing a finished
 * answer, running a command-line tool, exporting a PDF, or opening the window. Each way returns
 * before the next is tried, so StartApplication is reached only when none of the others applied.
 */
#include "app/Main.h"
#include "app/CommandLine.h"
#include "app/CommandLineTools.h"
#include "app/PdfExport.h"
#include "app/Startup.h"

#include <QByteArray>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <string_view>

namespace
{

// Decodes argv with the local 8-bit encoding, keeping argv[0] as the first entry.
QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = ReadCommandLine(Arguments(argc, argv));
    if (command.finished) {
        const QByteArray output = command.output.toLocal8Bit();
        // A mistake's sentence goes to standard error, where a failure has
        // nowhere left to be told, and its status already says so.
        if (command.status != 0) {
            std::fputs(output.constData(), stderr);
            return command.status;
        }
        // Output that cannot be fully written turns into WriteFailed's report and status instead
        // of 0.
        if (!WriteAll(stdout, std::string_view(output.constData(), std::size_t(output.size()))))
            return WriteFailed(stderr);
        return 0;
    }
    switch (command.tool) {
    case Tool::Generate:
        return GeneratePuzzles(command.generate, stdout);
    case Tool::Grade:
        return GradePuzzles(command.file, stdout, stderr);
    case Tool::None:
        break;
    }
    if (!command.pdf.output.isEmpty())
        return ExportPdf(command.pdf, command.file, argc, argv);

    // The application outlives the window's deletion below, since this pointer is released only
    // when main returns.
    const std::unique_ptr<TApplication> application = StartApplication(argc, argv);
    try {
        TForm1 *form = ShowMainWindow();
        if (!command.file.isEmpty())
            OpenAtStart(form, command.file);
        TApplication::exec();
    } catch (...) {
        // An exception from showing, opening or the event loop is reported here, and main still
        // deletes the window and returns 0.
        ShowCurrentException();
    }
    delete Form1;
    return 0;
}
