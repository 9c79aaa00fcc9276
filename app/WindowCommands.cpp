#include "app/WindowCommands.h"

#include "app/BoardHistory.h"
#include "app/Main.h"
#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/PuzzleCheck.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"
#include "shell/Application.h"
#include "shell/Messages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QUndoStack>

const QList<WindowCommand> &TForm1::windowCommands()
{
    using Group = CommandGroup;
    static const QList<WindowCommand> commands = {
        {"Undo",
         "&Undo",
         {QKeySequence(Qt::CTRL | Qt::Key_Z)},
         Group::History,
         [](TForm1 &form) { form.history_->undo(); }},
        {"Redo",
         "&Redo",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         Group::History,
         [](TForm1 &form) { form.history_->redo(); }},
        {"PastePuzzle",
         "Paste Pu&zzle",
         {QKeySequence(Qt::CTRL | Qt::Key_V)},
         Group::Puzzle,
         [](TForm1 &form) { form.pastePuzzle(); }},
        {"CopyPuzzle",
         "C&opy Puzzle",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
         Group::Puzzle,
         [](TForm1 &form) { form.copyPuzzle(); }},
        {"CopyPuzzleWithEntries",
         "Cop&y Puzzle with Entries",
         {},
         Group::Puzzle,
         [](TForm1 &form) { form.copyPuzzleWithEntries(); }},
        {"CheckPuzzle",
         "Chec&k Puzzle",
         {QKeySequence(Qt::CTRL | Qt::Key_K)},
         Group::Puzzle,
         [](TForm1 &form) { form.checkPuzzle(); }},
        {"NewPuzzle",
         "Ne&w Puzzle",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N)},
         Group::NewPuzzle,
         [](TForm1 &form) { form.newPuzzleAgain(); }},
        {"NewPuzzleFromId",
         "New Puzzle &from ID...",
         {},
         Group::Game,
         [](TForm1 &form) { form.newPuzzleFromId(); }},
        {"RestartPuzzle",
         "R&estart Puzzle",
         {QKeySequence(Qt::CTRL | Qt::Key_R)},
         Group::Game,
         [](TForm1 &form) { form.restartPuzzle(); }},
        {"PrintPuzzle",
         "Pr&int...",
         {QKeySequence(Qt::CTRL | Qt::Key_P)},
         Group::Print,
         [](TForm1 &form) { form.printPuzzle(PrintedDigits::CluesOnly); }},
        {"PrintPuzzleWithEntries",
         "Print wit&h Entries...",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
         Group::Print,
         [](TForm1 &form) { form.printPuzzle(PrintedDigits::WithEntries); }},
        {"PrintNewPuzzles",
         "Print New Puzzle&s...",
         {},
         Group::Print,
         [](TForm1 &form) { form.printNewPuzzles(); }},
        {"TestNumbersOn",
         "Test &Numbers On",
         {QKeySequence(Qt::CTRL | Qt::Key_T)},
         Group::TestNumbers,
         [](TForm1 &form) { form.switchTestNumbers(); }},
        {"ClearAllTestNumbers",
         "Clear All Test Num&bers",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backspace)},
         Group::TestNumbers,
         [](TForm1 &form) { form.pressTestNumbersButton(form.ClearAllButton); }},
        {"KeepAllTestNumbers",
         "Keep &All Test Numbers",
         // The keypad's Enter is Key_Enter; the shortcut takes it without the
         // keypad's modifier.
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Return),
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Enter)},
         Group::TestNumbers,
         [](TForm1 &form) { form.pressTestNumbersButton(form.KeepAllButton); }},
        {"ReadRow",
         "&Row",
         {QKeySequence(Qt::Key_F5)},
         Group::Reading,
         [](TForm1 &form) { form.readAloud(Reading::Row); },
         [](TForm1 &form, int index) { form.readAloud(Reading::Row, index); }},
        {"ReadColumn",
         "&Column",
         {QKeySequence(Qt::Key_F6)},
         Group::Reading,
         [](TForm1 &form) { form.readAloud(Reading::Column); },
         [](TForm1 &form, int index) { form.readAloud(Reading::Column, index); }},
        {"ReadSquare",
         "&Square",
         {QKeySequence(Qt::Key_F7)},
         Group::Reading,
         [](TForm1 &form) { form.readAloud(Reading::Square); },
         [](TForm1 &form, int index) { form.readAloud(Reading::Square, index); }},
        {"ReadPlace",
         "&Place and Game",
         {QKeySequence(Qt::Key_F8)},
         Group::Reading,
         [](TForm1 &form) { form.readAloud(Reading::Place); },
         [](TForm1 &form, int index) { form.readAloud(Reading::Place, index); }},
        {"ReadSameDigit",
         "Same &Digit",
         {QKeySequence(Qt::Key_F9)},
         Group::Reading,
         [](TForm1 &form) { form.readAloud(Reading::SameDigit); },
         [](TForm1 &form, int index) { form.readAloud(Reading::SameDigit, index); }},
        {"MoveLeft",
         "Move &Left",
         {QKeySequence(Qt::CTRL | Qt::Key_Left)},
         Group::Move,
         [](TForm1 &form) { form.moveToward(0, -1); }},
        {"MoveRight",
         "Move &Right",
         {QKeySequence(Qt::CTRL | Qt::Key_Right)},
         Group::Move,
         [](TForm1 &form) { form.moveToward(0, 1); }},
        {"MoveUp",
         "Move &Up",
         {QKeySequence(Qt::CTRL | Qt::Key_Up)},
         Group::Move,
         [](TForm1 &form) { form.moveToward(-1, 0); }},
        {"MoveDown",
         "Move &Down",
         {QKeySequence(Qt::CTRL | Qt::Key_Down)},
         Group::Move,
         [](TForm1 &form) { form.moveToward(1, 0); }},
        // The designed menus' commands from the keyboard: each runs its menu
        // item, as choosing it does. Exit has no key, since it ends a game
        // without a word and keeps nothing.
        {"NewByKey",
         "&New",
         {QKeySequence(Qt::CTRL | Qt::Key_N)},
         Group::MenuKeys,
         [](TForm1 &form) { form.New1->trigger(); }},
        {"OpenByKey",
         "&Open",
         {QKeySequence(Qt::CTRL | Qt::Key_O)},
         Group::MenuKeys,
         [](TForm1 &form) { form.Load1->trigger(); }},
        {"SaveAllByKey",
         "Save &All",
         {QKeySequence(Qt::CTRL | Qt::Key_S)},
         Group::MenuKeys,
         [](TForm1 &form) { form.SaveAll1->trigger(); }},
        {"SaveSkeletonByKey",
         "Save S&keleton",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         Group::MenuKeys,
         [](TForm1 &form) { form.SaveSkeleton1->trigger(); }},
        {"HowToPlayByKey",
         "How to &play",
         {QKeySequence(Qt::Key_F1)},
         Group::MenuKeys,
         [](TForm1 &form) { form.Howtoplay1->trigger(); }},
    };
    return commands;
}

