#include "app/Main.h"
#include "app/About.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "app/Style.h"

#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{

QStringList Arguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    return arguments;
}

// Qt's messages while the application connects to the display, held back: when
// no display can be opened, Qt ends the process with several lines of advice that
// do not fit the case. One line says what is wrong instead.
QList<std::pair<QtMsgType, QString>> heldMessages;
QtMessageHandler previousHandler = nullptr;
QByteArray programName;

void HoldMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "%s: no display could be opened: set DISPLAY to an X display (such as :0), "
                     "or WAYLAND_DISPLAY to a Wayland one\n",
                     programName.constData());
        std::_Exit(1);
    }
    heldMessages.append({type, message});
}

std::unique_ptr<TApplication> StartApplication(int &argc, char *argv[])
{
    programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    previousHandler = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const auto &[type, message] : heldMessages)
        previousHandler(type, QMessageLogContext(), message);
    heldMessages.clear();
    return application;
}

} // namespace

int main(int argc, char *argv[])
{
    const CommandLine command = ReadCommandLine(Arguments(argc, argv));
    if (command.finished) {
        std::fputs(command.output.toLocal8Bit().constData(), command.status == 0 ? stdout : stderr);
        return command.status;
    }

    // The board is placed in unscaled pixels and the window scales its own
    // controls by the font: keep Qt from scaling whole windows on screens of
    // 120 pixels per inch.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    const std::unique_ptr<TApplication> application = StartApplication(argc, argv);
    PrepareApplication();
    try {
        new TForm1;
        AboutBox = new TAboutBox(Form1);
        Form1->show();
        // Ask for the keyboard at once; under X without a window manager
        // nobody else gives it.
        Form1->activateWindow();
        // A puzzle named on the command line opens as Open opens one, once the
        // window is up; a failure is shown as Open shows it.
        if (!command.file.isEmpty())
            QTimer::singleShot(0, Form1, Guarded([file = command.file] {
                                   if (Form1)
                                       Form1->OpenPuzzle(file);
                               }));
        TApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    delete Form1;
    return 0;
}
