#pragma once

// The digit a cell can hold is one of 1 to 9, written as one character. Every
// room that tells a digit asks here: a cell's text (a QChar's code), a
// character of a puzzle's text, and a key's code (Qt::Key_1 to Qt::Key_9 are
// the characters' own codes).
//
// Returns the digit 1-9 that character is, or 0 for any other character
// (0 itself, a letter, a sign).
constexpr int DigitOfCharacter(char32_t character)
{
    return character >= U'1' && character <= U'9' ? int(character - U'0') : 0;
}
