#pragma once

class QKeyEvent;

// Keeps the player's keys in order on the board (see KeyOrder.h): a key that
// reaches a cell while an earlier key is unanswered is held back, and
// delivered once that key's answer has been handled, to whichever control then
// has the keyboard. Watches the whole application once started.
void KeepKeysInOrder();

// A cell took press, a key it answers at its release.
void NotePressTaken(const QKeyEvent *press);

// A cell answered a release; the keys it posted are on their way.
void NoteAnswerPosted();
