#include "app/Main.h"

#include "shell/Placement.h"

#include <QShowEvent>
#include <QWindow>

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!placed_ && !event->spontaneous()) {
        placed_ = true;
        placeOnDesktop();
    }
}

void TForm1::placeOnDesktop()
{
    // The outer size includes the frame as far as the platform reports it.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    placedFrame_ = frame;
    const QSize client(outerSize_.width() - frame.left() - frame.right(),
                       outerSize_.height() - frame.top() - frame.bottom());
    if (frame.isNull()) {
        resize(client);
        CentreOnDesktop(this, outerSize_);
        return;
    }
    // The frame is known: the client area goes inside the centred frame. (Asking
    // for the frame's place instead leaves it to the window manager's reading
    // of the request, and openbox now and then reads it as the client's.)
    setGeometry(
        QRect(CentredOnDesktop(this, outerSize_) + QPoint(frame.left(), frame.top()), client));
}
