// A board that comes in, whichever way it comes: Open, the command line, a
// dropped file, a pasted puzzle, a new puzzle (also from an ID), Restart; and
// an Open cancelled, which brings nothing. Each from the board as the window
// starts, and from a game in play with clues an earlier game left bold, a test
// number, a blue empty cell and marks, which must leave the same board behind;
// and Restart's keyboard on boards whose first cell is open or not.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

using namespace testing;

namespace
{

// Row 1 complete, so that the bars show what came in; cell 9 a clue, cell 10
// the player's 2, cell 11 the first empty open cell. As a saved game and as a
// pasted line.
const QByteArray IncomingFile = "534678912"
                                "6B" +
                                QByteArray(70, '0');
const QString IncomingLine =
    QStringLiteral("534678912") + QStringLiteral("6+2") + QString(70, u'.');
const QString IncomingTexts =
    QStringLiteral("5346789126") + QStringLiteral("2") + QString(70, u'.');
const QString IncomingClues = QStringLiteral("5346789126") + QString(71, u'.');

// A made puzzle's ID, and its clues.
const QString MadeId = QStringLiteral("hard/quarterturn/3");
const QString MadeClues = QStringLiteral(
    ".9.78.2....8.5...76....2.5...2.....958.....747.....3...5.1....34...7.1....7.63.2.");

enum class Way {
    Open,
    CommandLine,
    Drop,
    Paste,
    NewPuzzle,
    NewPuzzleFromId,
    Restart,
    OpenCancelled
};

// The board before: as the window starts, or a game in play.
enum class Before { Fresh, Played };

// Where the keyboard is: a cell's index, Ready, or (for a puzzle made at
// random, which holds no entry) its first cell that is no clue.
constexpr int OnReady = -1;
constexpr int FirstOpen = -2;

// Runs zero timers set so far: a drop and the command line open their file
// from one.
void RunZeroTimers()
{
    bool after = false;
    QTimer::singleShot(0, [&after] { after = true; });
    QTRY_VERIFY(after);
}

int Steps(const TForm1 *form)
{
    return form->findChild<QUndoStack *>()->count();
}

// The clues on the board, "." for every other cell.
QString BoardClues(const BoardValue &board)
{
    QString clues;
    for (const CellValue &cell : board.cells)
        clues += cell.clue ? cell.text : QStringLiteral(".");
    return clues;
}

// A game begun with Ready on a board that an earlier game left bold all over:
// its clues in cells 0 and 1 are bold like the entries. Test numbers on, one
// in cell 2 and one in the empty cell 7, marks in cell 40; the keyboard in
// cell 30.
[[nodiscard]] bool PlayGame(TForm1 *form)
{
    form->Button1Click();
    AnswerModal([form] { form->New1->trigger(); },
                [](QWidget *box) { QVERIFY(PressButton(box, QStringLiteral("OK"))); });
    MERULIN_CHECK(ModeOf(form) == Mode::Entry);
    FillCells("53");
    form->Button1Click();
    MERULIN_CHECK(Cell(0)->font().bold() && !Cell(0)->isEnabled());
    form->TryCheckBox->setChecked(true);
    Cell(2)->setText(QStringLiteral("4"));
    Cell(2)->setFontColor(TrialColor);
    Cell(7)->setFontColor(TrialColor);
    Cell(40)->setMarks(MarkOf(2) | MarkOf(5));
    Cell(30)->setFocus(Qt::OtherFocusReason);
    MERULIN_COMPARE(form->focusWidget(), static_cast<QWidget *>(Cell(30)));
    return true;
}

} // namespace

class TestIncoming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void boardComesIn_data();
    void boardComesIn();
    void restartGoesToTheFirstOpenCell_data();
    void restartGoesToTheFirstOpenCell();
    void fileIsReadByOneRule_data();
    void fileIsReadByOneRule();

private:
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestIncoming::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

