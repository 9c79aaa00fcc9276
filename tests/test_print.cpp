// Printed sheets, read back as a reader of the paper would: every digit found
// by pdftotext in its grid and cell, the grids and their thick lines found in
// the page as pdftoppm draws it, the pages counted by pdfinfo. Both ways to a
// sheet are tested: merulin --pdf of a file or of new puzzles, and the
// window's print preview of the board or of new puzzles.
#include "tests/support/TestSupport.h"

#include "print/SheetLayout.h"
#include "shell/Announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

using namespace testing;

namespace
{

const QString PuzzleFolder = QStringLiteral(QT_TESTCASE_SOURCEDIR "/puzzles/");

// The page is drawn at two pixels a point.
constexpr int RenderDpi = 144;
constexpr qreal PixelsPerPoint = RenderDpi / 72.0;

// The first count puzzles of one of the test sets, each as 81 characters with
// "." for an empty cell.
QStringList SetPuzzles(const QString &name, int count)
{
    QFile file(PuzzleFolder + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList puzzles;
    while (puzzles.size() < count && !file.atEnd()) {
        QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.size() == 81)
            puzzles << line.replace(u'0', u'.');
    }
    return puzzles;
}

struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run RunProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// pdfinfo's page count and size line ("595 x 842 pts (A4)").
struct PdfInfo {
    int pages = 0;
    QString size;
};

PdfInfo ReadPdfInfo(const QString &pdf)
{
    const Run run = RunProgram(QStringLiteral("pdfinfo"), {pdf});
    PdfInfo info;
    for (const QString &line : run.out.split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:")))
            info.pages = line.section(u':', 1).trimmed().toInt();
        else if (line.startsWith(QLatin1String("Page size:")))
            info.size = line.section(u':', 1).trimmed();
    }
    return info;
}

struct Word {
    int page;   // from 0
    QRectF box; // in points from the page's top-left corner
    QString text;
};

QList<Word> ReadWords(const QString &pdf)
{
    const Run run = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, "-"});
    QList<Word> words;
    QXmlStreamReader xml(run.out);
    int page = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            ++page;
        } else if (xml.name() == QLatin1String("word")) {
            const QXmlStreamAttributes at = xml.attributes();
            const QPointF topLeft(at.value(QLatin1String("xMin")).toDouble(),
                                  at.value(QLatin1String("yMin")).toDouble());
            const QPointF bottomRight(at.value(QLatin1String("xMax")).toDouble(),
                                      at.value(QLatin1String("yMax")).toDouble());
            words.append({page, QRectF(topLeft, bottomRight), xml.readElementText()});
        }
    }
    return words;
}

// The pages as pdftoppm draws them, in grey.
QList<QImage> RenderPages(const QString &pdf, const QString &folder)
{
    const QString prefix = folder + QStringLiteral("/page");
    RunProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(RenderDpi),
                                            QStringLiteral("-png"), pdf, prefix});
    QDir dir(folder);
    QStringList names = dir.entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    QList<QImage> pages;
    for (const QString &name : names)
        pages << QImage(dir.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
    return pages;
}

// A line of the drawing: where it runs across the page and how thick it is,
// in pixels.
struct Stroke {
    int from; // first pixel along the line
    int to;   // last
    int at;   // first pixel across it
    int thickness;
};

constexpr int Dark = 200;      // a pixel of a line, antialiased edges included
constexpr int LongStroke = 80; // longer than any digit or word is wide

// Every horizontal stroke of image longer than LongStroke: runs of dark pixels
// in a row, joined with the runs of the same extent in the rows right below.
QList<Stroke> HorizontalStrokes(const QImage &image)
{
    QList<Stroke> strokes;
    QList<Stroke> open; // reaching the row before
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        QList<Stroke> next;
        for (int x = 0; x < image.width();) {
            if (row[x] >= Dark) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width() && row[x] < Dark)
                ++x;
            if (x - start < LongStroke)
                continue;
            auto same = std::find_if(open.begin(), open.end(), [&](const Stroke &s) {
                return std::abs(s.from - start) <= 3 && std::abs(s.to - (x - 1)) <= 3;
            });
            if (same != open.end()) {
                Stroke grown = *same;
                ++grown.thickness;
                open.erase(same);
                next << grown;
            } else {
                next << Stroke{start, x - 1, y, 1};
            }
        }
        strokes << open; // what did not go on has ended
        open = next;
    }
    strokes << open;
    return strokes;
}

