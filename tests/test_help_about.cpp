// "How to play", the About box, and what the cells tell assistive technology.
#include "tests/support/ExpectedGeometry.h"
#include "tests/support/TestSupport.h"

#include "app/CommandLine.h"
#include "app/Help.h"
#include "board/BoardCheck.h"
#include "board/Palette.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <sys/stat.h>

using namespace testing;

namespace
{

// Looks for the help window only among visible top-level widgets, so one that was closed but still
// exists is not found. Callers re-query it after each trigger instead of keeping the pointer, and
// treat nullptr as "not shown yet".
QTextBrowser *HelpText()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == "HelpWindow" && top->isVisible())
            return top->findChild<QTextBrowser *>(QStringLiteral("HelpText"));
    }
    return nullptr;
}

// Opens How to play from window and waits until its text has the keyboard.
[[nodiscard]] bool OpenHelp(const Window &window, QTextBrowser *&browser)
{
    window->Howtoplay1->trigger();
    // The help window is found before its text browser is asked for, because until then HelpText
    // returns nullptr and the second half of the condition would not be reached.
    MERULIN_CHECK(QTest::qWaitFor([] { return HelpText() && HelpText()->isVisible(); }));
    browser = HelpText();
    // Focus is set only after the help window has become active, so that the Tab and Return clicks
    // the tests send next find the browser focused inside an active window rather than in the main
    // one.
    MERULIN_CHECK(QTest::qWaitFor([browser] { return browser->window()->isActiveWindow(); }));
    browser->setFocus();
    return true;
}

// Writes page as the help file in folder.
[[nodiscard]] bool HelpFileIn(const QTemporaryDir &folder, const QByteArray &page)
{
    // The name matches what HelpFilePath builds from the start folder. Truncate lets a second call
    // replace the page, as helpPageParts does partway through.
    QFile help(folder.filePath("Merulin.hlp"));
    MERULIN_CHECK(help.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Compared as qint64 because that is what QFile::write returns; a short write would leave a
    // page cut off partway.
    MERULIN_COMPARE(help.write(page), qint64(page.size()));
    return true;
}

// Counts help windows whether shown or hidden, so a second trigger that built a new window, even
// one left hidden, would raise the count above one.
int HelpWindows()
{
    int count = 0;
    // The comparison adds as 0 or 1.
    for (QWidget *top : QApplication::topLevelWidgets())
        count += top->objectName() == "HelpWindow";
    return count;
}

} // namespace

// Each slot is one test case; a slot ending in _data fills rows that QTest hands, one at a time,
// to the slot of the same name through QFETCH.
class TestHelpAbout : public QObject
{
    Q_OBJECT

private slots:
    void helpPath_data();
    void helpPath();
    void helpFromStartDir();
    void missingHelpShowsBuiltInCopy();
    void helpCandidates_data();
    void helpCandidates();
    void unusualHelpFiles_data();
    void unusualHelpFiles();
    void helpStaysInItsPage_data();
    void helpStaysInItsPage();
    void helpPageParts();
    void aboutBox();
    void oneVersion();
    void aboutKeys_data();
    void aboutKeys();
    void aboutKeepsItsPlace();
    void accessibleCells();
    void descriptions();
    void closingMainWindowEndsWithAboutShown();
};

// HelpFilePath joins the start folder and "/Merulin.hlp" as given, so "/" becomes "//Merulin.hlp"
// instead of having the separators folded together.
void TestHelpAbout::helpPath_data()
{
    QTest::addColumn<QString>("startDir");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << "/home/player/puzzles"
                            << "/home/player/puzzles/Merulin.hlp";
    QTest::newRow("root keeps its separator") << "/"
                                              << "//Merulin.hlp";
}

void TestHelpAbout::helpPath()
{
    QFETCH(QString, startDir);
    QFETCH(QString, path);
    QCOMPARE(HelpFilePath(startDir), path);
}

