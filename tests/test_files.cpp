// Save All, Save Skeleton and Open through the real dialogs.
#include "tests/support/TestSupport.h"

#include "app/PuzzleDialogs.h"
#include "board/BoardCheck.h"
#include "board/Palette.h"
#include "files/PuzzleFile.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testing;

namespace
{

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

[[nodiscard]] bool WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    MERULIN_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    MERULIN_COMPARE(file.write(bytes), bytes.size());
    return true;
}

// Types a name into the dialog's file name field, as the player would.
[[nodiscard]] bool TypeFileName(QFileDialog *dialog, const QString &name)
{
    auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    MERULIN_CHECK(field);
    field->setText(name);
    return true;
}

// Chooses name in a file dialog; answers the question before replacing an
// existing file with Yes.
std::function<void(QWidget *)> Choose(const QString &name)
{
    return [name](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog) {
            qobject_cast<QDialog *>(modal)->reject();
            QFAIL("expected a file dialog");
        }
        QVERIFY(TypeFileName(dialog, name));
        AnswerModal([dialog] { static_cast<QDialog *>(dialog)->accept(); },
                    [](QWidget *question) { QVERIFY(PressButton(question, "Yes")); });
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL(qPrintable(QStringLiteral("the dialog did not take %1").arg(name)));
        }
    };
}

const std::function<void(QWidget *)> Dismiss = [](QWidget *modal) {
    qobject_cast<QDialog *>(modal)->reject();
};

const std::function<void(QWidget *)> PressOk = [](QWidget *box) {
    QVERIFY(PressButton(box, "OK"));
};

// Runs a file command, choosing name, and returns the error box's text, if any.
QString RunChoosing(QAction *command, const QString &name)
{
    const QList<ModalSeen> seen =
        AnswerModals([command] { command->trigger(); }, {Choose(name), PressOk});
    return seen[1].opened ? seen[1].text : QString();
}

QString Snapshot()
{
    QString state;
    for (int index = 0; index < 81; ++index)
        state += (Cell(index)->text().isEmpty() ? QStringLiteral(".") : Cell(index)->text()) +
                 (Cell(index)->isEnabled() ? QString() : QStringLiteral("*"));
    return state;
}

} // namespace

class TestFiles : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dialogsArePreparedEveryTime();
    void openTakesANameAsTyped_data();
    void openTakesANameAsTyped();
    void skeletonOfEmptyBoard();
    void saveAllThenOpen();
    void saveSkeletonThenOpen();
    void openEntryByte();
    void openIgnoresBytesPast81();
    void openHugeSparseFile();
    void openShowsTheFirstOfMany_data();
    void openShowsTheFirstOfMany();
    void longClueStillWrites81Bytes();
    void saveReplacesWholeFile();
    void dismissedDialogsChangeNothing();
    void openFailures_data();
    void openFailures();
    void openShowsTheOpenedBoardsMarks();
    void dropOpensOnePuzzle_data();
    void dropOpensOnePuzzle();
    void saveFailures_data();
    void saveFailures();
    void failureDuringWriteKeepsOldFile();

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString savedDir_;
    QString path(const QString &name) const { return folder_->filePath(name); }
};

void TestFiles::init()
{
    folder_ = std::make_unique<QTemporaryDir>();
    savedDir_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path())); // StartDir
}

void TestFiles::cleanup()
{
    QVERIFY(QDir::setCurrent(savedDir_));
    folder_.reset();
}

