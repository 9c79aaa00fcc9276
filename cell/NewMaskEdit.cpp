#include "cell/NewMaskEdit.h"

#include "cell/CellAccessible.h"
#include "cell/KeyClass.h"
#include "cell/KeyQueue.h"
#include "cell/PostedKeys.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The edit's frame and margins take eight pixels beyond the font's own height.
constexpr int FrameAllowance = 8;
// Marks are never drawn smaller than this.
constexpr int MinimumMarkPixels = 6;
// The rows of marks stay this far apart.
constexpr int MarkRowGap = 1;
// Non-text contrast that the focus outline keeps with the square.
constexpr double OutlineContrast = 3.0;
// Marks smaller than this, in the screen's own pixels, are drawn unsmoothed.
constexpr int SmoothMarkPixels = 12;

// Outlines as thick as a digit's stroke, from one pixel on a cell of the
// designed size.
int OutlineWidth(int cellHeight)
{
    return std::max(1, cellHeight / 24);
}

// A ring of width pixels just inside around.
void DrawRing(QPainter &painter, const QRect &around, int width, const QColor &colour)
{
    painter.fillRect(around.left(), around.top(), around.width(), width, colour);
    painter.fillRect(around.left(), around.bottom() - width + 1, around.width(), width, colour);
    painter.fillRect(around.left(), around.top(), width, around.height(), colour);
    painter.fillRect(around.right() - width + 1, around.top(), width, around.height(), colour);
}

QKeyCombination CombinationOf(const QKeyEvent *event)
{
    // The keypad's digits take the same commands as the main row's.
    return QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
}
// A drag the cell takes: text, and not files (those are the window's).
bool CarriesText(const QMimeData *data)
{
    return data && data->hasText() && !data->hasUrls();
}

// The handler there was before ours, if any. Qt takes a plain function as the
// handler, with no object to call it on, so what it passes events on to is
// kept where the function can find it.
QAccessible::UpdateHandler OtherHandler = nullptr;

// What the accessibility bus was last told has the focus, for the same reason
// kept where the handler finds it.
QPointer<const QObject> BusFocus;

// Whether the focus given to object is one the window system hands back to a
// window's own focus widget while a menu is still open, as between one menu of
// the menu bar and the next. The menu that opened keeps the keyboard, and a
// screen reader told of the control read it in place of the menu.
bool IsFocusBehindMenu(const QObject *object)
{
    const QWidget *menu = QApplication::activePopupWidget();
    return menu && menu->inherits("QMenu") && object && object->isWidgetType() &&
           !object->inherits("QMenu") && !object->inherits("QMenuBar");
}

// Whether a menu bar of the window has an item picked out: the bar has the
// keyboard.
bool MenuBarHasKeyboard(const QWidget *window)
{
    const QList<QMenuBar *> bars = window->findChildren<QMenuBar *>();
    return std::any_of(bars.begin(), bars.end(),
                       [](const QMenuBar *bar) { return bar->activeAction() != nullptr; });
}

// The widgets whose news is held back while a board is shown whole (BoardHold),
// and how deep the holds are.
QPointer<const QWidget> HeldRoot;
int HoldDepth = 0;

// What a screen reader keeps of an object between events: its description and
// its states. Held back, they would stay as they were in the reader; these
// kinds are told again once the object is reached. Its text, font and caret
// the reader asks for afresh each time.
struct HeldNews {
    QPointer<QObject> object;
    bool description = false;
    QAccessible::State states;
};
std::vector<HeldNews> &HeldBack()
{
    static std::vector<HeldNews> held;
    return held;
}

void PassOn(QAccessibleEvent *event);

// The focus and the window's sentences told of while the board is shown: the
// last focus, and every sentence in order, told after the board, the focus
// first (a reader that takes in a focus breaks off what it was saying).
QPointer<QObject> HeldFocus;
struct HeldNotice {
    QPointer<QObject> object;
    QAccessible::Event type;
};
std::vector<HeldNotice> &Notices()
{
    static std::vector<HeldNotice> notices;
    return notices;
}
// The outermost hold has ended, and what it held is told once the command
// that showed the board has returned to the event loop.
bool ReleasePending = false;

