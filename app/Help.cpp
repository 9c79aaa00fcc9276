#include "app/Help.h"

#include "app/HelpPage.h"

#include "files/RegularFile.h"
#include "shell/Announcer.h"
#include "shell/Application.h"
#include "shell/Placement.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QShortcut>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace
{

// Shows local rich text only: no resource is loaded from anywhere, and a link
// that is not a place inside the page is not followed.
class HelpBrowser : public QTextBrowser
{
public:
    explicit HelpBrowser(QWidget *parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        // A caret the arrow keys move: a screen reader then reads the page line
        // by line as it goes, where it would read it whole as one label.
        setTextInteractionFlags(textInteractionFlags() | Qt::TextSelectableByKeyboard);
        ExposeHelpPage(this);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (url.hasFragment() && url.path().isEmpty())
                goToAnchor(url.fragment());
        });
    }

    // Tab and Shift+Tab select the next or the previous link, which the
    // browser does not tell the accessibility bus. The link is said once, by
    // its text; told as a selection, a screen reader would also say the link
    // left as unselected.
    bool focusNextPrevChild(bool next) override
    {
        const bool moved = QTextBrowser::focusNextPrevChild(next);
        if (moved && hasFocus() && textCursor().hasSelection())
            Announce(window(), textCursor().selectedText().simplified() + QStringLiteral(" link"));
        return moved;
    }

    // Shows the place inside the page that a link names, with the caret at the
    // start of its line (the heading, as a rule), and says that line once;
    // reading on with the arrow keys goes on from there.
    void goToAnchor(const QString &name)
    {
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                if (!it.fragment().charFormat().anchorNames().contains(name))
                    continue;
                QTextCursor cursor(document());
                cursor.setPosition(block.position());
                setTextCursor(cursor);
                scrollToAnchor(name);
                Announce(window(), block.text().simplified());
                return;
            }
        }
    }

    // Something empty, never nothing: to a null answer the document reads a
    // local file the page names by itself, and the image drawer then tries the
    // name as a file in the current folder.
    QVariant loadResource(int type, const QUrl &) override
    {
        if (type != QTextDocument::ImageResource)
            return QByteArray();
        QImage blank(1, 1, QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        return blank;
    }
};

class THelpWindow : public QWidget
{
public:
    explicit THelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(QStringLiteral("Merulin Help"));
        resize(560, 620);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        browser = new HelpBrowser(this);
        browser->setObjectName(QStringLiteral("HelpText"));
        layout->addWidget(browser);
        // Closed from the keyboard too, also where no window manager offers a
        // way: the keyboard then goes back to the board (closeEvent).
        for (const QKeySequence &keys :
             {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
            auto *closing = new QShortcut(keys, this);
            connect(closing, &QShortcut::activated, this, &QWidget::close);
        }
    }

    // Shows the first candidate that can be read; returns its path, or the
    // first candidate's when none can.
    QString showFirstReadable(const QStringList &candidates)
    {
        QString firstReason;
        for (const QString &path : candidates) {
            const Read<QByteArray> read = ReadRegularFile(path, HelpFileLimit);
            if (read.ok()) {
                showPage(QString::fromUtf8(*read.value));
                return path;
            }
            if (firstReason.isEmpty())
                firstReason = read.error;
        }
        QString first = candidates.value(0);
        const QString note =
            QStringLiteral("<p><i>The help file %1 could not be read (%2), nor one where the "
                           "program is installed; this is the copy built into the program.</i></p>")
                .arg(first.toHtmlEscaped(), firstReason.toHtmlEscaped());
        showPage(note + BuiltInHelp());
        return first;
    }

    QTextBrowser *browser = nullptr;

private:
    void showPage(const QString &html)
    {
        browser->setHtml(html);
        browser->setAccessibleName(browser->documentTitle());
        HelpPageChanged(browser);
        browser->moveCursor(QTextCursor::Start);
        browser->ensureCursorVisible();
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        // Back to the board, with the keyboard in the cell that had it.
        if (parentWidget())
            ReturnActivation(parentWidget()->window());
    }
};

} // namespace

QString HelpFilePath(const QString &startDir)
{
    return startDir + u'/' + QLatin1String(HelpFileName);
}

QString BuiltInHelp()
{
    QFile file(QStringLiteral(":/help/") + QLatin1String(HelpFileName));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>Help is missing from this build.</p>");
    return QString::fromUtf8(file.readAll());
}

QStringList HelpFileCandidates(const QString &startDir, const QString &programDir,
                               const QStringList &dataDirs)
{
    const QString name = QLatin1String(HelpFileName);
    QStringList paths{HelpFilePath(startDir), programDir + u'/' + name,
                      QDir::cleanPath(programDir + QStringLiteral("/../share/merulin/") + name)};
    for (const QString &dir : dataDirs)
        paths << QDir::cleanPath(dir + QStringLiteral("/merulin/") + name);
    paths.removeDuplicates();
    return paths;
}

QStringList HelpFileCandidates(const QString &startDir)
{
    return HelpFileCandidates(
        startDir, QCoreApplication::applicationDirPath(),
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation));
}

void ShowHelp(QWidget *owner, const QStringList &candidates, const QList<QAction *> &sharedCommands)
{
    if (!owner)
        return;
    // The one help window is its owner's child.
    auto *helpWindow = static_cast<THelpWindow *>(
        owner->findChild<QWidget *>(QStringLiteral("HelpWindow"), Qt::FindDirectChildrenOnly));
    if (!helpWindow) {
        helpWindow = new THelpWindow(owner);
        helpWindow->addActions(sharedCommands);
    }
    const QString shown = helpWindow->showFirstReadable(candidates);
    if (TApplication *application = TApplication::current())
        application->setHelpFile(shown);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}
