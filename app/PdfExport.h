#pragma once

#include "app/CommandLine.h"

// merulin --pdf: the puzzles of file as a printed sheet, written to the PDF
// request names, without a window or a dialog. Says on standard error what it
// wrote, or why it wrote nothing; returns the process's exit status (1 when
// the puzzles cannot be read or the PDF cannot be written).
int ExportPdf(const PdfRequest &request, const QString &file, int &argc, char **argv);