enum class Held { No, News, Focus, Notice };

Held HeldAs(const QAccessibleEvent *event)
{
    if ((HoldDepth == 0 && !ReleasePending) || !HeldRoot)
        return Held::No;
    QObject *object = event->object();
    if (!object || !object->isWidgetType() ||
        !HeldRoot->isAncestorOf(static_cast<const QWidget *>(object)))
        return Held::No;
    if (event->type() == QAccessible::Focus)
        return Held::Focus;
    const QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face && face->role() == QAccessible::Notification ? Held::Notice : Held::News;
}

void Hold(const QAccessibleEvent *event)
{
    std::vector<HeldNews> &held = HeldBack();
    auto kept = std::find_if(held.begin(), held.end(), [event](const HeldNews &news) {
        return news.object == event->object();
    });
    if (kept == held.end()) {
        held.push_back({event->object(), false, {}});
        kept = held.end() - 1;
    }
    if (event->type() == QAccessible::DescriptionChanged)
        kept->description = true;
    if (event->type() == QAccessible::StateChanged) {
        const QAccessible::State changed =
            static_cast<const QAccessibleStateChangeEvent *>(event)->changedStates();
        // A state is a set of bits: the changes held add up.
        quint64 bits = 0, more = 0;
        static_assert(sizeof(QAccessible::State) == sizeof(quint64));
        std::memcpy(&bits, &kept->states, sizeof bits);
        std::memcpy(&more, &changed, sizeof more);
        bits |= more;
        std::memcpy(static_cast<void *>(&kept->states), &bits, sizeof bits);
    }
}

// Tells the bus what was held back of object, if anything, once.
void TellHeld(QObject *object)
{
    std::vector<HeldNews> &held = HeldBack();
    const auto kept = std::find_if(
        held.begin(), held.end(), [object](const HeldNews &news) { return news.object == object; });
    if (kept == held.end())
        return;
    const HeldNews news = *kept;
    held.erase(kept);
    if (news.description) {
        QAccessibleEvent description(object, QAccessible::DescriptionChanged);
        PassOn(&description);
    }
    quint64 bits = 0;
    std::memcpy(&bits, &news.states, sizeof bits);
    if (bits != 0) {
        QAccessibleStateChangeEvent states(object, news.states);
        PassOn(&states);
    }
}

// Passes every change on to the accessibility bus but these, and notes the
// focus it passes on. What the eye sees is unchanged.
// - The selection and the caret a cell sets or drops as it takes or loses the
//   focus. A screen reader said "Text unselected." for the cell left; said the
//   cell entered, whose focus it presents with its text and "selected", as
//   selected a second time; and, told of the caret before the focus, took the
//   cell in as the place of the caret and said nothing of it.
// - A control's focus while a menu has the keyboard.
// - While a board is shown whole, everything the board's widgets say but
//   their focus (BoardHold).
void TellBus(QAccessibleEvent *event)
{
    switch (HeldAs(event)) {
    case Held::No:
        break;
    case Held::News:
        Hold(event);
        return;
    case Held::Focus:
        HeldFocus = event->object();
        return;
    case Held::Notice:
        Notices().push_back({event->object(), event->type()});
        return;
    }
    if (event->type() == QAccessible::TextSelectionChanged ||
        event->type() == QAccessible::TextCaretMoved) {
        const auto *cell = qobject_cast<const TNewMaskEdit *>(event->object());
        if (cell && cell->isChangingFocus())
            return;
    }
    if (event->type() == QAccessible::Focus) {
        if (IsFocusBehindMenu(event->object()))
            return;
        BusFocus = event->object();
        // The reader reads what takes the focus from what it kept of it.
        TellHeld(event->object());
    }
    PassOn(event);
}

void PassOn(QAccessibleEvent *event)
{
    if (OtherHandler) {
        OtherHandler(event);
        return;
    }
    // Qt's own way to the bus is the one without a handler.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(TellBus);
}

} // namespace

BoardHold::BoardHold(const QWidget *board)
{
    if (HoldDepth++ == 0)
        HeldRoot = board;
}

