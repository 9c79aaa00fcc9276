#pragma once

#include "shell/Application.h"

#include <QString>

#include <memory>

class TForm1;

// Start-up, as the program runs it and its widget tests and benchmarks run it
// too: a global or setting added here is set up in all of them.

// Makes the application object, with everything the program sets before its
// first window: how Qt scales windows (set before the object is made), the
// style, and single key releases for held keys on X11. Qt's messages while it
// connects to the display are held back: when no display can be opened, one
// line on stderr says so and the process ends with status 1.
std::unique_ptr<TApplication> StartApplication(int &argc, char **argv);

// Makes the main window (Form1) and the About box, shows the window and asks
// for the keyboard at once: under X without a window manager nobody else gives
// it.
TForm1 *ShowMainWindow();

// A puzzle named on the command line: opened as Open opens one (the keyboard
// then in the board), once the window's event loop runs; a failure is shown
// as Open shows it.
void OpenAtStart(TForm1 *form, const QString &fileName);
