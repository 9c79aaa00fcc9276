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
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

} // namespace

bool OpenRegularFile(QFile &file, const QString &path, qint64 maxSize, QString &reason)
{
    // Non-blocking, so that opening a FIFO without a writer does not wait.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason = SystemReason(errno);
        return false;
    }
    const auto refuse = [&](const QString &why) {
        ::close(fd);
        reason = why;
        return false;
    };
    struct stat status = {};
    if (::fstat(fd, &status) != 0)
        return refuse(SystemReason(errno));
    if (S_ISDIR(status.st_mode))
        return refuse(QStringLiteral("it is a folder"));
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("it is not a regular file"));
    if (maxSize >= 0 && status.st_size > maxSize)
        return refuse(QStringLiteral("it is larger than %1 bytes").arg(maxSize));
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        reason = file.errorString();
        return false;
    }
    return true;
}

BytesRead ReadAtMost(QIODevice &device, qint64 maxBytes)
{
    BytesRead read;
    read.bytes.resize(maxBytes);
    qint64 filled = 0;
    while (filled < maxBytes) {
        const qint64 count = device.read(read.bytes.data() + filled, maxBytes - filled);
        if (count < 0) {
            read.reason = device.errorString();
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

BytesRead ReadRegularFile(const QString &path, qint64 maxBytes)
{
    QFile file;
    QString reason;
    if (!OpenRegularFile(file, path, maxBytes, reason))
        return {false, {}, reason};
    return ReadAtMost(file, maxBytes);
}
