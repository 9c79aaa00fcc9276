#pragma once

#include <Qt>

#include <functional>

class QEvent;
class QObject;
class QWidget;

// Queues a key press, as if typed, to be handled after the event in progress and
// after every key posted before it. When it is handled it goes to whichever
// widget has the focus at that moment (or, when the application reports none,
// to the focus widget of origin's window). It carries no modifiers, whatever
// the player still holds: a posted Tab always moves one control forward and a
// posted Backspace always erases one character, also while the player is still
// holding the Shift that typed a digit on a keyboard whose digits need it. No
// release follows.
void PostKeyPress(QWidget *origin, Qt::Key key);

// Runs call once every key posted so far has been handled, unless context is
// gone by then. Counted among the pending keys below while it waits.
void PostAfterKeys(QObject *context, std::function<void()> call);

// How many of the key presses (and calls) posted above are still to be
// delivered.
int PendingPostedKeys();

// Whether event is one of the key presses posted above, being delivered now.
// Keys that reach a widget by other roads (typed, or handed on by an assistive
// technology's bridge or an input method, which post them again) are not,
// whether or not they are spontaneous.
bool IsPostedKeyPress(const QEvent *event);

// A window's shortcut took a key while the modifiers held were pressed: those
// modifiers served that command, and their releases are no keys of their own.
// An assistive technology's bridge hands every key back late but lets a
// shortcut act at once, so a modifier's press may still reach a cell after the
// command has moved the keyboard there. Each modifier stays served until it is
// released.
void NoteModifiersServedCommand(Qt::KeyboardModifiers held);
// Whether modifier key qtKey (Qt::Key_Control, Qt::Key_Shift ...) has served a
// command since its last release.
bool ModifierServedCommand(int qtKey);
void NoteModifierReleased(int qtKey);
