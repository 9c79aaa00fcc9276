#pragma once

#include "files/PuzzleCodec.h"

#include <QString>
#include <stdexcept>

// A puzzle file could not be read or written. The message is one sentence that
// names the file and the reason.
class PuzzleFileError : public std::runtime_error
{
public:
    explicit PuzzleFileError(const QString &message);
};

// The start of a regular file, read without waiting: the file (or what a link
// names) is opened non-blocking and refused unless it is a regular file, so a
// FIFO, a device or a folder answers at once. At most maxBytes are read; with
// wholeOnly a longer file is refused instead. On failure, reason says why, in
// words that follow "cannot open ...: ".
struct RegularFileRead {
    bool ok = false;
    QByteArray bytes;
    QString reason;
};
RegularFileRead ReadRegularFile(const QString &path, qsizetype maxBytes, bool wholeOnly);

// Reads and decodes a puzzle file. Only the first 81 bytes are read, and only a
// regular file is read at all, so a huge file, a FIFO or a device answers at
// once. Throws PuzzleFileError when the file cannot be opened or does not hold a
// whole puzzle; nothing is returned half-decoded.
BoardState ReadPuzzleFile(const QString &path);

// Replaces the file at path with bytes, atomically: until the new content is
// complete on disk the old file stays as it was. Only a regular file (or a link
// to one) is replaced: a FIFO, a device or a folder of that name is refused and
// left as it is. Throws PuzzleFileError on any failure.
void WritePuzzleFile(const QString &path, const QByteArray &bytes);
