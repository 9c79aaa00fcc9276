// What the text readers cost on the worst texts they are given whole: a MiB of
// one-character lines, of blank-separated cells, of a grid's rows, of markup
// that opens a table, a cell or a comment again and again. Each case runs in a
// process of its own, so that its peak memory is its own: the CPU time is the
// least of five runs, the memory the most the process held beyond its input.
// Prints figures; it passes or fails nothing.
#include "files/PuzzleMarkup.h"
#include "files/PuzzleText.h"

#include <QString>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A MiB of piece again and again, after start.
QString Repeated(const QString &piece, const QString &start = {})
{
    return start + piece.repeated((MaxPuzzleTextSize - start.size()) / piece.size());
}

struct Case {
    const char *name;
    std::function<QString()> text;
    Read<FoundPuzzle> (*read)(QStringView);
};

void Measure(const Case &one)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        return;
    }
    if (child > 0) {
        waitpid(child, nullptr, 0);
        return;
    }
    const QString text = one.text();
    const long before = PeakKiB();
    double least = 1e9;
    QString why;
    for (int run = 0; run < 5; ++run) {
        const double start = CpuSeconds();
        const Read<FoundPuzzle> read = one.read(text);
        least = std::min(least, CpuSeconds() - start);
        why = read.ok() ? QStringLiteral("a puzzle") : read.error;
    }
    std::printf("%-34s %8.1f ms  %7.1f MB   %s\n", one.name, least * 1e3,
                double(PeakKiB() - before) / 1024.0, qPrintable(why.left(60)));
    std::fflush(stdout);
    _exit(0);
}

// The text reader as the program calls it, for the first puzzle.
Read<FoundPuzzle> ReadText(QStringView text)
{
    return ReadPuzzleText(text);
}

} // namespace

int main()
{
    const QString row = QStringLiteral("53..7....\n");
    const Case cases[] = {
        {"one-character lines", [] { return Repeated(QStringLiteral("5\n")); }, ReadText},
        {"one-character lines, CR alone", [] { return Repeated(QStringLiteral("5\r")); }, ReadText},
        {"blank lines", [] { return Repeated(QStringLiteral(" \n")); }, ReadText},
        {"grid rows", [row] { return Repeated(row); }, ReadText},
        {"spreadsheet rows", [] { return Repeated(QStringLiteral("5\t\t\t\t\t\t\t\t\n")); },
         ReadText},
        {"one line of digits", [] { return Repeated(QStringLiteral("5")); }, ReadText},
        {"cells with blanks between", [] { return Repeated(QStringLiteral("5 ")); }, ReadText},
        {"a game's rows", [row] { return Repeated(row, QStringLiteral("[Puzzle]\n")); }, ReadText},
        {"HTML: cells", [] { return Repeated(QStringLiteral("<td>5"), QStringLiteral("<table>")); },
         ReadPuzzleHtml},
        {"HTML: rows of empty cells", [] { return Repeated(QStringLiteral("<tr><td></td>")); },
         ReadPuzzleHtml},
        {"HTML: tables in tables", [] { return Repeated(QStringLiteral("<table><td>")); },
         ReadPuzzleHtml},
        {"HTML: comments left open", [] { return Repeated(QStringLiteral("<!-")); },
         ReadPuzzleHtml},
        {"HTML: entities", [] { return Repeated(QStringLiteral("<td>&nbsp")); }, ReadPuzzleHtml},
        {"XML: games",
         [] {
             return Repeated(QStringLiteral("<game data='1'/>"), QStringLiteral("<opensudoku>"));
         },
         ReadText},
    };
    std::printf("%-34s %11s  %10s   %s\n", "a MiB of", "CPU", "memory", "answer");
    for (const Case &one : cases)
        Measure(one);
    return 0;
}