QImage Transposed(const QImage &image)
{
    QImage turned(image.height(), image.width(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            turned.scanLine(x)[y] = row[x];
    }
    return turned;
}

// A grid as the drawing shows it: ten strokes across and ten down, of one
// extent, the frame's outermost.
struct FoundGrid {
    int page;
    QRectF rect;         // in points
    QList<qreal> across; // the ten lines' widths in points, top to bottom
    QList<qreal> down;   // left to right
};

// The grids of a page: the strokes across that share an extent, ten of them,
// with ten strokes down spanning them.
QList<FoundGrid> FindGrids(const QImage &image, int page)
{
    const QList<Stroke> across = HorizontalStrokes(image);
    const QList<Stroke> down = HorizontalStrokes(Transposed(image));
    QList<FoundGrid> grids;
    QList<bool> used(across.size(), false);
    for (qsizetype i = 0; i < across.size(); ++i) {
        if (used[i])
            continue;
        QList<Stroke> lines;
        for (qsizetype j = i; j < across.size(); ++j) {
            if (!used[j] && std::abs(across[j].from - across[i].from) <= 3 &&
                std::abs(across[j].to - across[i].to) <= 3) {
                // One grid's lines lie within its width below the first.
                if (across[j].at >= across[i].at &&
                    across[j].at - across[i].at <= across[i].to - across[i].from + 6) {
                    used[j] = true;
                    lines << across[j];
                }
            }
        }
        if (lines.size() != 10)
            continue;
        std::sort(lines.begin(), lines.end(),
                  [](const Stroke &a, const Stroke &b) { return a.at < b.at; });
        const int top = lines.first().at;
        const int bottom = lines.last().at + lines.last().thickness - 1;
        QList<Stroke> columns;
        for (const Stroke &s : down) {
            if (std::abs(s.from - top) <= 3 && std::abs(s.to - bottom) <= 3 &&
                s.at >= lines.first().from - 3 && s.at <= lines.first().to + 3)
                columns << s;
        }
        std::sort(columns.begin(), columns.end(),
                  [](const Stroke &a, const Stroke &b) { return a.at < b.at; });
        FoundGrid grid{page,
                       QRectF(QPointF(lines.first().from, top) / PixelsPerPoint,
                              QPointF(lines.first().to + 1, bottom + 1) / PixelsPerPoint),
                       {},
                       {}};
        for (const Stroke &s : lines)
            grid.across << s.thickness / PixelsPerPoint;
        for (const Stroke &s : columns)
            grid.down << s.thickness / PixelsPerPoint;
        grids << grid;
    }
    // In reading order: row by row of the page, from the left.
    std::sort(grids.begin(), grids.end(), [](const FoundGrid &a, const FoundGrid &b) {
        if (std::abs(a.rect.top() - b.rect.top()) > 1)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    return grids;
}

// What a sheet holds, as read back.
struct Sheet {
    PdfInfo info;
    QList<QImage> pages;
    QList<FoundGrid> grids; // of every page, page by page
    QList<Word> words;
};

Sheet ReadSheet(const QString &pdf, const QString &folder)
{
    Sheet sheet{ReadPdfInfo(pdf), RenderPages(pdf, folder), {}, ReadWords(pdf)};
    for (qsizetype page = 0; page < sheet.pages.size(); ++page)
        sheet.grids << FindGrids(sheet.pages.at(page), int(page));
    return sheet;
}

// The digits each grid holds, read from the words: 81 characters a grid, "."
// for an empty cell. Words inside a grid that are not one digit, and second
// digits in a cell, go to extra.
QStringList DigitsOnGrids(const Sheet &sheet, QStringList *extra)
{
    QStringList digits(sheet.grids.size(), QString(81, u'.'));
    for (const Word &word : sheet.words) {
        const QPointF centre = word.box.center();
        for (qsizetype g = 0; g < sheet.grids.size(); ++g) {
            const FoundGrid &grid = sheet.grids.at(g);
            if (grid.page != word.page || !grid.rect.contains(centre))
                continue;
            const int column = int((centre.x() - grid.rect.left()) / (grid.rect.width() / 9));
            const int row = int((centre.y() - grid.rect.top()) / (grid.rect.height() / 9));
            QChar &cell = digits[g][row * 9 + column];
            if (word.text.size() != 1 || word.text.front() < u'1' || word.text.front() > u'9' ||
                cell != u'.')
                *extra << QStringLiteral("%1 in grid %2, row %3, column %4")
                              .arg(word.text)
                              .arg(g + 1)
                              .arg(row + 1)
                              .arg(column + 1);
            else
                cell = word.text.front();
        }
    }
    return digits;
}

// The text of the words on page within band, in reading order.
QString TextIn(const Sheet &sheet, int page, const QRectF &band)
{
    QList<Word> inside;
    for (const Word &word : sheet.words) {
        if (word.page == page && band.contains(word.box.center()))
            inside << word;
    }
    std::sort(inside.begin(), inside.end(),
              [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const Word &word : inside)
        texts << word.text;
    return texts.join(u' ');
}

// The darkest pixel of a word's box on its page: black for a clue, grey for an
// entry.
int DarkestIn(const Sheet &sheet, const Word &word)
{
    const QImage &page = sheet.pages.at(word.page);
    const QRect box =
        QRectF(word.box.topLeft() * PixelsPerPoint, word.box.bottomRight() * PixelsPerPoint)
            .toAlignedRect()
            .intersected(page.rect());
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = std::min<int>(darkest, page.constScanLine(y)[x]);
    }
    return darkest;
}

// Checks what every printed grid must show: the frame and the square
// boundaries thick (about 2 pt), the other lines thin (about 0.5 pt), across
// and down.
bool HasGridLines(const FoundGrid &grid)
{
    MERULIN_COMPARE(grid.across.size(), 10);
    MERULIN_COMPARE(grid.down.size(), 10);
    for (int k = 0; k < 10; ++k) {
        const bool thick = k % 3 == 0;
        for (const qreal width : {grid.across.at(k), grid.down.at(k)}) {
            const QString line = QStringLiteral("line %1 is %2 pt").arg(k).arg(width);
            if (thick)
                MERULIN_CHECK2(width >= 1.5 && width <= 3, qPrintable(line));
            else
                MERULIN_CHECK2(width <= 1, qPrintable(line));
        }
    }
    MERULIN_CHECK2(std::abs(grid.rect.width() - grid.rect.height()) <= 2, "a square grid");
    return true;
}

QString Program()
{
    return QStringLiteral(MERULIN_BINARY);
}

BoardValue Cleared()
{
    return AfterNew(BoardValue{});
}

// A made puzzle as merulin --generate prints it: the 81 cells and the ID.
struct Generated {
    QString cells;
    QString id;
};

// merulin --generate's puzzles for the same request: the path through the
// maker that prints no sheet, so the sheet is held to it.
QList<Generated> GeneratedPuzzles(const QString &level, int count, const QString &seed,
                                  const QString &symmetry)
{
    const Run run = RunProgram(Program(), {"--generate", level, "--count", QString::number(count),
                                           "--seed", seed, "--symmetry", symmetry});
    QList<Generated> puzzles;
    for (const QString &line : run.out.split(u'\n', Qt::SkipEmptyParts))
        puzzles.append({line.section(u' ', 0, 0), line.section(u' ', 1)});
    return puzzles;
}

// The words over grid: its header.
QString HeaderOf(const Sheet &sheet, const FoundGrid &grid)
{
    return TextIn(sheet, grid.page,
                  QRectF(grid.rect.left(), grid.rect.top() - 20, grid.rect.width(), 20));
}

// Checks a sheet of made puzzles against merulin --generate's: each grid's
// digits, 0 missing and 0 extra, and its header, the level's name and the ID
// ("Very Hard · very-hard/halfturn/12"), grid k holding the puzzle of seed + k.
bool HoldsGenerated(const Sheet &sheet, const QString &levelName, const QString &level,
                    quint64 seed, const QString &symmetry, int count, int perPage)
{
    const QList<Generated> expected =
        GeneratedPuzzles(level, count, QString::number(seed), symmetry);
    MERULIN_COMPARE(expected.size(), count);
    MERULIN_COMPARE(sheet.grids.size(), count);
    QStringList extra;
    const QStringList digits = DigitsOnGrids(sheet, &extra);
    MERULIN_COMPARE(extra, QStringList());
    for (int k = 0; k < count; ++k) {
        const QString id = QStringLiteral("%1/%2/%3").arg(level, symmetry).arg(seed + quint64(k));
        MERULIN_COMPARE(expected.at(k).id, id);
        MERULIN_COMPARE(digits.at(k), expected.at(k).cells);
        MERULIN_COMPARE(sheet.grids.at(k).page, k / perPage);
        MERULIN_COMPARE(HeaderOf(sheet, sheet.grids.at(k)),
                        QStringLiteral("%1 \u00B7 %2").arg(levelName, id));
    }
    return true;
}

// The seed of the first grid's header ("Hard · hard/halfturn/12345").
quint64 FirstSeedOf(const Sheet &sheet)
{
    return sheet.grids.isEmpty()
               ? 0
               : HeaderOf(sheet, sheet.grids.first()).section(u'/', 2).toULongLong();
}

// How far the ink of a page keeps from each edge of the paper, in points: the
// box of every pixel that is not white. Negative all round for a blank page.
QMarginsF InkClearance(const QImage &page)
{
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *row = page.constScanLine(y);
        for (int x = 0; x < page.width(); ++x) {
            if (row[x] == 255)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {-1, -1, -1, -1};
    return QMarginsF(left, top, page.width() - 1 - right, page.height() - 1 - bottom) /
           PixelsPerPoint;
}

// What the window's preview showed and said as it opened.
struct Previewed {
    bool opened = false;
    QString title;
    int pages = -1;
    QString news; // what its announcer told the ear
};

// Opens the window's preview by command and prints it to pdf as its Print
// would print it, on paper when one is given (as the print dialog would set
// it), or on the preview's own.
Previewed PrintPreviewed(const TForm1 *window, const char *command, const QString &pdf,
                         const QPageSize &paper = QPageSize())
{
    Previewed seen;
    const ModalSeen modal =
        AnswerModal([&] { Command(window, command)->trigger(); },
                    [&](QWidget *box) {
                        auto *preview = qobject_cast<QPrintPreviewDialog *>(box);
                        auto *widget =
                            preview ? preview->findChild<QPrintPreviewWidget *>() : nullptr;
                        if (!widget) {
                            box->close();
                            return;
                        }
                        seen.pages = widget->pageCount();
                        // Said once the preview's own loop runs.
                        QTRY_VERIFY(preview->findChild<TAnnouncer *>());
                        seen.news = preview->findChild<TAnnouncer *>()->accessibleName();
                        if (paper.isValid())
                            preview->printer()->setPageSize(paper);
                        preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                        preview->printer()->setOutputFileName(pdf);
                        widget->print();
                        preview->reject();
                    });
    seen.opened = modal.opened;
    seen.title = modal.title;
    return seen;
}

// A board of typed digits: in play mode locked as clues, in entry mode as
// typed before Ready. "." is an empty cell.
BoardValue TypedBoard(const QString &digits, bool ready)
{
    BoardValue board = Cleared();
    board.mode = ready ? BoardMode::Play : BoardMode::Entry;
    for (int index = 0; index < 81 && index < digits.size(); ++index) {
        if (digits[index] == u'.')
            continue;
        board.cells[std::size_t(index)].text = QString(digits[index]);
        board.cells[std::size_t(index)].clue = ready;
    }
    return board;
}

// The puzzle New Puzzle from ID makes of MadeId, and its one solution (found
// by hand, with a search of our own outside the program).
const char *const MadeId = "hard/quarterturn/3";
const QString MadeClues = QStringLiteral(
    ".9.78.2....8.5...76....2.5...2.....958.....747.....3...5.1....34...7.1....7.63.2.");

// Makes MadeId's puzzle in the window, as the player would by its box.
bool MakeFromId(const TForm1 *window)
{
    const ModalSeen asked = AnswerModal([window] { Command(window, "NewPuzzleFromId")->trigger(); },
                                        [](QWidget *box) {
                                            auto *dialog = qobject_cast<QInputDialog *>(box);
                                            QVERIFY(dialog);
                                            dialog->setTextValue(QLatin1String(MadeId));
                                            dialog->accept();
                                        });
    MERULIN_CHECK(asked.opened);
    // In as one step once the making is done.
    MERULIN_CHECK(QTest::qWaitFor(
        [window] { return window->findChild<QUndoStack *>()->count() == 1; }, 10000));
    const BoardValue made = window->readBoard();
    QString clues;
    for (const CellValue &cell : made.cells)
        clues += cell.clue ? cell.text : QStringLiteral(".");
    MERULIN_COMPARE(clues, MadeClues);
    return true;
}
} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void pageCount();
    void fromFile_data();
    void fromFile();
    void badArguments_data();
    void badArguments();
    void replacedWhole();
    void newPuzzles_data();
    void newPuzzles();
    void newPuzzlesFromADrawnSeed();
    void fromWindow_data();
    void fromWindow();
    void newPuzzlesFromWindow_data();
    void newPuzzlesFromWindow();
    void newPuzzlesCancelled_data();
    void newPuzzlesCancelled();
    void previewPrintAsksForThePrinter();
    void previewByKeyboard_data();
    void previewByKeyboard();
    void notWhileABoxIsUp();
    void inkClearOfTheEdges_data();
    void inkClearOfTheEdges();
    void windowHeader_data();
    void windowHeader();
    void savedGameWithEntries_data();
    void savedGameWithEntries();
    void newPuzzlesBoxHeard_data();
    void newPuzzlesBoxHeard();
};

void TestPrint::pageCount()
{
    QCOMPARE(PageCount(0, 1), 1);
    QCOMPARE(PageCount(1, 6), 1);
    QCOMPARE(PageCount(10, 4), 3);
    QCOMPARE(PageCount(12, 6), 2);
    QCOMPARE(PageCount(13, 6), 3);
    QCOMPARE(PageCount(100, 4), 25);
    for (const int perPage : {1, 2, 4, 6})
        QVERIFY(IsGridsPerPage(perPage));
    for (const int perPage : {0, 3, 5, 7, 100})
        QVERIFY(!IsGridsPerPage(perPage));
}

void TestPrint::fromFile_data()
{
    QTest::addColumn<QString>("file"); // of tests/puzzles
    QTest::addColumn<int>("puzzles");  // its first ones
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size");
    // How much of the page's width or height (whichever limits them) the grids
    // fill, at the least.
    QTest::addColumn<double>("fill");
    QTest::newRow("one, A4") << "easy.txt" << 1 << QStringList{} << 1 << "595 x 842 pts (A4)"
                             << 0.8;
    QTest::newRow("one, letter") << "hardest.txt" << 1 << QStringList{"--paper", "letter"} << 1
                                 << "612 x 792 pts (letter)" << 0.8;
    QTest::newRow("three, 2 a page")
        << "expert.txt" << 3 << QStringList{"--per-page", "2"} << 2 << "595 x 842 pts (A4)" << 0.75;
    QTest::newRow("ten, 4 a page")
        << "easy.txt" << 10 << QStringList{"--per-page", "4"} << 3 << "595 x 842 pts (A4)" << 0.8;
    QTest::newRow("thirteen, 6 a page, letter")
        << "minimal-17.txt" << 13 << QStringList{"--per-page", "6", "--paper", "Letter"} << 3
        << "612 x 792 pts (letter)" << 0.7;
}

void TestPrint::fromFile()
{
    QFETCH(QString, file);
    QFETCH(int, puzzles);
    QFETCH(QStringList, options);
    QFETCH(int, pages);
    QFETCH(QString, size);
    QFETCH(double, fill);
    const QStringList printed = SetPuzzles(file, puzzles);
    QCOMPARE(printed.size(), puzzles);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // As the file holds them: one a line, with 0 for an empty cell.
    const QString input = folder.filePath(QStringLiteral("puzzles.txt"));
    {
        QFile out(input);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QStringList(printed)
                      .replaceInStrings(QStringLiteral("."), QStringLiteral("0"))
                      .join(u'\n')
                      .toLatin1());
    }
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    const Run run = RunProgram(Program(), QStringList{"--pdf", pdf} + options + QStringList{input});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.contains(QStringLiteral("%1 puzzle").arg(puzzles)) &&
                 run.err.contains(QStringLiteral("%1 page").arg(pages)) && run.err.contains(pdf),
             qPrintable(run.err));

    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(sheet.info.pages, pages);
    QCOMPARE(sheet.info.size, size);
    QCOMPARE(sheet.pages.size(), pages);
    QCOMPARE(sheet.grids.size(), puzzles);
    QStringList extra;
    QCOMPARE(DigitsOnGrids(sheet, &extra), printed);
    QCOMPARE(extra, QStringList());

    const int perPage =
        options.contains("--per-page") ? options.at(options.indexOf("--per-page") + 1).toInt() : 1;
    const QSizeF page = QSizeF(sheet.pages.first().size()) / PixelsPerPoint;
    for (qsizetype g = 0; g < sheet.grids.size(); ++g) {
        const FoundGrid &grid = sheet.grids.at(g);
        QCOMPARE(grid.page, int(g / perPage));
        QVERIFY(HasGridLines(grid));
        // Two grids a page stand one above the other, four and six two abreast.
        const int columns = perPage == 1 || perPage == 2 ? 1 : 2;
        const int rows = perPage == 6 ? 3 : perPage == 4 ? 2 : perPage;
        const qreal filled = std::max(grid.rect.width() * columns / page.width(),
                                      grid.rect.height() * rows / page.height());
        QVERIFY2(filled >= fill, qPrintable(QString::number(filled)));
        // Over each grid its number in the file.
        const QRectF header(grid.rect.left(), grid.rect.top() - 20, grid.rect.width(), 20);
        QCOMPARE(TextIn(sheet, grid.page, header),
                 puzzles == 1 ? QStringLiteral("Merulin")
                              : QStringLiteral("Merulin \u00B7 %1 of %2").arg(g + 1).arg(puzzles));
    }
    for (int p = 0; p < pages; ++p) {
        const QRectF foot(0, page.height() - 60, page.width(), 60);
        QCOMPARE(TextIn(sheet, p, foot),
                 QStringLiteral("Merulin page %1 of %2").arg(p + 1).arg(pages));
    }
}

