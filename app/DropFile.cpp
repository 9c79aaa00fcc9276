#include "app/Main.h"

#include "app/PuzzleDialogs.h"
#include "files/PuzzleFile.h"
#include "shell/Application.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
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
    // A file named as a puzzle file opens as Open opens it; any other file only
    // when it reads as a text puzzle.
    const PuzzleForms forms =
        QFileInfo(path).suffix().compare(QLatin1String(PuzzleSuffix), Qt::CaseInsensitive) == 0
            ? PuzzleForms::Any
            : PuzzleForms::TextOnly;
    // Opened once the drop is over: a failure's message box must not hold the
    // drag-and-drop exchange open.
    QTimer::singleShot(0, this, Guarded([this, path, forms] { openPuzzle(path, forms); }));
}
