/*
 * Gives the help browser's viewport an accessibility tree. An installed factory recognises the
 * viewport by its object name and wraps it in a PageInterface. On the first query, that interface
 * reads the document's blocks into PartFacts: headings and paragraphs as its children, and links
 * as children of their paragraph. A PartInterface is made and registered only when a part is first
 * asked for; it holds just the page and an index, and looks up its facts anew on every call. When
 * the page changes, or the page interface goes away, forget deletes every registered part and
 * empties the facts, so the next query reads them again.
 */
#include "app/HelpPage.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QWindow>

#include <vector>

namespace
{

// ExposeHelpPage sets this name on the viewport and HelpPageInterface checks it, so only a marked
// viewport gets a PageInterface.
const QLatin1String PageName("HelpPage");

// A heading, a paragraph or a link of the page: where it lies in the
// document, what it says, and which part holds it (-1: the page).
struct PartFacts {
    QAccessible::Role role = QAccessible::Paragraph;
    QString text;
    // Document positions of the part. For a block, end is position + length - 1, because the
    // block's length counts its closing separator.
    int start = 0;
    int end = 0;
    // This is an index into the same parts vector; held lists, in order, the indices of the links
    // inside a paragraph.
    int holder = -1;
    std::vector<int> held;
};

// The text a screen reader says for a stretch of a page: line breaks and
// non-breaking spaces as plain spaces.
QString Spoken(QString text)
{
    // simplified() then trims the text and collapses each run of whitespace, so "a", a line
    // separator and "b" become "a b".
    text.replace(QChar::LineSeparator, u' ').replace(QChar::Nbsp, u' ');
    return text.simplified();
}

std::vector<PartFacts> ReadParts(const QTextDocument &document)
{
    std::vector<PartFacts> parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = Spoken(block.text());
        // Blank blocks are not exposed at all, so part indices count only blocks with text.
        if (text.isEmpty())
            continue;
        // This is the index the block's own entry is about to take, which its links record as
        // their holder.
        const int holder = int(parts.size());
        parts.push_back(
            {block.blockFormat().headingLevel() > 0 ? QAccessible::Heading : QAccessible::Paragraph,
             text,
             block.position(),
             block.position() + block.length() - 1,
             -1,
             {}});
        // A link's text may be several fragments (a word in bold within it).
        QString href, linkText;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString target = format.isAnchor() ? format.anchorHref() : QString();
            // A fragment that is not a link ends the current link, so a later fragment with the
            // same target starts a new link.
            if (target.isEmpty()) {
                href.clear();
                continue;
            }
            const int end = fragment.position() + fragment.length();
            // The fragment extends the previous link only when it has the same target and starts
            // exactly where that link ended; parts.back() is that link, because href is set only
            // after a link is pushed in this block. For "see" at 10–14 followed by a bold "this"
            // at 14–18, both with the same target, the result is one link spanning 10–18.
            if (target == href && parts.back().end == fragment.position()) {
                linkText += fragment.text();
                parts.back().end = end;
                parts.back().text = Spoken(linkText);
                continue;
            }
            href = target;
            linkText = fragment.text();
            // The link's index is the vector's size before the push.
            parts[std::size_t(holder)].held.push_back(int(parts.size()));
            parts.push_back(
                {QAccessible::Link, Spoken(linkText), fragment.position(), end, holder, {}});
        }
    }
    return parts;
}

class PageInterface;

// One part of the page, known to the bus by an id of its own; the page
// interface makes them and takes them away.
class PartInterface : public QAccessibleInterface
{
public:
    // The page is not owned: the page deletes its parts through the accessibility registry in
    // forget.
    PartInterface(PageInterface *page, int index) : page(page), index(index) {}

    // A part is invalid once the browser is gone, or once a re-read has left fewer parts than its
    // index.
    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int which) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    const PartFacts &facts() const;

    PageInterface *page;
    int index;
};

// The browser's viewport as a document of parts.
class PageInterface : public QAccessibleWidget
{
public:
    // The interface wraps the viewport with the Document role. The browser is kept separately, as
    // the object that owns the text.
    PageInterface(QWidget *viewport, QTextBrowser *browser)
        : QAccessibleWidget(viewport, QAccessible::Document), browser(browser)
    {
    }

    // Unregisters and deletes every part this page made, so that none outlives the page it points
    // to.
    ~PageInterface() override { forget(); }

    QString text(QAccessible::Text kind) const override
    {
        // The name is the page's HTML title; without a browser, the widget's own name is used.
        if (kind == QAccessible::Name && browser)
            return browser->documentTitle();
        return QAccessibleWidget::text(kind);
    }

    // Only parts without a holder count here, which are the blocks; links are found only through
    // their paragraph.
    int childCount() const override { return int(tops().size()); }

    QAccessibleInterface *child(int which) const override
    {
        const std::vector<int> &top = tops();
        if (which < 0 || std::size_t(which) >= top.size())
            return nullptr;
        return part(top[std::size_t(which)]);
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        const std::vector<int> &top = tops();
        for (std::size_t k = 0; k < top.size(); ++k) {
            if (part(top[k]) == child)
                return int(k);
        }
        return -1;
    }