void TestIncoming::boardComesIn_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("focus"); // where the keyboard is afterwards
    const struct {
        const char *name;
        Way way;
        int fresh, played;
    } ways[] = {
        {"Open", Way::Open, 11, 11},
        {"the command line", Way::CommandLine, 11, 11},
        {"a dropped file", Way::Drop, 11, 11},
        {"Paste Puzzle", Way::Paste, 11, 11},
        {"New Puzzle", Way::NewPuzzle, FirstOpen, FirstOpen},
        {"New Puzzle from ID", Way::NewPuzzleFromId, 0, 0},
        // Greyed before Ready: nothing comes in.
        {"Restart Puzzle", Way::Restart, OnReady, 2},
        {"Open cancelled", Way::OpenCancelled, OnReady, 30},
    };
    for (const auto &row : ways) {
        QTest::addRow("%s, at start", row.name) << int(row.way) << int(Before::Fresh) << row.fresh;
        QTest::addRow("%s, from a game in play", row.name)
            << int(row.way) << int(Before::Played) << row.played;
    }
}

// Every way a board comes in, from the board as the window starts and from a
// game in play: what becomes of the board before, where the keyboard goes, and
// the one step that takes it all back.
void TestIncoming::boardComesIn()
{
    QFETCH(int, way);
    QFETCH(int, before);
    QFETCH(int, focus);
    Window window;
    TForm1 *form = window.get();
    if (Before(before) == Before::Played)
        QVERIFY(PlayGame(form));
    const BoardValue was = form->readBoard();
    const bool onWas = form->TryCheckBox->isChecked();
    const int steps = Steps(form);

    const QString file = folder_->filePath(QStringLiteral("incoming.mrl"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(IncomingFile), qint64(CellCount));
    }
    const auto openDialog = [form](const std::function<void(QFileDialog *)> &answer) {
        const ModalSeen seen = AnswerModal([form] { form->Load1->trigger(); },
                                           [&answer](QWidget *modal) {
                                               auto *dialog = qobject_cast<QFileDialog *>(modal);
                                               QVERIFY(dialog);
                                               answer(dialog);
                                           });
        QVERIFY(seen.opened);
    };
    switch (Way(way)) {
    case Way::Open:
        openDialog([&file](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(file);
            static_cast<QDialog *>(dialog)->accept();
        });
        break;
    case Way::OpenCancelled:
        openDialog([](QFileDialog *dialog) { dialog->reject(); });
        break;
    case Way::CommandLine:
        OpenAtStart(form, file);
        RunZeroTimers();
        break;
    case Way::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint over = Cell(40)->mapTo(form, QPoint(5, 5));
        QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &enter);
        QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form, &drop);
        RunZeroTimers();
        break;
    }
    case Way::Paste:
        QGuiApplication::clipboard()->setText(IncomingLine);
        Command(form, "PastePuzzle")->trigger();
        break;
    case Way::NewPuzzle:
        Command(form, "NewPuzzle")->trigger();
        QVERIFY(QTest::qWaitFor([form, steps] { return Steps(form) == steps + 1; }, 10000));
        break;
    case Way::NewPuzzleFromId:
        AnswerModal([form] { Command(form, "NewPuzzleFromId")->trigger(); },
                    [](QWidget *box) {
                        auto *dialog = qobject_cast<QInputDialog *>(box);
                        QVERIFY(dialog);
                        dialog->setTextValue(MadeId);
                        dialog->accept();
                    });
        QVERIFY(QTest::qWaitFor([form, steps] { return Steps(form) == steps + 1; }, 10000));
        break;
    case Way::Restart:
        Command(form, "RestartPuzzle")->trigger();
        break;
    }
    DeliverPosted();

    // Where play goes on, in the window that has the keyboard whenever it is
    // active (a box closing need not hand it back here offscreen).
    const BoardValue after = form->readBoard();
    if (focus == FirstOpen)
        focus = int(BoardClues(after).indexOf(u'.'));
    QWidget *const expected = focus == OnReady ? static_cast<QWidget *>(form->Button1)
                                               : static_cast<QWidget *>(Cell(focus));
    const bool cameIn = Way(way) != Way::OpenCancelled &&
                        !(Way(way) == Way::Restart && Before(before) == Before::Fresh);
    if (!cameIn) {
        QCOMPARE(after, was);
        QCOMPARE(Steps(form), steps);
        QCOMPARE(form->focusWidget(), expected);
        return;
    }
    QCOMPARE(form->focusWidget(), expected);
    QCOMPARE(after.mode, BoardMode::Play);
    QCOMPARE(form->TryCheckBox->isChecked(), onWas); // "On" as it was
    const bool fromFile = way == int(Way::Open) || way == int(Way::CommandLine) ||
                          way == int(Way::Drop) || way == int(Way::Paste);
    if (fromFile) {
        QCOMPARE(BoardClues(after), IncomingClues);
        for (int index = 0; index < CellCount; ++index) {
            const QChar given = IncomingTexts[index];
            QCOMPARE(after.cells[std::size_t(index)].text,
                     given == u'.' ? QString() : QString(given));
        }
        // The verdict is painted: row 1 is complete, nothing else.
        QVERIFY(RowBarShown(0));
        QVERIFY(!RowBarShown(1));
        QVERIFY(!ColumnBarShown(0));
    }
    if (way == int(Way::NewPuzzleFromId))
        QCOMPARE(BoardClues(after), MadeClues);
    if (way == int(Way::Restart))
        QCOMPARE(BoardClues(after), QStringLiteral("53") + QString(79, u'.'));
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = after.cells[std::size_t(index)];
        QCOMPARE(cell.ink, clWindowText); // no test number survives
        // Clues regular, open cells bold, whatever the board before had.
        QCOMPARE(cell.bold, !cell.clue);
        QCOMPARE(cell.marks, PencilMarks(0));
    }
    QCOMPARE(Steps(form), steps + 1);

    // One step takes all of it back, test numbers and marks included.
    Command(form, "Undo")->trigger();
    DeliverPosted();
    QCOMPARE(form->readBoard(), was);
}

