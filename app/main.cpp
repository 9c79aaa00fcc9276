#include "app/Main.h"
#include "app/About.h"
#include "app/Application.h"
#include "app/Style.h"

int main(int argc, char *argv[])
{
    // The board is placed in unscaled pixels and the window scales its own
    // controls by the font: keep Qt from scaling whole windows on screens of
    // 120 pixels per inch.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    TApplication application(argc, argv);
    PrepareApplication();
    try {
        new TForm1;
        AboutBox = new TAboutBox(Form1);
        Form1->show();
        // Ask for the keyboard at once; under X without a window manager
        // nobody else gives it.
        Form1->activateWindow();
        TApplication::exec();
    } catch (...) {
        ShowCurrentException();
    }
    delete Form1;
    return 0;
}
