// A long, seeded, random session on the offscreen platform, checking after
// every step what must always hold. MERULIN_SOAK_SEED picks the seed (printed
// on every run), MERULIN_SOAK_STEPS the length.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"
#include "board/Units.h"

#include <QAction>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

using namespace testing;

namespace
{

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key Keys[] = {
    {Qt::Key_1, {}},
    {Qt::Key_2, {}},
    {Qt::Key_3, {}},
    {Qt::Key_4, {}},
    {Qt::Key_5, {}},
    {Qt::Key_6, {}},
    {Qt::Key_7, {}},
    {Qt::Key_8, {}},
    {Qt::Key_9, {}},
    {Qt::Key_1, Qt::KeypadModifier},
    {Qt::Key_5, Qt::KeypadModifier},
    {Qt::Key_9, Qt::KeypadModifier},
    {Qt::Key_0, {}},
    {Qt::Key_0, Qt::KeypadModifier},
    {Qt::Key_Space, {}},
    {Qt::Key_A, {}},
    {Qt::Key_Z, {}},
    {Qt::Key_Tab, {}},
    {Qt::Key_Tab, Qt::ShiftModifier},
    {Qt::Key_Backspace, {}},
    {Qt::Key_Delete, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
    {Qt::Key_Shift, Qt::ShiftModifier},
    {Qt::Key_Control, Qt::ControlModifier},
    {Qt::Key_Alt, Qt::AltModifier},
};

QString Describe(const QWidget *widget)
{
    const int cell = CellIndexOf(widget);
    return cell >= 0 ? QStringLiteral("cell %1").arg(cell) : widget->objectName();
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void soak();

private:
    void step(TForm1 *form);
    void verify(TForm1 *form);

    QRandomGenerator random_;
    BoardTexts checked_{}; // the texts the last board check saw
    QList<QString> clueTexts_;
    bool cluesMayChange_ = false; // Clear All or New ran in this step
    bool newConfirmed_ = false;
    int stepNumber_ = 0;
    QString lastStep_; // what the step did, said when an invariant breaks
};

void TestSoak::soak()
{
    // Seeds use all 32 bits, so they are read back as unsigned.
    bool seedGiven = false;
    quint32 seed = qEnvironmentVariable("MERULIN_SOAK_SEED").toUInt(&seedGiven);
    if (!seedGiven)
        seed = quint32(QDateTime::currentMSecsSinceEpoch());
    const int steps = qEnvironmentVariableIsSet("MERULIN_SOAK_STEPS")
                          ? qEnvironmentVariableIntValue("MERULIN_SOAK_STEPS")
                          : 100000;
    qInfo("soak: seed %u, %d steps (MERULIN_SOAK_SEED=%u repeats it)", seed, steps, seed);
    random_.seed(seed);

    Window window;
    // Snapshot what each check saw, right after it ran.
    const auto snapshot = [this] {
        for (int i = 0; i < CellCount; ++i)
            checked_[std::size_t(i)] = Cell(i)->text();
    };
    for (int index = 0; index < CellCount; ++index)
        QObject::connect(Cell(index), &TNewMaskEdit::boardCheckRequested, window.get(), snapshot);
    // The commands that end with a check, by button, key or menu; these
    // connections run after the command's own.
    QObject::connect(window->ClearAllButton, &QPushButton::clicked, window.get(), [=, this] {
        snapshot();
        cluesMayChange_ = true;
    });
    QObject::connect(window->KeepAllButton, &QPushButton::clicked, window.get(), snapshot);
    QObject::connect(window->New1, &QAction::triggered, window.get(), [=, this] {
        if (newConfirmed_)
            snapshot();
        cluesMayChange_ = cluesMayChange_ || newConfirmed_;
        newConfirmed_ = false;
    });
    // Answers any modal box as soon as the nested loop spins.
    QTimer answerer;
    answerer.setInterval(0);
    QObject::connect(&answerer, &QTimer::timeout, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        const bool confirm = box->windowTitle() == QStringLiteral("Confirm");
        const bool cancel = confirm && random_.bounded(2);
        newConfirmed_ = confirm && !cancel;
        box->button(cancel ? QMessageBox::Cancel : QMessageBox::Ok)->click();
    });
    answerer.start();

    for (stepNumber_ = 0; stepNumber_ < steps; ++stepNumber_) {
        step(window.get());
        verify(window.get());
        if (QTest::currentTestFailed()) {
            qWarning("soak failed at step %d (%s); seed %u", stepNumber_, qPrintable(lastStep_),
                     seed);
            return;
        }
    }
}

void TestSoak::step(TForm1 *form)
{
    clueTexts_.clear();
    for (int index = 0; index < CellCount; ++index)
        clueTexts_ << (Cell(index)->isEnabled() ? QString() : Cell(index)->text());
    cluesMayChange_ = false;

    const int choice = int(random_.bounded(100));
    if (choice < 80) {
        const Key &key = Keys[random_.bounded(int(std::size(Keys)))];
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        lastStep_ = QStringLiteral("key %1 (modifiers %2) in %3")
                        .arg(QKeySequence(key.key).toString())
                        .arg(int(key.modifiers))
                        .arg(Describe(target));
        QTest::keyPress(target, key.key, key.modifiers);
        target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyRelease(target, key.key, key.modifiers);
    } else if (choice < 92) {
        TNewMaskEdit *cell = Cell(int(random_.bounded(CellCount)));
        lastStep_ = QStringLiteral("click on a cell");
        if (cell->isEnabled())
            QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(int(random_.bounded(30)) + 2, 12));
    } else {
        QAbstractButton *buttons[] = {form->Button1, form->ClearAllButton, form->KeepAllButton,
                                      form->TryCheckBox};
        const int which = int(random_.bounded(5));
        lastStep_ = QStringLiteral("command %1").arg(which);
        if (which == 4)
            form->New1->trigger();
        else if (buttons[which]->isEnabled())
            QTest::mouseClick(buttons[which], Qt::LeftButton);
    }
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
}

void TestSoak::verify(TForm1 *form)
{
    for (int index = 0; index < CellCount; ++index) {
        const QString text = Cell(index)->text();
        QVERIFY2(text.size() <= 1,
                 qPrintable(QStringLiteral("cell %1 holds \"%2\"").arg(index).arg(text)));
        if (!Cell(index)->isEnabled() && !clueTexts_[index].isNull() && !cluesMayChange_)
            QCOMPARE(text, clueTexts_[index]);
    }
    for (int k = 0; k < 9; ++k) {
        QCOMPARE(Shown(RowBar(k)), HasAllDigits(UnitText(checked_, UnitKind::Row, k)));
        QCOMPARE(Shown(ColumnBar(k)), HasAllDigits(UnitText(checked_, UnitKind::Column, k)));
    }
    for (int index = 0; index < CellCount; ++index) {
        const int square = SquareNumber(index / 9, index % 9);
        const bool complete = HasAllDigits(UnitText(checked_, UnitKind::Square, square));
        const bool dark = IsDarkSquare(square);
        QCOMPARE(Cell(index)->color(), complete ? (dark ? DoneDarkColor : DoneLightColor)
                                                : (dark ? DarkSquareColor : LightSquareColor));
    }
    QVERIFY(ModeOf(form) != Mode::Neither);
}

MERULIN_TEST_MAIN(TestSoak)
#include "test_soak.moc"