// The help file's place must be the folder that was current when the window was made, even if the
// current folder changes afterwards.
void TestHelpAbout::helpFromStartDir()
{
    QTemporaryDir start, elsewhere;
    QVERIFY(HelpFileIn(
        start, "<h1>Marker page</h1><p>Read me.</p><a href=\"https://example.org/\">out</a>"));
    const QString before = QDir::currentPath();
    // The start folder is made current before the Window is built, which is what ties the help
    // file to it.
    QVERIFY(QDir::setCurrent(start.path()));
    {
        Window window;
        QVERIFY(QDir::setCurrent(elsewhere.path())); // as a file dialog might
        window->Howtoplay1->trigger();
        QTRY_VERIFY(HelpText() && HelpText()->isVisible());
        // Expected in start and not in elsewhere, although elsewhere is current when How to play
        // is triggered.
        QCOMPARE(TApplication::current()->helpFile(), start.path() + "/Merulin.hlp");
        QVERIFY(HelpText()->toPlainText().contains("Marker page"));
        // With both switches off, clicking a link in the page makes the browser load nothing by
        // itself.
        QVERIFY(!HelpText()->openExternalLinks() && !HelpText()->openLinks());

        // A second How to play brings the existing window to the front; the count stays at one.
        window->Howtoplay1->trigger();
        QTRY_VERIFY(HelpText()->window()->isActiveWindow());
        QCOMPARE(HelpWindows(), 1);
    }
    QVERIFY(QDir::setCurrent(before));
}

// With no help file in the start folder, the shown text opens with a line naming the path that was
// tried, followed by the built-in page.
void TestHelpAbout::missingHelpShowsBuiltInCopy()
{
    QTemporaryDir start;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    {
        Window window;
        window->Howtoplay1->trigger();
        QTRY_VERIFY(HelpText() && HelpText()->isVisible());
        const QString text = HelpText()->toPlainText();
        // Only the first 200 characters go into the failure message, to keep it readable.
        QVERIFY2(
            text.startsWith(
                QStringLiteral("The help file %1/Merulin.hlp could not be read").arg(start.path())),
            qPrintable(text.left(200)));
        QVERIFY(text.contains("How to play Merulin"));
        QVERIFY(text.contains("Test Numbers"));
    }
    QVERIFY(QDir::setCurrent(before));
}

// The order is the start folder, then the program folder, then the share folder beside the program
// folder's parent, then each data folder's "merulin" subfolder. A place already listed is dropped.
// In the first row, /usr/bin gives /usr/share/merulin, so the later /usr/share in dataDirs adds
// nothing. In the second row, the start and program folders match and appear once, and the
// trailing slash does not make a new entry.
void TestHelpAbout::helpCandidates_data()
{
    QTest::addColumn<QString>("startDir");
    QTest::addColumn<QString>("programDir");
    QTest::addColumn<QStringList>("dataDirs");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("installed under /usr")
        << "/home/ann"
        << "/usr/bin" << QStringList{"/home/ann/.local/share", "/usr/share"}
        << QStringList{"/home/ann/Merulin.hlp", "/usr/bin/Merulin.hlp",
                       "/usr/share/merulin/Merulin.hlp",
                       "/home/ann/.local/share/merulin/Merulin.hlp"};
    QTest::newRow("each place once")
        << "/opt/merulin/bin"
        << "/opt/merulin/bin" << QStringList{"/opt/merulin/share/"}
        << QStringList{"/opt/merulin/bin/Merulin.hlp", "/opt/merulin/share/merulin/Merulin.hlp"};
    // With no data folders, only the folder derived from /usr/local/bin gives a third place.
    QTest::newRow("started in the root folder")
        << "/"
        << "/usr/local/bin" << QStringList{}
        << QStringList{"//Merulin.hlp", "/usr/local/bin/Merulin.hlp",
                       "/usr/local/share/merulin/Merulin.hlp"};
}

void TestHelpAbout::helpCandidates()
{
    QFETCH(QString, startDir);
    QFETCH(QString, programDir);
    QFETCH(QStringList, dataDirs);
    QFETCH(QStringList, expected);
    QCOMPARE(HelpFileCandidates(startDir, programDir, dataDirs), expected);
}

void TestHelpAbout::unusualHelpFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("2 MiB file") << "huge";
    QTest::newRow("folder") << "folder";
}

