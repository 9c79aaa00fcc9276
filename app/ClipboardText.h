#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <memory>

// What Paste Puzzle takes from the clipboard: its text, and where that holds
// no puzzle, its HTML.
//
// Under X the clipboard is another program's, asked and answered through the
// server. Qt asks it again for every form a text may take, each time with a
// limit of its own, and reads a text of any size whole: an owner that never
// answers held the window three times Qt's limit, a 100 MB text was copied
// before it could be refused, and both then read as no text at all. Here the
// owner is asked for its targets and for one text, under one limit for both;
// a text's size is read before the text, and one over the limit is never
// fetched. Elsewhere (and for a clipboard this program owns) Qt's clipboard is
// read.
struct ClipboardText {
    enum class Status {
        Read,     // text is what the clipboard holds, maybe nothing
        NoAnswer, // the owner did not answer within the limit
        TooLong,  // longer than a puzzle's text may be; not fetched
    };
    Status status = Status::Read;
    QString text;
};

class ClipboardSource
{
public:
    // The limit runs from here, for every request this source makes.
    ClipboardSource();
    ~ClipboardSource();
    ClipboardSource(const ClipboardSource &) = delete;
    ClipboardSource &operator=(const ClipboardSource &) = delete;

    ClipboardText text();
    // Nothing, with Status::Read, when the clipboard offers no HTML.
    ClipboardText html();

    // The owner is given this long for all of a paste's requests.
    static constexpr int TimeLimitMs = 5000;

private:
    class X11Selection;
    std::unique_ptr<X11Selection> x11;
    QDeadlineTimer deadline;
};
