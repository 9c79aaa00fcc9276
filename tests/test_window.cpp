// The main window and its board as start-up leaves them.
#include "tests/support/ExpectedGeometry.h"
#include "tests/support/TestSupport.h"

#include "board/Palette.h"
#include "shell/DesignScale.h"
#include "shell/Messages.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSignalSpy>
#include <QStyleOptionMenuItem>
#include <QTimer>
#include <stdexcept>

using namespace testing;

// Each private slot is a test run by QtTest. A slot ending in _data fills a table, and the test of
// the same name reads its rows with QFETCH, running once for each row.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void designedControls_data();
    void designedControls();
    void menu();
    void keyboardCommands_data();
    void keyboardCommands();
    void altAloneKeepsTheCell();
    void board();
    void initialState();
    void stacking();
    void tabOrder_data();
    void tabOrder();
    void exceptionDisplay_data();
    void exceptionDisplay();
    void startDirIsWorkingDirectory();
};

// Makes one row for each entry of the design table's controls object, keyed by object name. The
// count is pinned at five, so adding or dropping a control in the table fails here instead of
// quietly changing how many controls are checked. A failing QCOMPARE ends this slot before any row
// is added.
void TestWindow::designedControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("designed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const QJsonObject controls = DesignTable().value(QLatin1String("controls")).toObject();
    QCOMPARE(controls.size(), 5);
    for (auto control = controls.begin(); control != controls.end(); ++control) {
        const QJsonObject design = control.value().toObject();
        // QJsonObject keeps its keys sorted, so the rows run in alphabetical order of object name.
        // Each row carries the parent's object name, the designed rectangle, the caption and
        // whether the control starts enabled.
        QTest::newRow(qPrintable(control.key()))
            << control.key() << design.value(QLatin1String("parent")).toString()
            << DesignRect(design.value(QLatin1String("rect")))
            << design.value(QLatin1String("caption")).toString()
            << design.value(QLatin1String("enabled")).toBool();
    }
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

    // A fresh window for every row, so nothing a previous row did carries over.
    Window window;
    // The row name must equal the control's objectName, or findChild returns null and the check
    // below fails.
    auto *control = window->findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget()->objectName(), parentName);
    QCOMPARE(control->isEnabled(), enabled);
    QVERIFY(control->isVisible());
    // Buttons carry their caption as text and must start unchecked. Every other listed control is
    // read as a group box whose title is the caption.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), caption);
        QVERIFY(!button->isChecked());
        // Checks that no push button is marked default or autoDefault, the properties by which Qt
        // lets a push button answer Enter.
        if (auto *push = qobject_cast<QPushButton *>(control))
            QVERIFY(!push->isDefault() && !push->autoDefault());
    } else {
        QCOMPARE(qobject_cast<QGroupBox *>(control)->title(), caption);
    }

    // The exact geometry comes from ExpectedGeometryFor for this window. When it has no entry the
    // row fails rather than passing unchecked.
    const ExpectedGeometry *expected = ExpectedGeometryFor(window.get());
    QVERIFY(expected);
    QCOMPARE(control->geometry(), expected->controls.value(name));
    // Below the design's 120 pixels per inch the text is shorter, so the control must come out
    // narrower than designed. At 120 or more, only the exact geometry above is checked.
    if (window->screen()->logicalDotsPerInchY() < 120)
        QVERIFY(control->width() < designed.width());
    // outerSize holds the width, then the height. The frame geometry, which takes in the window
    // frame, must match it at any resolution, since only the controls are scaled.
    const QJsonArray outer = DesignTable()["window"].toObject()["outerSize"].toArray();
    QCOMPARE(window->frameGeometry().size(), QSize(outer.at(0).toInt(), outer.at(1).toInt()));
}