void TestPrint::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("said");
    QTest::newRow("no file") << QStringList{"--pdf", "out.pdf"}
                             << "merulin: --pdf prints one puzzle file, not 0";
    QTest::newRow("two files") << QStringList{"--pdf", "out.pdf", "a.txt", "b.txt"}
                               << "merulin: --pdf prints one puzzle file, not 2";
    QTest::newRow("no name") << QStringList{"a.txt", "--pdf"}
                             << "merulin: Missing value after '--pdf'.";
    QTest::newRow("three a page") << QStringList{"--pdf", "out.pdf", "--per-page", "3", "a.txt"}
                                  << "merulin: --per-page takes 1, 2, 4 or 6, not \"3\"";
    QTest::newRow("a word a page") << QStringList{"--pdf", "out.pdf", "--per-page", "four", "a.txt"}
                                   << "merulin: --per-page takes 1, 2, 4 or 6, not \"four\"";
    QTest::newRow("A3") << QStringList{"--pdf", "out.pdf", "--paper", "a3", "a.txt"}
                        << "merulin: --paper takes a4 or letter, not \"a3\"";
    QTest::newRow("paper without a PDF") << QStringList{"--paper", "a4", "a.txt"}
                                         << "merulin: --per-page and --paper go with --pdf OUT";
    // A sheet of new puzzles.
    QTest::newRow("new puzzles and a file")
        << QStringList{"--pdf", "out.pdf", "--generate", "hard", "a.txt"}
        << "merulin: --pdf with --generate prints new puzzles, not \"a.txt\"";
    QTest::newRow("no puzzles")
        << QStringList{"--pdf", "out.pdf", "--generate", "hard", "--count", "0"}
        << "merulin: --count takes a whole number from 1 to 1000, not \"0\".";
    QTest::newRow("too many for a sheet")
        << QStringList{"--pdf", "out.pdf", "--generate", "easy", "--count", "1001"}
        << "merulin: --count takes a whole number from 1 to 1000, not \"1001\".";
    QTest::newRow("no level") << QStringList{"--pdf", "out.pdf", "--generate", "tricky"}
                              << "merulin: \"tricky\" is not a level: the levels are easy, medium, "
                                 "hard, very-hard and fiendish.";
    QTest::newRow("no symmetry")
        << QStringList{"--pdf", "out.pdf", "--generate", "hard", "--symmetry", "spiral"}
        << "merulin: \"spiral\" is not a symmetry: the symmetries are none, halfturn, "
           "quarterturn, mirror and diagonal.";
    QTest::newRow("seeds run out")
        << QStringList{"--pdf",   "out.pdf", "--generate", "hard",
                       "--count", "5",       "--seed",     "9223372036854775804"}
        << "merulin: --seed 9223372036854775804 with --count 5 goes past the last seed, "
           "9223372036854775807.";
    QTest::newRow("count of a file") << QStringList{"--pdf", "out.pdf", "--count", "3", "a.txt"}
                                     << "merulin: --count goes with --generate.";
    QTest::newRow("grade to a PDF") << QStringList{"--pdf", "out.pdf", "--grade", "a.txt"}
                                    << "merulin: --pdf and --grade cannot go together.";
    // The player's digits are a saved game's; new puzzles have none.
    QTest::newRow("entries of new puzzles")
        << QStringList{"--pdf", "out.pdf", "--generate", "hard", "--entries"}
        << "merulin: --entries prints a saved game's entries; --generate makes new puzzles, "
           "which have none";
    QTest::newRow("entries without a PDF")
        << QStringList{"--entries", "game.mrl"}
        << "merulin: --entries goes with --pdf OUT and a puzzle file";
    QTest::newRow("new puzzles without a name")
        << QStringList{"--per-page", "4", "--generate", "hard"}
        << "merulin: --per-page and --paper go with --pdf OUT";
}

