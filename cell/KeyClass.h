#pragma once

// How a cell answers a released key: a digit moves on, a space clears and moves
// on, anything else is taken back.
enum class KeyClass { Digit, Space, Other };

// qtKey is the Qt::Key the event reports, that is the key for what was typed:
// Qt::Key_1 to Qt::Key_9 from either keyboard are digits, and "!" typed with
// Shift on the 1 key is Qt::Key_Exclam, an other key. 0 is not a digit.
KeyClass ClassifyKey(int qtKey);

// Shift, Ctrl, Alt, AltGr and the logo keys: keys held to change another key.
bool IsModifierKey(int qtKey);
