#include "tests/support/TestSupport.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace testing
{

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
    QVERIFY(QTest::qWaitForWindowActive(form_));
    Settle();
}

Window::~Window()
{
    delete form_;
    AboutBox = nullptr;
    Settle();
}

void Settle()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QList<ModalSeen> AnswerModals(const std::function<void()> &action,
                              const QList<std::function<void(QWidget *)>> &answers)
{
    QList<ModalSeen> seen(answers.size());
    qsizetype next = 0;
    QPointer<QWidget> lastAnswered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == lastAnswered.data())
            return;
        lastAnswered = modal;
        if (!modal || next >= answers.size())
            return;
        ModalSeen &entry = seen[next];
        entry.opened = true;
        entry.title = modal->windowTitle();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            entry.text = box->text();
            entry.icon = box->icon();
            for (QAbstractButton *button : box->buttons())
                entry.buttons << button->text().remove(u'&');
        }
        answers[next++](modal);
    });
    poll.start();
    action();
    poll.stop();
    Settle();
    return seen;
}

ModalSeen AnswerModal(const std::function<void()> &action,
                      const std::function<void(QWidget *)> &answer)
{
    return AnswerModals(action, {answer}).first();
}

void PressButton(QWidget *box, const QString &caption)
{
    for (QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->text().remove(u'&') == caption) {
            button->click();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(caption)));
}

void Type(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyPress(target, key, modifiers);
    target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyRelease(target, key, modifiers);
    Settle();
}

void TypeDigits(const QString &digits)
{
    for (const QChar digit : digits)
        Type(Qt::Key(Qt::Key_0 + digit.digitValue()));
}

void FillCells(const QString &pattern)
{
    for (qsizetype index = 0; index < pattern.size() && index < CellCount; ++index)
        Cell(int(index))->setText(pattern[index] == u'.' ? QString() : QString(pattern[index]));
}

int CellIndexOf(const QWidget *widget)
{
    for (int index = 0; index < CellCount; ++index) {
        if (Cell(index) == widget)
            return index;
    }
    return -1;
}

int FocusedCellIndex()
{
    return CellIndexOf(QApplication::focusWidget());
}

bool Shown(const QWidget *bar)
{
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

Mode ModeOf(const TForm1 *form)
{
    const bool entry = form->Button1->isEnabled();
    const bool play = form->TryCheckBox->isEnabled() && form->ClearAllButton->isEnabled() &&
                      form->KeepAllButton->isEnabled();
    const bool none = !form->TryCheckBox->isEnabled() && !form->ClearAllButton->isEnabled() &&
                      !form->KeepAllButton->isEnabled();
    if (entry && none)
        return Mode::Entry;
    if (!entry && play)
        return Mode::Play;
    return Mode::Neither;
}

} // namespace testing