void TestFiles::dialogsArePreparedEveryTime()
{
    Window window;
    QDir(folder_->path()).mkdir(QStringLiteral("elsewhere"));
    struct Prepared {
        QStringList filters;
        QString suffix, folder, offered;
        bool ownDialog = false, asksBeforeReplacing = false, anyFile = false;
    };
    // Read inside the dialog, compared once it is closed.
    const auto read = [](QFileDialog *dialog) {
        return Prepared{dialog->nameFilters(),
                        dialog->defaultSuffix(),
                        dialog->directory().absolutePath(),
                        QFileInfo(dialog->selectedFiles().value(0)).fileName(),
                        dialog->testOption(QFileDialog::DontUseNativeDialog),
                        !dialog->testOption(QFileDialog::DontConfirmOverwrite),
                        dialog->fileMode() == QFileDialog::AnyFile};
    };

    Prepared first, second;
    AnswerModal([&] { window->SaveAll1->trigger(); },
                [&](QWidget *modal) {
                    auto *dialog = qobject_cast<QFileDialog *>(modal);
                    first = read(dialog);
                    dialog->setDirectory(path(QStringLiteral("elsewhere")));
                    // A name typed without an extension gets ".mrl".
                    QVERIFY(TypeFileName(dialog, QStringLiteral("puzzle")));
                    static_cast<QDialog *>(dialog)->accept();
                });
    QCOMPARE(first.filters, QStringList{QLatin1String(PuzzleFilter)});
    QCOMPARE(first.suffix, QStringLiteral("mrl"));
    QCOMPARE(first.folder, StartDir);
    QVERIFY(first.ownDialog && first.asksBeforeReplacing && first.anyFile);
    QVERIFY(QFile::exists(path(QStringLiteral("elsewhere/puzzle.mrl"))));
    QCOMPARE(StartDir, folder_->path());

    // Both save commands share one dialog: it shows StartDir again and offers
    // the name last chosen.
    AnswerModal([&] { window->SaveSkeleton1->trigger(); },
                [&](QWidget *modal) {
                    second = read(qobject_cast<QFileDialog *>(modal));
                    qobject_cast<QDialog *>(modal)->reject();
                });
    QCOMPARE(second.folder, StartDir);
    QCOMPARE(second.offered, QStringLiteral("puzzle.mrl"));
}

void TestFiles::openTakesANameAsTyped_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened"); // the file whose puzzle is shown
    QTest::newRow("a text puzzle without an extension") << QStringList{"game"} << "game"
                                                        << "game";
    QTest::newRow("both there: the name as typed") << QStringList{"game", "game.mrl"} << "game"
                                                   << "game";
    QTest::newRow("only with .mrl: .mrl added") << QStringList{"game.mrl"} << "game"
                                                << "game.mrl";
    QTest::newRow("typed with its extension") << QStringList{"game", "game.mrl"} << "game.mrl"
                                              << "game.mrl";
}

// A name typed in Open that exists as typed opens as typed; the default
// suffix goes only to a name that does not (Save keeps it always: above).
void TestFiles::openTakesANameAsTyped()
{
    QFETCH(QStringList, files);
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    Window window;
    // Each file's own puzzle: one clue in its first cell, 1 in the text file
    // without an extension, 2 in the .mrl file.
    for (const QString &name : files) {
        const bool mrl = name.endsWith(QStringLiteral(".mrl"));
        QVERIFY(WriteAll(path(name),
                         mrl ? "2" + QByteArray(80, '0') : "1" + QByteArray(80, '.') + '\n'));
    }
    // Typed key by key into the name field, which has the keyboard, as a
    // player types it: the dialog leaves a focused field's text alone as it
    // picks out the files whose names begin with it.
    AnswerModal([&window] { window->Load1->trigger(); },
                [&typed](QWidget *modal) {
                    auto *field = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                    QVERIFY(field);
                    field->setFocus(Qt::TabFocusReason);
                    QTRY_VERIFY(field->hasFocus());
                    QTest::keyClicks(field, typed);
                    QCOMPARE(field->text(), typed);
                    QTest::keyClick(field, Qt::Key_Return);
                    QTRY_VERIFY(!modal->isVisible());
                });
    QCOMPARE(Cell(0)->text(),
             opened.endsWith(QStringLiteral(".mrl")) ? QStringLiteral("2") : QStringLiteral("1"));
    QVERIFY(!Cell(0)->isEnabled());
}

void TestFiles::skeletonOfEmptyBoard()
{
    Window window;
    QVERIFY(RunChoosing(window->SaveSkeleton1, path("empty.mrl")).isEmpty());
    QCOMPARE(ReadAll(path("empty.mrl")), QByteArray(81, '0'));
}

