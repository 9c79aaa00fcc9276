#include "app/Startup.h"

#include "app/About.h"
#include "app/Main.h"
#include "app/Style.h"
#include "app/X11AutoRepeat.h"

#include <QFileInfo>
#include <QList>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace
{

// Qt's messages while the application connects to the display, held back: when
// no display can be opened, Qt ends the process with several lines of advice that
// do not fit the case. One line says what is wrong instead.
QList<std::pair<QtMsgType, QString>> heldMessages;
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

} // namespace

std::unique_ptr<TApplication> StartApplication(int &argc, char **argv)
{
    // The board is placed in unscaled pixels and the window scales its own
    // controls by the font: keep Qt from scaling whole windows on screens of
    // 120 pixels per inch.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);

    programName = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName().toLocal8Bit();
    const QtMessageHandler previousHandler = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<TApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    for (const auto &[type, message] : std::as_const(heldMessages))
        previousHandler(type, QMessageLogContext(), message);
    heldMessages.clear();

    QApplication::setStyle(new TMerulinStyle);
    UseDetectableAutoRepeat();
    return application;
}

TForm1 *ShowMainWindow()
{
    auto *form = new TForm1;
    AboutBox = new TAboutBox(form);
    form->show();
    form->activateWindow();
    return form;
}

void OpenAtStart(TForm1 *form, const QString &fileName)
{
    QTimer::singleShot(0, form, Guarded([form, fileName] { form->openPuzzle(fileName); }));
}
