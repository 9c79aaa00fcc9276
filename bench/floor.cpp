// The least a Qt program of Merulin's shape can cost: a main window with the
// same menu bar and 81 line edits at the same places, and nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Floor"));
    QMenu *file = window.menuBar()->addMenu(QStringLiteral("File"));
    for (const char *item : {"New", "Open", "Save All", "Save Skeleton", "Exit"})
        file->addAction(QLatin1String(item));
    QMenu *help = window.menuBar()->addMenu(QStringLiteral("Help"));
    for (const char *item : {"How to play", "About"})
        help->addAction(QLatin1String(item));
    auto *client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 9; ++column)
            (new QLineEdit(client))->setGeometry(80 + 33 * column, 130 + 33 * row, 33, 33);
    window.resize(462, 526);
    window.show();
    return QApplication::exec();
}
