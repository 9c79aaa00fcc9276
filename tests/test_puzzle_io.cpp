// The puzzle reader and writer through devices that fail, and the real files
// whose reading must stay small.
#include "files/PuzzleFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/stat.h>

namespace
{

// Holds content to read and takes what is written, but fails once failAfter
// bytes have gone either way: a disk that fills, a medium that breaks.
class FailDevice : public QIODevice
{
public:
    FailDevice(QByteArray content, qint64 failAfter)
        : content_(std::move(content)), failAfter_(failAfter)
    {
    }

    QByteArray written;
    qint64 served() const { return served_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (served_ >= failAfter_) {
            setErrorString(QStringLiteral("input/output error"));
            return -1;
        }
        const qint64 count = std::min({maxSize, failAfter_ - served_, content_.size() - served_});
        std::copy_n(content_.constData() + served_, count, data);
        served_ += count;
        return count;
    }

    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 count = std::min(size, failAfter_ - written.size());
        if (count <= 0) {
            setErrorString(QStringLiteral("no space left on device"));
            return -1;
        }
        written.append(data, count);
        return count;
    }

private:
    QByteArray content_;
    qint64 failAfter_;
    qint64 served_ = 0;
};

// A save whose commit fails: every byte is taken, then the save is called off,
// as when the new file cannot be put in the old one's place.
class FailingCommit : public QSaveFile
{
public:
    using QSaveFile::QSaveFile;

protected:
    qint64 writeData(const char *data, qint64 size) override
    {
        const qint64 count = QSaveFile::writeData(data, size);
        cancelWriting();
        return count;
    }
};

QString ReadError(QIODevice &device)
{
    const Read<FoundPuzzle> read = ReadPuzzle(device, QStringLiteral("p.mrl"));
    return read.ok() ? QString() : read.error;
}

QString WriteError(QIODevice &device, const QByteArray &bytes, const QString &path)
{
    try {
        WritePuzzle(device, bytes, path);
    } catch (const PuzzleFileError &error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Bytes this process has read through read(2) and its kind so far.
qint64 BytesReadSoFar()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n')) {
        if (line.startsWith("rchar: "))
            return line.mid(7).toLongLong();
    }
    return -1;
}

const QByteArray Puzzle = QByteArray("4B") + QByteArray(79, '0');

class TestPuzzleIo : public QObject
{
    Q_OBJECT

private slots:
    void reader_data();
    void reader();
    void readerByNameAndStart_data();
    void readerByNameAndStart();
    void readByNameAndContent_data();
    void readByNameAndContent();
    void writer_data();
    void writer();
    void failedCommitKeepsOldFile();
    void hugeFileReadsOnlyItsStart();
    void folderIsRefused();
    void saveRefusesWhatIsNotARegularFile_data();
    void saveRefusesWhatIsNotARegularFile();
};

void TestPuzzleIo::reader_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("failAfter");
    QTest::addColumn<QString>("error"); // empty: the puzzle is read
    const qint64 never = 1 << 20;
    QTest::newRow("whole") << Puzzle << never << QString();
    QTest::newRow("more than a puzzle, failing past the byte after it")
        << Puzzle + QByteArray(100, '1') << qint64(82) << QString();
    QTest::newRow("more than a puzzle, failing at the byte after it")
        << Puzzle + QByteArray(100, '1') << qint64(81)
        << "Cannot open the puzzle \"p.mrl\": input/output error.";
    QTest::newRow("fails at once")
        << Puzzle << qint64(0) << "Cannot open the puzzle \"p.mrl\": input/output error.";
    QTest::newRow("fails half-way")
        << Puzzle << qint64(40) << "Cannot open the puzzle \"p.mrl\": input/output error.";
    QTest::newRow("ends half-way")
        << Puzzle.left(40) << never
        << "\"p.mrl\" is not a whole puzzle: it holds only 40 of the 81 cells.";
}

