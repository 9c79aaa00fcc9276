#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// Every message box of the program is application-modal, centred on the screen,
// carries the application's title as its caption (unless it says otherwise
// below), and gives the window that was active (else the application's main
// window) back its activation when it closes.

// A plain box: no icon, one OK button.
void ShowPlainMessage(const QString &text);

// A plain box that answers a command of its own, with the command's name as its
// caption ("Paste Puzzle").
void ShowCommandMessage(const QString &command, const QString &text);

// The exception display: error icon, one OK button.
void ShowErrorMessage(const QString &text);

// A confirmation: question icon, caption "Confirm", OK (the default) and Cancel
// (also Escape and the close box). Returns the button pressed.
QMessageBox::StandardButton AskConfirmation(const QString &text);
