// "How to play", the About box, and what the cells tell assistive technology.
#include "tests/support/TestSupport.h"

#include "app/Help.h"
#include "board/BoardCheck.h"
#include "board/Palette.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

using namespace testing;

namespace
{

QTextBrowser *HelpText()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "HelpWindow" && top->isVisible())
            return top->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    }
    return nullptr;
}

int HelpWindows()
{
    int count = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        count += top->objectName() == "HelpWindow";
    return count;
}

} // namespace

class TestHelpAbout : public QObject
{
    Q_OBJECT

private slots:
    void helpPath_data();
    void helpPath();
    void helpFromStartDir();
    void missingHelpShowsBuiltInCopy();
    void aboutBox();
    void aboutKeys_data();
    void aboutKeys();
    void aboutKeepsItsPlace();
    void accessibleCells();
    void descriptions();
    void closingMainWindowEndsWithAboutShown();
};

void TestHelpAbout::helpPath_data()
{
    QTest::addColumn<QString>("startDir");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << "/home/player/puzzles"
                            << "/home/player/puzzles/Merulin.hlp";
    QTest::newRow("root keeps its separator") << "/"
                                              << "//Merulin.hlp";
}

void TestHelpAbout::helpPath()
{
    QFETCH(QString, startDir);
    QFETCH(QString, path);
    QCOMPARE(HelpFilePath(startDir), path);
}

void TestHelpAbout::helpFromStartDir()
{
    QTemporaryDir start, elsewhere;
    QFile help(start.filePath("Merulin.hlp"));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("<h1>Marker page</h1><p>Read me.</p><a href=\"https://example.org/\">out</a>");
    help.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    {
        Window window;
        QVERIFY(QDir::setCurrent(elsewhere.path())); // as a file dialog might
        window->Howtoplay1->trigger();
        Settle();
        QCOMPARE(HelpFile, start.path() + "/Merulin.hlp");
        QVERIFY(HelpText());
        QVERIFY(HelpText()->toPlainText().contains("Marker page"));
        QVERIFY(!HelpText()->openExternalLinks() && !HelpText()->openLinks());

        window->Howtoplay1->trigger();
        Settle();
        QCOMPARE(HelpWindows(), 1);
    }
    QVERIFY(QDir::setCurrent(before));
}

void TestHelpAbout::missingHelpShowsBuiltInCopy()
{
    QTemporaryDir start;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    {
        Window window;
        window->Howtoplay1->trigger();
        Settle();
        QVERIFY(HelpText());
        const QString text = HelpText()->toPlainText();
        QVERIFY2(
            text.startsWith(
                QStringLiteral("The help file %1/Merulin.hlp could not be read").arg(start.path())),
            qPrintable(text.left(200)));
        QVERIFY(text.contains("How to play Merulin"));
        QVERIFY(text.contains("Test Numbers"));
    }
    QVERIFY(QDir::setCurrent(before));
}

void TestHelpAbout::aboutBox()
{
    Window window;
    QVERIFY(!AboutBox->isVisible());
    window->About1->trigger();
    Settle();
    QVERIFY(AboutBox->isVisible());
    QVERIFY(!AboutBox->isModal());
    QCOMPARE(AboutBox->windowTitle(), QStringLiteral("About Merulin"));
    QCOMPARE(AboutBox->ProductName->text(), QStringLiteral("Merulin Sudoku Solver"));
    QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version 1.0"));
    QVERIFY(!AboutBox->Copyright->text().isEmpty());
    QVERIFY(AboutBox->Comments->wordWrap());
    QCOMPARE(AboutBox->OKButton->text(), QStringLiteral("OK"));
    QVERIFY(AboutBox->OKButton->isDefault());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    if (qRound(AboutBox->screen()->logicalDotsPerInchY()) == 120) {
        QCOMPARE(AboutBox->size(), QSize(367, 262));
        QCOMPARE(AboutBox->Panel1->geometry(), QRect(10, 10, 346, 198));
        QCOMPARE(AboutBox->OKButton->geometry(), QRect(137, 222, 92, 30));
    }
    const QRect screen = AboutBox->screen()->geometry();
    QCOMPARE(AboutBox->frameGeometry().center().x(), screen.center().x());

    // The main window stays usable, and About again shows the same one box.
    QVERIFY(window->isEnabled() && !QApplication::activeModalWidget());
    window->About1->trigger();
    Settle();
    int boxes = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        boxes += qobject_cast<TAboutBox *>(top) != nullptr;
    QCOMPARE(boxes, 1);
    QCOMPARE(QApplication::activeWindow(), AboutBox);
}