namespace
{

// The text a menu paints for its item: the caption, and after a tab the key.
QString PaintedText(const QMenu *menu, const QAction *action)
{
    // Peek exists only to name QMenu's protected initStyleOption. Inside a class derived from
    // QMenu its address may be taken, and the member pointer is then applied to the given menu,
    // which need not be a Peek.
    struct Peek : QMenu {
        static auto initStyleOptionOf() { return &Peek::initStyleOption; }
    };
    // The style option is filled as it is before painting, so any shortcut text after a tab would
    // show up in option.text.
    QStyleOptionMenuItem option;
    (menu->*Peek::initStyleOptionOf())(&option, action);
    return option.text;
}

} // namespace

void TestWindow::menu()
{
    // The menu bar must hold exactly two top-level actions, which the checks below find as File
    // and Help.
    Window window;
    QCOMPARE(window->windowTitle(), QStringLiteral("Merulin"));
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->MainMenu1->actions().size(), 2);

    // Captions as designed, each with an access key of its own in its menu,
    // and no key shown: neither painted after the caption nor told to a
    // screen reader.
    const auto check = [](QMenu *menu, const QStringList &expected) -> bool {
        const QList<QAction *> actions = menu->actions();
        MERULIN_COMPARE(actions.size(), expected.size());
        QAccessibleInterface *menuAccessible = QAccessible::queryAccessibleInterface(menu);
        MERULIN_CHECK(menuAccessible);
        // Equal counts let action i be matched with accessible child i inside the loop.
        MERULIN_COMPARE(menuAccessible->childCount(), int(actions.size()));
        QSet<QChar> accessKeys;
        for (qsizetype i = 0; i < actions.size(); ++i) {
            QAction *action = actions.at(i);
            MERULIN_CHECK(!action->isSeparator());
            MERULIN_CHECK(!action->isCheckable());
            // Removing every & gives the caption as the user reads it; a text such as Save &All
            // becomes Save All.
            MERULIN_COMPARE(QString(action->text()).remove(u'&'), expected.at(i));
            // With no shortcut, nothing follows a tab in the painted text. The next check confirms
            // this by requiring the painted text to equal the action's own text.
            MERULIN_CHECK2(action->shortcuts().isEmpty(), qPrintable(expected.at(i)));
            MERULIN_COMPARE(PaintedText(menu, action), action->text());
            QAccessibleInterface *item = menuAccessible->child(int(i));
            MERULIN_COMPARE(item->text(QAccessible::Name), expected.at(i));
            // QKeySequence::mnemonic turns the letter after & into an Alt sequence. An empty
            // result would mean the caption has no access key.
            const QKeySequence accessKey = QKeySequence::mnemonic(action->text());
            MERULIN_CHECK2(!accessKey.isEmpty(), qPrintable(action->text()));
            // The key a screen reader says with the item is its access key.
            const QString told = item->text(QAccessible::Accelerator);
            // Compared without regard to case, since the accessible text and the sequence's string
            // may spell the letter differently.
            MERULIN_CHECK2(told.compare(accessKey.toString(), Qt::CaseInsensitive) == 0,
                           qPrintable(told));
            // The lower-cased letter after the first & goes into a set, so two items sharing a key
            // fail. For example, &Save All and Save &Skeleton would both give s.
            const QChar letter = action->text().at(action->text().indexOf(u'&') + 1).toLower();
            MERULIN_CHECK2(!accessKeys.contains(letter), qPrintable(action->text()));
            accessKeys.insert(letter);
        }
        return true;
    };
    QVERIFY(check(window->File1, {"New", "Open", "Save All", "Save Skeleton", "Exit"}));
    QVERIFY(check(window->Help1, {"How to play", "About"}));
    QCOMPARE(window->File1->title().remove(u'&'), QStringLiteral("File"));
    QCOMPARE(window->Help1->title().remove(u'&'), QStringLiteral("Help"));
    QVERIFY(!QKeySequence::mnemonic(window->File1->title()).isEmpty());
    QVERIFY(!QKeySequence::mnemonic(window->Help1->title()).isEmpty());
    // Status tips are compared exactly, unlike captions, which are compared with their & removed.
    QCOMPARE(window->SaveAll1->statusTip(), QStringLiteral("Save skeleton and filled in items"));
    QCOMPARE(window->SaveSkeleton1->statusTip(), QStringLiteral("Just save the original clues"));
}

