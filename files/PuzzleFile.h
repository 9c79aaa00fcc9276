#pragma once

#include "files/PuzzleCodec.h"
#include "files/PuzzleText.h"
#include "files/Read.h"

#include <QString>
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

// Which forms a file may hold: any, or only the text forms of
// files/PuzzleText.h (for a file that is not named as a puzzle file).
enum class PuzzleForms { Any, TextOnly };

// Reads the puzzle device holds, open for reading, telling the form by the
// content, not the name:
//  - with PuzzleForms::Any, when its first 81 bytes are all 0-9 and A-I, and
//    the 82nd, if any, is no line end, it is a puzzle file (files/PuzzleCodec.h), of which only the
//    81 bytes and the next are read;
//  - otherwise, when its first MiB reads as a text puzzle, it is one;
//  - otherwise, with PuzzleForms::Any, its first 81 bytes are decoded as a
//    puzzle file's.
// Refused, in one sentence that names path, when the device fails or does not
// hold a whole puzzle. The puzzles after the first are kept as wanted says.
Read<FoundPuzzle> ReadPuzzle(QIODevice &device, const QString &path,
                             PuzzleForms forms = PuzzleForms::Any,
                             PuzzlesWanted wanted = PuzzlesWanted::First);

// Writes bytes to device, open for writing, in one write: a short or failed
// write throws PuzzleFileError. A QSaveFile is then committed, so the file it
// replaces changes only once the new content is whole; a failed commit throws
// as well.
void WritePuzzle(QIODevice &device, const QByteArray &bytes, const QString &path);

// Reads the puzzle file at path, as ReadPuzzle reads a device. Only a regular
// file is read at all (see OpenRegularFile), so a FIFO or a device answers at
// once, and at most a MiB of a huge one. Refused as ReadPuzzle refuses.
Read<FoundPuzzle> ReadPuzzleFile(const QString &path, PuzzleForms forms = PuzzleForms::Any,
                                 PuzzlesWanted wanted = PuzzlesWanted::First);

// Replaces the file at path with bytes, atomically: until the new content is
// complete on disk the old file stays as it was. Only a regular file (or a link
// to one) is replaced: a FIFO, a device or a folder of that name is refused and
// left as it is. Throws PuzzleFileError on any failure.
void WritePuzzleFile(const QString &path, const QByteArray &bytes);
