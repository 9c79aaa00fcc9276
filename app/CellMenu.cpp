#include "app/CellMenu.h"

#include "cell/NewMaskEdit.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QUndoStack>

void ShowCellMenu(TNewMaskEdit *cell, const QPoint &globalPos, const QList<QAction *> &undoRedo,
                  const QUndoStack *history)
{
    QPointer<QMenu> standard = cell->createStandardContextMenu();
    QMenu menu;
    standard->setParent(&menu, standard->windowFlags()); // its actions live as long as the menu
    for (QAction *command : undoRedo) {
        QAction *item = menu.addAction(command->text());
        item->setObjectName(command->objectName());
        item->setShortcut(command->shortcut());
        item->setEnabled(command == undoRedo.first() ? history->canUndo() : history->canRedo());
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    }
    // The edit's menu begins with its own Undo and Redo; all after its first
    // separator is kept as it is, but for a submenu (of control characters).
    const QList<QAction *> own = standard->actions();
    bool kept = false;
    for (QAction *action : own) {
        kept = kept || action->isSeparator();
        if (kept && !action->menu())
            menu.addAction(action);
    }
    while (!menu.actions().isEmpty() && menu.actions().constLast()->isSeparator())
        menu.removeAction(menu.actions().constLast());
    menu.exec(globalPos);
}