// A device that fails gives an error, never the cells read before it failed;
// of a puzzle file the reader asks for no byte past the one after its 81 (which
// tells it from a text line of 81 digits).
void TestPuzzleIo::reader()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, failAfter);
    QFETCH(QString, error);
    FailDevice device(content, failAfter);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    if (!error.isEmpty()) {
        QCOMPARE(ReadError(device), error);
        return;
    }
    const Read<FoundPuzzle> read = ReadPuzzle(device, QStringLiteral("p.mrl"));
    QVERIFY2(read.ok(), qPrintable(read.error));
    const BoardState &cells = read.value->cells;
    QCOMPARE(cells[0], (CellState{QStringLiteral("4"), false}));
    QCOMPARE(cells[1], (CellState{QStringLiteral("2"), true}));
    QCOMPARE(cells[80], (CellState{QString(), true}));
    QCOMPARE(device.served(), std::min<qint64>(content.size(), 82));
}

// Kinds of file, each as a tester would save one: what PuzzleReaderFor gives a
// file of each when it is named as a puzzle file and when it is not.
struct FileKind {
    const char *name;
    QByteArray bytes;
    PuzzleReader named, unnamed;
};

const QByteArray Givens =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

QList<FileKind> FileKinds()
{
    using enum PuzzleReader;
    return {
        {"81 puzzle file bytes", Puzzle, Codec, Codec},
        {"81 bytes of a read-me",
         "# Merulin\n\nA board of 81 cells to work through by hand, with marks and tests.\n", Codec,
         Text},
        {"a text puzzle", Givens + "\n", Codec, Text},
        {"a short web page", "<!DOCTYPE html>\n<html><body><p>Nothing</p></body></html>\n", Codec,
         Text},
        {"a password file",
         "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n"
         "bin:x:2:2:bin:/bin:/usr/sbin/nologin\n",
         Codec, Text},
        {"81 puzzle file bytes and a line end", Puzzle + "\n", Codec, Text},
        {"81 puzzle file bytes and a CR", Puzzle + "\r", Codec, Text},
        {"81 puzzle file bytes and more", Puzzle + "x\n", Codec, Codec},
        {"40 puzzle file bytes", Puzzle.left(40), Codec, Text},
        {"80 puzzle file bytes and a stray", Puzzle.left(80) + "#", Codec, Text},
        {"empty", QByteArray(), Codec, Text},
    };
}

} // namespace

void TestPuzzleIo::readerByNameAndStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<PuzzleReader>("reader");
    const struct {
        const char *name;
        bool named;
    } names[] = {
        {"x.mrl", true},        {"X.MRL", true},  {"x.Mrl", true},
        {"/a.txt/x.mrl", true}, {"x.txt", false}, {"x", false},
        {"x.mrl.txt", false},   {"mrl", false},   {"x.mrl~", false},
    };
    for (const FileKind &kind : FileKinds()) {
        for (const auto &name : names)
            QTest::addRow("%s, %s", kind.name, name.name)
                << QString::fromLatin1(name.name) << kind.bytes.left(CellCount + 1)
                << (name.named ? kind.named : kind.unnamed);
    }
}

void TestPuzzleIo::readerByNameAndStart()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    QFETCH(PuzzleReader, reader);
    QCOMPARE(PuzzleReaderFor(name, start), reader);
}