BoardHold::~BoardHold()
{
    if (--HoldDepth > 0 || ReleasePending)
        return;
    // The command that showed the board may still move the keyboard and say
    // what it did: that, too, is told with the board.
    ReleasePending = true;
    QTimer::singleShot(0, qApp, &BoardHold::release);
}

void BoardHold::release()
{
    ReleasePending = false;
    // A board shown again since: its hold tells all once it ends.
    if (HoldDepth > 0)
        return;
    HeldRoot = nullptr;
    // The focus the board's widgets took last, where it still is; otherwise
    // what the reader kept of the focus, which stayed where it was, is told.
    QWidget *focus = QApplication::focusWidget();
    if (focus && HeldFocus == focus) {
        QAccessibleEvent told(focus, QAccessible::Focus);
        TellBus(&told);
    } else if (focus) {
        TellHeld(focus);
    }
    HeldFocus = nullptr;
    // The sentences, as they were said.
    std::vector<HeldNotice> notices;
    notices.swap(Notices());
    for (const HeldNotice &notice : notices) {
        if (!notice.object)
            continue;
        QAccessibleEvent told(notice.object, notice.type);
        PassOn(&told);
    }
    // Objects gone since need nothing told.
    std::vector<HeldNews> &held = HeldBack();
    held.erase(std::remove_if(held.begin(), held.end(),
                              [](const HeldNews &news) { return news.object.isNull(); }),
               held.end());
}

void TNewMaskEdit::setCommandKeys(const QList<QKeyCombination> &keys)
{
    commandKeys_ = keys;
}

bool TNewMaskEdit::isCommandKey(const QKeyEvent *event) const
{
    return commandKeys_.contains(CombinationOf(event));
}

int TNewMaskEdit::markDigitOf(const QKeyEvent *event)
{
    // X11 and Wayland both hand over XKB key codes.
    static const bool xkbScanCodes =
        QGuiApplication::platformName() == QLatin1String("xcb") ||
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    return MarkDigitOf(event->key(), event->modifiers(), event->nativeScanCode(), xkbScanCodes);
}

bool TNewMaskEdit::isEditCommandKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
           event->matches(QKeySequence::SelectAll);
}

TNewMaskEdit::TNewMaskEdit(QWidget *owner) : QLineEdit(owner)
{
    static const bool quiet = [] {
        OtherHandler = QAccessible::installUpdateHandler(TellBus);
        return true;
    }();
    Q_UNUSED(quiet);
    ExposeCellText();
    KeepKeysInOrder();
    setAlignment(Qt::AlignCenter);
    setFrame(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    // A dropped text is a paste into the cell; a dropped file goes on to the
    // window, which opens it.
    setAcceptDrops(true);
    applyColors();
}

void TNewMaskEdit::setColor(TColor color)
{
    if (color == color_)
        return;
    color_ = color;
    applyColors();
}

void TNewMaskEdit::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    applyColors();
}

void TNewMaskEdit::setMarks(PencilMarks marks)
{
    marks &= AllMarks;
    if (marks == marks_)
        return;
    marks_ = marks;
    update();
}

void TNewMaskEdit::setPickedDigit(int digit)
{
    if (digit == pickedDigit_)
        return;
    pickedDigit_ = digit;
    update();
}

QRect TNewMaskEdit::insideFrame() const
{
    // The style's frame, and the shade it draws inside it.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) + 1;
    return rect().adjusted(frame, frame, -frame, -frame);
}

