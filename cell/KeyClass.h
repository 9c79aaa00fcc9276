#pragma once

#include <QString>
#include <Qt>

#include <optional>

// The keys as a cell tells them apart: a digit moves on, a space clears and
// moves on, anything else is some other key.
enum class KeyClass { Digit, Space, Other };

// qtKey is the Qt::Key the event reports, that is the key for what was typed:
// Qt::Key_1 to Qt::Key_9 from either keyboard are digits, and "!" typed with
// Shift on the 1 key is Qt::Key_Exclam, an other key. 0 is not a digit.
KeyClass ClassifyKey(int qtKey);

// What a cell does once a key pressed in it is released, from the key its
// press reported and the cell's text before that press and now.
enum class KeyAnswer {
    // A digit: the board check runs (which cuts the cell to its first
    // character), then a Tab moves on.
    Tab,
    // A space: the check runs, then a Backspace clears the cell and a Tab
    // moves on.
    ClearAndTab,
    // The key took characters away and typed none (Delete, Backspace, the
    // edit's Cut), as the player meant: the check runs, and nothing is posted.
    Check,
    // The key typed something that is no digit (a letter, 0, a symbol): the
    // cell gets back the text it held before the press, and that is all.
    TakeBack,
    // The text is as it was (an arrow, End, Escape, Enter, a function key, a
    // modifier or a dead key alone): the board is left wholly alone. A check
    // would tidy the cell, which gives a kept digit the test numbers' ink while
    // On is checked.
    None,
};
KeyAnswer AnswerOfKey(int qtKey, const QString &before, const QString &after);

// A plain arrow key, of the main block or of the keypad (Num Lock off), with
// no modifier held: the step it takes across the board, one of rows and
// columns 0 and the other 1 or -1. None for any other key.
struct ArrowStep {
    int rows = 0;
    int columns = 0;
};
std::optional<ArrowStep> ArrowStepOf(int qtKey, Qt::KeyboardModifiers modifiers);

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
