#pragma once

#include <QString>
#include <QWidget>

// Says a sentence to a screen reader, and shows nothing.
//
// Qt gives no way to announce a text on the accessibility bus, and of what it
// does send, a screen reader speaks only some: a changed name or description
// arrives with an object where the text belongs (Orca then speaks nothing), and
// alerts are not passed on at all. What is spoken is a notification that
// appears. So an announcer is an empty widget, one pixel in the window's
// corner that it never paints, which the accessibility bus knows as a
// notification named by its sentence; an announcement names one anew and
// shows it again.
//
// The reader asks for the name only when it comes to the notification, which
// may be after later announcements were made: with one announcer, announcements
// made a few milliseconds apart were all said with the last one's text, or only
// once. So each window has a ring of announcers, each announcement takes the
// one used longest ago, in turn, and each keeps its text until its turn comes again.
class TAnnouncer : public QWidget
{
    Q_OBJECT

public:
    // Nothing happens for an empty text.
    void announce(const QString &text);

    // The window's announcer for its next announcement, made on first use.
    static TAnnouncer *of(QWidget *window);

    // How many announcers a window has at most.
    static constexpr int Ring = 8;

private:
    explicit TAnnouncer(QWidget *window);

    // Kept by the window's first announcer: the ring, in the order of their
    // turns, and whose turn is next.
    QList<TAnnouncer *> ring_;
    int next_ = 0;
};

// Says text through window's announcer.
void Announce(QWidget *window, const QString &text);
