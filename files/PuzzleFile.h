#pragma once

#include "files/PuzzleCodec.h"
#include "files/PuzzleText.h"
#include "files/Read.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <stdexcept>

class QIODevice;

// A puzzle file could not be written or opened, or a name cannot be one's. The
// message is one sentence that names the file and the reason. Thrown only to a
// command of the window, whose exception display shows it: by the writers here,
// and by the window's Open with the sentence its read was refused with (the
// readers here throw nothing).
class PuzzleFileError : public std::runtime_error
{
public:
    explicit PuzzleFileError(const QString &message);
};

// The extension of a puzzle file's name, without its dot.
inline constexpr char PuzzleSuffix[] = "mrl";

// Which reader a file is given: the puzzle file's codec (files/PuzzleCodec.h)
// or the text readers (files/PuzzleText.h).
enum class PuzzleReader { Codec, Text };

// The one rule for every way a file comes in (Open, the command line, a drop,
// --pdf), from its name and its first bytes (82 of them, or all of a shorter
// file): a name ending in the puzzle file's suffix, in any case, gets the
// codec, whatever its bytes and size; so does any file whose first 81 bytes are
// all 0-9 and A-I and whose 82nd, if any, is no line end (81 digits and a line
// end are a text line). Everything else gets the text readers, and only them:
// a file that is no text puzzle is no puzzle at all.
PuzzleReader PuzzleReaderFor(QStringView name, QByteArrayView start);

// Reads the puzzle device holds, open for reading, with the reader
// PuzzleReaderFor gives path's name and the device's first bytes: of a puzzle
// file only its first 82 bytes are read, of a text its first MiB. Refused, in
// one sentence that names path, when the device fails or does not hold a whole
// puzzle, with the reason of the reader it was given. The puzzles after the
// first are kept as wanted says.
Read<FoundPuzzle> ReadPuzzle(QIODevice &device, const QString &path,
                             PuzzlesWanted wanted = PuzzlesWanted::First);

// Writes bytes to device, open for writing, in one write: a short or failed
// write throws PuzzleFileError. A QSaveFile is then committed, so the file it
// replaces changes only once the new content is whole; a failed commit throws
// as well.
void WritePuzzle(QIODevice &device, const QByteArray &bytes, const QString &path);

// Reads the puzzle file at path, as ReadPuzzle reads a device. Only a regular
// file is read at all (see OpenRegularFile), so a FIFO or a device answers at
// once, and at most a MiB of a huge one. Refused as ReadPuzzle refuses.
Read<FoundPuzzle> ReadPuzzleFile(const QString &path, PuzzlesWanted wanted = PuzzlesWanted::First);

// Replaces the file at path with bytes, atomically: until the new content is
// complete on disk the old file stays as it was. Only a regular file (or a link
// to one) is replaced: a FIFO, a device or a folder of that name is refused and
// left as it is. Throws PuzzleFileError on any failure.
void WritePuzzleFile(const QString &path, const QByteArray &bytes);
