#pragma once

#include <QList>

class QAction;
class QPoint;
class QUndoStack;
class TNewMaskEdit;

// The cell's context menu, at globalPos: the board's Undo and Redo (greyed
// when the history has nothing to undo or redo), then the edit's own Cut,
// Copy, Paste, Delete and Select All, each group after a separator and each
// item with its shortcut. The edit's own undo is not offered: a cell moves on
// after each digit, so it would undo next to nothing.
void ShowCellMenu(TNewMaskEdit *cell, const QPoint &globalPos, const QList<QAction *> &undoRedo,
                  const QUndoStack *history);