void TestFiles::saveAllThenOpen()
{
    Window window;
    FillCells("5.3");
    window->Button1Click();
    Cell(1)->setText(QStringLiteral("7"));
    Cell(4)->setText(QStringLiteral("2"));
    Cell(4)->setFontColor(TrialColor); // a test number
    const QString saved = Snapshot();
    QVERIFY(RunChoosing(window->SaveAll1, path("all.mrl")).isEmpty());
    QCOMPARE(ReadAll(path("all.mrl")), QByteArray("5G30B") + QByteArray(76, '0'));
    QCOMPARE(Snapshot(), saved); // saving changes nothing

    AnswerModal([&] { window->New1->trigger(); }, PressOk);
    Cell(7)->setFontColor(TrialColor);
    QVERIFY(RunChoosing(window->Load1, path("all.mrl")).isEmpty());
    QCOMPARE(Snapshot(), saved);
    QCOMPARE(ModeOf(window.get()), Mode::Play);
    // The file holds no colours, and no test number of the board before
    // survives: the opened entries are ordinary digits.
    for (int index : {1, 4, 7})
        QCOMPARE(Cell(index)->fontColor(), clWindowText);
}

void TestFiles::saveSkeletonThenOpen()
{
    Window window;
    FillCells("5.3");
    window->Button1Click();
    Cell(1)->setText(QStringLiteral("8"));
    Cell(3)->setText(QStringLiteral("4"));
    QVERIFY(RunChoosing(window->SaveSkeleton1, path("clues.mrl")).isEmpty());
    QVERIFY(RunChoosing(window->Load1, path("clues.mrl")).isEmpty());
    QCOMPARE(Snapshot(), QStringLiteral("5*.3*") + QString(78, u'.'));
}

void TestFiles::openEntryByte()
{
    Window window;
    QByteArray bytes(81, '0');
    bytes[9] = 'G';
    bytes[10] = '4';
    QVERIFY(WriteAll(path("g.mrl"), bytes));
    QVERIFY(RunChoosing(window->Load1, path("g.mrl")).isEmpty());
    QCOMPARE(Cell(9)->text(), QStringLiteral("7"));
    QVERIFY(Cell(9)->isEnabled());
    QCOMPARE(Cell(10)->text(), QStringLiteral("4"));
    QVERIFY(!Cell(10)->isEnabled());
}

void TestFiles::openIgnoresBytesPast81()
{
    Window window;
    QVERIFY(WriteAll(path("long.mrl"), QByteArray(81, '1') + QByteArray(19, '\0')));
    QVERIFY(RunChoosing(window->Load1, path("long.mrl")).isEmpty());
    QCOMPARE(Snapshot(), QString(81, u'1').replace(QStringLiteral("1"), QStringLiteral("1*")));
}

void TestFiles::openHugeSparseFile()
{
    Window window;
    const QString name = path("huge.mrl");
    QVERIFY(WriteAll(name, QByteArray(81, 'E')));
    QFile huge(name);
    QVERIFY(huge.resize(qint64(2) << 30));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(RunChoosing(window->Load1, name).isEmpty());
    QCOMPARE(Cell(80)->text(), QStringLiteral("5"));
    // Reading it whole takes seconds and 2 GiB; the bound is generous for a
    // loaded machine and far below that.
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
}

