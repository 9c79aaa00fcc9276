#include "cell/PostedKeys.h"

#include "cell/KeyClass.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace
{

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

// One object, owned by the application, receives every posted key; posting to it
// rather than to a widget keeps the keys in order and lets each one find its
// target only when it is handled. It keeps count of the keys still on their way
// and knows the one being delivered.
class KeyDispatcher : public QObject
{
public:
    using QObject::QObject;
    ~KeyDispatcher() override
    {
        // The keys still queued go first, while their count is still here.
        QCoreApplication::removePostedEvents(this);
    }
    KeyDispatcher(const KeyDispatcher &) = delete;
    KeyDispatcher &operator=(const KeyDispatcher &) = delete;

    static KeyDispatcher *instance()
    {
        static QPointer<KeyDispatcher> dispatcher;
        if (!dispatcher)
            dispatcher = new KeyDispatcher(QCoreApplication::instance());
        return dispatcher;
    }

    // The presses (and calls) posted and not yet delivered; each posted event
    // counts itself in while it exists.
    int pendingKeys() const { return pendingKeys_; }
    void countIn() { ++pendingKeys_; }
    void countOut() { --pendingKeys_; }
    // Whether event is the posted press being delivered now.
    bool delivering(const QEvent *event) const { return event && event == deliveringNow_; }
    // The modifiers that served a command and are not yet released.
    void noteServed(Qt::KeyboardModifiers held) { servedCommand_ |= held; }
    bool served(Qt::KeyboardModifiers modifier) const { return servedCommand_ & modifier; }
    void noteReleased(Qt::KeyboardModifiers modifier) { servedCommand_ &= ~modifier; }

protected:
    void customEvent(QEvent *event) override;

private:
    int pendingKeys_ = 0;
    const QEvent *deliveringNow_ = nullptr;
    Qt::KeyboardModifiers servedCommand_;
};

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
    PostedKeyEvent(KeyDispatcher *dispatcher, QWidget *origin, Qt::Key key)
        : QEvent(eventType()), dispatcher(dispatcher),
          originWindow(origin ? origin->window() : nullptr), key(key)
    {
        dispatcher->countIn();
    }
    ~PostedKeyEvent() override { dispatcher->countOut(); }
    PostedKeyEvent(const PostedKeyEvent &) = delete;
    PostedKeyEvent &operator=(const PostedKeyEvent &) = delete;

    KeyDispatcher *dispatcher; // the receiver, which outlives its queued events
    QPointer<QWidget> originWindow;
    Qt::Key key;
};

// A call queued behind the keys posted before it.
class PostedCallEvent : public QEvent
{
public:
    static QEvent::Type eventType()
    {
        static const auto type = QEvent::Type(QEvent::registerEventType());
        return type;
    }

    PostedCallEvent(KeyDispatcher *dispatcher, QObject *context, std::function<void()> call)
        : QEvent(eventType()), dispatcher(dispatcher), context(context), call(std::move(call))
    {
        dispatcher->countIn();
    }
    ~PostedCallEvent() override { dispatcher->countOut(); }
    PostedCallEvent(const PostedCallEvent &) = delete;
    PostedCallEvent &operator=(const PostedCallEvent &) = delete;

    KeyDispatcher *dispatcher;
    QPointer<QObject> context;
    std::function<void()> call;
};

void KeyDispatcher::customEvent(QEvent *event)
{
    if (event->type() == PostedCallEvent::eventType()) {
        const auto *posted = static_cast<PostedCallEvent *>(event);
        if (posted->context)
            posted->call();
        return;
    }
    if (event->type() != PostedKeyEvent::eventType())
        return;
    const auto *posted = static_cast<PostedKeyEvent *>(event);
    QWidget *target = QApplication::focusWidget();
    if (!target && posted->originWindow)
        target = posted->originWindow->focusWidget();
    if (!target)
        return;
    QKeyEvent press(QEvent::KeyPress, posted->key, Qt::NoModifier, KeyText(posted->key));
    const QEvent *outer = deliveringNow_;
    deliveringNow_ = &press;
    QCoreApplication::sendEvent(target, &press);
    deliveringNow_ = outer;
}

} // namespace

void PostKeyPress(QWidget *origin, Qt::Key key)
{
    KeyDispatcher *dispatcher = KeyDispatcher::instance();
    QCoreApplication::postEvent(dispatcher, new PostedKeyEvent(dispatcher, origin, key));
}

void PostAfterKeys(QObject *context, std::function<void()> call)
{
    KeyDispatcher *dispatcher = KeyDispatcher::instance();
    QCoreApplication::postEvent(dispatcher,
                                new PostedCallEvent(dispatcher, context, std::move(call)));
}

int PendingPostedKeys()
{
    return KeyDispatcher::instance()->pendingKeys();
}

bool IsPostedKeyPress(const QEvent *event)
{
    return KeyDispatcher::instance()->delivering(event);
}

void NoteModifiersServedCommand(Qt::KeyboardModifiers held)
{
    KeyDispatcher::instance()->noteServed(held & (Qt::ShiftModifier | Qt::ControlModifier |
                                                  Qt::AltModifier | Qt::MetaModifier |
                                                  Qt::GroupSwitchModifier));
}

bool ModifierServedCommand(int qtKey)
{
    const Qt::KeyboardModifiers modifier = ModifierOfKey(qtKey);
    return modifier != Qt::NoModifier && KeyDispatcher::instance()->served(modifier);
}

void NoteModifierReleased(int qtKey)
{
    KeyDispatcher::instance()->noteReleased(ModifierOfKey(qtKey));
}