void TestIncoming::restartGoesToTheFirstOpenCell_data()
{
    QTest::addColumn<QString>("clues");   // set before Ready
    QTest::addColumn<QString>("entries"); // typed after it
    QTest::addColumn<int>("focus");
    QTest::newRow("the first cell open, an entry in it") << ".53"
                                                         << "4" << 0;
    QTest::newRow("the first cell open and empty, an entry after it") << ".53"
                                                                      << "...4" << 0;
    QTest::newRow("the first two cells clues") << "53"
                                               << "..4" << 2;
    QTest::newRow("row 1 clues, row 2 open") << "534678912"
                                             << ".........6" << 9;
}

// Restart leaves the keyboard in the board's first open cell, wherever the
// keyboard was and whichever cells held entries, the first cell included.
void TestIncoming::restartGoesToTheFirstOpenCell()
{
    QFETCH(QString, clues);
    QFETCH(QString, entries);
    QFETCH(int, focus);
    Window window;
    TForm1 *form = window.get();
    FillCells(clues);
    form->Button1Click();
    QCOMPARE(form->readBoard().mode, BoardMode::Play);
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index] != u'.')
            Cell(int(index))->setText(QString(entries[index]));
    }
    Cell(60)->setFocus(Qt::OtherFocusReason);
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(Cell(60)));

    Command(form, "RestartPuzzle")->trigger();
    DeliverPosted();
    QCOMPARE(BoardClues(form->readBoard()), clues + QString(CellCount - clues.size(), u'.'));
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index] != u'.')
            QCOMPARE(Cell(int(index))->text(), QString());
    }
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(Cell(focus)));
}

// The ways a file comes in, each read by the same rule.
enum class FileWay { Open, CommandLine, Drop, Pdf };

void TestIncoming::fileIsReadByOneRule_data()
{
    QTest::addColumn<int>("way");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("refusal"); // "%1" the file; "": it opens
    const struct {
        const char *name;
        FileWay way;
    } ways[] = {
        {"Open", FileWay::Open},
        {"the command line", FileWay::CommandLine},
        {"a drop", FileWay::Drop},
        {"--pdf", FileWay::Pdf},
    };
    // Cell 0 "#" and cell 1 a line end, clues holding the byte; cell 2 "M",
    // the player's "=" (the byte less 16); then a line end and more, not read.
    const QByteArray odd = "#\nM" + QByteArray(78, '0') + "\nroot:x:0:0\n";
    const struct {
        const char *name, *file;
        QByteArray content;
        const char *refusal;
    } files[] = {
        {"odd bytes named as a puzzle file", "odd.MRL", odd, ""},
        {"a read-me", "README.md",
         "# Merulin\n\nA board of 81 cells to work through by hand, with marks and tests.\n",
         "\"%1\" is neither a puzzle file nor a text puzzle: line 3 holds \"A\", which is no "
         "digit and no mark of an empty cell."},
        {"a password file", "passwd",
         "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n",
         "\"%1\" is neither a puzzle file nor a text puzzle: line 1 holds \"r\", which is no "
         "digit and no mark of an empty cell."},
        {"a short web page", "page.html", "<html><body><p>Nothing</p></body></html>\n",
         "\"%1\" is neither a puzzle file nor a text puzzle: its markup holds no table."},
        {"a short puzzle file", "short.mrl", "4B" + QByteArray(38, '0'),
         "\"%1\" is not a whole puzzle: it holds only 40 of the 81 cells."},
    };
    for (const auto &way : ways) {
        for (const auto &file : files)
            QTest::addRow("%s, %s", way.name, file.name)
                << int(way.way) << QString::fromLatin1(file.file) << file.content
                << QString::fromLatin1(file.refusal);
    }
}