// The rows for each command are made twice, first starting from a cell and then from Ready. The
// two Alt rows start only from a cell.
void TestWindow::keyboardCommands_data()
{
    QTest::addColumn<bool>("fromReady");  // else from a cell holding a digit
    QTest::addColumn<int>("modifierKey"); // held first, as a player does; 0 for none
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("command"); // the menu item watched, if any
    QTest::addColumn<int>("runs");        // how often it runs
    QTest::addColumn<QString>("opens");   // what comes up, by object name or title
    // Whether the cell hands the key to the window, answering none of it; one
    // it does not hand over is typed into an empty cell, which stays empty.
    QTest::addColumn<bool>("handed");
    const int ctrl = int(Qt::ControlModifier), shift = int(Qt::ShiftModifier);
    const int alt = int(Qt::AltModifier);
    const int control = int(Qt::Key_Control), altKey = int(Qt::Key_Alt);
    for (const bool fromReady : {false, true}) {
        // row returns a pointer to the new QTestData, so *row(...) << ... streams the columns into
        // it. The name gets ", from Ready" or ", from a cell" to keep the two copies apart.
        const auto row = [fromReady](const char *name) {
            return &QTest::newRow(
                qPrintable(QLatin1String(name) + (fromReady ? QLatin1String(", from Ready")
                                                            : QLatin1String(", from a cell"))));
        };
        *row("Ctrl+N New") << fromReady << control << ctrl << int(Qt::Key_N) << "New1" << 1
                           << "Confirm" << true;
        *row("Ctrl+O Open") << fromReady << control << ctrl << int(Qt::Key_O) << "Load1" << 1
                            << "OpenDialog1" << true;
        *row("Ctrl+S Save All") << fromReady << control << ctrl << int(Qt::Key_S) << "SaveAll1" << 1
                                << "SaveDialog1" << true;
        *row("Ctrl+Shift+S Save Skeleton")
            << fromReady << control << (ctrl | shift) << int(Qt::Key_S) << "SaveSkeleton1" << 1
            << "SaveDialog1" << true;
        // Exit ends a game with nothing kept: no key does it.
        *row("Ctrl+Q is no key of Exit")
            << fromReady << control << ctrl << int(Qt::Key_Q) << "Exit1" << 0 << "" << false;
        *row("F1 How to play") << fromReady << 0 << 0 << int(Qt::Key_F1) << "Howtoplay1" << 1
                               << "HelpWindow" << true;
        *row("F10 opens File") << fromReady << 0 << 0 << int(Qt::Key_F10) << "" << 0 << "File1"
                               << true;
    }
    // Alt+F and Alt+H open the menus themselves, so command is empty and runs is 0.
    QTest::newRow("Alt+F opens File, from a cell")
        << false << altKey << alt << int(Qt::Key_F) << "" << 0 << "File1" << true;
    QTest::newRow("Alt+H opens Help, from a cell")
        << false << altKey << alt << int(Qt::Key_H) << "" << 0 << "Help1" << true;
}

