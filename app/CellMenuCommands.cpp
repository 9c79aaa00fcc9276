/*
 * Builds one cell's context menu out of the window's command groups plus menus and actions made
 * for this call: pencil marks, Clear Marks, the readings, New Puzzle's levels and Show Same
 * Digits. Those are locals, and ShowCellMenu runs the menu with QMenu::exec, which returns only
 * once the menu closes, so they last exactly as long as the menu. Each local item works on this
 * cell or its index, not on the focused cell.
 */
#include "app/Main.h"

#include "app/CellMenu.h"
#include "app/NewPuzzleSheet.h"
#include "app/WindowCommands.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/Readings.h"
#include "shell/Application.h"

#include <QAction>
#include <QMenu>

void TForm1::showCellMenu(TNewMaskEdit *cell, const QPoint &at)
{
    // The marks' items act on this cell; they are greyed where its keys do
    // nothing (a cell holding text).
    const bool markable = cell->isEnabled() && cell->text().isEmpty();
    QMenu marks(QStringLiteral("Pencil &Mark"));
    marks.setObjectName(QStringLiteral("PencilMark"));
    marks.menuAction()->setEnabled(markable);
    // Qt's digit keys are consecutive, so Key_0 + digit is that digit's key: digit 3 gives Ctrl+3.
    for (int digit = 1; digit <= 9; ++digit) {
        QAction *item = marks.addAction(QStringLiteral("&%1").arg(digit));
        item->setObjectName(QStringLiteral("PencilMark%1").arg(digit));
        item->setCheckable(true);
        item->setChecked(HasMark(cell->marks(), digit));
        item->setEnabled(markable);
        item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + digit)));
        connect(item, &QAction::triggered, this,
                Guarded([this, cell, digit] { markCell(cell, digit); }));
    }
    QAction clearMarks(QStringLiteral("C&lear Marks"));
    clearMarks.setObjectName(QStringLiteral("ClearMarks"));
    clearMarks.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    // Greyed also when the cell has no marks to clear.
    clearMarks.setEnabled(markable && cell->marks() != 0);
    // Passes 0 as the digit, where the mark items pass 1 to 9.
    connect(&clearMarks, &QAction::triggered, this, Guarded([this, cell] { markCell(cell, 0); }));
    // The readings are of this cell, which a clue's menu does not focus.
    const int index = CellIndexOf(cell);
    QMenu read(QStringLiteral("Rea&d"));
    read.setObjectName(QStringLiteral("Read"));
    // Only the Reading rows are offered; keys.value(0) is the row's first key, or an empty
    // sequence for a row with none. Each item captures its row's runOnCell and this cell's index.
    for (const WindowCommand &row : windowCommands()) {
        if (row.group != CommandGroup::Reading)
            continue;
        QAction *item = read.addAction(QLatin1String(row.text));
        item->setObjectName(QLatin1String(row.name));
        item->setShortcut(row.keys.value(0));
        connect(item, &QAction::triggered, this,
                Guarded([this, run = row.runOnCell, index] { run(*this, index); }));
    }
    // New Puzzle's levels; the one Ctrl+Shift+N would make shows the key.
    QMenu levels(command("NewPuzzle")->text());
    levels.setObjectName(QStringLiteral("NewPuzzleLevels"));
    for (const Level level :
         {Level::Easy, Level::Medium, Level::Hard, Level::VeryHard, Level::Fiendish}) {
        // The leading & makes the level's first letter its menu key.
        QAction *item = levels.addAction(u'&' + LevelText(level));
        const std::string_view word = LevelWord(level);
        item->setObjectName(QStringLiteral("NewPuzzle-") +
                            QString::fromLatin1(word.data(), qsizetype(word.size())));
        // Only the level last made carries the shortcut, since that is the one the key repeats.
        if (level == lastLevel_)
            item->setShortcut(command("NewPuzzle")->shortcut());
        connect(item, &QAction::triggered, this, Guarded([this, level] { newPuzzle(level); }));
    }
    // The submenu has no shortcut of its own, so ShowCellMenu's hover handler says this text in
    // its place.
    levels.menuAction()->setProperty(
        KeyNewsProperty,
        RepeatedLevelNews(command("NewPuzzle")->shortcut().toString(QKeySequence::NativeText),
                          LevelText(lastLevel_)));
    QList<QAction *> game{levels.menuAction()};
    game << commandsIn(CommandGroup::Game);
    // Show Same Digits picks out this cell's digit, until the keyboard moves.
    QAction sameDigits(ShowSameDigits->text());
    sameDigits.setObjectName(ShowSameDigits->objectName());
    sameDigits.setCheckable(true);
    sameDigits.setChecked(ShowSameDigits->isChecked());
    // Sets the picked cell to this index, or -1 when switched off, and notes the focused widget,
    // then keeps the window's own action in step before picking out the digits.
    connect(&sameDigits, &QAction::triggered, this, [this, index](bool on) {
        pickedCell_ = on ? index : -1;
        pickedWithFocusIn_ = focusWidget();
        ShowSameDigits->setChecked(on);
        pickOutSameDigits();
    });
    // Groups appear in this order, each after a separator; ShowCellMenu places the edit's own
    // items after the first group.
    ShowCellMenu(cell, cell->mapToGlobal(at),
                 {commandsIn(CommandGroup::History),
                  commandsIn(CommandGroup::Puzzle),
                  game,
                  commandsIn(CommandGroup::Print),
                  {marks.menuAction(), &clearMarks, &sameDigits},
                  commandsIn(CommandGroup::TestNumbers),
                  {read.menuAction()}});
}
