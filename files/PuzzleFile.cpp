#include "files/PuzzleFile.h"

#include "files/PuzzleText.h"
#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

#include <sys/stat.h>

namespace
{

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void FailToOpen(const QString &path, const QString &reason)
{
    throw PuzzleFileError(
        QStringLiteral("Cannot open the puzzle \"%1\": %2.").arg(Shown(path), reason));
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

bool IsLineEnd(char byte)
{
    return byte == '\n' || byte == '\r';
}

// Reads on from device, after what it has already given, up to limit bytes in
// all.
void ReadOn(QIODevice &device, QByteArray &bytes, qint64 limit, const QString &path)
{
    const BytesRead more = ReadAtMost(device, limit - bytes.size());
    if (!more.ok)
        FailToOpen(path, more.reason);
    bytes += more.bytes;
}

} // namespace

PuzzleFileError::PuzzleFileError(const QString &message) : std::runtime_error(message.toStdString())
{
}

PuzzleRead ReadPuzzle(QIODevice &device, const QString &path, PuzzleForms forms)
{
    QByteArray bytes;
    ReadOn(device, bytes, CellCount, path);
    const bool puzzleFileBytes = forms == PuzzleForms::Any && bytes.size() == CellCount &&
                                 std::all_of(bytes.begin(), bytes.end(), IsPuzzleFileByte);
    if (puzzleFileBytes) {
        ReadOn(device, bytes, CellCount + 1, path);
        if (bytes.size() == CellCount || !IsLineEnd(bytes.back()))
            return {DecodePuzzle(bytes).cells, 1};
    }

    // One byte beyond the longest text tells a longer file (a puzzle's text is
    // ASCII, so its characters are its bytes).
    ReadOn(device, bytes, MaxPuzzleTextSize + 1, path);
    const TextPuzzle text = ReadPuzzleText(QString::fromUtf8(bytes));
    if (text.ok())
        return {text.cells, text.puzzles};
    if (forms == PuzzleForms::TextOnly)
        throw PuzzleFileError(
            QStringLiteral("\"%1\" is neither a puzzle file nor a text puzzle: %2.")
                .arg(Shown(path), text.error));

    const DecodedPuzzle puzzle = DecodePuzzle(bytes);
    if (!puzzle.ok())
        throw PuzzleFileError(
            QStringLiteral("\"%1\" is not a whole puzzle: %2.").arg(Shown(path), puzzle.error));
    return {puzzle.cells, 1};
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

PuzzleRead ReadPuzzleFile(const QString &path, PuzzleForms forms)
{
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, -1, reason))
        FailToOpen(path, reason);
    return ReadPuzzle(file, path, forms);
}

void WritePuzzleFile(const QString &path, const QByteArray &bytes)
{
    // Saving replaces the file by renaming a new one over it: a FIFO or a device
    // of that name would be lost, replaced by a regular file.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            FailToSave(path, QStringLiteral("it is a folder"));
        if (!S_ISREG(status.st_mode))
            FailToSave(path, QStringLiteral("it is not a regular file"));
    }
    QSaveFile file(path);
    // Unbuffered, so that a short write shows in write()'s count: through the
    // buffer, a write cut short (a full disk, a size limit) still commits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        FailToSave(path, file.errorString());
    WritePuzzle(file, bytes, path);
}