// One line that names what is wrong, status 2, and no file written.
void TestPrint::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess process;
    process.setWorkingDirectory(folder.path());
    process.start(Program(), arguments);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()).split(u'\n').first(), said);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
}

// An old PDF is replaced only by a whole new one; a puzzle that cannot be read,
// or a name that is no regular file, leaves what is there alone.
void TestPrint::replacedWhole()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    {
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older sheet");
    }
    const QString bad = folder.filePath(QStringLiteral("bad.txt"));
    {
        QFile text(bad);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("12345");
    }
    Run run = RunProgram(Program(), {"--pdf", pdf, bad});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.startsWith(QStringLiteral("merulin: ")) && run.err.count(u'\n') == 1,
             qPrintable(run.err));
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("an older sheet"));
    old.close();

    run = RunProgram(Program(), {"--pdf", folder.path(), PuzzleFolder + "easy.txt"});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Cannot write")), qPrintable(run.err));

    run = RunProgram(Program(), {"--pdf", pdf, "--per-page", "6", PuzzleFolder + "easy.txt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(ReadPdfInfo(pdf).pages, 167); // 1000 puzzles
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             QStringList({QStringLiteral("bad.txt"), QStringLiteral("sheet.pdf")}));
}

void TestPrint::newPuzzles_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("levelName");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("seed");
    QTest::addColumn<QString>("symmetry");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("size");
    QTest::newRow("one Easy") << "easy"
                              << "Easy" << 1 << "12345"
                              << "halfturn" << QStringList{} << 1 << 1 << "595 x 842 pts (A4)";
    QTest::newRow("three Medium, mirror, 2 a page")
        << "medium"
        << "Medium" << 3 << "7"
        << "mirror" << QStringList{"--per-page", "2"} << 2 << 2 << "595 x 842 pts (A4)";
    QTest::newRow("30 Hard, 4 a page")
        << "hard"
        << "Hard" << 30 << "1000"
        << "halfturn" << QStringList{"--per-page", "4"} << 4 << 8 << "595 x 842 pts (A4)";
    QTest::newRow("seven Very Hard, quarter turn, 6 a page, letter")
        << "very-hard"
        << "Very Hard" << 7 << "4611686018427387904"
        << "quarterturn" << QStringList{"--per-page", "6", "--paper", "letter"} << 6 << 2
        << "612 x 792 pts (letter)";
    QTest::newRow("two Fiendish, no symmetry, 4 a page")
        << "fiendish"
        << "Fiendish" << 2 << "0"
        << "none" << QStringList{"--per-page", "4"} << 4 << 1 << "595 x 842 pts (A4)";
}