const TNewMaskEdit::MarkLayout &TNewMaskEdit::markLayout() const
{
    MarkLayout &layout = markLayout_;
    const int ratio = std::max(1, qRound(devicePixelRatio()));
    if (layout.cellSize == size() && layout.pixelRatio == ratio)
        return layout;
    layout.cellSize = size();
    layout.pixelRatio = ratio;
    // The marks may cover the shade inside the frame: three rows of ink take
    // all but a pixel or two of a cell of the designed size.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    layout.area = rect().adjusted(frame, frame, -frame, -frame);

    // Laid out in the screen's own pixels, where a pixel of the cell may be
    // two each way: Qt draws scaled text unhinted, its edges between rows, so
    // the marks are drawn at the screen's size, hinted to its rows.
    const int gap = MarkRowGap * ratio;
    const int areaTop = layout.area.top() * ratio, areaHeight = layout.area.height() * ratio;
    layout.inkHeight = std::max(1, (areaHeight - 2 * gap) / 3);
    const int columnWidth = layout.area.width() * ratio / 3;

    // The largest plain face of the cell's font whose every digit's ink fits
    // the row's height and leaves a pixel between neighbours.
    QFont font = this->font();
    font.setBold(false);
    QRectF ink;
    int pixels = layout.inkHeight * 2;
    for (; pixels > MinimumMarkPixels * ratio; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        ink = QRectF();
        qreal widest = 0;
        for (int digit = 1; digit <= 9; ++digit) {
            const QRectF each = metrics.tightBoundingRect(QString(QChar(u'0' + digit)));
            ink |= each;
            widest = std::max(widest, each.width());
        }
        if (ink.height() <= layout.inkHeight && widest <= columnWidth - ratio)
            break;
    }
    // Smoothed, a stroke thinner than a pixel or so is drawn in a lighter
    // shade of the ink, which may no longer read on the square.
    if (pixels < SmoothMarkPixels)
        font.setStyleStrategy(QFont::NoAntialias);
    layout.font = font;
    // The digits' ink centred in the row, the spare pixels above the first
    // row and below the last.
    layout.baseline = qRound((layout.inkHeight - ink.height()) / 2 - ink.top());
    const int spare = areaHeight - 3 * layout.inkHeight - 2 * gap;
    for (int row = 0; row < 3; ++row)
        layout.inkTops[row] = areaTop + spare / 2 + row * (layout.inkHeight + gap);
    return layout;
}

QRect TNewMaskEdit::markRect(int digit) const
{
    // Three equal columns; a row from the gap above its ink to the gap below
    // the next row's, so that the places tile the inside of the frame.
    const MarkLayout &layout = markLayout();
    const QRect &area = layout.area;
    const int column = (digit - 1) % 3, row = (digit - 1) / 3;
    const auto edge = [&](int part) { return area.left() + area.width() * part / 3; };
    const auto rowTop = [&](int part) {
        return part == 0 ? area.top() : layout.inkTops[part] / layout.pixelRatio - MarkRowGap;
    };
    const int bottom = row == 2 ? area.bottom() : rowTop(row + 1) - 1;
    return QRect(QPoint(edge(column), rowTop(row)), QPoint(edge(column + 1) - 1, bottom));
}

QColor TNewMaskEdit::focusOutlineColor() const
{
    const QColor square = ToQColor(color_);
    const QColor highlight =
        QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
    if (ContrastRatio(highlight, square) >= OutlineContrast)
        return highlight;
    return ToQColor(SelectionColor);
}

void TNewMaskEdit::paintEvent(QPaintEvent *event)
{
    const QString shown = text();
    if (marks_ != 0 && shown.isEmpty()) {
        // The edit would draw its caret through the marks: the cell draws the
        // edit's panel itself and no caret, and shows the focus by an outline.
        QPainter painter(this);
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        // The top row of marks covers the shade the style draws inside the
        // frame: they stand on the square's own colour.
        painter.fillRect(markLayout().area, ToQColor(color_));
        paintMarks(painter);
        return;
    }
    QLineEdit::paintEvent(event);
    if (pickedDigit_ == 0 || shown.size() != 1 || shown.front() != QChar(u'0' + pickedDigit_))
        return;
    QPainter painter(this);
    const QRect inside = insideFrame();
    const int outline = OutlineWidth(height());
    DrawRing(painter, inside, outline, ToQColor(PickColor));
    DrawRing(painter, inside.adjusted(outline, outline, -outline, -outline), outline,
             ToQColor(PickColor));
}

