#include "app/BoardHistory.h"

#include "board/Grid.h"
#include "cell/NewMaskEdit.h"

#include <QUndoCommand>
#include <QUndoStack>

// One step: the board before and after it. It is pushed once done, so its
// first redo, which the stack runs on a push, changes nothing.
class BoardStep : public QUndoCommand
{
public:
    BoardStep(BoardHistory *history, BoardValue before, BoardValue after)
        : history_(history), before_(std::move(before)), after_(std::move(after))
    {
    }

    void undo() override { history_->restore(before_, after_); }
    void redo() override
    {
        if (done_)
            history_->restore(after_, before_);
        done_ = true;
    }

private:
    BoardHistory *history_;
    BoardValue before_;
    BoardValue after_;
    bool done_ = false;
};

BoardHistory::BoardHistory(std::function<BoardValue()> read,
                           std::function<void(const BoardValue &)> show, QObject *parent)
    : QObject(parent), read_(std::move(read)), show_(std::move(show)), stack_(new QUndoStack(this))
{
}

void BoardHistory::command(const std::function<void()> &change)
{
    closeKeyStep();
    const BoardValue before = read_();
    change();
    record(before, read_());
}

void BoardHistory::keyPressed()
{
    if (keyStepOpen_)
        return; // a second key pressed before the first's release: one step
    keyStepOpen_ = true;
    keyStepBefore_ = read_();
}

void BoardHistory::keyAnswered()
{
    // Queued behind the keys the release posted, so that they are handled first.
    QMetaObject::invokeMethod(this, &BoardHistory::closeKeyStep, Qt::QueuedConnection);
}

void BoardHistory::closeKeyStep()
{
    if (!keyStepOpen_)
        return;
    keyStepOpen_ = false;
    const BoardValue after = read_();
    record(keyStepBefore_, after);
    if (keyStepBefore_ != after)
        emit keyStepClosed(keyStepBefore_, after);
}

void BoardHistory::record(const BoardValue &before, const BoardValue &after)
{
    if (before != after)
        stack_->push(new BoardStep(this, before, after));
}

void BoardHistory::undo()
{
    closeKeyStep();
    stack_->undo();
}

void BoardHistory::redo()
{
    closeKeyStep();
    stack_->redo();
}

void BoardHistory::restore(const BoardValue &value, const BoardValue &other)
{
    show_(value);
    // The keyboard goes to the first cell the step changed that can take it,
    // entered as by Tab, so its text is selected; else it stays where it was.
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = value.cells[std::size_t(index)];
        if (cell != other.cells[std::size_t(index)] && !cell.clue) {
            Cell(index)->setFocus(Qt::TabFocusReason);
            Cell(index)->selectAll(); // also where it had the focus already
            break;
        }
    }
}