// merulin --pdf --generate: the sheet holds, grid by grid and in the order of
// their seeds, the very puzzles merulin --generate prints for the same
// request, each under its level and ID, on the pages asked.
void TestPrint::newPuzzles()
{
    QFETCH(QString, level);
    QFETCH(QString, levelName);
    QFETCH(int, count);
    QFETCH(QString, seed);
    QFETCH(QString, symmetry);
    QFETCH(QStringList, options);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    QFETCH(QString, size);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("new.pdf"));
    QStringList arguments{"--pdf",  pdf, "--generate", level, "--count", QString::number(count),
                          "--seed", seed};
    // Without --symmetry the sheet has a half turn's.
    if (symmetry != QLatin1String("halfturn"))
        arguments << "--symmetry" << symmetry;
    const Run run = RunProgram(Program(), arguments + options);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    QCOMPARE(run.err.count(u'\n'), 1);
    QVERIFY2(run.err.startsWith(
                 QStringLiteral("merulin: wrote %1 new %2 puzzle").arg(count).arg(levelName)) &&
                 run.err.contains(QStringLiteral(" %1 page").arg(pages)) &&
                 run.err.contains(QStringLiteral("%1/%2/%3").arg(level, symmetry, seed)) &&
                 run.err.contains(pdf),
             qPrintable(run.err));

    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(sheet.info.pages, pages);
    QCOMPARE(sheet.info.size, size);
    QVERIFY(HoldsGenerated(sheet, levelName, level, seed.toULongLong(), symmetry, count, perPage));
    for (const FoundGrid &grid : sheet.grids)
        QVERIFY(HasGridLines(grid));
}

// Without --seed the first seed is drawn: the sheet says which, and holds the
// puzzles of that seed and the ones after it.
void TestPrint::newPuzzlesFromADrawnSeed()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("new.pdf"));
    const Run run = RunProgram(
        Program(), {"--pdf", pdf, "--per-page", "2", "--generate", "easy", "--count", "3"});
    QCOMPARE(run.status, 0);
    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(sheet.info.pages, 2);
    const quint64 seed = FirstSeedOf(sheet);
    QVERIFY2(run.err.contains(
                 QStringLiteral("easy/halfturn/%1 to easy/halfturn/%2").arg(seed).arg(seed + 2)),
             qPrintable(run.err));
    QVERIFY(HoldsGenerated(sheet, "Easy", "easy", seed, "halfturn", 3, 2));
}

void TestPrint::fromWindow_data()
{
    QTest::addColumn<bool>("ready");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("clues");   // printed black, bold
    QTest::addColumn<QString>("entries"); // printed grey
    // The board: clues 5 3 7 in row 1, the player's 4 in row 2, column 1, a
    // test number 9 in row 9, column 9, and marks 1 2 in row 5, column 5.
    const QString none(81, u'.');
    QString clues = none;
    clues[0] = u'5';
    clues[1] = u'3';
    clues[4] = u'7';
    QString entries = none;
    entries[9] = u'4';
    entries[80] = u'9';
    QString all = clues;
    all[9] = u'4';
    all[80] = u'9';
    QTest::newRow("clues") << true << "PrintPuzzle" << clues << none;
    QTest::newRow("with entries") << true << "PrintPuzzleWithEntries" << clues << entries;
    // Before Ready every digit is a clue, as Copy Puzzle takes it.
    QTest::newRow("before Ready") << false << "PrintPuzzle" << all << none;
    QTest::newRow("before Ready, with entries") << false << "PrintPuzzleWithEntries" << all << none;
}

// The window's print preview shows the board's puzzle as the PDF does, and
// printing it changes nothing on the board, adds no step, and hands the
// keyboard back to its cell.
void TestPrint::fromWindow()
{
    QFETCH(bool, ready);
    QFETCH(QString, command);
    QFETCH(QString, clues);
    QFETCH(QString, entries);
    Window window;
    BoardValue board = Cleared();
    board.mode = ready ? BoardMode::Play : BoardMode::Entry;
    for (const auto &[index, digit] : {std::pair{0, "5"}, {1, "3"}, {4, "7"}}) {
        board.cells[std::size_t(index)].text = QLatin1String(digit);
        board.cells[std::size_t(index)].clue = ready;
    }
    board.cells[9].text = QStringLiteral("4");
    board.cells[80].text = QStringLiteral("9");
    if (ready)
        board.cells[80].ink = TrialColor;
    board.cells[40].marks = PencilMarks(MarkOf(1) | MarkOf(2));
    window->showBoard(board);
    const BoardValue before = window->readBoard();
    const int steps = window->findChild<QUndoStack *>()->count();
    Cell(30)->setFocus(Qt::TabFocusReason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    int previewPages = -1;
    const ModalSeen seen =
        AnswerModal([&] { Command(window.get(), qPrintable(command))->trigger(); },
                    [&](QWidget *modal) {
                        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
                        if (!preview) {
                            modal->close();
                            return;
                        }
                        auto *widget = preview->findChild<QPrintPreviewWidget *>();
                        if (widget) {
                            previewPages = widget->pageCount();
                            // What Print would send the printer, to a file instead.
                            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                            preview->printer()->setOutputFileName(pdf);
                            widget->print();
                        }
                        preview->reject();
                    });
    QVERIFY(seen.opened);
    QVERIFY2(seen.title.startsWith(QStringLiteral("Print Preview")), qPrintable(seen.title));
    QCOMPARE(window->readBoard(), before);
    QCOMPARE(window->findChild<QUndoStack *>()->count(), steps);
    QTRY_COMPARE(FocusedCellIndex(), 30);

    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(previewPages, 1);
    QCOMPARE(sheet.info.pages, previewPages);
    QCOMPARE(sheet.grids.size(), 1);
    QVERIFY(HasGridLines(sheet.grids.first()));
    QStringList extra;
    QString expected = clues;
    for (int index = 0; index < 81; ++index) {
        if (entries[index] != u'.')
            expected[index] = entries[index];
    }
    QCOMPARE(DigitsOnGrids(sheet, &extra), QStringList{expected});
    QCOMPARE(extra, QStringList());
    // Clues black, entries (the test number too) grey.
    const FoundGrid &grid = sheet.grids.first();
    for (const Word &word : sheet.words) {
        if (!grid.rect.contains(word.box.center()))
            continue;
        const int index =
            int((word.box.center().y() - grid.rect.top()) / (grid.rect.height() / 9)) * 9 +
            int((word.box.center().x() - grid.rect.left()) / (grid.rect.width() / 9));
        const int darkest = DarkestIn(sheet, word);
        if (clues[index] != u'.')
            QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
        else
            QVERIFY2(darkest > 80 && darkest < 160, qPrintable(QString::number(darkest)));
    }
    const QRectF header(grid.rect.left(), grid.rect.top() - 20, grid.rect.width(), 20);
    QCOMPARE(TextIn(sheet, 0, header), QStringLiteral("Merulin"));
}

void TestPrint::newPuzzlesFromWindow_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("levelName");
    QTest::addColumn<QString>("level");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("one Hard") << 1 << "Hard"
                              << "hard" << 1 << 1;
    QTest::newRow("three Easy, 2 a page") << 3 << "Easy"
                                          << "easy" << 2 << 2;
    QTest::newRow("seven Very Hard, 6 a page") << 7 << "Very Hard"
                                               << "very-hard" << 6 << 2;
}

