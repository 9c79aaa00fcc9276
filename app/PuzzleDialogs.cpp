#include "app/PuzzleDialogs.h"

#include "files/PuzzleFile.h"
#include "shell/Placement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace
{

// Tells a screen reader of the file the keyboard lands on as it comes into
// the dialog's file list. The view keeps its current file while it has no
// focus, and on coming back tells the bus only of itself: the reader said
// "Files tree" and no file name until an arrow moved on. Setting the current
// file again makes the view tell of it, as it does of every move.
class CurrentFileTold : public QObject
{
public:
    explicit CurrentFileTold(QFileDialog *dialog) : QObject(dialog)
    {
        setObjectName(QStringLiteral("CurrentFileTold"));
        for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>()) {
            if (view->objectName() == QLatin1String("listView") ||
                view->objectName() == QLatin1String("treeView"))
                view->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // After the view has taken the focus in, and picked a current
            // file if it had none.
            QTimer::singleShot(
                0, this, [view = QPointer(qobject_cast<QAbstractItemView *>(watched))] {
                    if (!view || !view->hasFocus() || !view->selectionModel())
                        return;
                    const QModelIndex current = view->currentIndex();
                    if (!current.isValid())
                        return;
                    view->selectionModel()->setCurrentIndex(QModelIndex(),
                                                            QItemSelectionModel::NoUpdate);
                    view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
                });
        }
        return false;
    }
};

} // namespace

QStringList OpenFilters()
{
    return {QLatin1String(PuzzleFilter), QStringLiteral("Text puzzles (*.sdk *.ss *.sdm *.txt)"),
            QStringLiteral("All files (*)")};
}

QString RunPuzzleDialog(QFileDialog *dialog, const QString &startDir, QString &lastChosen,
                        const QStringList &filters)
{
    // Qt's own dialog, so that the suffix, the overwrite question and the folder
    // shown behave alike on every desktop.
    dialog->setOptions(QFileDialog::DontUseNativeDialog);
    if (!dialog->findChild<CurrentFileTold *>(QStringLiteral("CurrentFileTold"),
                                              Qt::FindDirectChildrenOnly))
        new CurrentFileTold(dialog);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    dialog->setDefaultSuffix(QLatin1String(PuzzleSuffix));
    dialog->setDirectory(startDir);
    if (!lastChosen.isEmpty())
        dialog->selectFile(QFileInfo(lastChosen).fileName());

    const QPointer<QWidget> previous = QApplication::activeWindow();
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The window the dialog came from gets the keyboard back, with its focus in
    // the cell that had it, also where no window manager hands it back.
    ReturnActivation(previous);

    // A completion popup of the name field can outlive the dialog on screen.
    for (QCompleter *completer : dialog->findChildren<QCompleter *>()) {
        if (completer->popup())
            completer->popup()->hide();
    }
    if (!accepted)
        return {};
    // The dialog reads a name with a double quote in it as a list of quoted
    // names, and would hand back another name than the one typed (q"uote.mrl
    // becomes uote.mrl).
    if (const auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        field && field->text().contains(u'"'))
        throw PuzzleFileError(
            QStringLiteral(
                "Cannot use the name \"%1\": a puzzle's name cannot hold a double quote.")
                .arg(field->text()));
    // Open: a name that exists as typed is that file, with no ".mrl" added. The
    // suffix is for a name that names nothing yet; since text puzzles are read
    // by their content, a file may well have no extension at all. (Qt's dialog
    // would add the suffix to any name without one.)
    if (const auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        field && dialog->acceptMode() == QFileDialog::AcceptOpen && !field->text().isEmpty()) {
        const QFileInfo typed(dialog->directory(), field->text());
        if (typed.isFile()) {
            lastChosen = typed.absoluteFilePath();
            return lastChosen;
        }
    }
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty())
        return {};
    lastChosen = chosen.first();
    return lastChosen;
}
