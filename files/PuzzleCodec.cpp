/*
 * Converts between board cells and puzzle-file bytes: EncodeCell turns one cell into one byte,
 * EncodeBoard joins the 81, DecodeByte reverses one byte, and DecodePuzzle checks length and zero
 * bytes around it.
 */
#include "files/PuzzleCodec.h"

#include <algorithm>
#include <utility>

namespace
{

constexpr char EmptyCode = '0';
// An entry is written as its character plus this, which moves "1".."9" to "A".."I".
constexpr int EntryShift = 16;
// Signed bytes from here to 0x7F are entries.
constexpr signed char FirstEntryCode = 0x3A;

char ByteOf(QChar character)
{
    return character.toLatin1();
}

} // namespace

char EncodeCell(const CellState &cell, bool wholeBoard)
{
    if (cell.text.isEmpty())
        return EmptyCode;
    const char first = ByteOf(cell.text.front());
    // A disabled cell is a clue and is written as its own first character.
    if (!cell.enabled)
        return first;
    if (!wholeBoard)
        return EmptyCode;
    // Example: entry "5" (0x35) plus 16 gives 0x45, "E"; the modulo keeps bytes above 0xEF in
    // range.
    return char((static_cast<unsigned char>(first) + EntryShift) % 256);
}

QByteArray EncodeBoard(const BoardState &board, bool wholeBoard)
{
    QByteArray bytes;
    bytes.reserve(CellCount);
    for (const CellState &cell : board)
        bytes.append(EncodeCell(cell, wholeBoard));
    return bytes;
}

CellState DecodeByte(char byte)
{
    // As signed values, bytes 0x80 to 0xFF are negative, so they fall below FirstEntryCode and
    // decode as clues.
    const auto code = static_cast<signed char>(byte);
    if (code == EmptyCode)
        return {QString(), true};
    // Example: "E" (0x45) minus 16 gives "5".
    if (code >= FirstEntryCode)
        return {QString(QChar::fromLatin1(char(code - EntryShift))), true};
    return {QString(QChar::fromLatin1(byte)), false};
}

Read<BoardState> DecodePuzzle(QByteArrayView bytes)
{
    BoardState cells;
    const qsizetype available = std::min<qsizetype>(bytes.size(), CellCount);
    for (qsizetype index = 0; index < available; ++index) {
        // A zero at index 40 reports byte 41 and 40 cells held.
        if (bytes[index] == '\0')
            return {std::nullopt,
                    QStringLiteral("byte %1 of it is a zero byte, so it holds only %2 of the "
                                   "81 cells")
                        .arg(index + 1)
                        .arg(index)};
        cells[std::size_t(index)] = DecodeByte(bytes[index]);
    }
    if (available == 0)
        return {std::nullopt, QStringLiteral("it is empty")};
    if (available < CellCount)
        return {std::nullopt, QStringLiteral("it holds only %1 of the 81 cells").arg(available)};
    return {std::move(cells), {}};
}
