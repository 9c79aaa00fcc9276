#pragma once

#include <QString>
#include <optional>

// What every read in this room that can fail gives back: the value read, or no
// value and why, in words. A refused read holds nothing half-read, so a caller
// can only show what was read whole.
//
// Each reader says what its words are: the readers of bytes, of text and of a
// regular file give the end of a sentence that the caller begins ("it is a
// folder", "it holds 80 cells, not 81"); the readers of a puzzle from a device
// or a file give one whole sentence that names the file, as the player is
// shown it.
//
// Reading throws nothing. Writing a puzzle file is another matter: its callers
// are commands of the window, run under the window's exception display, and a
// failed write throws PuzzleFileError (files/PuzzleFile.h) to it.
template <typename T> struct Read {
    std::optional<T> value;
    // Empty exactly when there is a value.
    QString error;

    bool ok() const { return value.has_value(); }
};
