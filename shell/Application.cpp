/*
 * Adds exception display to the application. notify catches whatever leaves event dispatch and
 * shows it in an error box. ApplicationTitleFor derives the box caption from the program file's
 * name. ShowCurrentException rethrows the exception being handled to read its message.
 */
#include "shell/Application.h"

#include "shell/Messages.h"

#include <QFileInfo>
#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

TApplication *TApplication::current()
{
    return qobject_cast<TApplication *>(QCoreApplication::instance());
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
    }
    // Reached only after an exception was shown; the event counts as not handled.
    return false;
}

QString ApplicationTitleFor(const QString &programPath)
{
    QString name = QFileInfo(programPath).fileName();
    // Cuts at the first dot: "Merulin.bin" gives "Merulin". A name with no dot is kept whole.
    name.truncate(name.indexOf(u'.') < 0 ? name.size() : name.indexOf(u'.'));
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString ApplicationTitle()
{
    return ApplicationTitleFor(QCoreApplication::applicationFilePath());
}

QString ExceptionText(const QString &message)
{
    // Compares UTF-16 values: a final letter or digit gets a ".", as in "failed" becoming
    // "failed."; a final "!", "," or "." sorts at or below "." and is left as it is.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

void ShowException(const QString &message)
{
    ShowErrorMessage(ExceptionText(message));
}

void ShowCurrentException()
{
    try {
        // Must run inside a catch handler: rethrowing with no exception in flight calls
        // std::terminate.
        throw;
    } catch (const std::exception &error) {
        ShowException(QString::fromUtf8(error.what()));
    } catch (...) {
        // Anything that is not an exception of ours or the library's shows as an
        // empty text.
        ShowException(QString());
    }
}