void TestPuzzleIo::readByNameAndContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("board"); // as Save All would write it; or the error
    QTest::addColumn<int>("puzzles");
    QByteArray saved = Givens;
    saved.replace('.', '0');
    QByteArray nineLines = "#A someone\r\n";
    for (qsizetype row = 0; row < 9; ++row)
        nineLines += Givens.mid(row * 9, 9) + "\r\n";
    const QByteArray entries = Puzzle;
    const QString txt = QStringLiteral("p.txt");
    const QString mrl = QStringLiteral("p.mrl");

    QTest::newRow("puzzle file") << txt << entries << entries << 1;
    QTest::newRow("puzzle file, then more") << txt << entries + "x\n" << entries << 1;
    QTest::newRow("81 digits and a line end: the same board as text") << txt << saved + "\n"
                                                                      << saved << 1;
    QTest::newRow("one line") << txt << Givens << saved << 1;
    QTest::newRow("nine lines") << txt << nineLines << saved << 1;
    QTest::newRow("one a line") << txt << Givens + "\n" + saved + "\n" + Givens << saved << 3;
    QTest::newRow("entries, then a line end, named as text")
        << txt << entries + "\n"
        << QByteArray("\"p.txt\" is neither a puzzle file nor a text puzzle: line 1 holds \"B\", "
                      "which is no digit and no mark of an empty cell.")
        << 0;
    QTest::newRow("entries, then a line end, named as a puzzle file") << mrl << entries + "\n"
                                                                      << entries << 1;
    QTest::newRow("too long for text")
        << txt << Givens + QByteArray(1 << 20, '\n')
        << QByteArray("\"p.txt\" is neither a puzzle file nor a text puzzle: it is longer than 1 "
                      "MiB.")
        << 0;
    QTest::newRow("a short page named as text")
        << txt << QByteArray("<p>hello</p>\n")
        << QByteArray("\"p.txt\" is neither a puzzle file nor a text puzzle: its markup holds no "
                      "table.")
        << 0;
    QTest::newRow("a password file named as text")
        << txt
        << QByteArray("root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/"
                      "sbin/nologin\nbin:x:2:2:bin:/bin:/usr/sbin/nologin\n")
        << QByteArray("\"p.txt\" is neither a puzzle file nor a text puzzle: line 1 holds \"r\", "
                      "which is no digit and no mark of an empty cell.")
        << 0;
    // Named as a puzzle file, every byte is a cell as the codec reads it (and
    // Save All writes it back): "#" and a line end clues holding the byte, "M"
    // an entry, "0" an empty cell; the bytes after the 81st are not read.
    const QByteArray odd = "#\nM" + QByteArray(78, '0') + "\n#";
    QTest::newRow("odd bytes named as a puzzle file")
        << mrl << odd << QByteArray("#\nM") + QByteArray(78, '0') << 1;
    QTest::newRow("a text puzzle named as a puzzle file")
        << mrl << Givens
        << QByteArray("53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5...."
                      "8..79")
        << 1;
    QTest::newRow("a short puzzle file")
        << mrl << entries.left(40)
        << QByteArray("\"p.mrl\" is not a whole puzzle: it holds only 40 of the 81 cells.") << 0;
    QTest::newRow("a short puzzle file, named in capitals")
        << QStringLiteral("P.MRL") << QByteArray("hello")
        << QByteArray("\"P.MRL\" is not a whole puzzle: it holds only 5 of the 81 cells.") << 0;
    // Other programs' files, told by their content whatever they are named: a
    // game with its state (the player's 4 in cell 2 comes in as an entry, a
    // letter in the file), a saved web page, saved games in XML.
    QByteArray played = saved;
    played[2] = 'D';
    QTest::newRow("an .sdk game with its state")
        << QStringLiteral("p.sdk")
        << "#A someone\r\n[Puzzle]\r\n" + nineLines + "[State]\r\n" +
               QByteArray(nineLines).replace("53..7", "534.7")
        << played << 1;
    QByteArray page = "<!DOCTYPE html>\n<html><body><table>";
    for (qsizetype row = 0; row < 9; ++row) {
        page += "<tr>";
        for (const char c : Givens.mid(row * 9, 9))
            page += c == '.' ? QByteArray("<td>&nbsp;</td>") : "<td>" + QByteArray(1, c) + "</td>";
        page += "</tr>\n";
    }
    page += "</table></body></html>\n";
    QTest::newRow("a saved web page") << QStringLiteral("p.html") << page << saved << 1;
    QTest::newRow("saved games in XML")
        << QStringLiteral("p.xml")
        << "<?xml version=\"1.0\"?>\n<opensudoku><game data=\"" + saved + "\"/><game data=\"" +
               saved + "\"/></opensudoku>\n"
        << saved << 2;
}

// The reader is chosen by the name and the first bytes, and refuses in its own
// words.
void TestPuzzleIo::readByNameAndContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, board);
    QFETCH(int, puzzles);
    QBuffer device(&content);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const Read<FoundPuzzle> read = ReadPuzzle(device, name);
    if (read.ok()) {
        QCOMPARE(EncodeBoard(read.value->cells, true), board);
        QCOMPARE(read.value->puzzles, puzzles);
    } else {
        QCOMPARE(read.error.toUtf8(), board);
        QCOMPARE(0, puzzles);
    }
}

