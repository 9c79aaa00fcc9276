/*
 * Reads the clipboard's text or HTML for a paste. On X11, when another client owns CLIPBOARD,
 * X11Selection asks that owner straight through xcb: a hidden input-only window receives the data
 * in a property, a native event filter catches SelectionNotify and PropertyNotify, and a nested
 * event loop that leaves user input queued waits for them. Every request of one ClipboardSource
 * shares a single deadline, begun at its construction, and a text over MaxBytes is refused as
 * TooLong. Without X11, or when this program owns the clipboard, QClipboard's mime data is read
 * instead, and its status is always Read.
 */
#include "app/ClipboardText.h"

#include "files/PuzzleText.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringDecoder>
#include <QTimer>

#include <cstdlib>
#include <xcb/xcb.h>

namespace
{

// A text's bytes beyond this are not fetched: a puzzle's text is ASCII, so
// its bytes are its characters.
constexpr quint32 MaxBytes = quint32(MaxPuzzleTextSize);

// xcb replies are allocated with malloc, so they are released with free.
struct FreeReply {
    void operator()(void *reply) const { std::free(reply); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeReply>;

// latin1 is set only for the STRING target; any other text is taken as UTF-8 unless it starts with
// a UTF-16 byte order mark.
QString Decoded(const QByteArray &bytes, bool latin1)
{
    if (latin1)
        return QString::fromLatin1(bytes);
    // A browser's HTML may come in UTF-16, with its byte order mark.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        return decoder(bytes);
    }
    return QString::fromUtf8(bytes);
}

} // namespace

// The clipboard read through the X server: a window of our own to receive it,
// and the server's events for that window, waited for in a loop that leaves
// the player's keys and clicks queued for after the paste.
class ClipboardSource::X11Selection : public QAbstractNativeEventFilter
{
public:
    // Each atom costs one round trip to the server. The deadline is held by reference, so it must
    // outlive this object; ClipboardSource builds it first and owns both.
    X11Selection(xcb_connection_t *connection, const QDeadlineTimer &deadline)
        : connection(connection), deadline(deadline)
    {
        clipboard = atom("CLIPBOARD");
        property = atom("MERULIN_PASTE");
        incr = atom("INCR");
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        window = xcb_generate_id(connection);
        const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                          &events);
        xcb_flush(connection);
        QAbstractEventDispatcher::instance()->installNativeEventFilter(this);
    }

    ~X11Selection() override
    {
        // The dispatcher may already be gone when the application is shutting down.
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            dispatcher->removeNativeEventFilter(this);
        xcb_destroy_window(connection, window);
        xcb_flush(connection);
    }

    X11Selection(const X11Selection &) = delete;
    X11Selection &operator=(const X11Selection &) = delete;

    // A failed request counts as no owner.
    bool hasOwner()
    {
        const Reply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
            connection, xcb_get_selection_owner(connection, clipboard), nullptr));
        return owner && owner->owner != XCB_NONE;
    }

    // The owner's targets, asked once.
    ClipboardText::Status readTargets()
    {
        // Only a successful fetch is cached, so a timed-out one is asked again on the next read.
        if (targetsRead)
            return ClipboardText::Status::Read;
        Fetched fetched = fetch(atom("TARGETS"));
        if (fetched.status != ClipboardText::Status::Read)
            return fetched.status;
        targetsRead = true;
        const auto *atoms = reinterpret_cast<const xcb_atom_t *>(fetched.bytes.constData());
        // The reply is a list of 32-bit atoms, so 12 bytes give 3 targets.
        targets.assign(atoms, atoms + fetched.bytes.size() / qsizetype(sizeof(xcb_atom_t)));
        return ClipboardText::Status::Read;
    }

    // The first of names the owner offers, as a text.
    ClipboardText read(std::initializer_list<const char *> names)
    {
        if (!hasOwner())
            return {};
        if (const auto status = readTargets(); status != ClipboardText::Status::Read)
            return {status, {}};
        // Names are in order of preference: the first one the owner lists is fetched, and the rest
        // are not tried even if that fetch comes back empty.
        for (const char *name : names) {
            const xcb_atom_t target = atom(name);
            if (std::find(targets.begin(), targets.end(), target) == targets.end())
                continue;
            const Fetched fetched = fetch(target);
            if (fetched.status != ClipboardText::Status::Read)
                return {fetched.status, {}};
            return {ClipboardText::Status::Read,
                    Decoded(fetched.bytes, qstrcmp(name, "STRING") == 0)};
        }
        return {};
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        // The top bit marks an event sent by another client with SendEvent, which is how an owner
        // delivers SelectionNotify; masking it lets both forms match.
        switch (event->response_type & ~0x80) {
        case XCB_SELECTION_NOTIFY: {
            const auto *notify = reinterpret_cast<const xcb_selection_notify_event_t *>(event);
            if (notify->requestor != window)
                return false;
            // notifiedProperty is XCB_NONE when the owner refused the target.
            notified = true;
            notifiedProperty = notify->property;
            break;
        }
        case XCB_PROPERTY_NOTIFY: {
            const auto *change = reinterpret_cast<const xcb_property_notify_event_t *>(event);
            if (change->window != window)
                return false;
            // Only a new value on our property counts; its deletions, including our own, are
            // ignored.
            if (change->atom == property && change->state == XCB_PROPERTY_NEW_VALUE)
                newValue = true;
            break;
        }
        default:
            return false;
        }
        // Wakes waitFor so it checks its flag again; returning true keeps the event from Qt.
        if (loop)
            loop->quit();
        return true;
    }