void TestFiles::openShowsTheFirstOfMany_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("puzzles");
    QTest::addColumn<QString>("board"); // Snapshot() of the first
    // The first puzzle: a 5 and a 3 in row 1; the next ones another.
    const QByteArray first = "53" + QByteArray(79, '.');
    const QByteArray other = QByteArray(80, '.') + "9";
    const QByteArray zeros = QByteArray(first).replace('.', '0');
    const QByteArray otherZeros = QByteArray(other).replace('.', '0');
    const QByteArray empty = QByteArray(9, '.') + "\n";
    QByteArray emptyRows;
    for (int row = 1; row < 9; ++row)
        emptyRows += empty;
    const QString clues = QStringLiteral("5*3*") + QString(79, u'.');
    QTest::newRow("one a line") << "games.sdm"
                                << "# three\n" + first + "\n" + other + "\n\n" + other + "\n"
                                << 3 << clues;
    QTest::newRow("saved games in XML")
        << "games.xml"
        << "<?xml version=\"1.0\"?>\n<opensudoku>\n  <game data=\"" + zeros +
               "\"/>\n  <game data=\"" + otherZeros + "\"/>\n</opensudoku>\n"
        << 2 << clues;
    // Each game's state is its own: the first's 4 in cell 2 comes in as the
    // player's, the second's 8 goes nowhere.
    QTest::newRow("several saved games (.sdk)")
        << "games.sdk"
        << "[Puzzle]\n53.......\n" + emptyRows + "[State]\n534......\n" + emptyRows + "[Puzzle]\n" +
               empty + emptyRows + "[State]\n8........\n" + emptyRows
        << 2 << QStringLiteral("5*3*4") + QString(78, u'.');
    QTest::newRow("several saved games (.sdk), a CRLF file of three, the state first")
        << "three.sdk"
        << QByteArray("[State]\n534......\n" + emptyRows + "[Puzzle]\n53.......\n" + emptyRows +
                      "[Puzzle]\n" + empty + emptyRows + "[Puzzle]\n" + empty + emptyRows)
               .replace("\n", "\r\n")
        << 3 << QStringLiteral("5*3*4") + QString(78, u'.');
}

// A file of many puzzles, whatever its form, shows its first and says so.
void TestFiles::openShowsTheFirstOfMany()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(int, puzzles);
    QFETCH(QString, board);
    Window window;
    QVERIFY(WriteAll(path(name), content));
    QCOMPARE(RunChoosing(window->Load1, path(name)),
             QStringLiteral("\"%1\" holds %2 puzzles; the first is shown.")
                 .arg(QDir::toNativeSeparators(path(name)))
                 .arg(puzzles));
    QCOMPARE(Snapshot(), board);
}

void TestFiles::longClueStillWrites81Bytes()
{
    Window window;
    Cell(0)->setText(QStringLiteral("12")); // pasted, then locked by Ready
    Cell(1)->setText(QStringLiteral("3"));
    window->Button1Click();
    QVERIFY(RunChoosing(window->SaveAll1, path("long-clue.mrl")).isEmpty());
    const QByteArray bytes = ReadAll(path("long-clue.mrl"));
    QCOMPARE(bytes.size(), 81);
    QCOMPARE(bytes.left(3), QByteArray("130"));
}

void TestFiles::saveReplacesWholeFile()
{
    Window window;
    QVERIFY(WriteAll(path("old.mrl"), QByteArray(200, 'x')));
    Cell(0)->setText(QStringLiteral("9"));
    QVERIFY(RunChoosing(window->SaveAll1, path("old.mrl")).isEmpty());
    QCOMPARE(ReadAll(path("old.mrl")), QByteArray("I") + QByteArray(80, '0'));
}

void TestFiles::dismissedDialogsChangeNothing()
{
    Window window;
    Cell(0)->setText(QStringLiteral("6"));
    QVERIFY(RunChoosing(window->SaveAll1, path("first.mrl")).isEmpty());
    const QByteArray first = ReadAll(path("first.mrl"));
    Cell(0)->setText(QStringLiteral("8"));
    AnswerModal([&] { window->SaveAll1->trigger(); }, Dismiss);
    QCOMPARE(ReadAll(path("first.mrl")), first);

    const QString before = Snapshot();
    AnswerModal([&] { window->Load1->trigger(); }, Dismiss);
    QCOMPARE(Snapshot(), before);
    // A puzzle being entered keeps its "Ready".
    QVERIFY(window->Button1->isEnabled());
}

void TestFiles::openFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("40 bytes") << "short"
                              << "it holds only 40 of the 81 cells";
    QTest::newRow("empty file") << "empty"
                                << "it is empty";
    QTest::newRow("zero byte") << "zero"
                               << "zero byte";
    QTest::newRow("missing file") << "missing"
                                  << "no such file or directory";
    QTest::newRow("a FIFO") << "fifo"
                            << "it is not a regular file";
    QTest::newRow("a device") << "device"
                              << "it is not a regular file";
}

