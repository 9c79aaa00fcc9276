#include "shell/Announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace
{

QAccessibleInterface *AnnouncerInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String("TAnnouncer") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    return nullptr;
}

QList<TAnnouncer *> RingOf(const QWidget *window)
{
    return window->findChildren<TAnnouncer *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

QList<TAnnouncer *> TAnnouncer::siblings() const
{
    return RingOf(parentWidget());
}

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
    // Counted among the window's announcers.
    quint64 last = 0;
    for (const TAnnouncer *other : siblings())
        last = std::max(last, other->used_);
    used_ = last + 1;
    // A notification is spoken as it appears.
    hide();
    setAccessibleName(text);
    show();
}

TAnnouncer *TAnnouncer::of(QWidget *window)
{
    const QList<TAnnouncer *> ring = RingOf(window);
    if (ring.size() >= Ring)
        return *std::min_element(ring.begin(), ring.end(),
                                 [](const TAnnouncer *one, const TAnnouncer *other) {
                                     return one->used_ < other->used_;
                                 });
    // Known as a notification from the first time the bus asks.
    static const bool installed = [] {
        QAccessible::installFactory(AnnouncerInterface);
        return true;
    }();
    Q_UNUSED(installed);
    return new TAnnouncer(window);
}

void Announce(QWidget *window, const QString &text)
{
    if (window)
        TAnnouncer::of(window)->announce(text);
}
