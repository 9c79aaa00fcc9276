#include "cell/KeyQueue.h"

#include "cell/KeyClass.h"
#include "cell/KeyOrder.h"
#include "cell/NewMaskEdit.h"
#include "cell/PostedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcutEvent>

#include <memory>

namespace
{

// Scan codes tell physical keys apart; without them, the key reported.
constexpr unsigned KeyCodeIds = 0x80000000U;

unsigned IdOf(const QKeyEvent *event)
{
    return event->nativeScanCode() != 0 ? event->nativeScanCode()
                                        : KeyCodeIds | unsigned(event->key());
}

KeyStroke StrokeOf(const QKeyEvent *event)
{
    return {event->type() == QEvent::KeyPress ? KeyStroke::Press : KeyStroke::Release, IdOf(event),
            IsModifierKey(event->key()), event->isAutoRepeat()};
}

class KeyQueue : public QObject
{
public:
    using QObject::QObject;

    static KeyQueue *instance()
    {
        static QPointer<KeyQueue> queue;
        if (!queue) {
            queue = new KeyQueue(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(queue);
            connect(qApp, &QGuiApplication::applicationStateChanged, queue,
                    [](Qt::ApplicationState) { queue->keyboardLost(); });
        }
        return queue;
    }

    void pressTaken(const QKeyEvent *press) { order_.pressTaken(IdOf(press)); }

    void answerPosted()
    {
        order_.answerPosted();
        PostAfterKeys(this, [this] {
            order_.answerHandled();
            deliverWaiting();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Whichever control had the keyboard: a shortcut taken from a button
        // may move it into a cell, where the bridge then hands Ctrl's press
        // back; its release there is no key of the cell's.
        if (event->type() == QEvent::Shortcut) {
            const QKeySequence &keys = static_cast<QShortcutEvent *>(event)->key();
            if (!keys.isEmpty())
                NoteModifiersServedCommand(keys[0].keyboardModifiers());
            return false;
        }
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        // Windows hand keys on to their widgets; the widget is where they land.
        if (!watched->isWidgetType() || event == replaying_ || IsPostedKeyPress(event))
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const KeyStroke stroke = StrokeOf(key);
        const bool atCell = qobject_cast<TNewMaskEdit *>(watched) != nullptr;
        // A cell looks at its own releases first.
        if (!atCell && stroke.kind == KeyStroke::Release)
            NoteModifierReleased(key->key());
        std::unique_ptr<QKeyEvent> copy(key->clone());
        if (order_.offer(stroke, atCell, std::move(copy))) {
            // A key let go without an answer (its press was taken elsewhere)
            // may free the keys behind it.
            if (stroke.kind == KeyStroke::Release && order_.anyWaiting())
                PostAfterKeys(this, [this] { deliverWaiting(); });
            return false;
        }
        return true;
    }

private:
    void keyboardLost()
    {
        order_.keyboardLost();
        PostAfterKeys(this, [this] { deliverWaiting(); });
    }

    void deliverWaiting()
    {
        // A key delivered here may bring up "Solved!", in whose loop the keys
        // behind it must keep waiting for their turn.
        if (delivering_)
            return;
        delivering_ = true;
        while (std::optional<std::unique_ptr<QKeyEvent>> key = order_.next()) {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                continue; // no control of the program has the keyboard
            replaying_ = key->get();
            QCoreApplication::sendEvent(target, key->get());
            replaying_ = nullptr;
        }
        delivering_ = false;
    }

    KeyOrder<std::unique_ptr<QKeyEvent>> order_;
    const QEvent *replaying_ = nullptr;
    bool delivering_ = false;
};

} // namespace

void KeepKeysInOrder()
{
    KeyQueue::instance();
}

void NotePressTaken(const QKeyEvent *press)
{
    KeyQueue::instance()->pressTaken(press);
}

void NoteAnswerPosted()
{
    KeyQueue::instance()->answerPosted();
}