// A help file in the start folder that is not an ordinary page is passed over
// at once, for the next place (here a desktop data folder); with no other place,
// the built-in copy is shown.
void TestHelpAbout::unusualHelpFiles()
{
    // Each kind puts something at the start folder's help path that is not an ordinary page of
    // reasonable size.
    QFETCH(QString, kind);
    QTemporaryDir start, data, home;
    const QString odd = start.filePath("Merulin.hlp");
    if (kind == "fifo") {
        // Opening a FIFO for reading blocks until a writer opens it, so a reader that did not pass
        // it over would hang; the elapsed-time check below catches that.
        QCOMPARE(::mkfifo(QFile::encodeName(odd).constData(), 0600), 0);
    } else if (kind == "zero") {
        // Reading through a link to /dev/zero never reaches the end of the file.
        QVERIFY(QFile::link("/dev/zero", odd));
    } else if (kind == "huge") {
        QFile file(odd);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 2 << 20 is 2,097,152 bytes, that is 2 MiB; the test expects a file this large to be
        // refused.
        constexpr qsizetype twoMiB = qsizetype(2) << 20;
        QVERIFY(file.write(QByteArray(twoMiB, 'x')) == twoMiB);
    } else {
        QVERIFY(QDir(start.path()).mkdir("Merulin.hlp"));
    }
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    // The desktop data variables are saved and then pointed at empty temporary folders, so that
    // only the test's own folders can be candidates.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME"), dataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", data.path().toLocal8Bit());
    // Restores the current folder and both variables when the function returns, including an early
    // return from a failed QVERIFY, and after the window's block has ended.
    const auto restore = qScopeGuard([&] {
        QDir::setCurrent(before);
        qputenv("XDG_DATA_HOME", dataHome);
        qputenv("XDG_DATA_DIRS", dataDirs);
    });
    {
        Window window;
        // Timed from before the first trigger, so the limit covers both lookups; a reader stuck on
        // the FIFO or the zero link would exceed it.
        QElapsedTimer answered;
        answered.start();
        window->Howtoplay1->trigger();
        // No QTRY here: the text is expected to be there as soon as trigger returns.
        QVERIFY(HelpText());
        // At this point the data folder holds nothing yet, so the error line is followed by the
        // built-in copy.
        QVERIFY2(HelpText()->toPlainText().startsWith(
                     QStringLiteral("The help file %1 could not be read").arg(odd)),
                 qPrintable(HelpText()->toPlainText().left(200)));

        // Installed in a desktop data folder: that copy is shown, without a word.
        QVERIFY(QDir(data.path()).mkdir("merulin"));
        // The path has the "<data folder>/merulin/Merulin.hlp" form listed by HelpFileCandidates.
        QFile installed(data.filePath("merulin/Merulin.hlp"));
        QVERIFY(installed.open(QIODevice::WriteOnly));
        installed.write("<h1>Installed page</h1>");
        installed.close();
        // Triggered again while the odd entry is still in the start folder, so the places are
        // searched afresh on every How to play.
        window->Howtoplay1->trigger();
        // An exact match: no error line is put before a page that was found.
        QCOMPARE(HelpText()->toPlainText(), QStringLiteral("Installed page"));
        QCOMPARE(TApplication::current()->helpFile(), installed.fileName());
        QVERIFY2(answered.elapsed() < 5000, qPrintable(QString::number(answered.elapsed())));
    }
}

void TestHelpAbout::helpStaysInItsPage_data()
{
    QTest::addColumn<QString>("page");
    // Each Tab moves to the next link, so pressing it this many times lands on the link counted
    // from one.
    QTest::addColumn<int>("link"); // which link the keyboard follows, counted from 1
    QTest::addColumn<bool>("scrolls");
    // After Enter: the link's text, still selected where it led nowhere, or
    // the line the caret went to, with nothing selected.
    QTest::addColumn<QString>("at");
    // The table of contents' second link, to "Entering a puzzle": the caret
    // stands at the heading, so that reading on starts there.
    QTest::newRow("a place inside the page") << QString() << 2 << true << "Entering a puzzle";
    // OTHER is replaced by the path of a real other.html, so that following the link would show
    // "Other page" if it were followed.
    QTest::newRow("another file") << "<p><a href=\"OTHER\">other</a></p><h1>Marker page</h1>" << 1
                                  << false << "other";
    QTest::newRow("a web page")
        << "<p><a href=\"https://example.org/\">out</a></p><h1>Marker page</h1>" << 1 << false
        << "out";
}

