#include "cell/PostedKeys.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace
{

// The posted presses not yet delivered.
int pendingKeys = 0;

class PostedKeyEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    // Counted while they exist: Qt deletes a posted event once it is delivered
    // or dropped.
    PostedKeyEvent(QWidget *origin, Qt::Key key)
        : QEvent(eventType()), originWindow(origin ? origin->window() : nullptr), key(key)
    {
        ++pendingKeys;
    }
    ~PostedKeyEvent() override { --pendingKeys; }
    PostedKeyEvent(const PostedKeyEvent &) = delete;
    PostedKeyEvent &operator=(const PostedKeyEvent &) = delete;

    QPointer<QWidget> originWindow;
    Qt::Key key;
};

QString KeyText(Qt::Key key)
{
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    default:
        return {};
    }
}

// The posted press being delivered, while it is.
const QEvent *DeliveringNow = nullptr;

// One object, owned by the application, receives every posted key; posting to it
// rather than to a widget keeps the keys in order and lets each one find its
// target only when it is handled.
class KeyDispatcher : public QObject
{
public:
    using QObject::QObject;

    static KeyDispatcher *instance()
    {
        static QPointer<KeyDispatcher> dispatcher;
        if (!dispatcher)
            dispatcher = new KeyDispatcher(QCoreApplication::instance());
        return dispatcher;
    }

protected:
    void customEvent(QEvent *event) override
    {
        if (event->type() != PostedKeyEvent::eventType())
            return;
        const auto *posted = static_cast<PostedKeyEvent *>(event);
        QWidget *target = QApplication::focusWidget();
        if (!target && posted->originWindow)
            target = posted->originWindow->focusWidget();
        if (!target)
            return;
        QKeyEvent press(QEvent::KeyPress, posted->key, Qt::NoModifier, KeyText(posted->key));
        const QEvent *outer = DeliveringNow;
        DeliveringNow = &press;
        QCoreApplication::sendEvent(target, &press);
        DeliveringNow = outer;
    }
};

} // namespace

void PostKeyPress(QWidget *origin, Qt::Key key)
{
    QCoreApplication::postEvent(KeyDispatcher::instance(), new PostedKeyEvent(origin, key));
}

int PendingPostedKeys()
{
    return pendingKeys;
}

bool IsPostedKeyPress(const QEvent *event)
{
    return event && event == DeliveringNow;
}
