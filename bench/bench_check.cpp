// How long one board check takes, and how many cells it repaints, on an empty,
// a partly filled and a full board; how long undo and redo take beside it; and
// how much heap a step of the board's history holds; and what a key costs.
// Prints figures; it passes or fails nothing.
#include "app/Main.h"
#include "app/Startup.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "cell/PostedKeys.h"
#include "rules/BoardValue.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define MERULIN_HAVE_CALLGRIND
#endif

// How often the board is read from the cells and judged. The benchmark is
// linked with the linker's --wrap for these four (bench/CMakeLists.txt), so
// every call from the program's libraries comes through a counter first.
struct Reads {
    long boards = 0;
    long cells = 0;
    long judgements = 0;
    long rejudgements = 0;
};
Reads Counted;

// The linker's names for the program's own functions and for the counting
// ones that stand in for them.
void RealReadCells(BoardValue &board) asm("__real__Z9ReadCellsR10BoardValue");
CellValue RealReadCell(const TNewMaskEdit *cell) asm("__real__Z8ReadCellPK12TNewMaskEdit");
BoardVerdict RealJudgeBoard(const BoardValue &board) asm("__real__Z10JudgeBoardRK10BoardValue");
BoardVerdict RealRejudgedAt(BoardVerdict verdict, const BoardValue &board,
                            int index) asm("__real__Z10RejudgedAt12BoardVerdictRK10BoardValuei");

void CountedReadCells(BoardValue &board) asm("__wrap__Z9ReadCellsR10BoardValue");
CellValue CountedReadCell(const TNewMaskEdit *cell) asm("__wrap__Z8ReadCellPK12TNewMaskEdit");
BoardVerdict CountedJudgeBoard(const BoardValue &board) asm("__wrap__Z10JudgeBoardRK10BoardValue");
BoardVerdict CountedRejudgedAt(BoardVerdict verdict, const BoardValue &board,
                               int index) asm("__wrap__Z10RejudgedAt12BoardVerdictRK10BoardValuei");

void CountedReadCells(BoardValue &board)
{
    ++Counted.boards;
    RealReadCells(board);
}

CellValue CountedReadCell(const TNewMaskEdit *cell)
{
    ++Counted.cells;
    return RealReadCell(cell);
}

BoardVerdict CountedJudgeBoard(const BoardValue &board)
{
    ++Counted.judgements;
    return RealJudgeBoard(board);
}

BoardVerdict CountedRejudgedAt(BoardVerdict verdict, const BoardValue &board, int index)
{
    ++Counted.rejudgements;
    return RealRejudgedAt(verdict, board, index);
}

