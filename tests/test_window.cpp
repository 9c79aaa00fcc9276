// The main window and its board as start-up leaves them.
#include "tests/support/TestSupport.h"

#include "app/DesignScale.h"
#include "app/Messages.h"
#include "board/Palette.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

using namespace testing;

class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void designedControls_data();
    void designedControls();
    void menu();
    void board();
    void initialState();
    void stacking();
    void tabOrder_data();
    void tabOrder();
    void exceptionDisplay_data();
    void exceptionDisplay();
    void startDirIsWorkingDirectory();
};

void TestWindow::designedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("Ready") << "Button1"
                           << "ClientArea" << QRect(56, 32, 161, 41) << "Ready" << true;
    QTest::newRow("group") << "GroupBox1"
                           << "ClientArea" << QRect(248, 8, 153, 81) << "Test Numbers" << true;
    QTest::newRow("On") << "TryCheckBox"
                        << "GroupBox1" << QRect(8, 32, 57, 25) << "On" << false;
    QTest::newRow("Clear All") << "ClearAllButton"
                               << "GroupBox1" << QRect(56, 16, 89, 25) << "Clear All" << false;
    QTest::newRow("Keep All") << "KeepAllButton"
                              << "GroupBox1" << QRect(56, 48, 89, 25) << "Keep All" << false;
}

// At the design resolution (120 pixels per inch) the controls stand where they
// were designed; elsewhere they are scaled by the font's text height, while the
// window's size stays.
void TestWindow::designedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, designed);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);

    Window window;
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->isEnabled(), enabled);
    QVERIFY(control->isVisible());
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isChecked());
        if (auto *push = qobject_cast<QPushButton *>(control))
            QVERIFY(!push->isDefault() && !push->autoDefault());
    } else {
        QCOMPARE(qobject_cast<QGroupBox *>(control)->title(), caption);
    }

    const qreal dpi = window->screen()->logicalDotsPerInchY();
    if (qRound(dpi) == DesignDpi) {
        QCOMPARE(control->geometry(), designed);
    } else {
        const int height = WindowTextHeight(WindowFontPixels(dpi));
        const int designHeight = WindowTextHeight(DesignFontPixels);
        QVERIFY(height != designHeight);
        QCOMPARE(control->geometry(), ScaleDesigned(designed, height, designHeight));
        if (dpi < DesignDpi)
            QVERIFY(control->width() < designed.width());
    }
    QCOMPARE(window->frameGeometry().size(), TForm1::OuterSize);
}

void TestWindow::menu()
{
    Window window;
    QCOMPARE(window->windowTitle(), QStringLiteral("Merulin"));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->MainMenu1->actions().size(), 2);
    QCOMPARE(window->File1->title(), QStringLiteral("File"));
    QCOMPARE(window->Help1->title(), QStringLiteral("Help"));

    QStringList fileItems, helpItems;
    for (QAction *action : window->File1->actions()) {
        QVERIFY(!action->isSeparator());
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(!action->isCheckable());
        fileItems << action->text();
    }
    for (QAction *action : window->Help1->actions())
        helpItems << action->text();
    QCOMPARE(fileItems, QStringList({"New", "Open", "Save All", "Save Skeleton", "Exit"}));
    QCOMPARE(helpItems, QStringList({"How to play", "About"}));
    QCOMPARE(window->SaveAll1->statusTip(), QStringLiteral("Save skeleton and filled in items"));
    QCOMPARE(window->SaveSkeleton1->statusTip(), QStringLiteral("Just save the original clues"));
}

void TestWindow::board()
{
    Window window;
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(RowBar(k)->geometry(), RowBarRect(k));
        QCOMPARE(ColumnBar(k)->geometry(), ColumnBarRect(k));
        QCOMPARE(RowBar(k)->parentWidget(), window->ClientArea);
        QCOMPARE(RowBar(k)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(RowBar(k)->palette().color(QPalette::Window), ToQColor(BarColor));
    }
    // The bars stand where the cells' pitch puts them, in unscaled pixels at any
    // resolution.
    QCOMPARE(RowBar(0)->geometry(), QRect(65, 133, 327, 26));
    QCOMPARE(ColumnBar(8)->geometry(), QRect(347, 115, 26, 327));

    const qreal dpi = window->screen()->logicalDotsPerInchY();
    const int fontPixels = qRound(14 * dpi / 72);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            TNewMaskEdit *cell = Cell(row * 9 + column);
            QCOMPARE(cell->parentWidget(), window->ClientArea);
            QCOMPARE(cell->pos(), QPoint(80 + 33 * column, 130 + 33 * row));
            QCOMPARE(cell->width(), 33);
            QCOMPARE(cell->font().pixelSize(), fontPixels);
            // The height follows the font, not the pitch.
            QCOMPARE(cell->height(), QFontMetrics(cell->font()).height() + 8);
            QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(cell->maxLength(), 32767);
        }
    }
    QCOMPARE(Cell(80)->pos(), QPoint(344, 394));
}