QAction *TForm1::command(const char *name) const
{
    return findChild<QAction *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
}

QList<QAction *> TForm1::commandsIn(CommandGroup group) const
{
    QList<QAction *> actions;
    for (const WindowCommand &row : windowCommands()) {
        if (row.group == group)
            actions << command(row.name);
    }
    return actions;
}

void TForm1::createBoardCommands()
{
    history_ = new BoardHistory([this] { return readBoard(); }, [this] { return readMode(); },
                                [this](const BoardValue &board) {
                                    const BoardHold hold(ClientArea);
                                    showBoard(board);
                                    shownVerdict_ = MarkBoard(board);
                                },
                                this);
    // The board's commands work from any control of the window; they have no
    // menu item in the designed menus, only keys and the cells' menu.
    QList<QKeyCombination> keys;
    for (const WindowCommand &row : windowCommands()) {
        auto *action = new QAction(QLatin1String(row.text), this);
        action->setObjectName(QLatin1String(row.name));
        action->setShortcuts(row.keys);
        addAction(action);
        connect(action, &QAction::triggered, this, Guarded([this, run = row.run] { run(*this); }));
        for (const QKeySequence &key : row.keys)
            keys << key[0];
    }
    // Greyed, also in the cells' menu, while there is nothing to undo or redo.
    QAction *undo = command("Undo");
    QAction *redo = command("Redo");
    undo->setEnabled(history_->stack()->canUndo());
    redo->setEnabled(history_->stack()->canRedo());
    connect(history_->stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(history_->stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    // Greyed, as the Test Numbers buttons are, until Ready.
    command("RestartPuzzle")->setEnabled(readMode() == BoardMode::Play);

    // The menu's item shows the switch, however it was set.
    QAction *testNumbers = command("TestNumbersOn");
    testNumbers->setCheckable(true);
    testNumbers->setChecked(TryCheckBox->isChecked());
    connect(TryCheckBox, &QCheckBox::toggled, testNumbers, &QAction::setChecked);

    // What a key completed is said once the keyboard has moved on; "Solved!"
    // says the rest.
    connect(history_, &BoardHistory::keyStepClosed, this,
            [this](const BoardHistory::KeyStep &step) {
                if (!step.verdictAfter.solved)
                    Announce(ClientArea, CompletionNews(step.verdictBefore, step.verdictAfter));
            });

    // Said once the keyboard is where the step put it.
    connect(history_, &BoardHistory::stepShown, this,
            [this](bool undone, const BoardValue &from, const BoardValue &to, const QString &step) {
                Announce(ClientArea, StepNews(undone, from, to, shownVerdict_, step,
                                              CellIndexOf(focusWidget())));
            });

    // Only in the cells' menu: no key, and no step of the board's history.
    ShowSameDigits = new QAction(QStringLiteral("Show Same Di&gits"), this);
    ShowSameDigits->setObjectName(QStringLiteral("ShowSameDigits"));
    ShowSameDigits->setCheckable(true);
    connect(ShowSameDigits, &QAction::toggled, this, [this](bool on) {
        pickOutSameDigits();
        Announce(ClientArea, SameDigitsSwitchNews(on));
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (const int index = CellIndexOf(now); index >= 0)
            lastCell_ = index;
    });
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this] { pickOutSameDigits(); });

    // The cells hand these keys to the window and answer none of them: the
    // rows' keys and the one that opens the menu bar.
    for (const QAction *action : actions()) {
        for (const QKeySequence &key : action->shortcuts()) {
            if (!keys.contains(key[0]))
                keys << key[0];
        }
    }
    for (int index = 0; index < CellCount; ++index) {
        TNewMaskEdit *cell = Cell(index);
        if (!cell)
            continue;
        cell->setCommandKeys(keys);
        // A key's release checks the board, and its step takes what the check
        // read and judged.
        connect(cell, &TNewMaskEdit::answerableKeyPressed, history_,
                [this, index] { history_->keyPressed(index); });
        connect(cell, &TNewMaskEdit::boardCheckRequested, history_,
                [this] { history_->keyChecked(CheckBoard()); });
        connect(cell, &TNewMaskEdit::keyAnswered, history_, &BoardHistory::keyAnswered);
        connect(cell, &TNewMaskEdit::markKeyPressed, this, [this, cell](int digit) {
            Guarded([this, cell, digit] { markCell(cell, digit); })();
        });
        // A plain arrow moves as Ctrl and the arrow do. It is the cell's key,
        // not a shortcut: it reaches the cell through the key queue, so that
        // an arrow typed right after a digit moves from where the digit's Tab
        // went.
        connect(cell, &TNewMaskEdit::moveKeyPressed, this, [this](int rowStep, int columnStep) {
            Guarded([this, rowStep, columnStep] { moveToward(rowStep, columnStep); })();
        });
        connect(cell, &QLineEdit::textChanged, this, [this] { pickOutSameDigits(); });
        cell->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(cell, &QWidget::customContextMenuRequested, this,
                [this, cell](const QPoint &at) { showCellMenu(cell, at); });
    }
    // A clue is a disabled cell, which takes no mouse: its menu is asked of the
    // client area under it.
    ClientArea->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ClientArea, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (auto *cell = qobject_cast<TNewMaskEdit *>(ClientArea->childAt(at)))
            showCellMenu(cell, cell->mapFrom(ClientArea, at));
    });
}
