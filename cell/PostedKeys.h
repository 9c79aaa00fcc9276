#pragma once

#include <Qt>

class QWidget;

// Queues a key press, as if typed, to be handled after the event in progress and
// after every key posted before it. When it is handled it goes to whichever
// widget has the focus at that moment (or, when the application reports none,
// to the focus widget of origin's window) with the modifier keys held at that
// moment, so a posted Tab moves backwards while Shift is down. No release
// follows.
void PostKeyPress(QWidget *origin, Qt::Key key);
