#pragma once

#include <QString>
#include <QWidget>

// Says a sentence to a screen reader, and shows nothing.
//
// Qt gives no way to announce a text on the accessibility bus, and of what it
// does send, a screen reader speaks only some: a changed name or description
// arrives with an object where the text belongs (Orca then speaks nothing), and
// alerts are not passed on at all. What is spoken is a notification that
// appears. So the announcer is an empty widget, one pixel in the window's
// corner that it never paints, which the accessibility bus knows as a
// notification named by its sentence; each announcement names it anew and
// shows it again.
class TAnnouncer : public QWidget
{
    Q_OBJECT

public:
    // Nothing happens for an empty text.
    void announce(const QString &text);

    // The window's announcer, made on first use.
    static TAnnouncer *of(QWidget *window);

private:
    explicit TAnnouncer(QWidget *window);
};

// Says text through window's announcer.
void Announce(QWidget *window, const QString &text);
