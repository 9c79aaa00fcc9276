#pragma once

#include "board/BoardCheck.h"
#include "rules/BoardValue.h"
#include "rules/Units.h"

#include <QObject>
#include <QVarLengthArray>
#include <functional>
#include <optional>

class QUndoStack;

// Undo and redo for every change of the board. A step takes the board from its
// value before one change to its value after it: a key, or a command (Ready, a
// confirmed New, Open, Clear All, Keep All). A change that leaves the board as
// it was is no step. The history lasts for the program's run, so a step keeps
// only the cells it changed, packed, and the mode; undo and redo give back the
// whole values exactly.
//
// A key's step runs from its press to the moment the keys its release posted
// have been handled: keyPressed() and keyAnswered() mark the two ends. A key
// reads the whole board once, in the check its release runs (keyChecked()
// hands it over), and judges it there once: the history reads only the cells
// the key was pressed in, at its press and at its end, and judges again only
// the units of a cell that changed after the check.
class BoardHistory : public QObject
{
    Q_OBJECT

public:
    // read gives the board's value as it is now, readMode the mode alone; show
    // puts a value back on the board (cells and mode), after which the bars and
    // squares are painted from its verdict.
    BoardHistory(std::function<BoardValue()> read, std::function<BoardMode()> readMode,
                 std::function<void(const BoardValue &)> show, QObject *parent);

    QUndoStack *stack() const { return stack_; }

    // A command's step: settle() before it reads the board (a key's step
    // still open is closed first, so the command starts from the board as
    // that key left it), then record() what it changed. A change that leaves
    // the board as it was is no step.
    void settle();
    // command names the step for the ear ("Clear All"); a key's has none.
    void record(const BoardValue &before, const BoardValue &after,
                const QString &command = QString());

    // A key the cell at index will answer was pressed there.
    void keyPressed(int index);
    // The check that a key's release ran, with what it read and judged.
    void keyChecked(const CheckedBoard &checked);
    void keyAnswered();

    void undo();
    void redo();

    // What a key's step changed: the board before its press and after the keys
    // its release posted were handled, and the verdict of each.
    struct KeyStep {
        BoardValue before;
        BoardValue after;
        BoardVerdict verdictBefore;
        BoardVerdict verdictAfter;
    };

signals:
    // A key's step has closed. Not sent for a key that changed nothing.
    void keyStepClosed(const BoardHistory::KeyStep &step);
    // Undo (undone) or redo has shown a step's other side and put the
    // keyboard where it goes: the board went from one value to the other.
    void stepShown(bool undone, const BoardValue &from, const BoardValue &to,
                   const QString &command);

private:
    friend class BoardStep;
    void closeKeyStep();
    KeyStep keyStepFromCheck(const CheckedBoard &checked) const;
    KeyStep keyStepFromBoard() const;

    std::function<BoardValue()> read_;
    std::function<BoardMode()> readMode_;
    std::function<void(const BoardValue &)> show_;
    QUndoStack *stack_;
    bool keyStepOpen_ = false;
    // The cells the open key step was pressed in, each as it was at its press
    // (one, but for a key whose press and release fell in different cells).
    struct PressedCell {
        int index = 0;
        CellValue before;
    };
    QVarLengthArray<PressedCell, 2> pressedCells_;
    std::optional<CheckedBoard> keyCheck_;
    // Where the steps' cells are reckoned from: the cells as the last step done
    // left them (before the first, an empty board). The board may have changed
    // since without a step; the next step keeps how.
    BoardValue reached_;
};