// Print New Puzzles: its box asks how many, the level and how many a page; the
// preview then shows that many new puzzles of the level with a half turn, each
// under its level and ID, as merulin --generate makes them from those IDs. The
// board is untouched, no step is added, and the keyboard is back in its cell.
void TestPrint::newPuzzlesFromWindow()
{
    QFETCH(int, count);
    QFETCH(QString, levelName);
    QFETCH(QString, level);
    QFETCH(int, perPage);
    QFETCH(int, pages);
    Window window;
    FillCells(QStringLiteral("53..7"));
    const BoardValue before = window->readBoard();
    const int steps = window->findChild<QUndoStack *>()->count();
    Cell(30)->setFocus(Qt::TabFocusReason);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    int previewPages = -1;
    QString previewTitle;
    bool asked = false;
    // The making may take long enough for its box to show: it is let run.
    const auto makingOrPreview = [&](QWidget *modal) {
        auto *preview = qobject_cast<QPrintPreviewDialog *>(modal);
        if (!preview)
            return;
        previewTitle = preview->windowTitle();
        if (auto *widget = preview->findChild<QPrintPreviewWidget *>()) {
            previewPages = widget->pageCount();
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            widget->print();
        }
        preview->reject();
    };
    AnswerModals([&] { Command(window.get(), "PrintNewPuzzles")->trigger(); },
                 {[&](QWidget *box) {
                      auto *number = box->findChild<QSpinBox *>(QStringLiteral("PuzzleCount"));
                      auto *levels = box->findChild<QComboBox *>(QStringLiteral("PuzzleLevel"));
                      auto *grids = box->findChild<QComboBox *>(QStringLiteral("GridsPerPage"));
                      if (!number || !levels || !grids)
                          return;
                      asked = number->minimum() == 1 && number->maximum() == 100;
                      number->setValue(count);
                      levels->setCurrentIndex(levels->findText(levelName));
                      grids->setCurrentIndex(grids->findText(QString::number(perPage)));
                      QVERIFY(PressButton(box, QStringLiteral("OK")));
                  },
                  makingOrPreview, makingOrPreview});
    QVERIFY(asked);
    QCOMPARE(previewTitle, QStringLiteral("Print Preview of New Puzzles"));
    QCOMPARE(window->readBoard(), before);
    QCOMPARE(window->findChild<QUndoStack *>()->count(), steps);
    QTRY_COMPARE(FocusedCellIndex(), 30);

    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(previewPages, pages);
    QCOMPARE(sheet.info.pages, pages);
    QVERIFY(
        HoldsGenerated(sheet, levelName, level, FirstSeedOf(sheet), "halfturn", count, perPage));
}

void TestPrint::newPuzzlesCancelled_data()
{
    QTest::addColumn<bool>("escape"); // else the Cancel button
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// A making held back by the test's knob shows its box with Cancel; cancelled,
// nothing is printed, the board is as it was and the keyboard is back.
void TestPrint::newPuzzlesCancelled()
{
    QFETCH(bool, escape);
    Window window;
    FillCells(QStringLiteral("..1"));
    const BoardValue before = window->readBoard();
    const int steps = window->findChild<QUndoStack *>()->count();
    Cell(12)->setFocus(Qt::TabFocusReason);
    qputenv("MERULIN_MAKING_DELAY_MS", "20000");
    QString making;
    // A preview, had one opened, would be a box not expected: the test fails.
    const QList<ModalSeen> seen =
        AnswerModals([&] { Command(window.get(), "PrintNewPuzzles")->trigger(); },
                     {[](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); },
                      [&](QWidget *box) {
                          making = box->objectName();
                          if (escape)
                              QTest::keyClick(box, Qt::Key_Escape);
                          else
                              QVERIFY(PressButton(box, QStringLiteral("Cancel")));
                      }});
    qunsetenv("MERULIN_MAKING_DELAY_MS");
    QCOMPARE(seen.at(0).title, QStringLiteral("Print New Puzzles"));
    QCOMPARE(making, QStringLiteral("MakingPuzzles"));
    QCOMPARE(window->readBoard(), before);
    QCOMPARE(window->findChild<QUndoStack *>()->count(), steps);
    QTRY_COMPARE(FocusedCellIndex(), 12);
}

// The preview's Print opens the system's print dialog over it; cancelled, the
// preview is back, and closing it gives the keyboard back.
void TestPrint::previewPrintAsksForThePrinter()
{
    Window window;
    Cell(12)->setFocus(Qt::TabFocusReason);
    bool printDialog = false;
    bool previewBack = false;
    // Each answer returns before the next box opens: a box is answered from a
    // timer, which does not fire again while its own answer runs.
    const QList<ModalSeen> seen =
        AnswerModals([&] { Command(window.get(), "PrintPuzzle")->trigger(); },
                     {[](QWidget *preview) {
                          const QList<QAction *> actions = preview->findChildren<QAction *>();
                          const auto print =
                              std::find_if(actions.begin(), actions.end(), [](QAction *action) {
                                  return action->text().remove(u'&') == QLatin1String("Print");
                              });
                          QVERIFY(print != actions.end());
                          QTimer::singleShot(0, *print, &QAction::trigger);
                      },
                      [&](QWidget *dialog) {
                          printDialog = qobject_cast<QPrintDialog *>(dialog) != nullptr;
                          dialog->close();
                      },
                      [&](QWidget *preview) {
                          previewBack = qobject_cast<QPrintPreviewDialog *>(preview) != nullptr;
                          preview->close();
                      }});
    QCOMPARE(seen.at(0).title, QStringLiteral("Print Preview"));
    QVERIFY(printDialog);
    QVERIFY(previewBack);
    QTRY_COMPARE(FocusedCellIndex(), 12);
}

// While a box is up the print keys do nothing: no preview opens over it.
void TestPrint::notWhileABoxIsUp()
{
    Window window;
    Cell(0)->setFocus(Qt::TabFocusReason);
    bool boxUp = false;
    bool previewOpened = false;
    // A preview opened over the box would hold the answer below until closed.
    QTimer watch;
    watch.setInterval(200);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (auto *preview : window->findChildren<QPrintPreviewDialog *>()) {
            previewOpened = true;
            preview->reject();
        }
    });
    const ModalSeen seen =
        AnswerModal([&] { Command(window.get(), "CheckPuzzle")->trigger(); },
                    [&](QWidget *box) {
                        boxUp = QApplication::activeModalWidget() == box;
                        watch.start();
                        Command(window.get(), "PrintPuzzle")->trigger();
                        Command(window.get(), "PrintPuzzleWithEntries")->trigger();
                        QVERIFY(PressButton(box, QStringLiteral("OK")));
                    });
    QVERIFY(seen.opened);
    QVERIFY(boxUp);
    QVERIFY(!previewOpened);
    QTRY_COMPARE(FocusedCellIndex(), 0);
}