// The help window shows its own page and nothing from elsewhere: following a
// link inside it scrolls there, a link to anything else goes nowhere, and no
// image or other file the page names is read.
void TestHelpAbout::helpStaysInItsPage()
{
    QFETCH(QString, page);
    QFETCH(int, link);
    QFETCH(bool, scrolls);
    QFETCH(QString, at);
    QTemporaryDir start;
    const QString other = start.filePath("other.html");
    QFile otherFile(other);
    QVERIFY(otherFile.open(QIODevice::WriteOnly));
    otherFile.write("<h1>Other page</h1>");
    otherFile.close();
    const QString picture = start.filePath("picture.png");
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(picture));
    // An empty page selects the built-in help; replace works in place, so it is applied to a copy.
    const QString shown = page.isEmpty() ? BuiltInHelp() : QString(page).replace("OTHER", other);
    // Two images are added, one by file URL and one by a relative name, and both lead to the 40 by
    // 40 red picture; loading either one would produce an image of that size.
    QVERIFY(HelpFileIn(start,
                       (shown + QStringLiteral("<p><img src=\"%1\"><img src=\"picture.png\"></p>")
                                    .arg(QUrl::fromLocalFile(picture).toString()))
                           .toUtf8()));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    // Puts back the current folder on every way out of the test, including failures.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });

    Window window;
    QTextBrowser *browser = nullptr;
    QVERIFY(OpenHelp(window, browser));
    const QString text = browser->toPlainText();
    // The page opens at its top, so any later scroll comes from following the link.
    QCOMPARE(browser->verticalScrollBar()->value(), 0);
    for (int tab = 0; tab < link; ++tab)
        QTest::keyClick(browser, Qt::Key_Tab);
    QTest::keyClick(browser, Qt::Key_Return);
    // The same text after Return means no other document was loaded in place of the page.
    QCOMPARE(browser->toPlainText(), text);
    QCOMPARE(browser->verticalScrollBar()->value() > 0, scrolls);
    const QTextCursor cursor = browser->textCursor();
    // A link that leads nowhere stays selected, so its text is compared; a jump inside the page
    // moves the caret, so the block it lands on is compared instead.
    QCOMPARE(cursor.hasSelection() ? cursor.selectedText() : cursor.block().text(), at);
    QCOMPARE(cursor.hasSelection(), !scrolls);
    // An empty source means the page was given as content and not loaded from a URL the browser
    // could move away from.
    QVERIFY(browser->source().isEmpty());
    for (const QUrl &url : {QUrl::fromLocalFile(picture), QUrl(QStringLiteral("picture.png"))}) {
        // The resource may come back as a QImage or as raw bytes, so bytes are decoded first; an
        // empty variant gives a null image, whose size also differs from the picture's.
        const QVariant loaded = browser->document()->resource(QTextDocument::ImageResource, url);
        auto image = loaded.value<QImage>();
        if (loaded.userType() == QMetaType::QByteArray)
            image.loadFromData(loaded.toByteArray());
        QVERIFY2(image.size() != red.size(), qPrintable(url.toString()));
    }
}

namespace
{

// A part of the help page as the bus shows it: role, name and its own parts.
QString Outline(QAccessibleInterface *part)
{
    // Recursive: the parts of a part are outlined first and then shown in brackets after its role
    // and name, for example "paragraph See … [link the second part | link the third]".
    QStringList held;
    for (int k = 0; k < part->childCount(); ++k)
        held << Outline(part->child(k));
    // Any role other than these three shows as "other", so an unexpected role changes the compared
    // strings.
    const QString role = part->role() == QAccessible::Heading     ? "heading"
                         : part->role() == QAccessible::Paragraph ? "paragraph"
                         : part->role() == QAccessible::Link      ? "link"
                                                                  : "other";
    QString line = role + " " + part->text(QAccessible::Name);
    if (!held.isEmpty())
        line += " [" + held.join(" | ") + "]";
    return line;
}

} // namespace