// Every command of the designed menus by the keyboard, from a cell and from
// Ready: the command runs, the cell answers none of the keys that made it, and
// once what it opened is closed the focus is back where it was and typing goes
// on there.
void TestWindow::keyboardCommands()
{
    QFETCH(bool, fromReady);
    QFETCH(int, modifierKey);
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, command);
    QFETCH(int, runs);
    QFETCH(QString, opens);
    QFETCH(bool, handed);

    Window window;
    // A handed key leaves the cell's 5 as it was. For a key the cell does not hand over, the cell
    // starts empty and must stay empty.
    const QString held = handed ? QStringLiteral("5") : QString();
    Cell(40)->setText(held);
    // Ready is Button1. From a cell, the press starts in cell 40, the centre.
    QWidget *const start = fromReady ? static_cast<QWidget *>(window->Button1) : Cell(40);
    start->setFocus(Qt::TabFocusReason);
    // With the text selected, any character the cell accepted would replace the 5, so an unchanged
    // text shows the key was not typed.
    Cell(40)->selectAll();
    // Counts the board checks the cell asks for; a handed key must ask for none.
    QSignalSpy checks(Cell(40), &TNewMaskEdit::boardCheckRequested);
    int triggered = 0;
    if (!command.isEmpty()) {
        auto *action = window->findChild<QAction *>(command);
        QVERIFY(action);
        // Only the watched action's triggers are counted, through a connection whose context is
        // this test object.
        connect(action, &QAction::triggered, this, [&triggered] { ++triggered; });
    }

    QString opened;
    // close records what came up, by object name or else by window title, then dismisses it
    // without acting: a message box by its Cancel button, another dialog by reject, and any other
    // window by close.
    const auto close = [&opened](QWidget *widget) {
        opened = widget->objectName().isEmpty() ? widget->windowTitle() : widget->objectName();
        if (auto *box = qobject_cast<QMessageBox *>(widget))
            QVERIFY(PressButton(box, "Cancel"));
        else if (auto *dialog = qobject_cast<QDialog *>(widget))
            dialog->reject();
        else
            widget->close();
    };
    const auto mods = Qt::KeyboardModifiers(modifiers);
    // The modifier is pressed first on start, as a player holds it. The key then goes to whichever
    // widget has the focus after that press, and anything modal that comes up is handed to close.
    AnswerModal(
        [&] {
            if (modifierKey)
                QTest::keyPress(start, Qt::Key(modifierKey), mods);
            QTest::keyPress(QApplication::focusWidget(), Qt::Key(key), mods);
        },
        close);
    // A menu opened by F10 or Alt is a popup rather than a modal window, so it is closed and
    // recorded here.
    if (QWidget *popup = QApplication::activePopupWidget())
        close(popup);
    // Windows that are not modal, such as a help window, are found among the top-level widgets.
    // QMenu objects are skipped there, since popups were dealt with above.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top != window.get() && top->isVisible() && !top->inherits("QMenu"))
            close(top);
    }
    DeliverPosted();
    // opened holds the last thing closed, or stays empty when nothing came up, matching an empty
    // opens.
    QCOMPARE(opened, opens);
    QCOMPARE(triggered, runs);

    // The focus is back where it was; the keys' releases arrive there.
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // The releases go to start in the reverse order of the presses, so a cell that acted on a
    // release would show it in the checks that follow.
    QTest::keyRelease(start, Qt::Key(key), mods);
    if (modifierKey)
        QTest::keyRelease(start, Qt::Key(modifierKey));
    DeliverPosted();
    // The check count is asserted to be zero only for handed keys.
    if (handed)
        QCOMPARE(checks.count(), 0);
    QCOMPARE(Cell(40)->text(), held);
    QVERIFY(window->isVisible());
    // From Ready, a Space must still reach Ready and put the window into Play mode. From a cell, a
    // 7 must replace the selected text, and the focus moves on from cell 40 to 41.
    if (fromReady) {
        // Ready still takes its key.
        QVERIFY(Type(Qt::Key_Space));
        QCOMPARE(ModeOf(window.get()), Mode::Play);
    } else {
        Cell(40)->selectAll();
        QVERIFY(Type(Qt::Key_7));
        QCOMPARE(Cell(40)->text(), QStringLiteral("7"));
        QCOMPARE(FocusedCellIndex(), 41);
    }
}

// Pressing and releasing Alt alone must neither open a menu nor take the focus from cell 20. The
// next digit still lands in cell 20 and moves the focus on to 21.
void TestWindow::altAloneKeepsTheCell()
{
    Window window;
    Cell(20)->setFocus(Qt::TabFocusReason);
    QVERIFY(Type(Qt::Key_Alt, Qt::AltModifier));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
    QCOMPARE(FocusedCellIndex(), 20);
    QVERIFY(Type(Qt::Key_3));
    QCOMPARE(Cell(20)->text(), QStringLiteral("3"));
    QCOMPARE(FocusedCellIndex(), 21);
}