void TestPrint::previewByKeyboard_data()
{
    QTest::addColumn<bool>("tabToPrint"); // else Ctrl+P in the preview
    QTest::newRow("Tab to Print, then Enter") << true;
    QTest::newRow("Ctrl+P") << false;
}

// The preview prints from the keyboard: Tab reaches its Print button and Enter
// presses it, or Ctrl+P, the key that opened it, prints; either way the
// system's print dialog asks for the printer.
void TestPrint::previewByKeyboard()
{
    QFETCH(bool, tabToPrint);
    Window window;
    Cell(12)->setFocus(Qt::TabFocusReason);
    QString reached;
    bool printDialog = false;
    const QList<ModalSeen> seen = AnswerModals(
        [&] { Command(window.get(), "PrintPuzzle")->trigger(); },
        {[&](QWidget *preview) {
             QVERIFY(QTest::qWaitForWindowActive(preview));
             QTRY_VERIFY(QApplication::focusWidget() &&
                         QApplication::focusWidget()->window() == preview);
             if (!tabToPrint) {
                 // Sent once this answer is over: the print dialog that the
                 // key opens is the next box to answer.
                 QTimer::singleShot(0, preview, [preview] {
                     QTest::keyClick(preview, Qt::Key_P, Qt::ControlModifier);
                 });
                 return;
             }
             // Every control of the preview, toolbar and all, in at most one
             // round of Tabs.
             const int controls = int(preview->findChildren<QWidget *>().size());
             for (int tab = 0; tab < controls; ++tab) {
                 auto *button = qobject_cast<QToolButton *>(QApplication::focusWidget());
                 if (button && button->defaultAction() &&
                     button->defaultAction()->text().remove(u'&') == QLatin1String("Print")) {
                     reached = QStringLiteral("Print");
                     QTest::keyClick(button, Qt::Key_Return);
                     return;
                 }
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
             }
         },
         [&](QWidget *dialog) {
             printDialog = qobject_cast<QPrintDialog *>(dialog) != nullptr;
             dialog->close();
         },
         [&](QWidget *preview) { preview->close(); }});
    QCOMPARE(seen.at(0).title, QStringLiteral("Print Preview"));
    if (tabToPrint)
        QCOMPARE(reached, QStringLiteral("Print"));
    QVERIFY(printDialog);
    QTRY_COMPARE(FocusedCellIndex(), 12);
}

void TestPrint::inkClearOfTheEdges_data()
{
    QTest::addColumn<bool>("window"); // the window's print, else merulin --pdf
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<QString>("size"); // as pdfinfo gives it
    const QString a4 = QStringLiteral("595 x 842 pts (A4)");
    const QString letter = QStringLiteral("612 x 792 pts (letter)");
    for (const int perPage : {1, 2, 4, 6}) {
        QTest::addRow("--pdf, A4, %d a page", perPage) << false << "a4" << perPage << a4;
        QTest::addRow("--pdf, Letter, %d a page", perPage)
            << false << "letter" << perPage << letter;
    }
    QTest::newRow("window, its own paper") << true << "" << 1 << a4;
    QTest::newRow("window, Letter") << true << "letter" << 1 << letter;
}

// Nothing is printed within 12 mm (34 pt) of any edge of the paper, the
// frame's corners, the headers and the footer included: many printers cannot
// print closer. The ink's box is found in the page as pdftoppm draws it.
void TestPrint::inkClearOfTheEdges()
{
    QFETCH(bool, window);
    QFETCH(QString, paper);
    QFETCH(int, perPage);
    QFETCH(QString, size);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("sheet.pdf"));
    if (window) {
        Window form;
        // The widest header there is, over a board of clues and entries.
        QVERIFY(MakeFromId(form.get()));
        const Previewed seen = PrintPreviewed(
            form.get(), "PrintPuzzleWithEntries", pdf,
            paper == QLatin1String("letter") ? QPageSize(QPageSize::Letter) : QPageSize());
        QVERIFY(seen.opened);
    } else {
        // Headers as wide as IDs get: the longest level, symmetry and seed.
        const Run run = RunProgram(Program(), {"--pdf", pdf, "--paper", paper, "--per-page",
                                               QString::number(perPage), "--generate", "very-hard",
                                               "--count", QString::number(perPage), "--symmetry",
                                               "quarterturn", "--seed", "9223372036854775000"});
        QCOMPARE(run.status, 0);
    }
    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(sheet.info.size, size);
    QCOMPARE(sheet.pages.size(), 1);
    QCOMPARE(sheet.grids.size(), perPage);
    const QMarginsF clear = InkClearance(sheet.pages.first());
    const QString said = QStringLiteral("left %1, top %2, right %3, bottom %4 pt")
                             .arg(clear.left())
                             .arg(clear.top())
                             .arg(clear.right())
                             .arg(clear.bottom());
    for (const qreal edge : {clear.left(), clear.top(), clear.right(), clear.bottom()})
        QVERIFY2(edge >= 34.0, qPrintable(said));
    // The footer is the lowest ink, and it is there.
    const QSizeF page = QSizeF(sheet.pages.first().size()) / PixelsPerPoint;
    QCOMPARE(TextIn(sheet, 0, QRectF(0, page.height() - 60, page.width(), 60)),
             QStringLiteral("Merulin page 1 of 1"));
}

void TestPrint::windowHeader_data()
{
    QTest::addColumn<bool>("made");     // New Puzzle from ID's puzzle first
    QTest::addColumn<QString>("board"); // then this board shown; empty: kept
    QTest::addColumn<bool>("ready");    // its digits locked as clues
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("news");
    // A clue added to the made puzzle, the solution's 6 in row 1, column 9:
    // one solution still, which --grade rates medium 2.0.
    QString added = MadeClues;
    added[8] = u'6';
    // Its 9 in row 1, column 2 changed: to 3, two solutions; to 1, none.
    QString many = MadeClues;
    many[1] = u'3';
    QString none = MadeClues;
    none[1] = u'1';
    // Rated easy 1.2 by tests/puzzles/rated.txt.
    const QString easy = QStringLiteral(
        ".......42...4..513.....6..9..12.........49.7..2.....61.6...3....495.1....3.....25");
    const QString hard = QStringLiteral("Hard \u00B7 hard/quarterturn/3");
    QTest::newRow("a made puzzle") << true << "" << true << "PrintPuzzle" << hard
                                   << "Print preview, 1 page. Hard, hard/quarterturn/3";
    QTest::newRow("a made puzzle, with entries")
        << true << "" << true << "PrintPuzzleWithEntries" << hard
        << "Print preview with entries, 1 page. Hard, hard/quarterturn/3";
    QTest::newRow("a made puzzle with a clue added") << true << added << true << "PrintPuzzle"
                                                     << "Medium"
                                                     << "Print preview, 1 page. Medium";
    QTest::newRow("a made puzzle, then one typed before Ready")
        << true << easy << false << "PrintPuzzle"
        << "Easy"
        << "Print preview, 1 page. Easy";
    QTest::newRow("a typed puzzle, locked") << false << easy << true << "PrintPuzzleWithEntries"
                                            << "Easy"
                                            << "Print preview with entries, 1 page. Easy";
    QTest::newRow("a made puzzle with a clue changed: many solutions")
        << true << many << true << "PrintPuzzle"
        << "Merulin"
        << "Print preview, 1 page. Merulin";
    QTest::newRow("a made puzzle with a clue changed: no solution")
        << true << none << true << "PrintPuzzle"
        << "Merulin"
        << "Print preview, 1 page. Merulin";
    QTest::newRow("a few digits typed") << false << "53..7" << false << "PrintPuzzle"
                                        << "Merulin"
                                        << "Print preview, 1 page. Merulin";
    QTest::newRow("no clues, entry mode") << false << "." << false << "PrintPuzzle"
                                          << "Merulin"
                                          << "Print preview, 1 page. Merulin";
}