// The help page is a document of headings and paragraphs, each link a part of
// its paragraph, named by its whole text; the link Tab selects is the focused
// one, and every part lies where it is drawn.
void TestHelpAbout::helpPageParts()
{
    QTemporaryDir start;
    // The link text is split by bold and by a line break, the page has an empty paragraph, and the
    // headings hold anchors, so the expected outline shows how each of these is flattened.
    QVERIFY(HelpFileIn(start,
                       "<html><head><title>Page title</title></head><body><h1>First</h1>"
                       "<p>See <a href=\"#b\">the <b>second</b> part</a> or <a href=\"#c\">the"
                       "<br>third</a>.</p><p></p><h2><a name=\"b\"></a>Second</h2><p>Some&nbsp;text"
                       "<br>on two lines.</p><h2><a name=\"c\"></a>Third</h2></body></html>"));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(start.path()));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    Window window;
    QTextBrowser *browser = nullptr;
    QVERIFY(OpenHelp(window, browser));
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(browser->viewport());
    QVERIFY(page);
    QCOMPARE(page->role(), QAccessible::Document);
    QCOMPARE(page->text(QAccessible::Name), QStringLiteral("Page title"));
    QStringList outline;
    for (int k = 0; k < page->childCount(); ++k) {
        QAccessibleInterface *part = page->child(k);
        QCOMPARE(part->parent(), page);
        QCOMPARE(page->indexOfChild(part), k);
        outline << Outline(part);
    }
    const QString links = QStringLiteral("[link the second part | link the third]");
    // The empty paragraph gives no part, the line break and the no-break space read as spaces, the
    // anchors in the headings are not links, and the title names the document.
    QCOMPARE(outline,
             QStringList({"heading First", "paragraph See the second part or the third. " + links,
                          "heading Second", "paragraph Some text on two lines.", "heading Third"}));

    QAccessibleInterface *paragraph = page->child(1);
    QAccessibleInterface *second = paragraph->child(0);
    QAccessibleInterface *third = paragraph->child(1);
    QCOMPARE(second->parent(), paragraph);
    QCOMPARE(paragraph->indexOfChild(third), 1);
    // The viewport in global coordinates, because QAccessibleInterface::rect reports positions on
    // the screen.
    const QRect shown(browser->viewport()->mapToGlobal(QPoint(0, 0)), browser->viewport()->size());
    for (QAccessibleInterface *part : {page->child(0), paragraph, second, third}) {
        QVERIFY2(shown.contains(part->rect()), qPrintable(Outline(part)));
        QVERIFY(!part->state().offscreen);
    }
    // "See " comes before the first link, so the link starts to the right of where its paragraph
    // starts.
    QVERIFY(second->rect().left() > paragraph->rect().left());
    QVERIFY(page->child(0)->rect().bottom() < paragraph->rect().top());
    // A link can take focus, but it has none before the first Tab.
    QVERIFY(!second->state().focused && second->state().focusable);
    QTest::keyClick(browser, Qt::Key_Tab);
    QVERIFY(second->state().focused && !third->state().focused);
    QTest::keyClick(browser, Qt::Key_Tab);
    QVERIFY(!second->state().focused && third->state().focused);

    // A new page, new parts.
    QVERIFY(HelpFileIn(start, "<h1>Only this</h1>"));
    window->Howtoplay1->trigger();
    QTRY_COMPARE(HelpText()->toPlainText(), QStringLiteral("Only this"));
    QCOMPARE(page->childCount(), 1);
    QCOMPARE(Outline(page->child(0)), QStringLiteral("heading Only this"));
}

// The About box is modeless and of fixed size, and its texts and geometry come from the design
// table and the expected geometry; on first show it is centred across its screen.
void TestHelpAbout::aboutBox()
{
    Window window;
    QVERIFY(!AboutBox->isVisible());
    window->About1->trigger();
    QTRY_VERIFY(AboutBox->isVisible());
    QVERIFY(!AboutBox->isModal());
    const QJsonObject design = DesignTable()["aboutBox"].toObject();
    QCOMPARE(AboutBox->windowTitle(), design["caption"].toString());
    QCOMPARE(AboutBox->ProductName->text(), design["labels"]["ProductName"].toString());
    QCOMPARE(AboutBox->OKButton->text(), design["controls"]["OKButton"]["caption"].toString());
    QVERIFY(!AboutBox->Copyright->text().isEmpty());
    QVERIFY(AboutBox->Comments->wordWrap());
    QVERIFY(AboutBox->OKButton->isDefault());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    const ExpectedGeometry *expected = ExpectedGeometryFor(AboutBox);
    QVERIFY(expected);
    QCOMPARE(AboutBox->size(), expected->aboutClientSize);
    QCOMPARE(AboutBox->Panel1->geometry(), expected->aboutControls.value("Panel1"));
    QCOMPARE(AboutBox->OKButton->geometry(), expected->aboutControls.value("OKButton"));
    const QRect screen = AboutBox->screen()->geometry();
    QCOMPARE(AboutBox->frameGeometry().center().x(), screen.center().x());

    // The main window stays usable, and About again shows the same one box.
    QVERIFY(window->isEnabled() && !QApplication::activeModalWidget());
    // A second About activates the existing box; counting TAboutBox top-level widgets shows that
    // no new one was made.
    window->About1->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), AboutBox);
    int boxes = 0;
    for (QWidget *top : QApplication::topLevelWidgets())
        boxes += qobject_cast<TAboutBox *>(top) != nullptr;
    QCOMPARE(boxes, 1);
}

