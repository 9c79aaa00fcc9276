#include "app/CellMenu.h"

#include "board/Grid.h"
#include "cell/NewMaskEdit.h"
#include "rules/Readings.h"
#include "shell/Announcer.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>

namespace
{

void AddCommands(QMenu &menu, const QList<QAction *> &commands)
{
    if (!menu.isEmpty())
        menu.addSeparator();
    for (QAction *command : commands) {
        // A submenu is shown as it is.
        if (command->menu()) {
            menu.addAction(command);
            continue;
        }
        QAction *item = menu.addAction(command->text());
        item->setObjectName(command->objectName());
        item->setShortcut(command->shortcut());
        item->setEnabled(command->isEnabled());
        item->setCheckable(command->isCheckable());
        item->setChecked(command->isChecked());
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    }
}

} // namespace

void ShowCellMenu(TNewMaskEdit *cell, const QPoint &globalPos,
                  const QList<QList<QAction *>> &commandGroups)
{
    QPointer<QMenu> standard = cell->createStandardContextMenu();
    QMenu menu;
    standard->setParent(&menu, standard->windowFlags()); // its actions live as long as the menu
    if (!commandGroups.isEmpty())
        AddCommands(menu, commandGroups.first());

    // The edit's menu begins with its own Undo and Redo; all after its first
    // separator is kept as it is, but for a submenu (of control characters) and
    // its Paste, which is the cell's own.
    if (!menu.isEmpty())
        menu.addSeparator();
    const QList<QAction *> own = standard->actions();
    const bool clue = !cell->isEnabled();
    bool kept = false;
    for (QAction *action : own) {
        kept = kept || action->isSeparator();
        if (!kept || action->menu() ||
            (action->isSeparator() && menu.actions().constLast()->isSeparator()))
            continue;
        // Qt names none of the edit's items; each is told by its caption.
        const auto is = [action](const char *caption) {
            return action->text().startsWith(QCoreApplication::translate("QLineEdit", caption));
        };
        if (clue && is("&Copy")) {
            // A clue takes no focus and so holds no selection: its digit is
            // what there is to copy.
            QAction *copy = menu.addAction(action->text());
            copy->setObjectName(QStringLiteral("edit-copy"));
            copy->setEnabled(!cell->text().isEmpty());
            QObject::connect(copy, &QAction::triggered, cell,
                             [cell] { QGuiApplication::clipboard()->setText(cell->text()); });
            continue;
        }
        // A clue is not the player's to change.
        if (clue && (is("Cu&t") || is("&Paste") || is("Delete")))
            action->setEnabled(false);
        if (is("&Paste")) {
            QAction *paste = menu.addAction(action->text());
            paste->setObjectName(QStringLiteral("edit-paste"));
            paste->setEnabled(action->isEnabled());
            QObject::connect(paste, &QAction::triggered, cell,
                             [cell] { cell->pasteDigit(QGuiApplication::clipboard()->text()); });
            continue;
        }
        menu.addAction(action);
    }
    for (qsizetype group = 1; group < commandGroups.size(); ++group)
        AddCommands(menu, commandGroups.at(group));
    while (!menu.actions().isEmpty() && menu.actions().constLast()->isSeparator())
        menu.removeAction(menu.actions().constLast());
    // A screen reader says a menu item by its caption alone: its key, or what
    // an item says in its place, follows it.
    QWidget *board = cell->parentWidget();
    const auto sayKey = [board](QAction *item) {
        QString news = item->property(KeyNewsProperty).toString();
        if (news.isEmpty() && !item->shortcut().isEmpty())
            news = item->shortcut().toString(QKeySequence::NativeText);
        Announce(board, news);
    };
    QObject::connect(&menu, &QMenu::hovered, &menu, sayKey);
    for (const QAction *action : menu.actions()) {
        if (action->menu())
            QObject::connect(action->menu(), &QMenu::hovered, &menu, sayKey);
    }
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [board, cell] { Announce(board, CellMenuNews(CellIndexOf(cell))); });
    menu.exec(globalPos);
}
