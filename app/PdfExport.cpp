#include "app/PdfExport.h"

#include "app/CommandLineTools.h"
#include "app/NewPuzzleSheet.h"
#include "app/ProgramFacts.h"
#include "files/PuzzleFile.h"
#include "maker/MakeMany.h"
#include "print/PrintSheets.h"
#include "print/SheetLayout.h"
#include "rules/PrintedGrid.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace
{

// Standard error is the command's one line of news; Qt's notes on the
// environment (no runtime folder, a font fallback) are not the user's business
// here. Its errors still get through.
void KeepOnlyErrors(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fputs(message.toLocal8Bit().append('\n').constData(), stderr);
}

// False when the line could not be written.
bool Say(const QString &program, const QString &text)
{
    const QByteArray line = QStringLiteral("%1: %2\n").arg(program, text).toLocal8Bit();
    return WriteAll(stderr, std::string_view(line.constData(), std::size_t(line.size())));
}

// "1,001": counts that can pass a thousand read better grouped, whatever the
// user's locale.
QString Count(qsizetype count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(count));
}

// A lone puzzle has the program's name over it; one of several its number too,
// so that a sheet can be matched to its file's lines. A sheet holds the first
// MostPrinted: a file of many thousands would take minutes of pages that
// nobody prints.
QList<PrintedGrid> GridsOf(const FoundPuzzle &found, PrintedDigits digits)
{
    QList<BoardState> puzzles{found.cells};
    puzzles.append(found.others);
    const QString name = QLatin1String(ProgramName);
    const qsizetype printed = std::min(puzzles.size(), qsizetype(MostPrinted));
    QList<PrintedGrid> grids;
    grids.reserve(printed);
    for (qsizetype number = 0; number < printed; ++number) {
        const QString header = puzzles.size() == 1 ? name
                                                   : QStringLiteral("%1 \u00B7 %2 of %3")
                                                         .arg(name)
                                                         .arg(number + 1)
                                                         .arg(puzzles.size());
        grids.append(PrintedGridOf(WithPuzzle(BoardValue{}, puzzles.at(number)), digits, header));
    }
    return grids;
}

// The sheet's new puzzles, made on every core, and what the news line calls
// them: "new Hard puzzles hard/halfturn/7 to hard/halfturn/106", so that a
// sheet made from a drawn seed can be made again.
QList<PrintedGrid> NewGrids(const GenerateRequest &request, QString &what)
{
    const PuzzleId first{request.level, request.symmetry, FirstSeed(request)};
    const PuzzleId last{request.level, request.symmetry,
                        first.seed + std::uint64_t(request.count - 1)};
    QList<PrintedGrid> grids = NewPuzzleGrids(first, *MakePuzzles(first, request.count));
    what = QStringLiteral("%1 new %2 %3 %4")
               .arg(Count(request.count))
               .arg(LevelText(request.level))
               .arg(request.count == 1 ? QStringLiteral("puzzle") : QStringLiteral("puzzles"))
               .arg(QString::fromStdString(FormatPuzzleId(first)));
    if (request.count > 1)
        what += QStringLiteral(" to ") + QString::fromStdString(FormatPuzzleId(last));
    return grids;
}

} // namespace

int ExportPdf(const PdfRequest &request, const QString &file, int &argc, char **argv)
{
    const QString program = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
    // Fonts and a paint device need the application object, but no display: the
    // sheet is the same with one or without.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(KeepOnlyErrors);
    const QGuiApplication application(argc, argv);

    QList<PrintedGrid> grids;
    QString what;
    QString verb = QStringLiteral("wrote");
    if (request.newPuzzles) {
        grids = NewGrids(*request.newPuzzles, what);
    } else {
        const Read<FoundPuzzle> read = ReadPuzzleFile(file, PuzzlesWanted::All);
        if (!read.ok()) {
            Say(program, read.error);
            return 1;
        }
        grids = GridsOf(*read.value,
                        request.entries ? PrintedDigits::WithEntries : PrintedDigits::CluesOnly);
        const qsizetype found = read.value->others.size() + 1;
        what = QStringLiteral("%1 %2")
                   .arg(Count(grids.size()))
                   .arg(grids.size() == 1 ? QStringLiteral("puzzle") : QStringLiteral("puzzles"));
        // The news says what was left out, so that nobody takes the sheet
        // for the whole file.
        if (found > grids.size()) {
            verb = QStringLiteral("printed");
            what = QStringLiteral("%1 of %2 puzzles").arg(Count(grids.size()), Count(found));
        }
        if (request.entries)
            what += grids.size() == 1 ? QStringLiteral(" with its entries")
                                      : QStringLiteral(" with their entries");
    }
    const bool letter = request.paper == Paper::Letter;
    const QString error = WriteSheetsPdf(request.output, grids, request.perPage,
                                         QPageSize(letter ? QPageSize::Letter : QPageSize::A4),
                                         QLatin1String(ProgramName));
    if (!error.isEmpty()) {
        Say(program, error);
        return 1;
    }
    const int pages = PageCount(int(grids.size()), request.perPage);
    if (!Say(program, QStringLiteral("%1 %2 on %3 %4 (%5, %6 a page) to \"%7\"")
                          .arg(verb)
                          .arg(what)
                          .arg(Count(pages))
                          .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"))
                          .arg(letter ? QStringLiteral("Letter") : QStringLiteral("A4"))
                          .arg(request.perPage)
                          .arg(request.output)))
        return WriteFailed(stderr);
    return 0;
}
