#include "app/Main.h"

#include "app/NewPuzzleSheet.h"
#include "maker/Maker.h"
#include "rules/BoardValue.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"
#include "shell/Messages.h"
#include "shell/Placement.h"

#include <QInputDialog>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

void TForm1::newPuzzle(Level level)
{
    lastLevel_ = level;
    makePuzzle(PuzzleId{level, Symmetry::HalfTurn, NewSeed()});
}

void TForm1::newPuzzleAgain()
{
    newPuzzle(lastLevel_);
}

void TForm1::newPuzzleFromId()
{
    const QString title = QStringLiteral("New Puzzle from ID");
    bool ok = false;
    const QString text = QInputDialog::getText(
        this, title, QStringLiteral("Puzzle ID, such as hard/halfturn/12345:"), QLineEdit::Normal,
        QString(), &ok);
    if (!ok)
        return;
    const std::variant<PuzzleId, std::string> id = ParsePuzzleId(text.toStdString());
    if (const auto *error = std::get_if<std::string>(&id)) {
        ShowCommandMessage(title, QString::fromStdString(*error));
        return;
    }
    makePuzzle(std::get<PuzzleId>(id));
}

void TForm1::makePuzzle(const PuzzleId &id)
{
    // One at a time: a second command while one is being made does nothing.
    if (making_)
        return;
    making_ = std::make_unique<Making>();
    Making &making = *making_;
    const std::shared_ptr<std::atomic<bool>> cancel = making.cancel;
    const std::shared_ptr<std::optional<Clues>> made = making.made;
    making.worker = QThread::create([id, cancel, made] {
        HoldBackForTests(*cancel);
        if (!*cancel)
            *made = MakePuzzle(id, cancel.get());
    });
    // Nothing shows for a puzzle made at once; a slow one gets a box whose
    // Cancel (or Escape) stops the making and leaves the board as it was. The
    // box is made only then: made at once, it told a screen reader of itself
    // beside the puzzle that came in.
    QTimer::singleShot(QuietMilliseconds, this, [this, which = &making, level = id.level] {
        if (making_.get() != which || *making_->cancel)
            return;
        auto *box =
            new QProgressDialog(QStringLiteral("Making a %1 puzzle...").arg(LevelText(level)),
                                QStringLiteral("Cancel"), 0, 0, this);
        box->setObjectName(QStringLiteral("MakingPuzzle"));
        box->setWindowTitle(QStringLiteral("New Puzzle"));
        box->setWindowModality(Qt::WindowModal);
        // The box's own timer would show it after a few seconds whatever the
        // making does: it is stopped, and this shows it.
        box->reset();
        box->setAutoReset(false);
        box->setAutoClose(false);
        const auto stop = [cancel = making_->cancel] { *cancel = true; };
        connect(box, &QProgressDialog::canceled, this, stop);
        connect(box, &QDialog::rejected, this, stop);
        making_->box = box;
        box->show();
        making_->shown = true;
    });
    connect(making.worker, &QThread::finished, this, [this, id] {
        const std::unique_ptr<Making> done = std::move(making_);
        if (done->box) {
            done->box->hide();
            done->box->deleteLater();
        }
        done->worker->deleteLater();
        if (done->shown)
            ReturnActivation(this);
        if (!*done->cancel && *done->made)
            showMadePuzzle(id, **done->made);
    });
    making.worker->start();
}

void TForm1::stopMaking()
{
    if (!making_)
        return;
    *making_->cancel = true;
    making_->worker->wait();
    delete making_->worker;
    making_.reset();
}

void TForm1::showMadePuzzle(const PuzzleId &id, const Clues &clues)
{
    BoardState puzzle;
    int count = 0;
    for (int index = 0; index < CellCount; ++index) {
        const std::uint8_t digit = clues[std::size_t(index)];
        if (digit == 0)
            continue;
        puzzle[std::size_t(index)] = {QString(QChar(u'0' + digit)), false};
        ++count;
    }
    made_ = MadePuzzle{QString::fromStdString(FormatPuzzleId(id)), clues};
    showPuzzle(puzzle, QStringLiteral("New Puzzle"));
    Announce(ClientArea, NewPuzzleNews(LevelText(id.level), count, made_->id));
}
