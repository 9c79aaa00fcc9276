#include "app/Main.h"
#include "app/CommandLine.h"
#include "app/CommandLineTools.h"
#include "app/PdfExport.h"
#include "app/Startup.h"

#include <QStringList>

#include <cstdio>
#include <memory>

namespace
{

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
        std::fputs(command.output.toLocal8Bit().constData(), command.status == 0 ? stdout : stderr);
        return command.status;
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

    const std::unique_ptr<TApplication> application = StartApplication(argc, argv);
    try {
        TForm1 *form = ShowMainWindow();
        if (!command.file.isEmpty())
            OpenAtStart(form, command.file);
        TApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    delete Form1;
    return 0;
}