    // Only blocks are tested, against their screen rectangles, so a point on a link yields its
    // paragraph.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        for (const int top : tops()) {
            QAccessibleInterface *candidate = part(top);
            if (candidate->rect().contains(x, y))
                return candidate;
        }
        return nullptr;
    }

    // The parts, read from the browser's page when first asked for.
    const std::vector<PartFacts> &parts() const
    {
        // The facts are filled lazily from const queries, which is why these members are mutable;
        // read is set first, and stays set even when the browser is gone and nothing is read.
        if (!read) {
            read = true;
            if (browser)
                facts = ReadParts(*browser->document());
            // There is one slot per part, and each stays null until part() first asks for that
            // part.
            interfaces.resize(facts.size());
            for (std::size_t k = 0; k < facts.size(); ++k) {
                if (facts[k].holder < 0)
                    topParts.push_back(int(k));
            }
        }
        return facts;
    }

    // The index must be within parts(). Each part is made and registered once, keeping one unique
    // id until forget.
    PartInterface *part(int index) const
    {
        parts();
        auto &made = interfaces[std::size_t(index)];
        if (!made) {
            // The cast removes const from the page pointer, because parts keep a non-const pointer
            // back to their page.
            made = new PartInterface(const_cast<PageInterface *>(this), index);
            QAccessible::registerAccessibleInterface(made);
        }
        return made;
    }

    // The page changed: its parts are read again when next asked for.
    void forget()
    {
        // Deleting by unique id removes the interface from the registry and destroys it; the
        // vector is then cleared, so the next query builds new parts.
        for (PartInterface *made : interfaces) {
            if (made)
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        }
        interfaces.clear();
        facts.clear();
        topParts.clear();
        read = false;
    }

    // QPointer becomes null when the browser is destroyed, and every part query then falls back to
    // empty answers.
    QPointer<QTextBrowser> browser;

private:
    const std::vector<int> &tops() const
    {
        parts();
        return topParts;
    }

    mutable bool read = false;
    mutable std::vector<PartFacts> facts;
    mutable std::vector<int> topParts;
    mutable std::vector<PartInterface *> interfaces;
};

bool PartInterface::isValid() const
{
    return page->browser && index < int(page->parts().size());
}

const PartFacts &PartInterface::facts() const
{
    return page->parts()[std::size_t(index)];
}

QWindow *PartInterface::window() const
{
    return page->window();
}

QAccessibleInterface *PartInterface::parent() const
{
    const int holder = facts().holder;
    // A holder of -1 means a block, whose parent is the page itself.
    return holder < 0 ? static_cast<QAccessibleInterface *>(page) : page->part(holder);
}

QAccessibleInterface *PartInterface::child(int which) const
{
    const std::vector<int> &held = facts().held;
    if (which < 0 || std::size_t(which) >= held.size())
        return nullptr;
    return page->part(held[std::size_t(which)]);
}

int PartInterface::childCount() const
{
    return int(facts().held.size());
}

int PartInterface::indexOfChild(const QAccessibleInterface *child) const
{
    const std::vector<int> &held = facts().held;
    for (std::size_t k = 0; k < held.size(); ++k) {
        if (page->part(held[k]) == child)
            return int(k);
    }
    return -1;
}

QString PartInterface::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? facts().text : QString();
}

// The rectangle is the union of the cursor rectangles at the part's start and end, in viewport
// coordinates. A heading or paragraph is then widened to the full viewport width while keeping its
// top and height, and the result is mapped to screen coordinates.
QRect PartInterface::rect() const
{
    QTextBrowser *browser = page->browser;
    if (!browser)
        return {};
    // From the top left of its first character to the bottom right of its
    // last, on the screen.
    QTextCursor cursor(browser->document());
    cursor.setPosition(facts().start);
    QRect area = browser->cursorRect(cursor);
    cursor.setPosition(facts().end);
    area |= browser->cursorRect(cursor);
    const QWidget *viewport = browser->viewport();
    if (facts().role != QAccessible::Link)
        area = QRect(0, area.top(), viewport->width(), area.height());
    return QRect(viewport->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role PartInterface::role() const
{
    return facts().role;
}

// A part counts as offscreen when its screen rectangle misses the viewport's visible area, for
// example after it has been scrolled past.
QAccessible::State PartInterface::state() const
{
    QAccessible::State state;
    state.readOnly = true;
    QTextBrowser *browser = page->browser;
    if (!browser)
        return state;
    const QRect shown(browser->viewport()->mapToGlobal(QPoint(0, 0)), browser->viewport()->size());
    state.invisible = !browser->isVisible();
    state.offscreen = !rect().intersects(shown);
    if (facts().role == QAccessible::Link) {
        state.focusable = true;
        state.linked = true;
        const QTextCursor cursor = browser->textCursor();
        // A link counts as focused only when the browser has the focus and its selection covers
        // exactly the link's span, which is what Tab's link selection produces.
        state.focused = browser->hasFocus() && cursor.selectionStart() == facts().start &&
                        cursor.selectionEnd() == facts().end;
    }
    return state;
}

// Returns nullptr for any other object, which leaves it to the other factories and to the
// defaults.
QAccessibleInterface *HelpPageInterface(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType() || object->objectName() != PageName)
        return nullptr;
    auto *browser = qobject_cast<QTextBrowser *>(object->parent());
    if (!browser || browser->viewport() != object)
        return nullptr;
    return new PageInterface(static_cast<QWidget *>(object), browser);
}

} // namespace

void ExposeHelpPage(QTextBrowser *browser)
{
    // The static initialiser runs once per process, so the factory is installed once however many
    // browsers are exposed.
    static const bool installed = [] {
        QAccessible::installFactory(HelpPageInterface);
        return true;
    }();
    Q_UNUSED(installed);
    // The viewport must be named before its first accessibility query, or the factory will not
    // recognise it.
    browser->viewport()->setObjectName(PageName);
}

// dynamic_cast skips an interface made by some other factory; if the query builds a fresh
// PageInterface, forget on it does nothing harmful.
void HelpPageChanged(QTextBrowser *browser)
{
    // Also where nothing listens now: an interface made before stays.
    if (auto *page = dynamic_cast<PageInterface *>(
            QAccessible::queryAccessibleInterface(browser->viewport())))
        page->forget();
}