void TNewMaskEdit::paintMarks(QPainter &painter)
{
    const MarkLayout &layout = markLayout();
    const int ratio = layout.pixelRatio;
    QImage ink(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    ink.fill(Qt::transparent);
    {
        // The marks are in the colour the board's digits take from the
        // window's text, whatever the cell's own font colour: a mark is no
        // test number.
        QPainter onScreen(&ink);
        const QFontMetricsF metrics(layout.font);
        onScreen.setFont(layout.font);
        onScreen.setPen(ReadableTextColor(ToQColor(clWindowText), ToQColor(color_)));
        for (int digit = 1; digit <= 9; ++digit) {
            if (!HasMark(marks_, digit))
                continue;
            // The digit's own ink centred in its column.
            const QRect place = markRect(digit);
            const QString mark(QChar(u'0' + digit));
            const QRectF each = metrics.tightBoundingRect(mark);
            const int row = (digit - 1) / 3;
            onScreen.drawText(QPointF(qRound((place.left() + place.width() / 2.0) * ratio -
                                             each.width() / 2 - each.left()),
                                      layout.inkTops[row] + layout.baseline),
                              mark);
        }
    }
    ink.setDevicePixelRatio(ratio);
    painter.drawImage(QPoint(0, 0), ink);
    const int outline = OutlineWidth(height());
    if (pickedDigit_ != 0 && HasMark(marks_, pickedDigit_)) {
        // Round the mark's row of ink, in the gaps between the rows.
        const QRect place = markRect(pickedDigit_);
        const int inkTop = layout.inkTops[(pickedDigit_ - 1) / 3] / ratio;
        DrawRing(painter,
                 QRect(place.left(), inkTop - outline, place.width(),
                       layout.inkHeight / ratio + 2 * outline),
                 outline, ToQColor(PickColor));
    }
    if (hasFocus())
        DrawRing(painter, rect(), layout.area.left(), focusOutlineColor());
}

void TNewMaskEdit::followDesktopPalette()
{
    applyColors();
}

void TNewMaskEdit::applyColors()
{
    // The board is a light sheet under any desktop palette. A digit in the
    // window-text colour is drawn in it where it reads on the cell's square, and
    // in black where it does not (a dark palette's light text); the colour the
    // cell holds stays as it was set. Selected text keeps the palette's colours
    // where they read on each other.
    const QPalette desktop = QGuiApplication::palette();
    const QColor background = ToQColor(color_);
    const QColor wanted = ToQColor(fontColor_);
    const QColor text = fontColor_ == clWindowText ? ReadableTextColor(wanted, background) : wanted;
    QColor highlight = desktop.color(QPalette::Active, QPalette::Highlight);
    QColor highlightedText = desktop.color(QPalette::Active, QPalette::HighlightedText);
    if (ContrastRatio(highlight, highlightedText) < ReadableContrast) {
        highlight = ToQColor(SelectionColor);
        highlightedText = Qt::white;
    }
    // Only these roles are the cell's own; the rest are its window's.
    QPalette colors;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, background);
        colors.setColor(group, QPalette::Window, background);
        colors.setColor(group, QPalette::Text,
                        group == QPalette::Disabled ? ToQColor(ClueTextColor) : text);
        colors.setColor(group, QPalette::Highlight, highlight);
        colors.setColor(group, QPalette::HighlightedText, highlightedText);
    }
    setPalette(colors);
}

void TNewMaskEdit::fitHeightToFont()
{
    resize(width(), QFontMetrics(font()).height() + FrameAllowance);
}

void TNewMaskEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        markLayout_.cellSize = QSize();
        fitHeightToFont();
    }
}

