/*
 * Sorts key events into what a cell does with them: the class of a key, the answer from how it
 * changed the text, an arrow's step, a modifier's flag, and a Ctrl press's pencil-mark digit,
 * taken from the reported key or, on XKB platforms, from the scan code.
 */
#include "cell/KeyClass.h"

#include "core/Digit.h"

#include <Qt>

// A digit key's code is the digit's character.
static_assert(Qt::Key_1 == U'1' && Qt::Key_9 == U'9');

KeyClass ClassifyKey(int qtKey)
{
    if (DigitOfCharacter(char32_t(qtKey)) != 0)
        return KeyClass::Digit;
    if (qtKey == Qt::Key_Space)
        return KeyClass::Space;
    return KeyClass::Other;
}

namespace
{
// Whether after is before with one or more characters taken away.
bool IsShortenedFrom(const QString &before, const QString &after)
{
    if (after.size() >= before.size())
        return false;
    // A subsequence test. With before "123", after "13" finds 1 at 0 and 3 at 2, so it is true.
    // After "31" finds 3 at 2 and then no 1 from 3 on, so it is false.
    qsizetype at = 0;
    for (const QChar c : after) {
        at = before.indexOf(c, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}
} // namespace

KeyAnswer AnswerOfKey(int qtKey, const QString &before, const QString &after)
{
    switch (ClassifyKey(qtKey)) {
    case KeyClass::Digit:
        return KeyAnswer::Tab;
    case KeyClass::Space:
        return KeyAnswer::ClearAndTab;
    case KeyClass::Other:
        break;
    }
    // Digit and space are answered by their class alone, whether or not the text changed.
    if (after == before)
        return KeyAnswer::None;
    return IsShortenedFrom(before, after) ? KeyAnswer::Check : KeyAnswer::TakeBack;
}

std::optional<ArrowStep> ArrowStepOf(int qtKey, Qt::KeyboardModifiers modifiers)
{
    // Only the keypad flag is let through, so keypad arrows step too, while an arrow with Shift or
    // Ctrl gives none.
    if ((modifiers & ~Qt::KeypadModifier) != Qt::NoModifier)
        return std::nullopt;
    switch (qtKey) {
    case Qt::Key_Left:
        return ArrowStep{0, -1};
    case Qt::Key_Right:
        return ArrowStep{0, 1};
    case Qt::Key_Up:
        return ArrowStep{-1, 0};
    case Qt::Key_Down:
        return ArrowStep{1, 0};
    default:
        return std::nullopt;
    }
}

Qt::KeyboardModifiers ModifierOfKey(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift:
        return Qt::ShiftModifier;
    case Qt::Key_Control:
        return Qt::ControlModifier;
    case Qt::Key_Alt:
        return Qt::AltModifier;
    case Qt::Key_AltGr:
        return Qt::GroupSwitchModifier;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return Qt::MetaModifier;
    default:
        return Qt::NoModifier;
    }
}

bool IsModifierKey(int qtKey)
{
    return ModifierOfKey(qtKey) != Qt::NoModifier;
}

namespace
{
// XKB key codes of the main row's 1 to 9 and 0 keys (evdev KEY_1 ... KEY_0).
constexpr unsigned XkbKeyOne = 10;
constexpr unsigned XkbKeyZero = 19;
} // namespace

int MarkDigitOf(int qtKey, Qt::KeyboardModifiers modifiers, unsigned scanCode, bool xkbScanCodes)
{
    // The keypad flag is not among these, so keypad digits pass the modifier test.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier |
                     Qt::GroupSwitchModifier);
    if (held != Qt::ControlModifier && held != (Qt::ControlModifier | Qt::ShiftModifier))
        return -1;
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey - Qt::Key_0;
    if (xkbScanCodes && !modifiers.testFlag(Qt::KeypadModifier) && scanCode >= XkbKeyOne &&
        scanCode <= XkbKeyZero)
        return int(scanCode - XkbKeyOne + 1) % 10;
    return -1;
}
