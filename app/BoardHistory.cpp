#include "app/BoardHistory.h"

#include "board/BoardOnCells.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>
#include <cstdint>
#include <vector>

// How a step is kept
// ------------------
// A step holds two differences, each a run of changed cells in index order:
// first what changed since the step before it ended and without a step of its
// own (usually nothing; for the first step, the board against an empty one),
// then the change itself. Each changed cell is kept as it was and as it became,
// in 20 bytes: its index, its facts (clue, bold, what kind of text) and, for
// each side, its ink, its marks and its text's one UTF-16 unit. A text of more
// than one unit is the rare case: it goes to the step's list of texts, and the
// unit holds its place there. Undo walks back from the value the history has
// reached through the change (that value is shown) and then through the
// difference before it; redo walks forward through both. The mode is kept
// whole, as it was and became.

namespace
{

enum class TextKind : std::uint8_t { Empty, OneUnit, Listed };

// A cell's facts in one byte: bit 0 clue, bit 1 bold, bits 2-3 its TextKind.
constexpr std::uint8_t ClueFact = 1;
constexpr std::uint8_t BoldFact = 2;
constexpr int TextKindShift = 2;

struct PackedCell {
    TColor ink = clWindowText;
    char16_t text = 0; // the one unit, or the text's place in the step's list
    PencilMarks marks = 0;
};

enum Side { Before, After };

struct CellChange {
    std::uint8_t index = 0;
    std::uint8_t facts[2] = {};
    PackedCell cells[2];
};
static_assert(sizeof(CellChange) == 20);

// The changes from one value to another, appended to changes; texts takes the
// texts of more than one unit.
void AppendDifference(const BoardValue &from, const BoardValue &to,
                      std::vector<CellChange> &changes, QStringList &texts)
{
    const auto pack = [&texts](const CellValue &cell, std::uint8_t &facts, PackedCell &packed) {
        TextKind kind = TextKind::Empty;
        if (cell.text.size() == 1) {
            kind = TextKind::OneUnit;
            packed.text = cell.text.front().unicode();
        } else if (!cell.text.isEmpty()) {
            kind = TextKind::Listed;
            packed.text = char16_t(texts.size());
            texts.append(cell.text);
        }
        facts = std::uint8_t((cell.clue ? ClueFact : 0) | (cell.bold ? BoldFact : 0) |
                             int(kind) << TextKindShift);
        packed.ink = cell.ink;
        packed.marks = cell.marks;
    };
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &was = from.cells[std::size_t(index)];
        const CellValue &is = to.cells[std::size_t(index)];
        if (was == is)
            continue;
        CellChange &change = changes.emplace_back();
        change.index = std::uint8_t(index);
        pack(was, change.facts[Before], change.cells[Before]);
        pack(is, change.facts[After], change.cells[After]);
    }
}

int DifferenceSize(const BoardValue &from, const BoardValue &to)
{
    int size = 0;
    for (int index = 0; index < CellCount; ++index)
        size += from.cells[std::size_t(index)] != to.cells[std::size_t(index)];
    return size;
}

// Puts side's cells of changes on board.
void Apply(const CellChange *begin, const CellChange *end, Side side, const QStringList &texts,
           BoardValue &board)
{
    for (const CellChange *change = begin; change != end; ++change) {
        const std::uint8_t facts = change->facts[side];
        const PackedCell &packed = change->cells[side];
        CellValue &cell = board.cells[change->index];
        switch (TextKind(facts >> TextKindShift)) {
        case TextKind::Empty:
            cell.text.clear();
            break;
        case TextKind::OneUnit:
            cell.text = QChar(packed.text);
            break;
        case TextKind::Listed:
            cell.text = texts[packed.text];
            break;
        }
        cell.clue = facts & ClueFact;
        cell.bold = facts & BoldFact;
        cell.ink = packed.ink;
        cell.marks = packed.marks;
    }
}

} // namespace

// One step. It is pushed once done, so its first redo, which the stack runs on
// a push, changes nothing.
class BoardStep : public QUndoCommand
{
public:
    BoardStep(BoardHistory *history, const BoardValue &reached, const BoardValue &before,
              const BoardValue &after, const QString &command)
        : history_(history), modes_{before.mode, after.mode}
    {
        setText(command);
        const int between = DifferenceSize(reached, before);
        changes_.reserve(std::size_t(between) + std::size_t(DifferenceSize(before, after)));
        AppendDifference(reached, before, changes_, texts_);
        AppendDifference(before, after, changes_, texts_);
        between_ = std::uint8_t(between);
    }

    void undo() override
    {
        BoardValue &board = history_->reached_;
        const BoardValue from = board;
        Apply(ownBegin(), ownEnd(), Before, texts_, board);
        board.mode = modes_[Before];
        show(board, Before);
        emit history_->stepShown(true, from, board, text());
        Apply(changes_.data(), ownBegin(), Before, texts_, board);
    }

