// The puzzle file's bytes, without a window.
#include "files/PuzzleCodec.h"

#include <QTest>

// Checks the puzzle file's byte codec alone, with no application object: how one cell is written,
// how each byte is read, and how a whole board is written and read back. A clue is written as its
// first character; an entry is written as its character plus 16 in whole-board mode and as '0' in
// skeleton mode. Reading reverses this by the byte's signed value, and every nonzero byte must
// survive a read followed by a whole-board write.
class TestCodec : public QObject
{
    Q_OBJECT

private slots:
    void writer_data();
    void writer();
    void everyByte();
    void workedExample();
    void decodeLengths_data();
    void decodeLengths();
};

void TestCodec::writer_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<char>("wholeBoard");
    QTest::addColumn<char>("skeleton");
    QTest::newRow("empty open cell") << "" << true << '0' << '0';
    QTest::newRow("empty clue") << "" << false << '0' << '0';
    QTest::newRow("clue 1") << "1" << false << '1' << '1';
    QTest::newRow("clue 9") << "9" << false << '9' << '9';
    QTest::newRow("entry 1") << "1" << true << 'A' << '0';
    QTest::newRow("entry 9") << "9" << true << 'I' << '0';
    // A lone space counts as empty, so it writes '0' in both modes.
    QTest::newRow("a blank is not empty") << " " << true << '0' << '0';
    QTest::newRow("clue of two characters keeps the first") << "42" << false << '4' << '4';
    QTest::newRow("entry of two characters") << "42" << true << 'D' << '0';
    QTest::newRow("Latin-1 clue") << QString(QChar(0xE9)) << false << char(0xE9) << char(0xE9);
    // 0xF5 plus 16 is 0x105, and only the low byte 0x05 stays in the char.
    QTest::newRow("entry wraps past 255") << QString(QChar(0xF5)) << true << char(0x05) << '0';
}

void TestCodec::writer()
{
    QFETCH(QString, text);
    QFETCH(bool, enabled);
    QFETCH(char, wholeBoard);
    QFETCH(char, skeleton);
    const CellState cell{text, enabled};
    QCOMPARE(EncodeCell(cell, true), wholeBoard);
    QCOMPARE(EncodeCell(cell, false), skeleton);
}

// Every byte other than zero decodes by the reader's table and survives being
// written back by Save All.
void TestCodec::everyByte()
{
    for (int value = 1; value < 256; ++value) {
        const char byte = char(value);
        const CellState cell = DecodeByte(byte);
        // Read as signed, bytes 0x80 to 0xFF are negative, so they fall to the clue branch. 'G'
        // (0x47) is at least 0x3A, so it reads as the entry 0x47 - 16, which is '7'.
        const auto signedValue = static_cast<signed char>(byte);
        if (value == '0') {
            QCOMPARE(cell, (CellState{QString(), true}));
        } else if (signedValue >= 0x3A) {
            QCOMPARE(cell, (CellState{QString(QChar(value - 16)), true}));
        } else {
            QCOMPARE(cell, (CellState{QString(QChar(value)), false}));
        }
        // Whichever branch decoded the byte, writing the cell back as a whole board must give the
        // same byte.
        QCOMPARE(EncodeCell(cell, true), byte);
    }
    QCOMPARE(DecodeByte('G'), (CellState{QStringLiteral("7"), true}));
    QCOMPARE(DecodeByte('5'), (CellState{QStringLiteral("5"), false}));
    QVERIFY(!DecodeByte(char(0x80)).enabled);
}

void TestCodec::workedExample()
{
    BoardState board;
    board[0] = {QStringLiteral("5"), false};
    board[2] = {QStringLiteral("7"), true};
    const QByteArray all = EncodeBoard(board, true);
    const QByteArray skeleton = EncodeBoard(board, false);
    QCOMPARE(all.size(), 81);
    // Cell 2's entry 7 is written as '7' + 16, which is 'G'; the skeleton writes it as '0'.
    QCOMPARE(all.left(9), QByteArray("50G000000"));
    QCOMPARE(skeleton.left(9), QByteArray("500000000"));
    QCOMPARE(all.mid(9), QByteArray(72, '0'));
    QCOMPARE(EncodeBoard(BoardState{}, false), QByteArray(81, '0'));

    const Read<BoardState> back = DecodePuzzle(all);
    QVERIFY(back.ok());
    QCOMPARE(*back.value, board);
}

void TestCodec::decodeLengths_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("81 bytes") << QByteArray(81, '1') << "";
    // Bytes past the 81st, even zero bytes, are not read.
    QTest::newRow("100 bytes") << QByteArray(81, '1') + QByteArray(19, '\0') << "";
    QTest::newRow("40 bytes") << QByteArray(40, '1') << "it holds only 40 of the 81 cells";
    QTest::newRow("empty") << QByteArray() << "it is empty";
    // The error counts bytes from 1: the zero sits at index 10, so ten cells come before it.
    QTest::newRow("zero byte among the first 81")
        << QByteArray(10, '1') + QByteArray(1, '\0') + QByteArray(70, '1')
        << "byte 11 of it is a zero byte, so it holds only 10 of the 81 cells";
}

void TestCodec::decodeLengths()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const Read<BoardState> puzzle = DecodePuzzle(bytes);
    QCOMPARE(puzzle.error, error);
    QCOMPARE(puzzle.ok(), error.isEmpty());
    if (puzzle.ok())
        QCOMPARE((*puzzle.value)[80], (CellState{QStringLiteral("1"), false}));
}

QTEST_APPLESS_MAIN(TestCodec)
#include "test_codec.moc"
