// A board that comes in, whichever way it comes: Open (and the command line,
// which opens as Open does), a dropped file, a pasted puzzle. Each starts from
// a board in play with a test number, a blue empty cell, a bold entry and
// marks, and must leave the same board behind.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

using namespace testing;

namespace
{

// Row 1 complete, so that the bars show what came in; cell 10 is open.
const QString Incoming = QStringLiteral("534678912") + QStringLiteral("6..195...") +
                         QStringLiteral(".98....6.") + QString(54, u'.');

enum class Way { Open, Drop, Paste };

// Runs zero timers set so far: a drop opens its file from one.
void RunZeroTimers()
{
    bool after = false;
    QTimer::singleShot(0, [&after] { after = true; });
    QTRY_VERIFY(after);
}

} // namespace

class TestIncoming : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void boardComesIn_data();
    void boardComesIn();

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
    QTest::newRow("Open") << int(Way::Open);
    QTest::newRow("a dropped file") << int(Way::Drop);
    QTest::newRow("Paste Puzzle") << int(Way::Paste);
}

void TestIncoming::boardComesIn()
{
    QFETCH(int, way);
    Window window;
    // A game in play: a clue, bold entries, test numbers on, one of them in
    // an empty cell, marks in another; the keyboard in cell 30.
    FillCells("9");
    window->Button1Click();
    window->TryCheckBox->setChecked(true);
    Cell(2)->setText(QStringLiteral("4"));
    Cell(2)->setFontColor(TrialColor);
    Cell(7)->setFontColor(TrialColor);
    Cell(40)->setMarks(MarkOf(2) | MarkOf(5));
    Cell(30)->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(FocusedCellIndex(), 30);
    const BoardValue before = window->readBoard();
    const int steps = window->findChild<QUndoStack *>()->count();

    const QString file = folder_->filePath(QStringLiteral("incoming.sdm"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(Incoming.toLatin1() + '\n');
    }
    switch (Way(way)) {
    case Way::Open:
        window->openPuzzle(file);
        break;
    case Way::Drop: {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        const QPoint over = Cell(40)->mapTo(window.get(), QPoint(5, 5));
        QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.get(), &drop);
        RunZeroTimers();
        break;
    }
    case Way::Paste:
        QGuiApplication::clipboard()->setText(Incoming);
        Command(window.get(), "PastePuzzle")->trigger();
        break;
    }
    DeliverPosted();

    const BoardValue after = window->readBoard();
    QCOMPARE(after.mode, BoardMode::Play);
    QVERIFY(window->TryCheckBox->isChecked()); // "On" as it was
    for (int index = 0; index < CellCount; ++index) {
        const CellValue &cell = after.cells[std::size_t(index)];
        const QChar given = Incoming[index];
        QCOMPARE(cell.text, given == u'.' ? QString() : QString(given));
        QCOMPARE(cell.clue, given != u'.');
        QCOMPARE(cell.ink, clWindowText); // no test number survives
        QCOMPARE(cell.bold, before.cells[std::size_t(index)].bold);
        QCOMPARE(cell.marks, PencilMarks(0));
    }
    // The verdict is painted: row 1 and square 1 are complete, nothing else.
    QVERIFY(RowBarShown(0));
    QVERIFY(!RowBarShown(1));
    QVERIFY(!ColumnBarShown(0));
    // Open and a drop leave the keyboard where it was, unless a clue came
    // there; a paste takes it to the first open cell.
    QCOMPARE(FocusedCellIndex(), way == int(Way::Paste) ? 10 : 30);
    QCOMPARE(window->findChild<QUndoStack *>()->count(), steps + 1);

    // One step takes all of it back, test numbers and marks included.
    Command(window.get(), "Undo")->trigger();
    DeliverPosted();
    QCOMPARE(window->readBoard(), before);
}

MERULIN_TEST_MAIN(TestIncoming)
#include "test_incoming.moc"