namespace
{

// Counts the paint events the cells receive.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void Fill(const char *pattern)
{
    for (int index = 0; index < CellCount; ++index) {
        const char c = pattern[index];
        Cell(index)->setText(c == '.' ? QString() : QString(QChar::fromLatin1(c)));
    }
}

void Settle()
{
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

// The solution with two cells of row 0 swapped: every cell filled, rows and
// squares complete, columns 0 and 1 not, so "Solved!" does not come.
const char FullBoard[] =
    "354678912672195348198342567859761423426853791713924856961537284287419635345286179";
const char PartBoard[] =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
const char EmptyBoard[] =
    ".................................................................................";

// The heap in use, as the allocator counts it: its arenas' blocks in use and
// the blocks it mapped on their own.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A player's key: digit typed into cell index, entered as by Tab, and the keys
// its release posted handled, so that its step has closed.
void TypeDigit(int index, int digit)
{
    Cell(index)->setFocus(Qt::TabFocusReason);
    const auto key = Qt::Key(Qt::Key_0 + digit);
    QTest::keyPress(Cell(index), key);
    QTest::keyRelease(QApplication::focusWidget(), key);
    QCoreApplication::sendPostedEvents();
    while (PendingPostedKeys() > 0)
        QCoreApplication::sendPostedEvents();
}

// The keys of each kind PrintKeyCosts types.
constexpr int KeyRuns = 400;

double Median(std::vector<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return double(samples[samples.size() / 2]) / 1000.0;
}

// Turns callgrind's counting on or off, and writes what it counted since the
// last dump; outside callgrind they do nothing.
void CountInstructions()
{
#ifdef MERULIN_HAVE_CALLGRIND
    CALLGRIND_TOGGLE_COLLECT;
#endif
}

void DumpInstructions([[maybe_unused]] const char *what)
{
#ifdef MERULIN_HAVE_CALLGRIND
    CALLGRIND_DUMP_STATS_AT(what);
#endif
}

// Any key typed into cell index, as TypeDigit does.
void TypeKey(int index, Qt::Key key, const QString &text)
{
    Cell(index)->setFocus(Qt::TabFocusReason);
    QTest::sendKeyEvent(QTest::KeyAction::Press, Cell(index), key, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::KeyAction::Release, QApplication::focusWidget(), key, text,
                        Qt::NoModifier);
    QCoreApplication::sendPostedEvents();
    while (PendingPostedKeys() > 0)
        QCoreApplication::sendPostedEvents();
}

// The digit the key numbered key types: into cell key % 81, each pass over the
// board one more than the pass before, so every key changes its cell. Each row
// is then complete after its pass, and no column is: no "Solved!".
int DigitOfKey(int key)
{
    return (key % CellCount + key / CellCount) % 9 + 1;
}

// What one key costs, typed into an open cell of the partial board: its time,
// and how often it reads the board (and single cells) and judges it (and
// single units again); beside them an undo and a redo. A space and a letter are
// each typed after a digit, so every key changes its cell. Under callgrind
// (scripts/bench runs it so, with --instructions) only the measured keys are
// counted, and each kind of key is written to a dump of its own.
bool PrintKeyCosts(TForm1 &window, QAction &undo, QAction &redo)
{
    std::printf("\n%-30s %10s %12s %11s %11s %15s\n", "one key (entry mode)", "median us",
                "board reads", "cell reads", "judgements", "cells rejudged");
    Fill(PartBoard);
    CheckBoard();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    constexpr int OpenCell = 2; // empty in the partial board
    struct KeyKind {
        const char *name;
        Qt::Key key;
        const char *text;
    };
    QElapsedTimer clock;
    const auto print = [](const char *name, const std::vector<qint64> &times, const Reads &total,
                          int runs) {
        std::printf("%-30s %10s %12.2f %11.2f %11.2f %15.2f\n", name,
                    times.empty() ? "" : QByteArray::number(Median(times), 'f', 2).constData(),
                    double(total.boards) / runs, double(total.cells) / runs,
                    double(total.judgements) / runs, double(total.rejudgements) / runs);
    };
    const auto counted = [](const Reads &before) {
        return Reads{Counted.boards - before.boards, Counted.cells - before.cells,
                     Counted.judgements - before.judgements,
                     Counted.rejudgements - before.rejudgements};
    };
    for (const KeyKind &kind : {KeyKind{"a digit over another", Qt::Key_1, "1"},
                                KeyKind{"a space clearing a digit", Qt::Key_Space, " "},
                                KeyKind{"a letter over a digit", Qt::Key_X, "x"}}) {
        std::vector<qint64> times;
        Reads total;
        for (int run = 0; run < KeyRuns; ++run) {
            TypeKey(OpenCell, Qt::Key(Qt::Key_1 + run % 2 + 1), QString::number(run % 2 + 2));
            const Reads before = Counted;
            CountInstructions();
            clock.start();
            TypeKey(OpenCell, kind.key, QLatin1String(kind.text));
            times.push_back(clock.nsecsElapsed());
            CountInstructions();
            const Reads key = counted(before);
            total.boards += key.boards;
            total.cells += key.cells;
            total.judgements += key.judgements;
            total.rejudgements += key.rejudgements;
        }
        DumpInstructions(kind.name);
        print(kind.name, times, total, KeyRuns);
    }
    const Reads before = Counted;
    CountInstructions();
    for (int run = 0; run < KeyRuns / 2; ++run) {
        undo.trigger();
        redo.trigger();
    }
    CountInstructions();
    DumpInstructions("an undo or a redo of a key");
    print("an undo or a redo of a key", {}, counted(before), KeyRuns);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    const std::unique_ptr<TApplication> application = StartApplication(argc, argv);
    const std::unique_ptr<TForm1> window(ShowMainWindow());
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    auto *undo = window->findChild<QAction *>(QStringLiteral("Undo"));
    auto *redo = window->findChild<QAction *>(QStringLiteral("Redo"));
    auto *history = window->findChild<QUndoStack *>();
    // Under callgrind, the keys alone.
    if (QCoreApplication::arguments().contains(QStringLiteral("--instructions")))
        return PrintKeyCosts(*window, *undo, *redo) ? 0 : 1;

    PaintCounter counter;
    for (int index = 0; index < CellCount; ++index)
        Cell(index)->installEventFilter(&counter);

    constexpr int Runs = 2000;
    std::printf("%-8s %14s %14s %22s %20s\n", "board", "median us", "min us",
                "cells repainted (1st)", "cells repainted (2nd)");
    for (const auto &[name, pattern] :
         {std::pair{"empty", EmptyBoard}, std::pair{"partial", PartBoard},
          std::pair{"full", FullBoard}}) {
        // From the other extreme, so the first check has colours to change.
        Fill(pattern == FullBoard ? EmptyBoard : FullBoard);
        CheckBoard();
        Settle();
        Fill(pattern);
        Settle();
        counter.paints = 0;
        CheckBoard();
        Settle();
        const int firstPaints = counter.paints;
        counter.paints = 0;
        CheckBoard();
        Settle();
        const int secondPaints = counter.paints;

        std::vector<qint64> times;
        times.reserve(Runs);
        QElapsedTimer clock;
        for (int run = 0; run < Runs; ++run) {
            clock.start();
            CheckBoard();
            times.push_back(clock.nsecsElapsed());
        }
        std::sort(times.begin(), times.end());
        std::printf("%-8s %14.2f %14.2f %22d %20d\n", name, times[Runs / 2] / 1000.0,
                    times.front() / 1000.0, firstPaints, secondPaints);
    }

    QElapsedTimer clock;
    if (!PrintKeyCosts(*window, *undo, *redo))
        return 1;

    // One undo and one redo of a whole board filled at once (Open of a full
    // puzzle onto an empty board), against the check of that board.
    Fill(EmptyBoard);
    CheckBoard();
    QTemporaryDir folder;
    QFile full(folder.filePath(QStringLiteral("full.mrl")));
    if (!full.open(QIODevice::WriteOnly) || full.write(FullBoard, CellCount) != CellCount)
        return 1;
    full.close();
    window->openPuzzle(full.fileName());
    constexpr int StepRuns = 500;
    std::vector<qint64> undos, redos, checks;
    // Undo, redo and a check of the board, StepRuns times each, alternating.
    const auto timeUndoRedoAndCheck = [&] {
        undos.clear();
        redos.clear();
        checks.clear();
        for (int run = 0; run < StepRuns; ++run) {
            clock.start();
            undo->trigger();
            undos.push_back(clock.nsecsElapsed());
            clock.start();
            redo->trigger();
            redos.push_back(clock.nsecsElapsed());
            clock.start();
            CheckBoard();
            checks.push_back(clock.nsecsElapsed());
        }
    };
    timeUndoRedoAndCheck();
    std::printf("\nundo of a full board: median %.2f us; redo: %.2f us; one check of it: %.2f us "
                "(%d steps in the history)\n",
                Median(undos), Median(redos), Median(checks), history->count());
    // A check that has every square to recolour: the full board's after the
    // empty board's, and back.
    std::vector<qint64> recolouring;
    for (int run = 0; run < StepRuns; ++run) {
        Fill(run % 2 ? EmptyBoard : FullBoard);
        clock.start();
        CheckBoard();
        recolouring.push_back(clock.nsecsElapsed());
    }
    std::printf("a check that recolours every square: median %.2f us\n", Median(recolouring));

    // The history's cost: the heap in use after 20,000 keys of one digit each,
    // less that before, a step; beside the same for keys that type the digit a
    // cell already holds, which make no step. From the empty board in entry
    // mode (the Open above undone), after nine passes over the board, so that
    // whatever the window makes once for each kind of board is made.
    constexpr int Keys = 20000;
    constexpr int WarmKeys = 9 * CellCount;
    undo->trigger();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return 1;
    int key = 0;
    for (; key < WarmKeys; ++key)
        TypeDigit(key % CellCount, DigitOfKey(key));
    const auto heapPerKey = [&](const auto &typeOne) {
        const int stepsBefore = history->count();
        const std::size_t heapBefore = HeapInUse();
        for (int run = 0; run < Keys; ++run)
            typeOne();
        const double grown = double(HeapInUse()) - double(heapBefore);
        return std::pair{grown, history->count() - stepsBefore};
    };
    // Each cell holds the digit of the last pass's key into it.
    int held = 0;
    const auto [unchangedGrowth, unchangedSteps] = heapPerKey([&] {
        const int index = held++ % CellCount;
        TypeDigit(index, DigitOfKey(key - CellCount + index));
    });
    const auto [changedGrowth, changedSteps] = heapPerKey([&] {
        TypeDigit(key % CellCount, DigitOfKey(key));
        ++key;
    });
    std::printf("\nheap in use after %d keys of one digit, less before: %.0f bytes a step (%d "
                "steps, %.2f MiB)\n",
                Keys, changedGrowth / std::max(changedSteps, 1), changedSteps,
                changedGrowth / (1024.0 * 1024.0));
    std::printf("the same for keys changing nothing: %.0f bytes a key (%d steps)\n",
                unchangedGrowth / Keys, unchangedSteps);

    // Undo and redo of a one-digit step on top of that history, against a check
    // of the board.
    timeUndoRedoAndCheck();
    std::printf("undo of one digit: median %.2f us; redo: %.2f us; one check of the board: %.2f us "
                "(%d steps in the history)\n",
                Median(undos), Median(redos), Median(checks), history->count());
    return 0;
}