// The window's print heads its grid with what Check Puzzle would say of the
// clues: the level and ID while they are the ones made, else the level of
// clues with one solution, else the program's name. The preview says its
// pages and that header as it opens.
void TestPrint::windowHeader()
{
    QFETCH(bool, made);
    QFETCH(QString, board);
    QFETCH(bool, ready);
    QFETCH(QString, command);
    QFETCH(QString, header);
    QFETCH(QString, news);
    Window window;
    if (made)
        QVERIFY(MakeFromId(window.get()));
    if (!board.isEmpty())
        window->showBoard(TypedBoard(board, ready));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("preview.pdf"));
    const Previewed seen = PrintPreviewed(window.get(), qPrintable(command), pdf);
    QVERIFY(seen.opened);
    QCOMPARE(seen.news, news);
    const Sheet sheet = ReadSheet(pdf, folder.path());
    QCOMPARE(sheet.grids.size(), 1);
    QCOMPARE(HeaderOf(sheet, sheet.grids.first()), header);
}

void TestPrint::savedGameWithEntries_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    // Both games: clues 5 3 7 in row 1, the player's 4 and 6 after them, and
    // the player's 9 in row 9, column 9.
    QByteArray saved(81, '0');
    saved[0] = '5';
    saved[1] = '3';
    saved[2] = 'D'; // an entry: the digit plus 16
    saved[3] = 'F';
    saved[4] = '7';
    saved[80] = 'I';
    QTest::newRow("a saved .mrl") << "game.mrl" << saved;
    QTest::newRow("an .sdk game with its [State]")
        << "game.sdk"
        << QByteArray("[Puzzle]\n53..7....\n.........\n.........\n.........\n.........\n"
                      ".........\n.........\n.........\n.........\n"
                      "[State]\n53467....\n.........\n.........\n.........\n.........\n"
                      ".........\n.........\n.........\n........9\n");
}

// merulin --pdf --entries prints a saved game as Print with Entries prints the
// board: its clues black, the player's digits grey, each in its cell; without
// --entries only the clues.
void TestPrint::savedGameWithEntries()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString game = folder.filePath(name);
    {
        QFile file(game);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    const QString clues = QStringLiteral("53..7") + QString(76, u'.');
    QString all = QStringLiteral("53467") + QString(76, u'.');
    all[80] = u'9';
    for (const bool entries : {true, false}) {
        const QString pdf =
            folder.filePath(entries ? QStringLiteral("entries.pdf") : QStringLiteral("clues.pdf"));
        QStringList arguments{"--pdf", pdf, game};
        if (entries)
            arguments << "--entries";
        const Run run = RunProgram(Program(), arguments);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains(QStringLiteral("1 puzzle with its entries")) == entries,
                 qPrintable(run.err));
        QTemporaryDir pages;
        QVERIFY(pages.isValid());
        const Sheet sheet = ReadSheet(pdf, pages.path());
        QCOMPARE(sheet.grids.size(), 1);
        QStringList extra;
        QCOMPARE(DigitsOnGrids(sheet, &extra), QStringList{entries ? all : clues});
        QCOMPARE(extra, QStringList());
        const FoundGrid &grid = sheet.grids.first();
        int grey = 0;
        for (const Word &word : sheet.words) {
            if (!grid.rect.contains(word.box.center()))
                continue;
            const int index =
                int((word.box.center().y() - grid.rect.top()) / (grid.rect.height() / 9)) * 9 +
                int((word.box.center().x() - grid.rect.left()) / (grid.rect.width() / 9));
            const int darkest = DarkestIn(sheet, word);
            const QString at = QStringLiteral("cell %1: %2").arg(index).arg(darkest);
            if (clues[index] != u'.') {
                QVERIFY2(darkest < 60, qPrintable(at));
            } else {
                QVERIFY2(darkest > 80 && darkest < 160, qPrintable(at));
                ++grey;
            }
        }
        QCOMPARE(grey, entries ? 3 : 0);
    }
}

void TestPrint::newPuzzlesBoxHeard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::newRow("how many, up") << "PuzzleCount" << int(Qt::Key_Up) << "4"
                                  << "5";
    QTest::newRow("level, down") << "PuzzleLevel" << int(Qt::Key_Down) << "Medium"
                                 << "Hard";
    QTest::newRow("level, up") << "PuzzleLevel" << int(Qt::Key_Up) << "Medium"
                               << "Easy";
    QTest::newRow("grids a page, down") << "GridsPerPage" << int(Qt::Key_Down) << "4"
                                        << "6";
    QTest::newRow("grids a page, up") << "GridsPerPage" << int(Qt::Key_Up) << "4"
                                      << "2";
}

// Each control of the box says its value as the keyboard comes to it, and
// each change as it is made. A screen reader reads a spin box's value; a
// list's it reads from the list's description as the keyboard comes to it,
// and from the item selected in its list (which a closed list left with no
// selection, so that a change was silent).
void TestPrint::newPuzzlesBoxHeard()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, value);
    QFETCH(QString, after);
    Window window;
    AnswerModal([&] { Command(window.get(), "PrintNewPuzzles")->trigger(); },
                [&](QWidget *box) {
                    auto *widget = box->findChild<QWidget *>(control);
                    QVERIFY(widget);
                    widget->setFocus(Qt::TabFocusReason);
                    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(widget);
                    QVERIFY(shown);
                    const auto *combo = qobject_cast<QComboBox *>(widget);
                    const auto heard = [&] {
                        if (!combo)
                            return shown->text(QAccessible::Value);
                        const QModelIndexList picked =
                            combo->view()->selectionModel()->selectedIndexes();
                        const QString item = picked.size() == 1 ? picked.first().data().toString()
                                                                : QStringLiteral("(none)");
                        return shown->text(QAccessible::Description) + u'|' + item;
                    };
                    const auto expected = [&](const QString &text) {
                        return combo ? text + u'|' + text : text;
                    };
                    QCOMPARE(heard(), expected(value));
                    QTest::keyClick(widget, Qt::Key(key));
                    QCOMPARE(heard(), expected(after));
                    QVERIFY(PressButton(box, QStringLiteral("Cancel")));
                });
}

MERULIN_TEST_MAIN(TestPrint)
#include "test_print.moc"