void TestWindow::board()
{
    Window window;
    // The bars stand where the cells' pitch puts them, in unscaled pixels at any
    // resolution: one pitch apart from the first row's and the last column's.
    const QJsonObject design = DesignTable()["board"].toObject();
    const int left = design["left"].toInt(), top = design["top"].toInt();
    const int pitchX = design["cellWidth"].toInt(), pitchY = design["cellHeight"].toInt();
    // Only the first row bar and the last column bar are read from the design; the others follow
    // by whole pitches. For example, column bar 0 lies 8 * pitchX to the left of column bar 8.
    const QRect rowBar0 = DesignRect(design["rowBar0"]);
    const QRect columnBar8 = DesignRect(design["columnBar8"]);
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(RowBar(k)->geometry(), rowBar0.translated(0, k * pitchY));
        QCOMPARE(ColumnBar(k)->geometry(), columnBar8.translated((k - 8) * pitchX, 0));
        QCOMPARE(RowBar(k)->parentWidget(), window->ClientArea);
        // Bars never take the focus, so tabbing through the board never stops on one.
        QCOMPARE(RowBar(k)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(RowBar(k)->palette().color(QPalette::Window), ToQColor(BarColor));
    }

    const qreal dpi = window->screen()->logicalDotsPerInchY();
    // A 14-point font at the screen's resolution: 14 * 120 / 72 = 23.3 rounds to 23 pixels, and at
    // 96 pixels per inch 18.7 rounds to 19.
    const int fontPixels = qRound(14 * dpi / 72);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) {
            TNewMaskEdit *cell = Cell(row * 9 + column);
            QCOMPARE(cell->parentWidget(), window->ClientArea);
            QCOMPARE(cell->pos(), QPoint(left + pitchX * column, top + pitchY * row));
            QCOMPARE(cell->width(), pitchX);
            QCOMPARE(cell->font().pixelSize(), fontPixels);
            // The height follows the font, not the pitch.
            QCOMPARE(cell->height(), QFontMetrics(cell->font()).height() + 8);
            QCOMPARE(cell->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
            QCOMPARE(cell->maxLength(), 32767);
        }
    }
    // 344 = 80 + 8 * 33 and 394 = 130 + 8 * 33, the same as CellRect(8, 8) in the rules tests, so
    // the last cell keeps its design position.
    QCOMPARE(Cell(80)->pos(), QPoint(344, 394));
}

void TestWindow::initialState()
{
    Window window;
    // squares[band][stack]: index / 27 picks the band of three rows, and index % 9 / 3 picks the
    // stack of three columns. Cell 40 gives 40 / 27 = 1 and 4 / 3 = 1, so squares[1][1], a light
    // square. With the check after the loop, this requires LightSquareColor to be clWhite.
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
        // The palette's active Base colour must match the cell's colour, so what is painted agrees
        // with what color() reports.
        QCOMPARE(cell->palette().color(QPalette::Active, QPalette::Base), ToQColor(cell->color()));
    }
    QCOMPARE(Cell(40)->color(), clWhite); // the centre square
    for (int k = 0; k < 9; ++k) {
        QVERIFY(!RowBar(k)->isVisible());
        QVERIFY(!ColumnBar(k)->isVisible());
    }
    // At start, Ready is the only enabled button among these and holds the focus, while the try
    // box is disabled and unchecked.
    QVERIFY(window->Button1->isEnabled());
    QVERIFY(!window->TryCheckBox->isEnabled() && !window->TryCheckBox->isChecked());
    QVERIFY(!window->ClearAllButton->isEnabled() && !window->KeepAllButton->isEnabled());
    QCOMPARE(QApplication::focusWidget(), window->Button1);
    // AboutBox must already exist, though hidden.
    QVERIFY(AboutBox && !AboutBox->isVisible());
}

