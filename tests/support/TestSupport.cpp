/*
 * Helpers that let widget tests drive the real main window as a user would. Window builds a shown,
 * active main window and tears it down with its pending deletions. The typing, menu and modal
 * helpers each end with DeliverPosted, so the keys the cells post in reply have landed before the
 * test checks anything. AnswerModals and ChooseFromMenu answer widgets that run their own event
 * loops by queueing timer work that runs inside those loops. The rest reads enabled states, the
 * design table, palettes and pixel contrast for look checks.
 */
#include "tests/support/TestSupport.h"

#include "cell/PostedKeys.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace testing
{

// Nine literals of nine digits, one per row, joined by the compiler into one 81-character string.
const char *const Solution = "534678912"
                             "672195348"
                             "198342567"
                             "859761423"
                             "426853791"
                             "713924856"
                             "961537284"
                             "287419635"
                             "345286179";

Window::Window() : form_(ShowMainWindow())
{
    // Later keys go to the focus widget, so the window has to be active before a test types.
    if (!QTest::qWaitForWindowActive(form_))
        qFatal("the main window did not become active");
}

Window::~Window()
{
    delete form_;
    // The global AboutBox is cleared along with the form, so no later test reaches a box through
    // it.
    AboutBox = nullptr;
    // No event loop runs between tests, so objects handed to deleteLater by the teardown are
    // deleted here rather than lingering into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void DeliverPosted()
{
    // This first pass sends everything posted before the call, of every event type.
    QCoreApplication::sendPostedEvents();
    // Keys posted while those were delivered wait for the next pass; a posted
    // key posts none in turn, so this ends.
    while (PendingPostedKeys() > 0)
        QCoreApplication::sendPostedEvents();
}

namespace
{

// Closes a modal widget nobody answered.
void CloseModal(QWidget *modal)
{
    // Clicking the escape button gives the result the Escape key would give. A box without one
    // ends as if Cancel had been chosen.
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if (QAbstractButton *escape = box->escapeButton())
            escape->click();
        else
            box->done(QMessageBox::Cancel);
    } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        // reject ends the dialog's exec loop, so the command that opened it returns.
        dialog->reject();
    } else {
        modal->close();
    }
}

// Builds the label used in failure messages. A message box reads "title: text". The object name is
// used only when the title is empty and the widget is no message box.
QString Named(const QWidget *modal)
{
    QString name = modal->windowTitle();
    if (const auto *box = qobject_cast<const QMessageBox *>(modal))
        name += QStringLiteral(": ") + box->text();
    return name.isEmpty() ? modal->objectName() : name;
}

} // namespace

QList<ModalSeen> AnswerModals(const std::function<void()> &action,
                              const QList<std::function<void(QWidget *)>> &answers)
{
    // One entry per answer, so answers never used keep opened false.
    QList<ModalSeen> seen(answers.size());
    qsizetype next = 0;
    QPointer<QWidget> lastAnswered;
    int ticksSinceAnswer = 0;
    QStringList leftOver;
    constexpr int PollMs = 5;
    // 1000 / 5 gives 200 ticks of 5 ms, one second.
    constexpr int LeftOpenTicks = 1000 / PollMs;
    QTimer poll;
    poll.setInterval(PollMs);
    // The timer keeps firing inside the nested event loop a modal widget runs, which is how the
    // poll sees modals opened by action.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // lastAnswered is a QPointer, so a modal that is deleted after its answer becomes null
        // here and stops matching.
        if (modal && modal == lastAnswered.data()) {
            // Answered, yet still open a second later: closed, so that the
            // command it holds up can return.
            if (++ticksSinceAnswer >= LeftOpenTicks) {
                leftOver << Named(modal) + QStringLiteral(" (left open by its answer)");
                lastAnswered = nullptr;
                CloseModal(modal);
            }
            return;
        }
        // A different modal, or none, restarts the count and becomes the candidate for the next
        // answer.
        lastAnswered = modal;
        ticksSinceAnswer = 0;
        if (!modal)
            return;
        // Extra modals are closed at once, so action can still return.
        if (next >= answers.size()) {
            leftOver << Named(modal) + QStringLiteral(" (not expected)");
            CloseModal(modal);
            return;
        }
        // The widget is read before the answer runs, because the answer may close and destroy it.
        ModalSeen &entry = seen[next];
        entry.opened = true;
        entry.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            entry.text = box->text();
            entry.icon = box->icon();
            // Mnemonic ampersands are dropped, so "&Yes" is recorded as "Yes".
            for (QAbstractButton *button : box->buttons())
                entry.buttons << button->text().remove(u'&');
        }
        answers[next++](modal);
    });
    poll.start();
    action();
    // Polling stops before posted events are flushed, so nothing left in the queue gets an answer.
    poll.stop();
    DeliverPosted();
    // The test is failed, but seen is still returned to the caller.
    if (!leftOver.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("boxes closed by the test: ") +
                                leftOver.join(QStringLiteral("; "))),
                     __FILE__, __LINE__);
    return seen;
}

ModalSeen AnswerModal(const std::function<void()> &action,
                      const std::function<void(QWidget *)> &answer)
{
    return AnswerModals(action, {answer}).first();
}

bool PressButton(QWidget *box, const QString &caption)
{
    // The search covers every descendant, and the first button whose caption matches, ampersands
    // removed, is clicked.
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->text().remove(u'&') == caption) {
            button->click();
            return true;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button %1 in %2").arg(caption, Named(box))),
                 __FILE__, __LINE__);
    return false;
}

