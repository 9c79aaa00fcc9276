#pragma once

#include "files/PuzzleCodec.h"

#include <QString>
#include <stdexcept>

class QIODevice;

// A puzzle file could not be read or written. The message is one sentence that
// names the file and the reason.
class PuzzleFileError : public std::runtime_error
{
public:
    explicit PuzzleFileError(const QString &message);
};

// Reads and decodes the puzzle device holds, open for reading: only its first
// 81 bytes are read. path names it in the message. Throws PuzzleFileError when
// the device fails or does not hold a whole puzzle; nothing is returned
// half-decoded.
BoardState ReadPuzzle(QIODevice &device, const QString &path);

// Writes bytes to device, open for writing, in one write: a short or failed
// write throws PuzzleFileError. A QSaveFile is then committed, so the file it
// replaces changes only once the new content is whole; a failed commit throws
// as well.
void WritePuzzle(QIODevice &device, const QByteArray &bytes, const QString &path);

// Reads the puzzle file at path. Only a regular file is read at all (see
// OpenRegularFile), so a huge file, a FIFO or a device answers at once.
BoardState ReadPuzzleFile(const QString &path);

// Replaces the file at path with bytes, atomically: until the new content is
// complete on disk the old file stays as it was. Only a regular file (or a link
// to one) is replaced: a FIFO, a device or a folder of that name is refused and
// left as it is. Throws PuzzleFileError on any failure.
void WritePuzzleFile(const QString &path, const QByteArray &bytes);
