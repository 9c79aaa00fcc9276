// New Puzzle and Restart on the real window: from the menu, by key and from an
// ID; the board and mode a new puzzle leaves, its one step, what Check Puzzle
// says of it, and a slow making cancelled.
#include "tests/support/TestSupport.h"

#include "shell/Announcer.h"

#include <QAccessible>
#include <QAction>
#include <QInputDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressDialog>
#include <QUndoStack>

using namespace testing;

namespace
{

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

// The clues on the board, "." for every other cell.
QString BoardClues()
{
    QString clues;
    for (int index = 0; index < CellCount; ++index)
        clues += Cell(index)->isEnabled() ? QStringLiteral(".") : Cell(index)->text();
    return clues;
}

// What Check Puzzle says of the board now.
QString Checked(const TForm1 *form)
{
    return AnswerModal([form] { Command(form, "CheckPuzzle")->trigger(); },
                       [](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); })
        .text;
}

// Waits for a making to end: its thread done and its puzzle shown.
[[nodiscard]] bool Made(const TForm1 *form, int steps)
{
    return QTest::qWaitFor([form, steps] { return Steps(form) == steps; }, 10000);
}

// An ID of the maker's own tests, with the puzzle it makes.
const char *const Id = "hard/quarterturn/3";
const QString IdPuzzle = QStringLiteral(
    ".9.78.2....8.5...76....2.5...2.....958.....747.....3...5.1....34...7.1....7.63.2.");

} // namespace

class TestNewPuzzle : public QObject
{
    Q_OBJECT

private slots:
    void fromTheMenuAndByKey();
    void fromAnId();
    void refusedIds_data();
    void refusedIds();
    void keyboardBackAfterTheBox_data();
    void keyboardBackAfterTheBox();
    void slowMakingCancelled();
};

// A level from the cell menu replaces the board, in entry mode too, as one
// step; Ctrl+Shift+N makes Medium first and then the level chosen last.
void TestNewPuzzle::fromTheMenuAndByKey()
{
    Window window;
    FillCells("12345");
    Cell(7)->setFocus(Qt::TabFocusReason);
    const BoardValue before = window->readBoard();
    QVERIFY(ChooseFromMenu(Cell(7), QStringLiteral("NewPuzzle-hard")));
    QVERIFY(Made(window.get(), 1));
    // The offscreen platform hands no activation back after a menu.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(ModeOf(window.get()), Mode::Play);
    // The keyboard is in the first open cell, ready for a digit.
    const int first = int(BoardClues().indexOf(u'.'));
    QTRY_COMPARE(FocusedCellIndex(), first);
    const QString checked = Checked(window.get());
    QVERIFY2(checked.startsWith(QStringLiteral(
                 "The clues have exactly one solution. Level: Hard.\nPuzzle ID: hard/halfturn/")),
             qPrintable(checked));
    for (int index = 0; index < CellCount; ++index)
        QCOMPARE(Cell(index)->fontColor(), clWindowText);
    // One step: undo gives the board back exactly.
    QVERIFY(Type(Qt::Key_Z, Qt::ControlModifier));
    QVERIFY(window->readBoard() == before);
    QVERIFY(Type(Qt::Key_Y, Qt::ControlModifier));
    QVERIFY(Checked(window.get()).contains(QStringLiteral("Puzzle ID: hard/halfturn/")));

    // Restart keeps the puzzle and its ID.
    QVERIFY(TypeDigits(QStringLiteral("9")));
    QVERIFY(Type(Qt::Key_R, Qt::ControlModifier));
    QVERIFY(Checked(window.get()).contains(QStringLiteral("Puzzle ID: hard/halfturn/")));

    // Ctrl+Shift+N again: the level chosen last.
    const QString hard = BoardClues();
    const int steps = Steps(window.get());
    QVERIFY(Type(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(Made(window.get(), steps + 1));
    QVERIFY(BoardClues() != hard);
    QVERIFY(Checked(window.get()).contains(QStringLiteral("Level: Hard.")));
}

void TestNewPuzzle::fromAnId()
{
    Window window;
    const ModalSeen asked =
        AnswerModal([&window] { Command(window.get(), "NewPuzzleFromId")->trigger(); },
                    [](QWidget *box) {
                        auto *dialog = qobject_cast<QInputDialog *>(box);
                        QVERIFY(dialog);
                        dialog->setTextValue(QLatin1String(Id));
                        dialog->accept();
                    });
    QVERIFY(asked.opened);
    QCOMPARE(asked.title, QStringLiteral("New Puzzle from ID"));
    QVERIFY(Made(window.get(), 1));
    QCOMPARE(BoardClues(), IdPuzzle);
    QCOMPARE(Checked(window.get()),
             QStringLiteral("The clues have exactly one solution. Level: Hard.\n"
                            "Puzzle ID: hard/quarterturn/3."));
}

void TestNewPuzzle::refusedIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("said");
    QTest::newRow("a level unknown")
        << "tricky/halfturn/1"
        << "\"tricky\" is not a level: the levels are easy, medium, hard, very-hard and "
           "fiendish.";
    QTest::newRow("two parts")
        << "hard/1"
        << "An ID has three parts with a slash between each, level/symmetry/seed, like "
           "hard/halfturn/12345.";
    QTest::newRow("a header and no ID") << "Hard \u00B7 "
                                        << "The ID is empty: write it as level/symmetry/seed, "
                                           "like hard/halfturn/12345.";
}

// An ID the maker cannot take is said inside the box, which stays open with
// the text as typed and the keyboard in it: the keys after go into the box,
// not the board, and the ID mended there makes its puzzle.
void TestNewPuzzle::refusedIds()
{
    QFETCH(QString, id);
    QFETCH(QString, said);
    Window window;
    FillCells("12345");
    Cell(7)->setFocus(Qt::TabFocusReason);
    const BoardValue before = window->readBoard();
    const QList<ModalSeen> seen = AnswerModals(
        [&window] { Command(window.get(), "NewPuzzleFromId")->trigger(); }, {[&](QWidget *box) {
            auto *dialog = qobject_cast<QInputDialog *>(box);
            QVERIFY(dialog);
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            auto *field = dialog->findChild<QLineEdit *>();
            QVERIFY(field);
            QTest::keyClicks(field, id);
            QTest::keyClick(field, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->textValue(), id);
            auto *error = dialog->findChild<QLabel *>(QStringLiteral("PuzzleIdError"));
            QVERIFY(error);
            QVERIFY(error->isVisible());
            QCOMPARE(error->text(), said);
            // Laid out in the box, below the field.
            QVERIFY(dialog->layout()->indexOf(error) >= 0);
            QVERIFY(error->geometry().top() >= field->geometry().bottom());
            QTRY_VERIFY(error->height() >= error->heightForWidth(error->width()));
            // Told to a screen reader: a notification of the box appears
            // with the sentence, and the field is described by it.
            QStringList notices;
            for (auto *announcer : dialog->findChildren<TAnnouncer *>()) {
                if (announcer->isVisible())
                    notices << QAccessible::queryAccessibleInterface(announcer)->text(
                        QAccessible::Name);
            }
            QCOMPARE(notices, QStringList({said}));
            // The box keeps the keyboard: its field has the focus once the
            // refusal is shown, which on a loaded machine takes a moment.
            QTRY_COMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->accessibleDescription(), said);
            // Typed again, the ID goes into the box.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QLatin1String(Id));
            QCOMPARE(dialog->textValue(), QLatin1String(Id));
            QCOMPARE(field->accessibleDescription(), QString());
            QVERIFY(window->readBoard() == before);
            QTest::keyClick(field, Qt::Key_Return);
        }});
    QCOMPARE(seen.value(0).title, QStringLiteral("New Puzzle from ID"));
    QVERIFY(Made(window.get(), 1));
    QCOMPARE(BoardClues(), IdPuzzle);
    for (int index = 0; index < CellCount; ++index)
        QCOMPARE(Cell(index)->fontColor(), clWindowText);
}

