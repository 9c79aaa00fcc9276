#include "app/Help.h"

#include "app/Main.h"

#include <QCloseEvent>
#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QVBoxLayout>

QString HelpFile;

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
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
            if (url.hasFragment() && url.path().isEmpty())
                scrollToAnchor(url.fragment());
        });
    }

    QVariant loadResource(int, const QUrl &) override { return {}; }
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
    }

    void showFile(const QString &path)
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            browser->setHtml(QString::fromUtf8(file.readAll()));
        } else {
            const QString note = QStringLiteral("<p><i>The help file %1 could not be read (%2); "
                                                "this is the copy built into the program.</i></p>")
                                     .arg(path.toHtmlEscaped(), file.errorString().toHtmlEscaped());
            browser->setHtml(note + BuiltInHelp());
        }
        browser->moveCursor(QTextCursor::Start);
        browser->ensureCursorVisible();
    }

    QTextBrowser *browser = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        QWidget::closeEvent(event);
        // Back to the board, with the keyboard in the cell that had it.
        if (parentWidget())
            parentWidget()->window()->activateWindow();
    }
};

QPointer<THelpWindow> helpWindow;

} // namespace

QString HelpFilePath(const QString &startDir)
{
    return startDir + u'/' + QLatin1String(HelpFileName);
}

QString BuiltInHelp()
{
    QFile file(QStringLiteral(":/help/Merulin.hlp"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<p>Help is missing from this build.</p>");
    return QString::fromUtf8(file.readAll());
}

void ShowHelp(const QString &path)
{
    HelpFile = path;
    if (!helpWindow)
        helpWindow = new THelpWindow(Form1);
    helpWindow->showFile(HelpFile);
    helpWindow->show();
    helpWindow->raise();
    helpWindow->activateWindow();
}