void TestHelpAbout::aboutKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("OK") << "OK" << false;
    QTest::newRow("Enter") << "Enter" << false;
    QTest::newRow("Escape") << "Escape" << true;
    QTest::newRow("close box") << "close" << false;
}

void TestHelpAbout::aboutKeys()
{
    QFETCH(QString, how);
    QFETCH(bool, stillShown);
    Window window;
    window->About1->trigger();
    Settle();
    if (how == "OK")
        AboutBox->OKButton->click();
    else if (how == "Enter")
        QTest::keyClick(AboutBox, Qt::Key_Return);
    else if (how == "Escape")
        QTest::keyClick(AboutBox, Qt::Key_Escape);
    else
        AboutBox->close();
    Settle();
    QCOMPARE(AboutBox->isVisible(), stillShown);
    QVERIFY(window->isVisible());
    // Closed, it hands the keyboard back to the main window, as a message box does.
    QTRY_COMPARE(QApplication::activeWindow(), stillShown ? static_cast<QWidget *>(AboutBox)
                                                          : static_cast<QWidget *>(window.get()));
    window->About1->trigger();
    Settle();
    QVERIFY(AboutBox->isVisible());
}

void TestHelpAbout::aboutKeepsItsPlace()
{
    Window window;
    window->About1->trigger();
    Settle();
    AboutBox->move(40, 60);
    Settle();
    const QPoint moved = AboutBox->pos();
    AboutBox->OKButtonClick();
    window->About1->trigger();
    Settle();
    QCOMPARE(AboutBox->pos(), moved);
}

void TestHelpAbout::closingMainWindowEndsWithAboutShown()
{
    Window window;
    window->About1->trigger();
    window->Howtoplay1->trigger();
    Settle();
    QVERIFY(AboutBox->isVisible() && HelpText());
    // Inside the real event loop: closing the main window must end it, though
    // the About box and the help window are still shown.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

void TestHelpAbout::accessibleCells()
{
    Window window;
    Cell(0)->setText(QStringLiteral("7"));
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(Cell(0));
    QAccessibleInterface *last = QAccessible::queryAccessibleInterface(Cell(80));
    QVERIFY(first && last);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Row 1, column 1"));
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Row 9, column 9"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Cell(10))->text(QAccessible::Name),
             QStringLiteral("Row 2, column 2"));
    QCOMPARE(first->text(QAccessible::Value), QStringLiteral("7"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Button1)->text(QAccessible::Name),
             QStringLiteral("Ready"));
}

namespace
{

QString DescriptionOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("(none)");
}

QString NameOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

} // namespace

// A screen reader learns what a sighted player sees: clues, test numbers, and
// which of a cell's units show complete.
void TestHelpAbout::descriptions()
{
    Window window;
    // All but the bottom-right cell: rows and columns 1 to 8 and squares 1 to 8
    // are complete, row 9, column 9 and square 9 are not.
    QString board = QString::fromLatin1(Solution);
    board[80] = u'.';
    FillCells(board);
    window->Button1->setFocus();
    CheckBoard();
    QCOMPARE(DescriptionOf(Cell(0)),
             QStringLiteral("row 1 complete; column 1 complete; square 1 complete"));
    QCOMPARE(DescriptionOf(Cell(72)), QStringLiteral("column 1 complete; square 7 complete"));
    QCOMPARE(DescriptionOf(Cell(79)), QStringLiteral("column 8 complete"));
    QCOMPARE(DescriptionOf(Cell(80)), QString());
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(NameOf(RowBar(k)), QStringLiteral("Row %1 complete").arg(k + 1));
        QCOMPARE(NameOf(ColumnBar(k)), QStringLiteral("Column %1 complete").arg(k + 1));
    }

    // Ready makes clues at once, before any check.
    window->Button1->click();
    QCOMPARE(DescriptionOf(Cell(80)), QString());
    QCOMPARE(DescriptionOf(Cell(72)), QStringLiteral("clue; column 1 complete; square 7 complete"));

    // A test number, typed with the switch on.
    Cell(80)->setEnabled(true);
    window->TryCheckBox->setChecked(true);
    Cell(80)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Cell(80), Qt::Key_5);
    Settle();
    QCOMPARE(Cell(80)->fontColor(), TrialColor);
    QCOMPARE(DescriptionOf(Cell(80)), QStringLiteral("test number"));
}

MERULIN_TEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