// Either way the box closes, the window has the keyboard back by itself (the
// offscreen platform, like X without a window manager, hands it back to none),
// and the next digit lands in the board: after a good ID in the new puzzle's
// first open cell, after Cancel in the cell that had it.
void TestNewPuzzle::keyboardBackAfterTheBox_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("clues");
    QTest::newRow("a good ID") << true << 0 << IdPuzzle;
    QTest::newRow("cancelled") << false << 7 << QString(CellCount, u'.');
}

void TestNewPuzzle::keyboardBackAfterTheBox()
{
    QFETCH(bool, accepted);
    QFETCH(int, cell);
    QFETCH(QString, clues);
    Window window;
    Cell(7)->setFocus(Qt::TabFocusReason);
    AnswerModal([&window] { Command(window.get(), "NewPuzzleFromId")->trigger(); },
                [accepted](QWidget *box) {
                    QVERIFY(QTest::qWaitForWindowActive(box));
                    QTest::keyClicks(QApplication::focusWidget(),
                                     QStringLiteral(" Hard \u00B7 ") + QLatin1String(Id));
                    QTest::keyClick(QApplication::focusWidget(),
                                    accepted ? Qt::Key_Return : Qt::Key_Escape);
                });
    QVERIFY(Made(window.get(), accepted ? 1 : 0));
    QTRY_VERIFY(window->isActiveWindow());
    QTRY_COMPARE(FocusedCellIndex(), cell);
    QCOMPARE(BoardClues(), clues);
    QVERIFY(TypeDigits(QStringLiteral("6")));
    QCOMPARE(Cell(cell)->text(), QStringLiteral("6"));
}

// A making held back shows its box; Cancel stops it and the board stays.
void TestNewPuzzle::slowMakingCancelled()
{
    qputenv("MERULIN_MAKING_DELAY_MS", "5000");
    Window window;
    FillCells("12345");
    Cell(7)->setFocus(Qt::TabFocusReason);
    const BoardValue before = window->readBoard();
    QVERIFY(Type(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    QProgressDialog *box = nullptr;
    QTRY_VERIFY((box = window->findChild<QProgressDialog *>(QStringLiteral("MakingPuzzle"))) &&
                box->isVisible());
    QCOMPARE(box->labelText(), QStringLiteral("Making a Medium puzzle..."));
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!window->findChild<QProgressDialog *>(QStringLiteral("MakingPuzzle")));
    qunsetenv("MERULIN_MAKING_DELAY_MS");
    QVERIFY(window->readBoard() == before);
    QCOMPARE(Steps(window.get()), 0);
    // The next making is not held back, and comes.
    QVERIFY(Type(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(Made(window.get(), 1));
}

QTEST_MAIN(TestNewPuzzle)
#include "test_new_puzzle.moc"
