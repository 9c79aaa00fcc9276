#include "files/PuzzleFile.h"

#include "files/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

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

} // namespace

PuzzleFileError::PuzzleFileError(const QString &message) : std::runtime_error(message.toStdString())
{
}

BoardState ReadPuzzle(QIODevice &device, const QString &path)
{
    const BytesRead read = ReadAtMost(device, CellCount);
    if (!read.ok)
        FailToOpen(path, read.reason);
    const DecodedPuzzle puzzle = DecodePuzzle(read.bytes);
    if (!puzzle.ok())
        throw PuzzleFileError(
            QStringLiteral("\"%1\" is not a whole puzzle: %2.").arg(Shown(path), puzzle.error));
    return puzzle.cells;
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

BoardState ReadPuzzleFile(const QString &path)
{
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, -1, reason))
        FailToOpen(path, reason);
    return ReadPuzzle(file, path);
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