// A file that cannot give a whole puzzle changes no cell and not the mode, and
// says why in one sentence that names it.
void TestFiles::openFailures()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    Window window;
    QString name = path(kind + ".mrl");
    if (kind == "short")
        QVERIFY(WriteAll(name, QByteArray(40, '1')));
    else if (kind == "empty")
        QVERIFY(WriteAll(name, QByteArray()));
    else if (kind == "zero")
        QVERIFY(WriteAll(name, QByteArray(20, '2') + QByteArray(1, '\0') + QByteArray(60, '2')));
    else if (kind == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    else if (kind == "device")
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), name));

    FillCells("12345");
    const QString before = Snapshot();
    QElapsedTimer clock;
    clock.start();
    const QString error = RunChoosing(window->Load1, name);
    QVERIFY2(clock.elapsed() < 10000, "the open must answer at once");
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY2(error.contains(name), qPrintable(error));
    QVERIFY(error.endsWith(u'.'));
    QCOMPARE(Snapshot(), before);
    QVERIFY(window->Button1->isEnabled()); // still entry mode
}

// Open runs no check, yet the bars and colours it leaves are the opened board's:
// none of the board before it. A complete board says "Solved!" only at the next key.
void TestFiles::openShowsTheOpenedBoardsMarks()
{
    Window window;
    FillCells("123456789");
    CheckBoard();
    QVERIFY(RowBarShown(0));
    QVERIFY(WriteAll(path("empty.mrl"), QByteArray(81, '0')));
    QCOMPARE(RunChoosing(window->Load1, path("empty.mrl")), QString());
    for (int k = 0; k < 9; ++k)
        QVERIFY(!RowBarShown(k) && !ColumnBarShown(k));
    QCOMPARE(Cell(0)->color(), LightSquareColor);

    // A whole solution, clues and entries: every mark, and no message yet.
    QByteArray solved = QByteArray(Solution);
    for (int index = 1; index < 81; index += 2)
        solved[index] = char(solved[index] + 16); // the player's entries
    QVERIFY(WriteAll(path("solved.mrl"), solved));
    QCOMPARE(RunChoosing(window->Load1, path("solved.mrl")), QString());
    for (int k = 0; k < 9; ++k)
        QVERIFY(RowBarShown(k) && ColumnBarShown(k));
    QCOMPARE(Cell(0)->color(), DoneLightColor);
    QCOMPARE(Cell(3)->color(), DoneDarkColor);
    QCOMPARE(ModeOf(window.get()), Mode::Play);
}

void TestFiles::dropOpensOnePuzzle_data()
{
    QTest::addColumn<QStringList>("files");  // dropped together
    QTest::addColumn<QByteArray>("content"); // of each
    QTest::addColumn<bool>("accepted");      // when the drag enters
    QTest::addColumn<QString>("refusal");    // the box of a refused drop; "": it opens
    const QByteArray puzzle = "4B" + QByteArray(79, '0');
    const QByteArray text = "4." + QByteArray(79, '.') + "\n";
    QTest::newRow("one puzzle") << QStringList{"game.mrl"} << puzzle << true << "";
    QTest::newRow("one puzzle, the extension in capitals")
        << QStringList{"GAME.MRL"} << puzzle << true << "";
    QTest::newRow("a text puzzle of another name")
        << QStringList{"notes.txt"} << text << true << "";
    // Told by the bytes, as Open tells them.
    QTest::newRow("puzzle bytes under another name")
        << QStringList{"notes.txt"} << puzzle << true << "";
    QTest::newRow("puzzle bytes and a line end under another name")
        << QStringList{"notes.txt"} << puzzle + "\n"
        << true
        << "\"%1\" is neither a puzzle file nor a text puzzle: line 1 holds \"B\", which is no "
           "digit and no mark of an empty cell.";
    QTest::newRow("two puzzles") << QStringList{"game.mrl", "other.mrl"} << puzzle << false << "";
    QTest::newRow("text, no file") << QStringList{} << puzzle << false << "";
}

