#pragma once

#include <QList>

class QAction;
class QPoint;
class TNewMaskEdit;

// The cell's context menu, at globalPos: the groups of the window's commands,
// each after a separator, with the edit's own Cut, Copy, Paste, Delete and
// Select All as the second group; each item shows its command's shortcut and
// is greyed while its command is (a submenu's action is shown as it is). The edit's own undo is not
// offered (a cell moves on after each digit, so it would undo next to nothing), and its Paste
// pastes only what typing could put in (TNewMaskEdit::pasteDigit). On a clue,
// Copy copies its digit, and Cut, Paste and Delete are greyed.
void ShowCellMenu(TNewMaskEdit *cell, const QPoint &globalPos,
                  const QList<QList<QAction *>> &commandGroups);

// The property of an item that a screen reader hears after its caption in
// place of its key (a submenu's, which has none).
inline constexpr const char *KeyNewsProperty = "keyNews";
