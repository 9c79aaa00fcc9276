#include "app/Main.h"

#include "app/ProgramFacts.h"
#include "print/PrintSheets.h"
#include "print/SheetLayout.h"
#include "rules/PuzzleCheck.h"
#include "shell/Announcer.h"
#include "shell/Placement.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace
{

// The preview's toolbar is made for the mouse: its buttons take no focus, so
// Tab never reaches Print. Given Tab, each is pressed by Enter or Return as
// well as by Space, as a dialog's buttons are.
class KeyboardToolButtons : public QObject
{
public:
    explicit KeyboardToolButtons(QWidget *dialog) : QObject(dialog), dialog_(dialog)
    {
        for (QToolButton *button : dialog->findChildren<QToolButton *>()) {
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(this);
        }
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == dialog_) {
            if (event->type() == QEvent::Show)
                widenToToolbar();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // Pressed as a click is, once this key's own handling is over: Print
        // opens the print dialog, whose keys are then its own.
        static_cast<QToolButton *>(watched)->animateClick();
        return true;
    }

private:
    // Print stands at the toolbar's far end: in a preview narrower than its
    // toolbar it hides behind the overflow button, out of Tab's reach. The
    // preview takes its size from its pages as it is shown, before it is on
    // the screen; it is widened then, as far as the screen allows.
    void widenToToolbar()
    {
        const auto *bar = dialog_->findChild<QToolBar *>();
        if (!bar)
            return;
        const int wanted = bar->sizeHint().width() +
                           2 * dialog_->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        const int room =
            dialog_->screen() ? dialog_->screen()->availableGeometry().width() : wanted;
        if (dialog_->width() >= wanted)
            return;
        // Resized only: the dialog is placed over the window after this.
        dialog_->resize(std::min(wanted, room), dialog_->height());
    }

    QWidget *dialog_;
};

// The preview's own Print, the one that asks for the printer first.
QAction *PrintActionOf(const QPrintPreviewDialog &preview)
{
    for (QAction *action : preview.findChildren<QAction *>()) {
        if (action->text().remove(u'&') == QLatin1String("Print"))
            return action;
    }
    return nullptr;
}

} // namespace

void TForm1::printPuzzle(PrintedDigits digits)
{
    // The key reaches the window's action only while no box is up; a box that
    // is not the window's own (the help's, the About box) still holds its
    // player's attention.
    if (QApplication::activeModalWidget())
        return;
    const BoardValue board = readBoard();
    // The level and ID say which puzzle the paper holds, so that it can be made
    // again; a puzzle of no level is headed by the program's name alone.
    const QString header =
        PrintedHeader(board, made_ ? &*made_ : nullptr, QLatin1String(ProgramName));
    const QList<PrintedGrid> grids{PrintedGridOf(board, digits, header)};
    // Not "Print": that is the system's print dialog, which opens over it.
    previewSheets(grids, 1,
                  digits == PrintedDigits::WithEntries
                      ? QStringLiteral("Print Preview with Entries")
                      : QStringLiteral("Print Preview"));
}

void TForm1::previewSheets(const QList<PrintedGrid> &grids, int perPage, const QString &title)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QLatin1String(ProgramName));
    printer.setCreator(QLatin1String(ProgramName));
    // Qt's own margins are a few millimetres, closer to the edge than many
    // printers reach.
    printer.setPageMargins(QMarginsF(PageMargin, PageMargin, PageMargin, PageMargin),
                           QPageLayout::Point);
    // The preview's Print button asks for the printer (or a file) in the
    // system's print dialog, and prints what the preview shows.
    QPrintPreviewDialog preview(&printer, this);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    preview.setWindowTitle(title);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&grids, perPage](QPrinter *device) {
                PaintSheets(*device, grids, perPage, QLatin1String(ProgramName));
            });
    new KeyboardToolButtons(&preview);
    // Ctrl+P prints here too, as it opened the preview: the key a player just
    // pressed is the one they press again.
    if (QAction *print = PrintActionOf(preview)) {
        auto *shortcut = new QShortcut(QKeySequence::Print, &preview);
        connect(shortcut, &QShortcut::activated, print, &QAction::trigger);
    }
    // Said once the preview has the keyboard, so that the ear knows what it
    // holds: a screen reader passes on nothing of a window not yet active.
    const QString news = PreviewNews(title, PageCount(int(grids.size()), perPage),
                                     grids.isEmpty() ? QString() : grids.first().header);
    connect(qApp, &QGuiApplication::focusWindowChanged, &preview,
            [&preview, news, said = false](QWindow *focused) mutable {
                if (said || !focused || focused != preview.windowHandle())
                    return;
                said = true;
                Announce(&preview, news);
            });
    preview.exec();
    ReturnActivation(this);
}