bool TNewMaskEdit::event(QEvent *event)
{
    // A shortcut's key is offered here first and then taken by the shortcut, so
    // this is the only place the cell learns that Ctrl (or Alt) served it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        markHeldModifiersServing(key);
        // A pencil mark's key is the cell's, whatever shortcut it might match.
        if (markDigitOf(key) >= 0) {
            key->accept();
            return true;
        }
        // Left unaccepted, the key goes to the window's shortcut.
        if (isCommandKey(key)) {
            NoteModifiersServedCommand(key->modifiers());
            key->ignore();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TNewMaskEdit::keyPressEvent(QKeyEvent *event)
{
    // The keys this program posts are its own answer, and an auto-repeated press
    // is the same key again: neither starts a key the cell will answer. Whether
    // an event is spontaneous says nothing here: a screen reader's bridge hands
    // every key it was offered back to the cell as a posted event.
    if (!IsPostedKeyPress(event) && !event->isAutoRepeat())
        notePressedKey(event);
    // A command's key that reaches the cell (its command had nothing to do) is
    // not the edit's: the edit's own one-character undo has no place in a cell
    // that moves on after each digit.
    if (isCommandKey(event))
        return;
    if (const int mark = markDigitOf(event); mark >= 0) {
        // Held down, the key marks once.
        if (!event->isAutoRepeat())
            emit markKeyPressed(mark);
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteDigit(QGuiApplication::clipboard()->text());
        return;
    }
    // An arrow moves the keyboard, at the press and at each repeat while held,
    // and never the caret. Held where there is no open cell that way, it would
    // say so at every repeat.
    if (const std::optional<ArrowStep> step = ArrowStepOf(event->key(), event->modifiers())) {
        if (!event->isAutoRepeat() || !arrowHeldAtEdge_) {
            const QPointer<TNewMaskEdit> self(this);
            emit moveKeyPressed(step->rows, step->columns);
            if (self)
                arrowHeldAtEdge_ = window()->focusWidget() == this;
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TNewMaskEdit::notePressedKey(const QKeyEvent *press)
{
    markHeldModifiersServing(press);
    const bool command = isCommandKey(press) || isEditCommandKey(press) ||
                         markDigitOf(press) >= 0 ||
                         ArrowStepOf(press->key(), press->modifiers()).has_value();
    pressedKeys_.append({press->key(), press->nativeScanCode(), false, command, editState()});
    if (command)
        return;
    if (!IsModifierKey(press->key()))
        NotePressTaken(press);
    emit answerableKeyPressed();
}

void TNewMaskEdit::markHeldModifiersServing(const QKeyEvent *press)
{
    if (IsModifierKey(press->key()))
        return;
    for (PressedKey &held : pressedKeys_) {
        if (IsModifierKey(held.key))
            held.servedAnotherKey = true;
    }
}

std::optional<TNewMaskEdit::PressedKey> TNewMaskEdit::takePressedKey(const QKeyEvent *release)
{
    // A key is the same physical key when the scan codes agree; without scan
    // codes, fall back to the key code. (Shift released before the 1 key turns
    // a "!" press into a "1" release with the same scan code.)
    const quint32 scanCode = release->nativeScanCode();
    for (qsizetype i = 0; i < pressedKeys_.size(); ++i) {
        const PressedKey pressed = pressedKeys_.at(i);
        const bool same = scanCode != 0 && pressed.scanCode != 0 ? pressed.scanCode == scanCode
                                                                 : pressed.key == release->key();
        if (same) {
            pressedKeys_.removeAt(i);
            return pressed;
        }
    }
    return std::nullopt;
}

void TNewMaskEdit::keyReleaseEvent(QKeyEvent *event)
{
    // Only the final release of a key pressed here is answered: not the release
    // of a key pressed in another control (the player's own Tab, the Enter that
    // dismissed a message), not the releases of auto-repeat, and not that of a
    // modifier that served another key. The key is classed by what its press
    // typed, whichever of Shift and the key the player lets go first.
    if (!event->isAutoRepeat()) {
        const std::optional<PressedKey> pressed = takePressedKey(event);
        const bool served = ModifierServedCommand(event->key());
        NoteModifierReleased(event->key());
        if (pressed && !pressed->servedAnotherKey && !pressed->command && !served)
            KeyUp(*pressed);
    }
    QLineEdit::keyReleaseEvent(event);
    // The menu bar gives the keyboard back, after Escape, to the cell that
    // kept it all along, and the bus is told of no focus then: the cell is
    // told again, so that a screen reader says where the keyboard is. Not
    // while a menu or the menu bar still has the keyboard (an item picked out
    // on the bar, after the Escape that closed its menu).
    if (QAccessible::isActive() && hasFocus() && BusFocus != this &&
        !QApplication::activePopupWidget() && !MenuBarHasKeyboard(window())) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TNewMaskEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // An input method types what it has composed (a dead key's letter, say)
    // with no key press that the cell sees, and the key's release is then no
    // key of the cell's. So the text it commits is answered here: a digit as
    // if typed, and anything else taken back at once.
    const QString committed = event->commitString();
    if (committed.isEmpty() || !isEnabled() || isReadOnly()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const int key = committed.size() == 1 ? committed.front().unicode() : 0;
    const PressedKey pressed{key, 0, false, false, editState()};
    if (ClassifyKey(key) == KeyClass::Digit) {
        emit answerableKeyPressed();
        QLineEdit::inputMethodEvent(event);
        KeyUp(pressed);
        return;
    }
    QLineEdit::inputMethodEvent(event);
    if (text() != pressed.before.text)
        restoreEditState(pressed.before);
}

void TNewMaskEdit::focusInEvent(QFocusEvent *event)
{
    const QScopedValueRollback changingFocus(changingFocus_, true);
    QLineEdit::focusInEvent(event);
}

void TNewMaskEdit::focusOutEvent(QFocusEvent *event)
{
    pressedKeys_.clear();
    arrowHeldAtEdge_ = false;
    const QScopedValueRollback changingFocus(changingFocus_, true);
    QLineEdit::focusOutEvent(event);
}

bool TNewMaskEdit::pasteDigit(const QString &text)
{
    const QString digit = text.trimmed();
    const int key = digit.size() == 1 ? digit.front().unicode() : 0;
    if (!isEnabled() || isReadOnly() || ClassifyKey(key) != KeyClass::Digit) {
        QApplication::beep();
        return false;
    }
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // As a key: its press starts what the history takes as one step, the edit
    // types the digit over the selection, and its release is answered.
    const PressedKey pressed{key, 0, false, false, editState()};
    emit answerableKeyPressed();
    insert(digit);
    KeyUp(pressed);
    return true;
}

void TNewMaskEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The edit would insert the whole selection at a middle click.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteDigit(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void TNewMaskEdit::dragEnterEvent(QDragEnterEvent *event)
{
    if (!CarriesText(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void TNewMaskEdit::dragMoveEvent(QDragMoveEvent *event)
{
    if (!CarriesText(event->mimeData())) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void TNewMaskEdit::dropEvent(QDropEvent *event)
{
    if (!CarriesText(event->mimeData())) {
        event->ignore();
        return;
    }
    // Copied, never moved: a digit dragged from another cell stays there.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // Typed once the drop is over: "Solved!" must not hold the drag-and-drop
    // exchange open.
    QTimer::singleShot(0, this, [this, text = event->mimeData()->text()] { pasteDigit(text); });
}

TNewMaskEdit::EditState TNewMaskEdit::editState() const
{
    return {text(), cursorPosition(), selectionStart(), selectionLength()};
}

void TNewMaskEdit::restoreEditState(const EditState &state)
{
    setText(state.text);
    if (state.selectionStart < 0) {
        setCursorPosition(state.cursor);
        return;
    }
    // The caret stays at the end of the selection it was at.
    if (state.cursor == state.selectionStart)
        setSelection(state.selectionStart + state.selectionLength, -state.selectionLength);
    else
        setSelection(state.selectionStart, state.selectionLength);
}

void TNewMaskEdit::KeyUp(const PressedKey &pressed)
{
    const KeyAnswer answer = AnswerOfKey(pressed.key, pressed.before.text, text());
    if (answer == KeyAnswer::TakeBack)
        restoreEditState(pressed.before);
    if (answer == KeyAnswer::Tab || answer == KeyAnswer::ClearAndTab ||
        answer == KeyAnswer::Check) {
        const QPointer<TNewMaskEdit> self(this);
        emit boardCheckRequested();
        // The check may have shown a modal message, in whose loop anything can
        // happen.
        if (!self)
            return;
    }
    switch (answer) {
    case KeyAnswer::Tab:
        PostKeyPress(this, Qt::Key_Tab);
        break;
    case KeyAnswer::ClearAndTab:
        PostKeyPress(this, Qt::Key_Backspace);
        PostKeyPress(this, Qt::Key_Tab);
        break;
    case KeyAnswer::Check:
    case KeyAnswer::TakeBack:
    case KeyAnswer::None:
        break;
    }
    // Also an answer that posts nothing: the keys waiting behind this one, and
    // the history's step, go on once it is handled, as after any answer.
    emit keyAnswered();
    NoteAnswerPosted();
}
