#include "app/Main.h"

#include "app/NewPuzzleSheet.h"
#include "maker/MakeMany.h"
#include "print/SheetLayout.h"
#include "shell/Placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEventLoop>
#include <QFormLayout>
#include <QProgressDialog>
#include <QSpinBox>
#include <QThread>
#include <QTimer>

#include <array>

namespace
{

// The most puzzles one sheet of the window's holds.
constexpr int MostOnASheet = 100;
// How often the box's bar follows the count made.
constexpr int ProgressMilliseconds = 50;
constexpr std::array Levels{Level::Easy, Level::Medium, Level::Hard, Level::VeryHard,
                            Level::Fiendish};

struct SheetAsked {
    int count = 4;
    Level level = Level::Medium;
    int perPage = 4;
};

// The box that asks for the sheet; nothing when it is cancelled.
std::optional<SheetAsked> AskForSheet(QWidget *parent, Level level)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("PrintNewPuzzlesBox"));
    box.setWindowTitle(QStringLiteral("Print New Puzzles"));
    auto *count = new QSpinBox(&box);
    count->setObjectName(QStringLiteral("PuzzleCount"));
    count->setRange(1, MostOnASheet);
    count->setValue(SheetAsked{}.count);
    auto *levels = new QComboBox(&box);
    levels->setObjectName(QStringLiteral("PuzzleLevel"));
    for (const Level each : Levels)
        levels->addItem(LevelText(each), int(each));
    levels->setCurrentIndex(levels->findData(int(level)));
    auto *perPage = new QComboBox(&box);
    perPage->setObjectName(QStringLiteral("GridsPerPage"));
    for (const int each : GridsPerPageChoices)
        perPage->addItem(QString::number(each), each);
    perPage->setCurrentIndex(perPage->findData(SheetAsked{}.perPage));
    // A screen reader hears a list's value from its description as the
    // keyboard comes to it, and a change from the item selected in its list.
    // A closed list's view had no selection at all, and both were silent.
    for (QComboBox *combo : {levels, perPage}) {
        const auto sync = [combo](int index) {
            combo->setAccessibleDescription(combo->itemText(index));
            combo->view()->selectionModel()->setCurrentIndex(combo->model()->index(index, 0),
                                                             QItemSelectionModel::ClearAndSelect);
        };
        sync(combo->currentIndex());
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, sync);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    auto *form = new QFormLayout(&box);
    form->addRow(QStringLiteral("&How many puzzles:"), count);
    form->addRow(QStringLiteral("&Level:"), levels);
    form->addRow(QStringLiteral("&Grids a page:"), perPage);
    form->addRow(buttons);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return SheetAsked{count->value(), Level(levels->currentData().toInt()),
                      perPage->currentData().toInt()};
}

// The sheet's puzzles, made on every core while the window goes on answering;
// nothing when the player cancels. A box with a bar and Cancel (or Escape)
// shows once the making has taken longer than a moment.
std::optional<std::vector<Clues>> MakeForSheet(QWidget *parent, const PuzzleId &first, int count)
{
    const auto cancel = std::make_shared<std::atomic<bool>>(false);
    const auto made = std::make_shared<std::atomic<int>>(0);
    const auto puzzles = std::make_shared<std::optional<std::vector<Clues>>>();
    QThread *worker = QThread::create([first, count, cancel, made, puzzles] {
        HoldBackForTests(*cancel);
        if (!*cancel)
            *puzzles = MakePuzzles(first, count, cancel.get(), made.get());
    });
    QProgressDialog box(
        QStringLiteral("Making %1 %2 puzzles...").arg(count).arg(LevelText(first.level)),
        QStringLiteral("Cancel"), 0, count, parent);
    box.setObjectName(QStringLiteral("MakingPuzzles"));
    box.setWindowTitle(QStringLiteral("Print New Puzzles"));
    box.setWindowModality(Qt::WindowModal);
    // The box's own timer would show it whatever the making does: ours does.
    box.reset();
    box.setAutoReset(false);
    box.setAutoClose(false);
    const auto stop = [cancel] { *cancel = true; };
    QObject::connect(&box, &QProgressDialog::canceled, parent, stop);
    QObject::connect(&box, &QDialog::rejected, parent, stop);
    QTimer::singleShot(QuietMilliseconds, &box, [&box, cancel] {
        if (!*cancel)
            box.show();
    });
    QTimer progress;
    QObject::connect(&progress, &QTimer::timeout, &box, [&box, made] { box.setValue(*made); });
    progress.start(ProgressMilliseconds);
    QEventLoop loop;
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The loop also ends when the application quits: the making is stopped
    // rather than waited for.
    if (!worker->isFinished())
        *cancel = true;
    worker->wait();
    delete worker;
    box.hide();
    if (*cancel)
        return std::nullopt;
    return *puzzles;
}

} // namespace

void TForm1::printNewPuzzles()
{
    // As the other print commands: nothing over a box that is up.
    if (QApplication::activeModalWidget())
        return;
    const std::optional<SheetAsked> asked = AskForSheet(this, lastLevel_);
    if (!asked) {
        ReturnActivation(this);
        return;
    }
    // Room below SeedLimit for every puzzle of the sheet.
    const PuzzleId first{asked->level, Symmetry::HalfTurn,
                         NewSeed() % (SeedLimit - std::uint64_t(asked->count) + 1)};
    const std::optional<std::vector<Clues>> puzzles = MakeForSheet(this, first, asked->count);
    if (!puzzles) {
        ReturnActivation(this);
        return;
    }
    previewSheets(NewPuzzleGrids(first, *puzzles), asked->perPage,
                  QStringLiteral("Print Preview of New Puzzles"));
}