void TestWindow::initialState()
{
    Window window;
    const TColor squares[3][3] = {{LightSquareColor, DarkSquareColor, LightSquareColor},
                                  {DarkSquareColor, LightSquareColor, DarkSquareColor},
                                  {LightSquareColor, DarkSquareColor, LightSquareColor}};
    for (int index = 0; index < 81; ++index) {
        TNewMaskEdit *cell = Cell(index);
        QVERIFY(cell->text().isEmpty());
        QVERIFY(cell->isEnabled());
        QVERIFY(!cell->font().bold());
        QCOMPARE(cell->fontColor(), clWindowText);
        QCOMPARE(cell->color(), squares[index / 27][index % 9 / 3]);
        QCOMPARE(cell->palette().color(QPalette::Active, QPalette::Base), ToQColor(cell->color()));
    }
    QCOMPARE(Cell(40)->color(), clWhite); // the centre square
    for (int k = 0; k < 9; ++k) {
        QVERIFY(!RowBar(k)->isVisible());
        QVERIFY(!ColumnBar(k)->isVisible());
    }
    QVERIFY(window->Button1->isEnabled());
    QVERIFY(!window->TryCheckBox->isEnabled() && !window->TryCheckBox->isChecked());
    QVERIFY(!window->ClearAllButton->isEnabled() && !window->KeepAllButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    QVERIFY(AboutBox && !AboutBox->isVisible());
}

void TestWindow::stacking()
{
    Window window;
    const QObjectList children = window->ClientArea->children();
    const auto position = [&](QObject *child) { return children.indexOf(child); };
    // Later children lie above earlier ones: designed controls, then bars, then cells.
    QVERIFY(position(window->GroupBox1) < position(RowBar(0)));
    QVERIFY(position(RowBar(8)) < position(ColumnBar(0)));
    QVERIFY(position(ColumnBar(8)) < position(Cell(0)));
    for (int index = 1; index < 81; ++index)
        QVERIFY(position(Cell(index - 1)) < position(Cell(index)));
    // A shown bar is covered by the cells where it crosses the board.
    const QPoint insideCell = window->ClientArea->mapTo(window.get(), QPoint(96, 146));
    QCOMPARE(window->childAt(insideCell), Cell(0));
}

void TestWindow::tabOrder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("expected");
    QTest::newRow("to the next cell") << "" << 0 << "cell 1";
    QTest::newRow("a clue is skipped") << "clue 1" << 0 << "cell 2";
    QTest::newRow("last cell to Ready") << "" << 80 << "Button1";
    QTest::newRow("last cell to the group, Ready disabled") << "play" << 80 << "TryCheckBox";
    QTest::newRow("last cell to the board, all else disabled") << "no buttons" << 80 << "cell 0";
}

void TestWindow::tabOrder()
{
    QFETCH(QString, setup);
    QFETCH(int, from);
    QFETCH(QString, expected);

    Window window;
    if (setup == "clue 1")
        Cell(1)->setEnabled(false);
    if (setup == "play")
        window->EnterPlayMode();
    if (setup == "no buttons")
        window->Button1->setEnabled(false);
    Cell(from)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Cell(from), Qt::Key_Tab);
    Settle();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    const QString name = FocusedCellIndex() >= 0 ? QStringLiteral("cell %1").arg(FocusedCellIndex())
                                                 : focused->objectName();
    QCOMPARE(name, expected);
}

void TestWindow::exceptionDisplay_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("dot appended") << "Range check error"
                                  << "Range check error.";
    QTest::newRow("ends in a dot") << "Already said."
                                   << "Already said.";
    QTest::newRow("empty") << ""
                           << "";
}

// An exception that leaves a handler is shown in an error box and the program
// goes on, keeping what the handler had changed.
void TestWindow::exceptionDisplay()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);

    Window window;
    auto *trouble = new QPushButton(QStringLiteral("Trouble"), window->ClientArea);
    QObject::connect(trouble, &QPushButton::clicked, window.get(), Guarded([message] {
                         Cell(3)->setText(QStringLiteral("4"));
                         throw std::runtime_error(message.toStdString());
                     }));
    trouble->show();

    const ModalSeen seen =
        AnswerModal([&] { trouble->click(); }, [](QWidget *box) { PressButton(box, "OK"); });
    QVERIFY(seen.opened);
    QCOMPARE(seen.title, ApplicationTitle());
    QCOMPARE(seen.text, shown);
    QCOMPARE(seen.icon, int(QMessageBox::Critical));
    QCOMPARE(seen.buttons, QStringList{"OK"});
    QCOMPARE(Cell(3)->text(), QStringLiteral("4"));

    // An exception from an event handler outside any command reaches the same
    // display, caught where the event was dispatched.
    class Throwing : public QObject
    {
    protected:
        void customEvent(QEvent *) override { throw std::runtime_error("in an event"); }
    } throwing;
    const ModalSeen fromEvent = AnswerModal(
        [&] {
            QCoreApplication::postEvent(&throwing, new QEvent(QEvent::User));
            QCoreApplication::sendPostedEvents(&throwing);
        },
        [](QWidget *box) { PressButton(box, "OK"); });
    QCOMPARE(fromEvent.text, QStringLiteral("in an event."));
    QVERIFY(window->isVisible());
}

void TestWindow::startDirIsWorkingDirectory()
{
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        Window window;
        QCOMPARE(StartDir, QDir::currentPath());
        QVERIFY(!StartDir.endsWith(u'/'));
    }
    QVERIFY(QDir::setCurrent(before));
}

MERULIN_TEST_MAIN(TestWindow)
#include "test_window.moc"