bool Type(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // After a modal box the focus can return late, so the check waits for a focus widget rather
    // than failing at once.
    MERULIN_CHECK(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }));
    QWidget *target = QApplication::focusWidget();
    QTest::keyPress(target, key, modifiers);
    // The press can move the focus to another cell, so the release goes to the widget that holds
    // the focus after it, as a real keyboard would send it.
    target = QApplication::focusWidget();
    MERULIN_CHECK(target);
    QTest::keyRelease(target, key, modifiers);
    DeliverPosted();
    return true;
}

bool TypeDigits(const QString &digits)
{
    for (const QChar digit : digits) {
        // Stops at the first key that cannot be typed.
        if (!Type(Qt::Key(Qt::Key_0 + digit.digitValue())))
            return false;
    }
    return true;
}

void FillCells(const QString &pattern)
{
    // Stops at whichever ends first, the pattern or the board. Setting text directly bypasses key
    // handling and posted keys.
    for (qsizetype index = 0; index < pattern.size() && index < CellCount; ++index)
        Cell(int(index))->setText(pattern[index] == u'.' ? QString() : QString(pattern[index]));
}

bool ChooseFromMenu(TNewMaskEdit *cell, const QString &name, QStringList *items)
{
    bool found = false;
    // Queued so that it runs from the event loop that shows the menu. The request below returns
    // only after the menu is closed at the end of this lambda.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activePopupWidget());
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // The top menu's actions come first, then those of each direct submenu. Deeper submenus
        // are not searched.
        QList<QList<QAction *>> lists{menu->actions()};
        for (QAction *action : menu->actions()) {
            if (action->menu())
                lists << action->menu()->actions();
        }
        for (const QList<QAction *> &list : lists) {
            for (QAction *action : list) {
                // Only the first action with the name counts, even if the name occurs again.
                if (action->objectName() != name || found)
                    continue;
                found = true;
                for (const QAction *item : list) {
                    if (items && !item->isSeparator())
                        *items << item->text().remove(u'&') +
                                      (item->isChecked() ? QStringLiteral(" (checked)") : "") +
                                      (item->isEnabled() ? "" : QStringLiteral(" (greyed)"));
                }
                // A disabled match still counts as found but is not triggered.
                if (action->isEnabled())
                    action->trigger();
            }
        }
        menu->close();
    });
    // A clue takes no mouse: the client area under it is asked, as a right
    // click there asks it.
    if (cell->isEnabled())
        emit cell->customContextMenuRequested(QPoint(5, 5));
    else
        emit Form1->ClientArea->customContextMenuRequested(
            cell->mapTo(Form1->ClientArea, QPoint(5, 5)));
    DeliverPosted();
    return found;
}

QAction *Command(const TForm1 *form, const char *name)
{
    // Returns null after failing the test, so callers must not assume an action.
    auto *action = form->findChild<QAction *>(QLatin1String(name));
    if (!action)
        QTest::qFail(qPrintable(QStringLiteral("no action %1").arg(QLatin1String(name))), __FILE__,
                     __LINE__);
    return action;
}

int FocusedCellIndex()
{
    return CellIndexOf(QApplication::focusWidget());
}

bool Shown(const QWidget *bar)
{
    // isVisibleTo the parent ignores whether the window itself is shown.
    return bar->isVisibleTo(bar->parentWidget());
}

bool RowBarShown(int row)
{
    return Shown(RowBar(row));
}

bool ColumnBarShown(int column)
{
    return Shown(ColumnBar(column));
}

QJsonObject DesignTable()
{
    QFile file(QStringLiteral(MERULIN_DESIGN_TABLE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", MERULIN_DESIGN_TABLE);
    // Text that is not valid JSON gives an empty object.
    return QJsonDocument::fromJson(file.readAll()).object();
}

QRect DesignRect(const QJsonValue &rect)
{
    const QJsonArray values = rect.toArray();
    // Missing entries read as 0: for [10, 20] the rectangle is 10, 20, 0, 0.
    return QRect(values.at(0).toInt(), values.at(1).toInt(), values.at(2).toInt(),
                 values.at(3).toInt());
}

Mode ModeOf(const TForm1 *form)
{
    const bool entry = form->Button1->isEnabled();
    const bool play = form->TryCheckBox->isEnabled() && form->ClearAllButton->isEnabled() &&
                      form->KeepAllButton->isEnabled();
    const bool none = !form->TryCheckBox->isEnabled() && !form->ClearAllButton->isEnabled() &&
                      !form->KeepAllButton->isEnabled();
    // For example, Button1 enabled with all three play controls disabled is Entry. Any mixed state
    // of the three gives Neither.
    if (entry && none)
        return Mode::Entry;
    if (!entry && play)
        return Mode::Play;
    return Mode::Neither;
}

QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(42, 42, 42), text(238, 238, 236);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Highlight, QColor(21, 83, 158));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    // In the Disabled group only these two text roles are set; its other roles keep QPalette's
    // defaults.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(145, 145, 145));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(145, 145, 145));
    return dark;
}

QPalette HighContrastPalette(const QColor &ground, const QColor &text, const QColor &disabled)
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role :
             {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            palette.setColor(group, role, ground);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, group == QPalette::Disabled ? disabled : text);
        // Highlight uses the text colour and highlighted text the ground, so a selection inverts
        // the two.
        palette.setColor(group, QPalette::Highlight, text);
        palette.setColor(group, QPalette::HighlightedText, ground);
    }
    return palette;
}

double StrongestContrastIn(const QImage &image, const QRect &area, const QColor &against)
{
    // Starting at 1.0 means an empty area returns 1.0, and no pixel can lower the result below it.
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(image.pixelColor(x, y), against));
    }
    return strongest;
}

} // namespace testing
