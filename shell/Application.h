#pragma once

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

// The application object. Its one addition to QApplication is the exception
// display: an exception that leaves any event handler is caught where the event
// was dispatched and shown in a modal error box, and the event loop goes on with
// whatever the handler had already changed.
class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    // The running application object, or nullptr before there is one.
    static TApplication *current();

    bool notify(QObject *receiver, QEvent *event) override;

    // The application's main window: the first window made, which gets the
    // keyboard back after a box when no window was active before it.
    QWidget *mainForm() const { return mainForm_; }
    void setMainForm(QWidget *window) { mainForm_ = window; }

    // The application's help-file setting: the file the last help request
    // showed, or the first place it looked when none could be read.
    QString helpFile() const { return helpFile_; }
    void setHelpFile(const QString &path) { helpFile_ = path; }

private:
    QPointer<QWidget> mainForm_;
    QString helpFile_;
};

// The application's title, the caption of its message boxes: the program file's
// name without its folder, cut at its first ".", the first character as it is
// and the rest in lower case ("/usr/bin/Merulin.bin" gives "Merulin").
QString ApplicationTitleFor(const QString &programPath);
QString ApplicationTitle();

// The text the exception display shows for a message: a "." is added when the
// message is not empty and its last character sorts after ".".
QString ExceptionText(const QString &message);

// Shows the exception display for a caught exception.
void ShowException(const QString &message);
void ShowCurrentException();

// Wraps a command handler so that an exception leaving it is shown by the
// exception display before it can unwind through the toolkit's own frames (the
// widget library is built without unwinding cleanups, so its state would be left
// half-changed). Every command of the main window is connected through it.
template <typename Handler> auto Guarded(Handler handler)
{
    return [handler]() {
        try {
            handler();
        } catch (...) {
            ShowCurrentException();
        }
    };
}
