#include "app/Main.h"

#include "app/NewPuzzleSheet.h"
#include "maker/Maker.h"
#include "rules/BoardValue.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"
#include "shell/Placement.h"

#include <QBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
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

namespace
{

// The ID's box. An ID it cannot read is said inside it, on screen and to a
// screen reader, and the box stays open with the text as typed: a second box
// for the error would leave the player typing the ID again into the board.
class PuzzleIdBox : public QInputDialog
{
public:
    explicit PuzzleIdBox(QWidget *parent) : QInputDialog(parent)
    {
        setObjectName(QStringLiteral("PuzzleIdBox"));
        setWindowTitle(QStringLiteral("New Puzzle from ID"));
        setInputMode(QInputDialog::TextInput);
        setLabelText(QStringLiteral("Puzzle ID, such as hard/halfturn/12345:"));
        error_ = new QLabel(this);
        error_->setObjectName(QStringLiteral("PuzzleIdError"));
        error_->setWordWrap(true);
        error_->setTextFormat(Qt::PlainText);
        error_->hide();
        field_ = findChild<QLineEdit *>();
        // Each change of the description goes to the bus, even to the same
        // text: one a key flooded the screen reader, which then dropped the
        // error's notification.
        if (field_)
            connect(field_, &QLineEdit::textEdited, this, [this] {
                if (!field_->accessibleDescription().isEmpty())
                    field_->setAccessibleDescription(QString());
            });
    }

    // The ID read when the box was accepted.
    const PuzzleId &id() const { return id_; }

    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            const std::variant<PuzzleId, std::string> read =
                ParsePuzzleId(textValue().toStdString());
            if (const auto *wrong = std::get_if<std::string>(&read)) {
                const QString sentence = QString::fromStdString(*wrong);
                error_->setText(sentence);
                // Wrapped to the field's width, at its full height: the box's
                // layout would give a wrapped label the height of one line.
                error_->setMinimumHeight(
                    error_->heightForWidth(field_ ? field_->width() : width()));
                error_->show();
                // The field the keyboard stays in is described by the error
                // too, so that coming back to it says what is wrong.
                if (field_) {
                    field_->setAccessibleDescription(sentence);
                    field_->setFocus(Qt::OtherFocusReason);
                }
                Announce(this, sentence);
                return;
            }
            id_ = std::get<PuzzleId>(read);
        }
        QInputDialog::done(result);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box lays itself out as it first shows: the error goes between
        // the field and the buttons, where the eye looks after OK.
        if (auto *column = qobject_cast<QBoxLayout *>(layout());
            column && column->indexOf(error_) < 0)
            column->insertWidget(column->count() - 1, error_);
        QInputDialog::showEvent(event);
    }

private:
    QLabel *error_ = nullptr;
    QLineEdit *field_ = nullptr;
    PuzzleId id_;
};

} // namespace

void TForm1::newPuzzleFromId()
{
    PuzzleIdBox box(this);
    const bool accepted = box.exec() == QDialog::Accepted;
    // The board has the keyboard again, also where no window manager hands
    // it back: the new puzzle's first digit goes into it.
    ReturnActivation(this);
    if (accepted)
        makePuzzle(box.id());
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
