#pragma once

#include "files/Read.h"

#include <QByteArray>
#include <QString>
#include <memory>

class QFile;
class QIODevice;

// Opens path for reading without waiting: the file (or what a link names) is
// opened non-blocking and refused unless it is a regular file, so a FIFO, a
// device or a folder answers at once. With maxSize zero or more, a longer file is
// refused as well. The file read from, or why not, in words that follow
// "cannot open ...: ".
Read<std::unique_ptr<QFile>> OpenRegularFile(const QString &path, qint64 maxSize);

// Why what is at path may not be replaced by a regular file, in words that
// follow "cannot save to ...: " ("it is a folder"); empty when nothing is there
// or a regular file is (also through a link). A FIFO or a device replaced by a
// new file would be lost.
QString NotReplaceable(const QString &path);

// Up to maxBytes from device, read as they come until there are that many or the
// device ends. A read error gives no bytes, and the device's reason.
Read<QByteArray> ReadAtMost(QIODevice &device, qint64 maxBytes);

// A whole regular file of at most maxBytes, opened as OpenRegularFile opens it.
Read<QByteArray> ReadRegularFile(const QString &path, qint64 maxBytes);