    void redo() override
    {
        if (!done_) {
            done_ = true;
            return;
        }
        BoardValue &board = history_->reached_;
        Apply(changes_.data(), ownBegin(), After, texts_, board);
        const BoardValue from = board;
        Apply(ownBegin(), ownEnd(), After, texts_, board);
        board.mode = modes_[After];
        show(board, After);
        emit history_->stepShown(false, from, board, text());
    }

private:
    const CellChange *ownBegin() const { return changes_.data() + between_; }
    const CellChange *ownEnd() const { return changes_.data() + changes_.size(); }

    void show(const BoardValue &board, Side side) const
    {
        history_->show_(board);
        // The keyboard goes to the first cell the step changed that can take
        // it, entered as by Tab, so its text is selected; else it stays where
        // it was.
        for (const CellChange *change = ownBegin(); change != ownEnd(); ++change) {
            if (!(change->facts[side] & ClueFact)) {
                Cell(change->index)->setFocus(Qt::TabFocusReason);
                Cell(change->index)->selectAll(); // also where it had the focus already
                break;
            }
        }
    }

    BoardHistory *history_;
    // The changes between the step before and this one's start (the first
    // between_ of them), then this step's own.
    std::vector<CellChange> changes_;
    QStringList texts_;
    // The mode is one fact of the whole board, so a step keeps it as it was and
    // became, and sets it on each value it shows.
    BoardMode modes_[2];
    std::uint8_t between_ = 0;
    bool done_ = false;
};

BoardHistory::BoardHistory(std::function<BoardValue()> read, std::function<BoardMode()> readMode,
                           std::function<void(const BoardValue &)> show, QObject *parent)
    : QObject(parent), read_(std::move(read)), readMode_(std::move(readMode)),
      show_(std::move(show)), stack_(new QUndoStack(this))
{
}

void BoardHistory::settle()
{
    closeKeyStep();
}

void BoardHistory::keyPressed(int index)
{
    if (!keyStepOpen_) {
        keyStepOpen_ = true;
        pressedCells_.clear();
        keyCheck_.reset();
    }
    // A second key pressed before the first's release is the same step.
    for (const PressedCell &pressed : pressedCells_) {
        if (pressed.index == index)
            return;
    }
    pressedCells_.append({index, ReadCell(Cell(index))});
}

void BoardHistory::keyChecked(const CheckedBoard &checked)
{
    if (keyStepOpen_)
        keyCheck_ = checked;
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
    // A key that ran no check and left its cells as they were (an arrow, End,
    // a letter taken back) is no step, and the board need not be read.
    if (!keyCheck_ &&
        std::all_of(pressedCells_.begin(), pressedCells_.end(), [](const PressedCell &pressed) {
            return ReadCell(Cell(pressed.index)) == pressed.before;
        }))
        return;
    // "Solved!" waits for the player in a loop of its own, where anything may
    // have happened; and a step a command closes before the key's check had no
    // check. Both read the board as it is now.
    const KeyStep step =
        keyCheck_ && !keyCheck_->verdict.solved ? keyStepFromCheck(*keyCheck_) : keyStepFromBoard();
    keyCheck_.reset();
    record(step.before, step.after);
    if (step.before != step.after)
        emit keyStepClosed(step);
}

BoardHistory::KeyStep BoardHistory::keyStepFromCheck(const CheckedBoard &checked) const
{
    // After the check only the cells the key was pressed in can have changed
    // (a Backspace it posted), and before its press only they differed. The
    // check tidies the focused cell, which is the one the key was pressed in;
    // a tidy of any other would count as a change before the step.
    KeyStep step{checked.board, checked.board, checked.verdict, checked.verdict};
    step.after.mode = readMode_();
    for (const PressedCell &pressed : pressedCells_) {
        const auto index = std::size_t(pressed.index);
        if (CellValue now = ReadCell(Cell(pressed.index)); now != step.after.cells[index]) {
            step.after.cells[index] = std::move(now);
            step.verdictAfter = RejudgedAt(step.verdictAfter, step.after, pressed.index);
        }
    }
    step.before = step.after;
    step.verdictBefore = step.verdictAfter;
    for (const PressedCell &pressed : pressedCells_) {
        const auto index = std::size_t(pressed.index);
        if (pressed.before != step.before.cells[index]) {
            step.before.cells[index] = pressed.before;
            step.verdictBefore = RejudgedAt(step.verdictBefore, step.before, pressed.index);
        }
    }
    return step;
}

BoardHistory::KeyStep BoardHistory::keyStepFromBoard() const
{
    KeyStep step;
    step.after = read_();
    step.before = step.after;
    for (const PressedCell &pressed : pressedCells_)
        step.before.cells[std::size_t(pressed.index)] = pressed.before;
    step.verdictAfter = JudgeBoard(step.after);
    step.verdictBefore = JudgeBoard(step.before);
    return step;
}

void BoardHistory::record(const BoardValue &before, const BoardValue &after, const QString &command)
{
    if (before == after)
        return;
    auto *step = new BoardStep(this, reached_, before, after, command);
    reached_ = after;
    stack_->push(step);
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