// The About box, --version and the metainfo's release name one version.
void TestHelpAbout::oneVersion()
{
    // Takes the version attribute of the first release element and then stops, so any later
    // release elements are not read.
    QFile metainfo(QStringLiteral(MERULIN_METAINFO));
    QVERIFY(metainfo.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&metainfo);
    QString release;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement &&
            xml.name() == QLatin1String("release")) {
            release = xml.attributes().value(QLatin1String("version")).toString();
            break;
        }
    }
    // If the loop ran to the end without a release element, release stays empty and the next check
    // fails.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY(!release.isEmpty());

    Window window;
    window->About1->trigger();
    QTRY_VERIFY(AboutBox->isVisible());
    QCOMPARE(AboutBox->Version->text(), QStringLiteral("Version ") + release);
    // The program path is the first argument, as in a real argument list; output ends with a
    // newline.
    const CommandLine command =
        ReadCommandLine({QStringLiteral("/usr/bin/merulin"), QStringLiteral("--version")});
    QCOMPARE(command.output, QStringLiteral("merulin %1\n").arg(release));
}

void TestHelpAbout::aboutKeys_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("stillShown");
    QTest::newRow("OK") << "OK" << false;
    QTest::newRow("Enter") << "Enter" << false;
    // Escape is expected to leave the box shown, unlike the other three ways.
    QTest::newRow("Escape") << "Escape" << true;
    QTest::newRow("close box") << "close" << false;
}

void TestHelpAbout::aboutKeys()
{
    QFETCH(QString, how);
    QFETCH(bool, stillShown);
    Window window;
    window->About1->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), AboutBox);
    if (how == "OK")
        AboutBox->OKButton->click();
    else if (how == "Enter")
        QTest::keyClick(AboutBox, Qt::Key_Return);
    else if (how == "Escape")
        QTest::keyClick(AboutBox, Qt::Key_Escape);
    else
        AboutBox->close();
    // Checked at once, without waiting: each way acts on the box before returning.
    QCOMPARE(AboutBox->isVisible(), stillShown);
    QVERIFY(window->isVisible());
    // Closed, it hands the keyboard back to the main window, as a message box does.
    QTRY_COMPARE(QApplication::activeWindow(), stillShown ? static_cast<QWidget *>(AboutBox)
                                                          : static_cast<QWidget *>(window.get()));
    // In every case a further About brings the same box back to the front.
    window->About1->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), AboutBox);
}

// The box reopens where it was moved to, and is not centred again as on its first show.
void TestHelpAbout::aboutKeepsItsPlace()
{
    Window window;
    window->About1->trigger();
    QTRY_VERIFY(AboutBox->isVisible());
    AboutBox->move(40, 60);
    // QTRY is used because the window system may apply the move later.
    QTRY_COMPARE(AboutBox->pos(), QPoint(40, 60));
    // The slot is called directly, without a button click, and hides the box at once.
    AboutBox->OKButtonClick();
    QVERIFY(!AboutBox->isVisible());
    window->About1->trigger();
    QTRY_VERIFY(AboutBox->isVisible());
    QCOMPARE(AboutBox->pos(), QPoint(40, 60));
}