private:
    struct Fetched {
        ClipboardText::Status status = ClipboardText::Status::Read;
        QByteArray bytes;
    };

    xcb_atom_t atom(const char *name)
    {
        const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_NONE);
    }

    // Until flag is set or the limit is reached; true when it is set.
    bool waitFor(const bool &flag)
    {
        // The loop quits on any event of ours, and on a property change while it waits for the
        // notify, so it runs again until its own flag is set. Each pass arms a timer for the time
        // left on the shared deadline.
        while (!flag && !deadline.hasExpired()) {
            QEventLoop waiting;
            QTimer::singleShot(deadline.remainingTime(), &waiting, &QEventLoop::quit);
            loop = &waiting;
            waiting.exec(QEventLoop::ExcludeUserInputEvents);
            loop = nullptr;
        }
        return flag;
    }

    // The property's type and size, read without its value.
    Reply<xcb_get_property_reply_t> peek()
    {
        // A length of 0 returns no data, but bytes_after then holds the whole value's size.
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0),
            nullptr));
    }

    // Reading with delete set removes the property, which under INCR tells the owner to send its
    // next piece. The length is in 32-bit units, rounded up: 10 bytes ask for 3 units, and the
    // server returns only what is there.
    QByteArray take(quint32 bytes)
    {
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 1, window, property,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, (bytes + 3) / 4),
                                   nullptr));
        if (!reply)
            return {};
        return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                          xcb_get_property_value_length(reply.get()));
    }

    Fetched fetch(xcb_atom_t target)
    {
        // An old value is deleted first so it cannot be taken for the answer, and the flag is
        // reset before the request goes out.
        xcb_delete_property(connection, window, property);
        notified = false;
        xcb_convert_selection(connection, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        if (!waitFor(notified))
            return {ClipboardText::Status::NoAnswer, {}};
        if (notifiedProperty == XCB_NONE)
            return {}; // the owner cannot give that target
        const Reply<xcb_get_property_reply_t> head = peek();
        if (!head)
            return {};
        // Sent whole: bytes_after from peek is its full size.
        if (head->type != incr) {
            if (head->bytes_after > MaxBytes)
                return {ClipboardText::Status::TooLong, {}};
            return {ClipboardText::Status::Read, take(head->bytes_after)};
        }
        // In pieces: the owner says the least it will send, then sends each
        // piece once the last one is taken (deleted).
        const QByteArray least = take(sizeof(quint32));
        if (least.size() == sizeof(quint32) &&
            *reinterpret_cast<const quint32 *>(least.constData()) > MaxBytes)
            return {ClipboardText::Status::TooLong, {}};
        QByteArray bytes;
        for (;;) {
            // The flag is reset before the flush, so a piece arriving during the flush is still
            // seen.
            newValue = false;
            xcb_flush(connection);
            if (!waitFor(newValue))
                return {ClipboardText::Status::NoAnswer, {}};
            const Reply<xcb_get_property_reply_t> piece = peek();
            if (!piece)
                return {};
            // A piece of zero length ends the transfer, and it too is deleted.
            if (piece->bytes_after == 0) {
                xcb_delete_property(connection, window, property);
                xcb_flush(connection);
                return {ClipboardText::Status::Read, bytes};
            }
            // The sum is taken in 64 bits so that a huge bytes_after cannot wrap around and slip
            // under the limit.
            if (quint64(bytes.size()) + piece->bytes_after > MaxBytes)
                return {ClipboardText::Status::TooLong, {}};
            bytes += take(piece->bytes_after);
        }
    }

    xcb_connection_t *connection;
    const QDeadlineTimer &deadline;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
    xcb_atom_t incr = XCB_NONE;
    bool targetsRead = false;
    std::vector<xcb_atom_t> targets;
    bool notified = false;
    xcb_atom_t notifiedProperty = XCB_NONE;
    bool newValue = false;
    QEventLoop *loop = nullptr;
};

// The time limit runs from construction and covers every read made through this source.
ClipboardSource::ClipboardSource() : deadline(TimeLimitMs)
{
    // nativeInterface gives null when the program is not on X11, and then the Qt path is used.
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // What this program put on the clipboard is read from Qt, without the
    // round trip through the server back to itself.
    if (x11 && x11->connection() && !QGuiApplication::clipboard()->ownsClipboard())
        this->x11 = std::make_unique<X11Selection>(x11->connection(), deadline);
}

ClipboardSource::~ClipboardSource() = default;

ClipboardText ClipboardSource::text()
{
    // The UTF-8 targets come first; STRING is decoded as Latin-1.
    if (x11)
        return x11->read({"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "text/plain"});
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    // No mime data gives an empty text, still with status Read.
    return {ClipboardText::Status::Read, data ? data->text() : QString()};
}

ClipboardText ClipboardSource::html()
{
    if (x11)
        return x11->read({"text/html"});
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return {ClipboardText::Status::Read, data && data->hasHtml() ? data->html() : QString()};
}
