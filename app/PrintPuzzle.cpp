#include "app/Main.h"

#include "app/ProgramFacts.h"
#include "print/PrintSheets.h"
#include "shell/Placement.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

void TForm1::printPuzzle(PrintedDigits digits)
{
    // The key reaches the window's action only while no box is up; a box that
    // is not the window's own (the help's, the About box) still holds its
    // player's attention.
    if (QApplication::activeModalWidget())
        return;
    const QList<PrintedGrid> grids{PrintedGridOf(readBoard(), digits, QLatin1String(ProgramName))};
    // Not "Print": that is the system's print dialog, which opens over it.
    previewSheets(grids, 1,
                  digits == PrintedDigits::WithEntries
                      ? QStringLiteral("Print Preview with Entries")
                      : QStringLiteral("Print Preview"));
}

void TForm1::previewSheets(const QList<PrintedGrid> &grids, int perPage, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QLatin1String(ProgramName));
    printer.setCreator(QLatin1String(ProgramName));
    // The preview's Print button asks for the printer (or a file) in the
    // system's print dialog, and prints what the preview shows.
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&grids, perPage](QPrinter *device) {
                PaintSheets(*device, grids, perPage, QLatin1String(ProgramName));
            });
    preview.exec();
    ReturnActivation(this);
}
