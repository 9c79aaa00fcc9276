#pragma once

#include <QStringView>

// The lines of a text, one view at a time, without a list or a string a line:
// a text of half a million one-character lines costs no more than its own
// characters. A line ends at LF, CRLF or CR alone (old Mac editors), and the
// line end is not part of it.
class TextLines
{
public:
    explicit TextLines(QStringView text) : rest(text) {}

    // The next line into line, and its number from 1 into number; false once
    // the text is read through. A text that ends in a line end has no empty
    // line after it.
    bool next(QStringView &line)
    {
        if (done)
            return false;
        ++lineNumber;
        qsizetype end = 0;
        while (end < rest.size() && rest[end] != u'\n' && rest[end] != u'\r')
            ++end;
        line = rest.first(end);
        if (end == rest.size()) {
            done = true;
            return !line.isEmpty() || lineNumber == 1;
        }
        const qsizetype lineEnd =
            rest[end] == u'\r' && end + 1 < rest.size() && rest[end + 1] == u'\n' ? 2 : 1;
        rest = rest.sliced(end + lineEnd);
        if (rest.isEmpty())
            done = true;
        return true;
    }

    int number() const { return lineNumber; }

private:
    QStringView rest;
    int lineNumber = 0;
    bool done = false;
};
