#pragma once

#include <Qt>

// How a cell answers a released key: a digit moves on, a space clears and moves
// on, anything else is taken back.
enum class KeyClass { Digit, Space, Other };

// qtKey is the Qt::Key the event reports, that is the key for what was typed:
// Qt::Key_1 to Qt::Key_9 from either keyboard are digits, and "!" typed with
// Shift on the 1 key is Qt::Key_Exclam, an other key. 0 is not a digit.
KeyClass ClassifyKey(int qtKey);

// Shift, Ctrl, Alt, AltGr and the logo keys: keys held to change another key.
bool IsModifierKey(int qtKey);
// The modifier such a key sets (the logo keys all set Meta); none for any
// other key.
Qt::KeyboardModifiers ModifierOfKey(int qtKey);

// A pencil mark's key: Ctrl, with or without Shift (and no Alt, AltGr or logo
// key), on a digit key of the main row or the keypad. Returns the digit 1-9,
// 0 for Ctrl+0 (which clears the marks), or -1 for any other key.
//
// A key that reports a digit is that digit. Otherwise, where the platform's
// scan codes are XKB key codes (X11 and Wayland: the evdev code plus 8), a key
// of the main digit row is told by its place, whatever it types: Ctrl on the
// French keyboard's "(" key is 5, and Ctrl+Shift+5 is 5 where it types "%".
int MarkDigitOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned scanCode, bool xkbScanCodes);
