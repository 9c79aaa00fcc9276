/*
 * Reads only regular files, so FIFOs, devices and folders are answered at once. OpenRegularFile
 * opens the path non-blocking, checks that same descriptor with fstat, and only then gives it to a
 * QFile. ReadRegularFile then reads through ReadAtMost. NotReplaceable shares NotRegular's words
 * with the open path.
 */
#include "files/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{

QString SystemReason(int error)
{
    // Lowercased so the system's message can follow the caller's "cannot open ...: ".
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

// The one refusal of what is not a regular file, for reading and for
// replacing alike; empty for a regular file.
QString NotRegular(const struct stat &status)
{
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file");
    return {};
}

} // namespace

Read<std::unique_ptr<QFile>> OpenRegularFile(const QString &path, qint64 maxSize)
{
    // Non-blocking, so that opening a FIFO without a writer does not wait.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {std::nullopt, SystemReason(errno)};
    // Until QFile takes the descriptor, nothing else closes it, so every refusal closes it here.
    const auto refuse = [fd](const QString &why) -> Read<std::unique_ptr<QFile>> {
        ::close(fd);
        return {std::nullopt, why};
    };
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return refuse(SystemReason(errno));
    if (const QString why = NotRegular(status); !why.isEmpty())
        return refuse(why);
    // A negative maxSize means no size limit.
    if (maxSize >= 0 && status.st_size > maxSize)
        return refuse(QStringLiteral("it is larger than %1 bytes").arg(maxSize));
    auto file = std::make_unique<QFile>(path);
    // On success the QFile owns the descriptor and closes it; on failure refuse closes it.
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return refuse(file->errorString());
    return {std::move(file), {}};
}

QString NotReplaceable(const QString &path)
{
    struct stat status = {};
    // A failed stat, as when nothing is at path, refuses nothing.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return NotRegular(status);
}

Read<QByteArray> ReadAtMost(QIODevice &device, qint64 maxBytes)
{
    // Sized for the most, then cut: a 300-byte file read with maxBytes 1024 takes one read of 300,
    // then 0, and is truncated to 300.
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < maxBytes) {
        const qint64 count = device.read(bytes.data() + filled, maxBytes - filled);
        if (count < 0)
            return {std::nullopt, device.errorString()};
        if (count == 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return {std::move(bytes), {}};
}

Read<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes)
{
    Read<std::unique_ptr<QFile>> file = OpenRegularFile(path, maxBytes);
    if (!file.ok())
        return {std::nullopt, file.error};
    // A file that grew after the size check is cut at maxBytes, not refused.
    return ReadAtMost(**file.value, maxBytes);
}
