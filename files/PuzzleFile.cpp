#include "files/PuzzleFile.h"

#include "files/PuzzleText.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace
{

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

Read<FoundPuzzle> CannotOpen(const QString &path, const QString &reason)
{
    return {std::nullopt,
            QStringLiteral("Cannot open the puzzle \"%1\": %2.").arg(Shown(path), reason)};
}

[[noreturn]] void FailToSave(const QString &path, const QString &reason)
{
    throw PuzzleFileError(
        QStringLiteral("Cannot save the puzzle to \"%1\": %2.").arg(Shown(path), reason));
}

bool IsPuzzleFileByte(char byte)
{
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'I');
}

// 81 bytes, each 0-9 or A-I: the start of a puzzle file, as its bytes alone tell.
bool IsPuzzleFileStart(QByteArrayView bytes)
{
    return bytes.size() == CellCount && std::all_of(bytes.begin(), bytes.end(), IsPuzzleFileByte);
}

bool IsLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

// What device has given so far, read on up to limit bytes in all.
Read<QByteArray> ReadOn(QIODevice &device, const QByteArray &sofar, qint64 limit)
{
    Read<QByteArray> more = ReadAtMost(device, limit - sofar.size());
    if (more.ok())
        more.value->prepend(sofar);
    return more;
}

} // namespace

PuzzleFileError::PuzzleFileError(const QString &message) : std::runtime_error(message.toStdString())
{
}

PuzzleReader PuzzleReaderFor(QStringView name, QByteArrayView start)
{
    const QString suffix = QLatin1Char('.') + QLatin1String(PuzzleSuffix);
    if (name.endsWith(suffix, Qt::CaseInsensitive))
        return PuzzleReader::Codec;
    const QByteArrayView first = start.first(std::min<qsizetype>(start.size(), CellCount));
    if (IsPuzzleFileStart(first) && (start.size() == CellCount || !IsLineEnd(start[CellCount])))
        return PuzzleReader::Codec;
    return PuzzleReader::Text;
}

Read<FoundPuzzle> ReadPuzzle(QIODevice &device, const QString &path, PuzzlesWanted wanted)
{
    Read<QByteArray> read = ReadAtMost(device, CellCount + 1);
    if (!read.ok())
        return CannotOpen(path, read.error);
    if (PuzzleReaderFor(path, *read.value) == PuzzleReader::Codec) {
        Read<BoardState> puzzle = DecodePuzzle(*read.value);
        if (!puzzle.ok())
            return {
                std::nullopt,
                QStringLiteral("\"%1\" is not a whole puzzle: %2.").arg(Shown(path), puzzle.error)};
        return {FoundPuzzle{std::move(*puzzle.value), 1, {}}, {}};
    }

    // One byte beyond the longest text tells a longer file (a puzzle's text is
    // ASCII, so its characters are its bytes).
    read = ReadOn(device, *read.value, MaxPuzzleTextSize + 1);
    if (!read.ok())
        return CannotOpen(path, read.error);
    Read<FoundPuzzle> text = ReadPuzzleText(QString::fromUtf8(*read.value), wanted);
    if (text.ok())
        return text;
    return {std::nullopt, QStringLiteral("\"%1\" is neither a puzzle file nor a text puzzle: %2.")
                              .arg(Shown(path), text.error)};
}

void WritePuzzle(QIODevice &device, const QByteArray &bytes, const QString &path)
{
    const qint64 written = device.write(bytes);
    if (written < 0)
        FailToSave(path, device.errorString());
    if (written != bytes.size())
        FailToSave(path, QStringLiteral("only %1 of its %2 bytes could be written")
                             .arg(written)
                             .arg(bytes.size()));
    if (auto *file = qobject_cast<QSaveFile *>(&device); file && !file->commit())
        FailToSave(path, file->errorString());
}

Read<FoundPuzzle> ReadPuzzleFile(const QString &path, PuzzlesWanted wanted)
{
    const Read<std::unique_ptr<QFile>> file = OpenRegularFile(path, -1);
    if (!file.ok())
        return CannotOpen(path, file.error);
    return ReadPuzzle(**file.value, path, wanted);
}

void WritePuzzleFile(const QString &path, const QByteArray &bytes)
{
    // Saving replaces the file by renaming a new one over it.
    if (const QString why = NotReplaceable(path); !why.isEmpty())
        FailToSave(path, why);
    QSaveFile file(path);
    // Unbuffered, so that a short write shows in write()'s count: through the
    // buffer, a write cut short (a full disk, a size limit) still commits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToSave(path, file.errorString());
    WritePuzzle(file, bytes, path);
}
