#pragma once

#include <QByteArray>
#include <QString>

class QFile;
class QIODevice;

// Opens path for reading without waiting: the file (or what a link names) is
// opened non-blocking and refused unless it is a regular file, so a FIFO, a
// device or a folder answers at once. With maxSize zero or more, a longer file is
// refused as well. On success file reads from it (and closes it); on failure
// reason says why, in words that follow "cannot open ...: ".
bool OpenRegularFile(QFile &file, const QString &path, qint64 maxSize, QString &reason);

// Bytes read, or why they could not be.
struct BytesRead {
    bool ok = false;
    QByteArray bytes;
    QString reason;
};

// Up to maxBytes from device, read as they come until there are that many or the
// device ends. A read error gives no bytes, and the device's reason.
BytesRead ReadAtMost(QIODevice &device, qint64 maxBytes);

// A whole regular file of at most maxBytes, opened as OpenRegularFile opens it.
BytesRead ReadRegularFile(const QString &path, qint64 maxBytes);
