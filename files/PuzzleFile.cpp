#include "files/PuzzleFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString SystemReason(int error)
{
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

QString Shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void FailToOpen(const QString &path, const QString &reason)
{
    throw PuzzleFileError(
        QStringLiteral("Cannot open the puzzle \"%1\": %2.").arg(Shown(path), reason));
}

// Closes the descriptor on every way out.
class FileDescriptor
{
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

PuzzleFileError::PuzzleFileError(const QString &message) : std::runtime_error(message.toStdString())
{
}

RegularFileRead ReadRegularFile(const QString &path, qsizetype maxBytes, bool wholeOnly)
{
    RegularFileRead read;
    // Non-blocking, so that opening a FIFO without a writer does not wait.
    const FileDescriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        read.reason = SystemReason(errno);
        return read;
    }
    struct stat status = {};
    if (::fstat(file.get(), &status) != 0) {
        read.reason = SystemReason(errno);
        return read;
    }
    if (S_ISDIR(status.st_mode)) {
        read.reason = QStringLiteral("it is a folder");
        return read;
    }
    if (!S_ISREG(status.st_mode)) {
        read.reason = QStringLiteral("it is not a regular file");
        return read;
    }
    if (wholeOnly && status.st_size > maxBytes) {
        read.reason = QStringLiteral("it is larger than %1 bytes").arg(maxBytes);
        return read;
    }

    read.bytes.resize(maxBytes);
    qsizetype filled = 0;
    while (filled < maxBytes) {
        const ssize_t count =
            ::read(file.get(), read.bytes.data() + filled, std::size_t(maxBytes - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            read.reason = SystemReason(errno);
            read.bytes.clear();
            return read;
        }
        if (count == 0)
            break;
        filled += count;
    }
    read.bytes.truncate(filled);
    read.ok = true;
    return read;
}

BoardState ReadPuzzleFile(const QString &path)
{
    const RegularFileRead read = ReadRegularFile(path, CellCount, false);
    if (!read.ok)
        FailToOpen(path, read.reason);
    const QByteArray &bytes = read.bytes;

    const DecodedPuzzle puzzle = DecodePuzzle(bytes);
    if (!puzzle.ok())
        throw PuzzleFileError(
            QStringLiteral("\"%1\" is not a whole puzzle: %2.").arg(Shown(path), puzzle.error));
    return puzzle.cells;
}

void WritePuzzleFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    const auto fail = [&](const QString &reason) {
        throw PuzzleFileError(
            QStringLiteral("Cannot save the puzzle to \"%1\": %2.").arg(Shown(path), reason));
    };
    // Saving replaces the file by renaming a new one over it: a FIFO or a device
    // of that name would be lost, replaced by a regular file.
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            fail(QStringLiteral("it is a folder"));
        if (!S_ISREG(status.st_mode))
            fail(QStringLiteral("it is not a regular file"));
    }
    // Unbuffered, so that a short write shows in write()'s count: through the
    // buffer, a write cut short (a full disk, a size limit) still commits.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail(file.errorString());
    const qint64 written = file.write(bytes);
    if (written < 0)
        fail(file.errorString());
    if (written != bytes.size())
        fail(QStringLiteral("only %1 of its %2 bytes could be written")
                 .arg(written)
                 .arg(bytes.size()));
    if (!file.commit())
        fail(file.errorString());
}