// Open, the command line, a drop and --pdf give a file the same reader: a
// file named as a puzzle file is its bytes, any other that is no text puzzle
// is refused in the text reader's words, and the board is left alone.
void TestIncoming::fileIsReadByOneRule()
{
    QFETCH(int, way);
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, refusal);
    const QString file = folder_->filePath(name);
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(content), qint64(content.size()));
    }
    if (FileWay(way) == FileWay::Pdf) {
        const QString pdf = folder_->filePath(QStringLiteral("sheet.pdf"));
        QProcess program;
        program.start(QStringLiteral(MERULIN_BINARY), {QStringLiteral("--pdf"), pdf, file});
        QVERIFY(program.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        if (refusal.isEmpty()) {
            QCOMPARE(program.exitCode(), 0);
            QVERIFY2(said.startsWith(QStringLiteral("merulin: wrote 1 puzzle on 1 page")),
                     qPrintable(said));
            QVERIFY(QFile::exists(pdf));
        } else {
            QCOMPARE(program.exitCode(), 1);
            QCOMPARE(said, QStringLiteral("merulin: %1\n").arg(refusal.arg(file)));
            QVERIFY(!QFile::exists(pdf));
        }
        return;
    }

    Window window;
    TForm1 *form = window.get();
    const BoardValue was = form->readBoard();
    const std::function<void(QWidget *)> pressOk = [](QWidget *box) {
        QVERIFY(PressButton(box, QStringLiteral("OK")));
    };
    QList<std::function<void(QWidget *)>> answers;
    std::function<void()> bringIn;
    switch (FileWay(way)) {
    case FileWay::Open:
        answers << [&file](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            QVERIFY(dialog);
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(edit);
            edit->setText(file);
            static_cast<QDialog *>(dialog)->accept();
        };
        bringIn = [form] { form->Load1->trigger(); };
        break;
    case FileWay::CommandLine:
        bringIn = [form, &file] {
            OpenAtStart(form, file);
            RunZeroTimers();
        };
        break;
    case FileWay::Drop:
        bringIn = [form, &file] {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(file)});
            const QPoint over = Cell(40)->mapTo(form, QPoint(5, 5));
            QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &enter);
            QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(form, &drop);
            RunZeroTimers();
        };
        break;
    case FileWay::Pdf:
        break;
    }
    if (!refusal.isEmpty())
        answers << pressOk;
    QList<ModalSeen> seen;
    if (answers.isEmpty())
        bringIn();
    else
        seen = AnswerModals(bringIn, answers);
    DeliverPosted();

    if (!refusal.isEmpty()) {
        QVERIFY(seen.last().opened);
        QCOMPARE(seen.last().text, refusal.arg(file));
        QCOMPARE(form->readBoard(), was);
        return;
    }
    QCOMPARE(Cell(0)->text(), QStringLiteral("#"));
    QVERIFY(!Cell(0)->isEnabled());
    QCOMPARE(Cell(1)->text(), QStringLiteral("\n"));
    QVERIFY(!Cell(1)->isEnabled());
    QCOMPARE(Cell(2)->text(), QStringLiteral("="));
    QVERIFY(Cell(2)->isEnabled());
    QCOMPARE(Cell(3)->text(), QString());
    QCOMPARE(ModeOf(form), Mode::Play);
}

MERULIN_TEST_MAIN(TestIncoming)
#include "test_incoming.moc"