// A drop onto the window opens one file as Open does, and a box names one that
// holds no puzzle. Two files, or no file, are refused when the drag enters, so
// the cursor says so.
void TestFiles::dropOpensOnePuzzle()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);
    QFETCH(QString, refusal);
    Window window;
    QMimeData data;
    QList<QUrl> urls;
    for (const QString &name : files) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        urls << QUrl::fromLocalFile(path(name));
    }
    if (urls.isEmpty())
        data.setText(QStringLiteral("4B000"));
    else
        data.setUrls(urls);

    const QPoint over = Cell(40)->mapTo(window.get(), QPoint(5, 5));
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    QCOMPARE(drop.isAccepted(), accepted);
    // An accepted drop opens from a zero timer: one set after the drop runs
    // after it, so once this one has run, any opening would have happened.
    const auto dropDone = [&window] {
        bool after = false;
        QTimer::singleShot(0, window.get(), [&after] { after = true; });
        QTRY_VERIFY(after);
    };
    if (accepted && refusal.isEmpty()) {
        dropDone();
        QCOMPARE(Cell(0)->text(), QStringLiteral("4"));
        QVERIFY(!Cell(0)->isEnabled());
        QCOMPARE(Cell(1)->text(), content.startsWith("4B") ? QStringLiteral("2") : QString());
        QCOMPARE(ModeOf(window.get()), Mode::Play);
        return;
    }
    if (!refusal.isEmpty()) {
        const ModalSeen seen =
            AnswerModal(dropDone, [](QWidget *box) { QVERIFY(PressButton(box, "OK")); });
        QCOMPARE(seen.text, refusal.arg(path(files.first())));
    } else {
        dropDone();
    }
    QCOMPARE(Cell(0)->text(), QString());
    QCOMPARE(ModeOf(window.get()), Mode::Entry);
}

void TestFiles::saveFailures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder that does not exist") << "no folder";
    QTest::newRow("a FIFO of that name") << "fifo";
    // (Not a link to a real device: a program that got this wrong would replace
    // that device with a regular file.)
    QTest::newRow("a link to a FIFO") << "linked fifo";
    QTest::newRow("a name with a double quote") << "quote";
}

void TestFiles::saveFailures()
{
    QFETCH(QString, kind);
    Window window;
    QString name = path("missing/puzzle.mrl");
    if (kind == "fifo") {
        name = path("pipe.mrl");
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (kind == "linked fifo") {
        name = path("linked.mrl");
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(path("pipe"), name));
    } else if (kind == "quote") {
        name = path("q\"uote.mrl");
    }
    const QStringList before = QDir(folder_->path()).entryList(QDir::AllEntries | QDir::System);
    const QString error = RunChoosing(window->SaveAll1, name);
    if (kind == "quote") {
        QCOMPARE(error, QStringLiteral("Cannot use the name \"%1\": a puzzle's name cannot hold a "
                                       "double quote.")
                            .arg(name));
    } else {
        QVERIFY2(error.startsWith(QStringLiteral("Cannot save the puzzle to \"%1\": ").arg(name)),
                 qPrintable(error));
    }
    // Nothing was written anywhere, and what stood there is as it was.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::AllEntries | QDir::System), before);
    struct stat status = {};
    if (kind == "fifo") {
        QCOMPARE(::lstat(QFile::encodeName(name).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(error.endsWith("it is not a regular file."));
    } else if (kind == "linked fifo") {
        QCOMPARE(QFile::symLinkTarget(name), path("pipe"));
        QCOMPARE(::lstat(QFile::encodeName(path("pipe")).constData(), &status), 0);
        QVERIFY(S_ISFIFO(status.st_mode));
        QVERIFY(error.endsWith("it is not a regular file."));
    } else {
        QVERIFY(!QFile::exists(name));
    }
}

void TestFiles::failureDuringWriteKeepsOldFile()
{
    Window window;
    const QString name = path("keep.mrl");
    const QByteArray old = QByteArray("5") + QByteArray(80, '0');
    QVERIFY(WriteAll(name, old));
    FillCells(Solution);

    // Let no file grow past 40 bytes: the write fails half-way.
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 40;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = RunChoosing(window->SaveAll1, name);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    QCOMPARE(error, QStringLiteral("Cannot save the puzzle to \"%1\": only 40 of its 81 bytes "
                                   "could be written.")
                        .arg(name));
    QCOMPARE(ReadAll(name), old);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("keep.mrl")});
}

MERULIN_TEST_MAIN(TestFiles)
#include "test_files.moc"
