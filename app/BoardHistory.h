#pragma once

#include "rules/BoardValue.h"

#include <QObject>
#include <functional>

class QUndoStack;

// Undo and redo for every change of the board. A step takes the board from its
// value before one change to its value after it: a key, or a command (Ready, a
// confirmed New, Open, Clear All, Keep All). A change that leaves the board as
// it was is no step. The history lasts for the program's run, so a step keeps
// only the cells it changed, packed, and the mode; undo and redo give back the
// whole values exactly.
//
// A key's step runs from its press to the moment the keys its release posted
// have been handled: keyPressed() and keyAnswered() mark the two ends.
class BoardHistory : public QObject
{
    Q_OBJECT

public:
    // read gives the board's value as it is now; show puts a value back on the
    // board (cells and mode), after which the bars and squares are painted
    // from its verdict.
    BoardHistory(std::function<BoardValue()> read, std::function<void(const BoardValue &)> show,
                 QObject *parent);

    QUndoStack *stack() const { return stack_; }

    // A command's step: settle() before it reads the board (a key's step
    // still open is closed first, so the command starts from the board as
    // that key left it), then record() what it changed. A change that leaves
    // the board as it was is no step.
    void settle();
    // command names the step for the ear ("Clear All"); a key's has none.
    void record(const BoardValue &before, const BoardValue &after,
                const QString &command = QString());

    void keyPressed();
    void keyAnswered();

    void undo();
    void redo();

signals:
    // A key's step has closed, once the keys it posted were handled: what the
    // board was before its press, and is now. Not sent for a key that changed
    // nothing.
    void keyStepClosed(const BoardValue &before, const BoardValue &after);
    // Undo (undone) or redo has shown a step's other side and put the
    // keyboard where it goes: the board went from one value to the other.
    void stepShown(bool undone, const BoardValue &from, const BoardValue &to,
                   const QString &command);

private:
    friend class BoardStep;
    void closeKeyStep();

    std::function<BoardValue()> read_;
    std::function<void(const BoardValue &)> show_;
    QUndoStack *stack_;
    bool keyStepOpen_ = false;
    BoardValue keyStepBefore_;
    // Where the steps' cells are reckoned from: the cells as the last step done
    // left them (before the first, an empty board). The board may have changed
    // since without a step; the next step keeps how.
    BoardValue reached_;
};