void TestPuzzleIo::writer_data()
{
    QTest::addColumn<qint64>("failAfter");
    QTest::addColumn<QString>("error");
    QTest::newRow("room for all") << qint64(81) << QString();
    QTest::newRow("no room") << qint64(0)
                             << "Cannot save the puzzle to \"p.mrl\": no space left on device.";
    QTest::newRow("room for half")
        << qint64(40)
        << "Cannot save the puzzle to \"p.mrl\": only 40 of its 81 bytes could be written.";
}

void TestPuzzleIo::writer()
{
    QFETCH(qint64, failAfter);
    QFETCH(QString, error);
    FailDevice device({}, failAfter);
    QVERIFY(device.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    QCOMPARE(WriteError(device, Puzzle, QStringLiteral("p.mrl")), error);
    QCOMPARE(device.written, Puzzle.left(failAfter));
}

// A commit that fails is reported, and the file it would have replaced is left
// as it was, with nothing beside it.
void TestPuzzleIo::failedCommitKeepsOldFile()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("keep.mrl"));
    const QByteArray old = QByteArray("5") + QByteArray(80, '0');
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(old), qint64(old.size()));
    }
    FailingCommit save(path);
    QVERIFY(save.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QString error = WriteError(save, Puzzle, path);
    QVERIFY2(error.startsWith(QStringLiteral("Cannot save the puzzle to \"%1\": ").arg(path)),
             qPrintable(error));
    QVERIFY(error.endsWith(u'.'));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), old);
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("keep.mrl")});
}

// A 2 GiB file is opened by reading its start: well under a megabyte, counted
// by the kernel, and the puzzle it starts with.
void TestPuzzleIo::hugeFileReadsOnlyItsStart()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("huge.mrl"));
    QFile huge(path);
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QCOMPARE(huge.write(Puzzle), qint64(81));
    QVERIFY(huge.resize(qint64(2) << 30));
    huge.close();

    const qint64 before = BytesReadSoFar();
    QVERIFY(before >= 0);
    const Read<FoundPuzzle> puzzle = ReadPuzzleFile(path);
    const qint64 read = BytesReadSoFar() - before;
    QVERIFY2(read < (qint64(1) << 20), qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    QVERIFY2(puzzle.ok(), qPrintable(puzzle.error));
    QCOMPARE(puzzle.value->cells[1].text, QStringLiteral("2"));
}

// The open dialog walks into a folder rather than choosing it; the reader still
// refuses one.
void TestPuzzleIo::folderIsRefused()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Read<FoundPuzzle> read = ReadPuzzleFile(folder.path());
    QVERIFY(!read.ok());
    QCOMPARE(read.error,
             QStringLiteral("Cannot open the puzzle \"%1\": it is a folder.").arg(folder.path()));
}

void TestPuzzleIo::saveRefusesWhatIsNotARegularFile_data()
{
    QTest::addColumn<bool>("fifo");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a folder") << false << "it is a folder";
    QTest::newRow("a FIFO") << true << "it is not a regular file";
}

// Saving would rename a new file over what is there: a folder or a FIFO of the
// name is refused in the words Open uses, and left as it is.
void TestPuzzleIo::saveRefusesWhatIsNotARegularFile()
{
    QFETCH(bool, fifo);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("there.mrl"));
    if (fifo)
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("there.mrl")));
    QString error;
    try {
        WritePuzzleFile(path, Puzzle);
    } catch (const PuzzleFileError &failure) {
        error = QString::fromUtf8(failure.what());
    }
    QCOMPARE(error, QStringLiteral("Cannot save the puzzle to \"%1\": %2.").arg(path, reason));
    QCOMPARE(ReadPuzzleFile(path).error,
             QStringLiteral("Cannot open the puzzle \"%1\": %2.").arg(path, reason));
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(bool(S_ISFIFO(status.st_mode)), fifo);
    QCOMPARE(bool(S_ISDIR(status.st_mode)), !fifo);
    QCOMPARE(QDir(folder.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("there.mrl")});
}

QTEST_GUILESS_MAIN(TestPuzzleIo)
#include "test_puzzle_io.moc"
