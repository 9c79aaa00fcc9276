/*
 * Puts screen-reader announcements through hidden widgets that the accessibility bus treats as
 * notifications. A factory installed on first use gives each TAnnouncer a notification role. of()
 * keeps a ring of up to Ring such widgets on the window's first announcer and hands them out in
 * turn. announce() renames the chosen widget and shows it again.
 */
#include "shell/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace
{

// Claims only TAnnouncer widgets; returning nullptr leaves every other class to Qt's own
// interfaces.
QAccessibleInterface *AnnouncerInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TAnnouncer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

} // namespace

TAnnouncer::TAnnouncer(QWidget *window) : QWidget(window)
{
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

void TAnnouncer::announce(const QString &text)
{
    if (text.isEmpty())
        return;
    // A notification is spoken as it appears.
    hide();
    // The name is set while the widget is hidden, so the notification already carries the new text
    // when it shows.
    setAccessibleName(text);
    show();
}

TAnnouncer *TAnnouncer::of(QWidget *window)
{
    // Direct children are listed in creation order, so the announcer found is the first one made,
    // which keeps the ring.
    auto *first = window->findChild<TAnnouncer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!first) {
        // Known as a notification from the first time the bus asks.
        static const bool installed = [] {
            QAccessible::installFactory(AnnouncerInterface);
            return true;
        }();
        Q_UNUSED(installed);
        first = new TAnnouncer(window);
        first->ring_ << first;
    }
    // A worked case: the first call gets turn 0, the announcer just made. The second call gets
    // turn 1, which equals the ring's size, so a new announcer is appended. After turn 7, next_
    // wraps to 0 and the oldest is reused.
    const int turn = first->next_;
    first->next_ = (turn + 1) % Ring;
    if (turn == first->ring_.size())
        first->ring_ << new TAnnouncer(window);
    return first->ring_[turn];
}

void Announce(QWidget *window, const QString &text)
{
    if (window)
        TAnnouncer::of(window)->announce(text);
}
