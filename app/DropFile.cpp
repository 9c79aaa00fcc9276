#include "app/Main.h"

#include "files/PuzzleFile.h"
#include "shell/Application.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace
{

// The one local file a drag carries, or "" when it carries anything else.
QString DroppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return {};
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    if (DroppedFile(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent *event)
{
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Read as Open reads a file, by the same rule. Opened once the drop is over: a failure's
    // message box must not hold the drag-and-drop exchange open.
    QTimer::singleShot(0, this, Guarded([this, path] { openPuzzle(path); }));
}