void TestWindow::stacking()
{
    Window window;
    // A parent's children list is its stacking order, with later children drawn above earlier
    // ones, so comparing indexes checks what covers what.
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
    // Each row names a setup, the cell that has the focus, and where Tab must take it, written as
    // cell N or as an object name.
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

    // clue 1 disables cell 1, as a clue's cell is. play calls EnterPlayMode, after which the row
    // expects Ready to be disabled. no buttons disables Ready, the only button enabled at start.
    Window window;
    if (setup == "clue 1")
        Cell(1)->setEnabled(false);
    if (setup == "play")
        window->EnterPlayMode();
    if (setup == "no buttons")
        window->Button1->setEnabled(false);
    Cell(from)->setFocus(Qt::OtherFocusReason);
    // Tab is sent to the cell itself, and the focus chain decides where it goes.
    QTest::keyClick(Cell(from), Qt::Key_Tab);
    DeliverPosted();
    QWidget *focused = QApplication::focusWidget();
    QVERIFY(focused);
    // A negative FocusedCellIndex means no cell has the focus, so the focused widget's object name
    // is used instead.
    const QString name = FocusedCellIndex() >= 0 ? QStringLiteral("cell %1").arg(FocusedCellIndex())
                                                 : focused->objectName();
    QCOMPARE(name, expected);
}

void TestWindow::exceptionDisplay_data()
{
    QTest::addColumn<bool>("standard"); // a std::runtime_error, or else an int
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A dot is added unless the message already ends in one. An empty message, and an int thrown
    // instead of a standard exception, both show empty text.
    QTest::newRow("dot appended") << true << "Range check error"
                                  << "Range check error.";
    QTest::newRow("ends in a dot") << true << "Already said."
                                   << "Already said.";
    QTest::newRow("empty") << true << ""
                           << "";
    QTest::newRow("not a standard exception") << false << ""
                                              << "";
}

// An exception that leaves a handler is shown in an error box and the program
// goes on, keeping what the handler had changed.
void TestWindow::exceptionDisplay()
{
    QFETCH(bool, standard);
    QFETCH(QString, message);
    QFETCH(QString, shown);

    Window window;
    // The button is a child of ClientArea, so Qt deletes it with the window. Its handler, wrapped
    // by Guarded, writes 4 into cell 3 before throwing, so the kept 4 shows that the change made
    // before the throw survives.
    auto *trouble = new QPushButton(QStringLiteral("Trouble"), window->ClientArea);
    QObject::connect(trouble, &QPushButton::clicked, window.get(), Guarded([standard, message] {
                         Cell(3)->setText(QStringLiteral("4"));
                         if (!standard)
                             throw 42;
                         throw std::runtime_error(message.toStdString());
                     }));
    trouble->show();

    // AnswerModal clicks the button and hands the box that comes up to the second callback, which
    // presses OK. seen holds the title, text, icon and buttons the box showed.
    const ModalSeen seen = AnswerModal([&] { trouble->click(); },
                                       [](QWidget *box) { QVERIFY(PressButton(box, "OK")); });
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
        // Every QEvent::User event posted to this object reaches customEvent, which throws.
        void customEvent(QEvent *) override { throw std::runtime_error("in an event"); }
    } throwing;
    const ModalSeen fromEvent = AnswerModal(
        [&] {
            // sendPostedEvents delivers the event at once, so the throw happens inside the call
            // AnswerModal is running. The message in an event gets its dot, as in the rows above.
            QCoreApplication::postEvent(&throwing, new QEvent(QEvent::User));
            QCoreApplication::sendPostedEvents(&throwing);
        },
        [](QWidget *box) { QVERIFY(PressButton(box, "OK")); });
    QCOMPARE(fromEvent.text, QStringLiteral("in an event."));
    // The window is still shown after both errors.
    QVERIFY(window->isVisible());
}

void TestWindow::startDirIsWorkingDirectory()
{
    // The working directory moves to a fresh temporary folder, so StartDir can be told apart from
    // the directory the tests started in. It is changed back at the end.
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    {
        // The window lives in its own block, so it is destroyed before the directory is changed
        // back. The temporary folder is removed only later, when elsewhere goes out of scope.
        Window window;
        QCOMPARE(StartDir, QDir::currentPath());
        // StartDir must carry no trailing slash, matching QDir::currentPath.
        QVERIFY(!StartDir.endsWith(u'/'));
    }
    QVERIFY(QDir::setCurrent(before));
}

MERULIN_TEST_MAIN(TestWindow)
#include "test_window.moc"