// While the About box and the help window are still visible, Qt's quit on the last closed window
// would not fire, so an exit code of 0 can only come from closing the main window ending the loop.
// The five-second timer exits with 1 so that a hang fails the test instead of blocking it.
void TestHelpAbout::closingMainWindowEndsWithAboutShown()
{
    Window window;
    window->About1->trigger();
    window->Howtoplay1->trigger();
    QTRY_VERIFY(AboutBox->isVisible() && HelpText() && HelpText()->isVisible());
    // Inside the real event loop: closing the main window must end it, though
    // the About box and the help window are still shown.
    QTimer::singleShot(0, window.get(), [&] { window->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

// Cell k is named by row k/9+1 and column k%9+1; for example 10 gives row 2, column 2, and 80
// gives row 9, column 9.
void TestHelpAbout::accessibleCells()
{
    Window window;
    Cell(0)->setText(QStringLiteral("7"));
    QAccessibleInterface *first = QAccessible::queryAccessibleInterface(Cell(0));
    QAccessibleInterface *last = QAccessible::queryAccessibleInterface(Cell(80));
    QVERIFY(first && last);
    QCOMPARE(first->text(QAccessible::Name), QStringLiteral("Row 1, column 1"));
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("Row 9, column 9"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Cell(10))->text(QAccessible::Name),
             QStringLiteral("Row 2, column 2"));
    QCOMPARE(first->text(QAccessible::Value), QStringLiteral("7"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Button1)->text(QAccessible::Name),
             QStringLiteral("Ready"));
}

namespace
{

// "(none)" marks a widget with no accessible interface, unlike an empty description.
QString DescriptionOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Description) : QStringLiteral("(none)");
}

QString NameOf(QWidget *widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("(none)");
}

} // namespace

// A screen reader learns what a sighted player sees: clues, test numbers, and
// which of a cell's units show complete.
void TestHelpAbout::descriptions()
{
    Window window;
    // All but the bottom-right cell: rows and columns 1 to 8 and squares 1 to 8
    // are complete, row 9, column 9 and square 9 are not.
    QString board = QString::fromLatin1(Solution);
    // Leaves cell 80, the bottom-right one, empty, so row 9, column 9 and square 9 stay
    // incomplete.
    board[80] = u'.';
    FillCells(board);
    // Focus is moved off the cells before the check.
    window->Button1->setFocus();
    CheckBoard();
    QCOMPARE(DescriptionOf(Cell(0)),
             QStringLiteral("row 1 complete; column 1 complete; square 1 complete"));
    // Cell 72 is row 9, column 1, square 7: row 9 is incomplete and so is left out.
    QCOMPARE(DescriptionOf(Cell(72)), QStringLiteral("column 1 complete; square 7 complete"));
    // Cell 79 is row 9, column 8, square 9: only its column is complete.
    QCOMPARE(DescriptionOf(Cell(79)), QStringLiteral("column 8 complete"));
    // An empty string, not "(none)": the cell has an interface but none of its units is complete.
    QCOMPARE(DescriptionOf(Cell(80)), QString());
    // The dark squares (2, 4, 6 and 8 counted from 1) as well as the light.
    QCOMPARE(DescriptionOf(Cell(3)),
             QStringLiteral("row 1 complete; column 4 complete; square 2 complete"));
    QCOMPARE(DescriptionOf(Cell(27)),
             QStringLiteral("row 4 complete; column 1 complete; square 4 complete"));
    // Cell 53 is row 6, column 9, square 6, and column 9 is incomplete.
    QCOMPARE(DescriptionOf(Cell(53)), QStringLiteral("row 6 complete; square 6 complete"));
    // Cell 77 is row 9, column 6, square 8.
    QCOMPARE(DescriptionOf(Cell(77)), QStringLiteral("column 6 complete; square 8 complete"));
    for (int k = 0; k < 9; ++k) {
        // The bars are named from one, so bar k reads as row or column k+1.
        QCOMPARE(NameOf(RowBar(k)), QStringLiteral("Row %1 complete").arg(k + 1));
        QCOMPARE(NameOf(ColumnBar(k)), QStringLiteral("Column %1 complete").arg(k + 1));
    }

    // Ready makes clues at once, before any check.
    window->Button1->click();
    // The empty cell gains no "clue", since only filled cells become clues.
    QCOMPARE(DescriptionOf(Cell(80)), QString());
    // "clue" comes before the units that are complete.
    QCOMPARE(DescriptionOf(Cell(72)), QStringLiteral("clue; column 1 complete; square 7 complete"));

    // A test number, typed with the switch on.
    Cell(80)->setEnabled(true);
    window->TryCheckBox->setChecked(true);
    Cell(80)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Cell(80), Qt::Key_5);
    // Posted events are delivered so that the keystroke's effects are in place before they are
    // checked.
    DeliverPosted();
    QCOMPARE(Cell(80)->fontColor(), TrialColor);
    // The description holds only "test number", with no unit listed after it.
    QCOMPARE(DescriptionOf(Cell(80)), QStringLiteral("test number"));
}

MERULIN_TEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
