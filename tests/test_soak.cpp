// A long, seeded, random session on the offscreen platform, checking after
// every step what must always hold. The player mostly types a solution, with
// detours of random keys, clicks and commands, so that units complete and break
// again all the time. What the board should show is worked out here by a rule
// of the test's own, not the program's. MERULIN_SOAK_SEED picks the seed
// (printed on every run), MERULIN_SOAK_STEPS the length.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"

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
    {Qt::Key_Exclam, {}},
    {Qt::Key_Left, {}},
    {Qt::Key_Right, {}},
    {Qt::Key_Up, {}},
    {Qt::Key_Down, {}},
    {Qt::Key_Home, {}},
    {Qt::Key_End, {}},
    {Qt::Key_PageUp, {}},
    {Qt::Key_Escape, {}},
    {Qt::Key_Return, {}},
    {Qt::Key_Insert, {}},
    {Qt::Key_F2, {}},
    {Qt::Key_Shift, Qt::ShiftModifier},
    {Qt::Key_Control, Qt::ControlModifier},
    {Qt::Key_Alt, Qt::AltModifier},
};

QString Describe(const QWidget *widget)
{
    const int cell = CellIndexOf(widget);
    return cell >= 0 ? QStringLiteral("cell %1").arg(cell) : widget->objectName();
}

using Texts = std::array<QString, 81>;

// The oracle's unit rule: the nine cells' characters, every one of them, hold
// each digit 1 to 9.
bool Complete(const Texts &texts, const std::array<int, 9> &cells)
{
    unsigned seen = 0;
    for (const int cell : cells) {
        for (const QChar c : texts[std::size_t(cell)]) {
            if (c >= u'1' && c <= u'9')
                seen |= 1u << (c.unicode() - u'0');
        }
    }
    return seen == 0x3FEu;
}

std::array<int, 9> RowCells(int row)
{
    std::array<int, 9> cells{};
    for (int k = 0; k < 9; ++k)
        cells[std::size_t(k)] = row * 9 + k;
    return cells;
}

std::array<int, 9> ColumnCells(int column)
{
    std::array<int, 9> cells{};
    for (int k = 0; k < 9; ++k)
        cells[std::size_t(k)] = k * 9 + column;
    return cells;
}

// The square of 3 x 3 cells whose top-left cell is (top, left).
std::array<int, 9> SquareCells(int top, int left)
{
    std::array<int, 9> cells{};
    for (int k = 0; k < 9; ++k)
        cells[std::size_t(k)] = (top + k / 3) * 9 + left + k % 3;
    return cells;
}

// All 27 units complete.
bool Solved(const Texts &texts)
{
    for (int k = 0; k < 9; ++k) {
        if (!Complete(texts, RowCells(k)) || !Complete(texts, ColumnCells(k)) ||
            !Complete(texts, SquareCells(k / 3 * 3, k % 3 * 3)))
            return false;
    }
    return true;
}

// A solution of its own for each session: the known one with its digits
// renamed at random, which is still a solution.
QString RenamedSolution(QRandomGenerator &random)
{
    QString digits = QStringLiteral("123456789");
    for (qsizetype i = digits.size() - 1; i > 0; --i)
        std::swap(digits[i], digits[random.bounded(int(i) + 1)]);
    QString solution = QString::fromLatin1(Solution);
    for (QChar &c : solution)
        c = digits[c.digitValue() - 1];
    return solution;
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
    QString solution_;
    Texts checked_{}; // the texts the last board check saw
    QList<QString> clueTexts_;
    bool cluesMayChange_ = false; // Clear All or New ran in this step
    bool newConfirmed_ = false;
    bool clearedAll_ = false;         // Clear All ran in this step
    Texts before_{};                  // every cell's text before the step
    std::array<bool, 81> wasTrial_{}; // and whether it was a test number
    std::array<TColor, 81> inks_{};   // and its ink
    // In this step a key that types no digit or space and erases nothing was
    // typed into a cell: no cell may change, not even by the check's tidy,
    // and no check runs.
    bool keyChangesNothing_ = false;
    int keyChecksInStep_ = 0;
    int stepNumber_ = 0;
    // How often the session reached what the invariants are about.
    int stepsWithCompleteUnits_ = 0;
    int solvedBoxes_ = 0;
    int clearsOfTestNumbers_ = 0;
    // In this step: the "Solved!" boxes shown, and the checks that saw a board
    // the oracle calls solved. They must be as many.
    int solvedBoxesInStep_ = 0;
    int solvedChecksInStep_ = 0;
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
    solution_ = RenamedSolution(random_);

    Window window;
    // Snapshot what each check saw, right after it ran.
    const auto snapshot = [this] {
        for (int i = 0; i < CellCount; ++i)
            checked_[std::size_t(i)] = Cell(i)->text();
        solvedChecksInStep_ += Solved(checked_);
    };
    for (int index = 0; index < CellCount; ++index) {
        QObject::connect(Cell(index), &TNewMaskEdit::boardCheckRequested, window.get(), snapshot);
        QObject::connect(Cell(index), &TNewMaskEdit::boardCheckRequested, window.get(),
                         [this] { ++keyChecksInStep_; });
    }
    // The commands that end with a check, by button, key or menu; these
    // connections run after the command's own.
    QObject::connect(window->ClearAllButton, &QPushButton::clicked, window.get(), [=, this] {
        snapshot();
        cluesMayChange_ = true;
        clearedAll_ = true;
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
        solvedBoxesInStep_ += box->text() == QStringLiteral("Solved!");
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
    qInfo("soak: %d of %d steps showed a complete unit; %d \"Solved!\"; %d Clear All erased test "
          "numbers",
          stepsWithCompleteUnits_, steps, solvedBoxes_, clearsOfTestNumbers_);
}

void TestSoak::step(TForm1 *form)
{
    clueTexts_.clear();
    for (int index = 0; index < CellCount; ++index) {
        clueTexts_ << (Cell(index)->isEnabled() ? QString() : Cell(index)->text());
        before_[std::size_t(index)] = Cell(index)->text();
        wasTrial_[std::size_t(index)] = Cell(index)->fontColor() == TrialColor;
        inks_[std::size_t(index)] = Cell(index)->fontColor();
    }
    keyChangesNothing_ = false;
    keyChecksInStep_ = 0;
    cluesMayChange_ = false;
    clearedAll_ = false;
    solvedBoxesInStep_ = 0;
    solvedChecksInStep_ = 0;

    const int choice = int(random_.bounded(100));
    const int focused = FocusedCellIndex();
    if (random_.bounded(10000) == 0) {
        // Now and then the player fills every open cell with the solution:
        // the board is solved unless a clue is wrong.
        lastStep_ = QStringLiteral("fill every open cell");
        for (int index = 0; index < CellCount; ++index) {
            if (!Cell(index)->isEnabled())
                continue;
            Cell(index)->setFocus(Qt::TabFocusReason);
            Cell(index)->selectAll();
            const auto key = Qt::Key(Qt::Key_0 + solution_[index].digitValue());
            QTest::keyPress(Cell(index), key);
            QTest::keyRelease(QApplication::focusWidget() ? QApplication::focusWidget() : form,
                              key);
            DeliverPosted();
        }
    } else if (choice < 70 && focused >= 0) {
        // The solution's digit, into whichever cell has the focus, in place of
        // what it held.
        const QChar digit = solution_[focused];
        lastStep_ = QStringLiteral("solution digit %1 in cell %2").arg(digit).arg(focused);
        Cell(focused)->selectAll();
        const auto key = Qt::Key(Qt::Key_0 + digit.digitValue());
        QTest::keyPress(Cell(focused), key);
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyRelease(target, key);
    } else if (choice < 85) {
        const Key &key = Keys[random_.bounded(int(std::size(Keys)))];
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        lastStep_ = QStringLiteral("key %1 (modifiers %2) in %3")
                        .arg(QKeySequence(key.key).toString())
                        .arg(int(key.modifiers))
                        .arg(Describe(target));
        const bool typesOrErases = key.key == Qt::Key_Space || key.key == Qt::Key_Backspace ||
                                   key.key == Qt::Key_Delete ||
                                   (key.key >= Qt::Key_1 && key.key <= Qt::Key_9);
        keyChangesNothing_ = CellIndexOf(target) >= 0 && !typesOrErases;
        QTest::keyPress(target, key.key, key.modifiers);
        target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        QTest::keyRelease(target, key.key, key.modifiers);
    } else if (choice < 95) {
        const int index = int(random_.bounded(CellCount));
        TNewMaskEdit *cell = Cell(index);
        lastStep_ = QStringLiteral("click on cell %1").arg(index);
        if (cell->isEnabled())
            QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(int(random_.bounded(30)) + 2, 12));
    } else {
        QAbstractButton *buttons[] = {form->Button1, form->ClearAllButton, form->KeepAllButton,
                                      form->TryCheckBox};
        // New, which may clear the board, half as often as each button.
        const int which = int(random_.bounded(9)) / 2;
        lastStep_ = QStringLiteral("command %1").arg(which);
        if (which == 4)
            form->New1->trigger();
        else if (buttons[which]->isEnabled())
            QTest::mouseClick(buttons[which], Qt::LeftButton);
    }
    DeliverPosted();
    // After a box, the window system hands the activation back in its own time;
    // the player's next input waits for it.
    if (QApplication::activeWindow() != form)
        QVERIFY(QTest::qWaitFor([form] { return QApplication::activeWindow() == form; }));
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
    bool anyComplete = false;
    for (int k = 0; k < 9; ++k) {
        anyComplete = anyComplete || Shown(RowBar(k)) || Shown(ColumnBar(k));
        QCOMPARE(Shown(RowBar(k)), Complete(checked_, RowCells(k)));
        QCOMPARE(Shown(ColumnBar(k)), Complete(checked_, ColumnCells(k)));
    }
    // Squares by their corner; the light ones are those whose block row and
    // block column are both even or both odd.
    for (int top = 0; top < 9; top += 3) {
        for (int left = 0; left < 9; left += 3) {
            const bool complete = Complete(checked_, SquareCells(top, left));
            anyComplete = anyComplete || complete;
            const bool dark = (top / 3 + left / 3) % 2 == 1;
            const TColor expected = dark ? (complete ? TColor(0x9999FF) : TColor(0xEEEEEE))
                                         : (complete ? TColor(0xBBBBFF) : TColor(0xFFFFFF));
            for (const int cell : SquareCells(top, left)) {
                QVERIFY2(Cell(cell)->color() == expected,
                         qPrintable(QStringLiteral("cell %1 is %2, not %3")
                                        .arg(cell)
                                        .arg(Cell(cell)->color(), 6, 16, QChar(u'0'))
                                        .arg(expected, 6, 16, QChar(u'0'))));
            }
        }
    }
    stepsWithCompleteUnits_ += anyComplete;
    // "Solved!" came exactly after the checks that saw all 27 units complete.
    QCOMPARE(solvedBoxesInStep_, solvedChecksInStep_);
    solvedBoxes_ += solvedBoxesInStep_;
    // Clear All erases every test number, makes its cell black again, and
    // leaves every other cell's text as it was.
    if (clearedAll_) {
        clearsOfTestNumbers_ += std::count(wasTrial_.begin(), wasTrial_.end(), true) > 0;
        for (int index = 0; index < CellCount; ++index) {
            const auto at = std::size_t(index);
            QVERIFY(Cell(index)->fontColor() != TrialColor);
            QCOMPARE(Cell(index)->text(), wasTrial_[at] ? QString() : before_[at]);
        }
    }
    if (keyChangesNothing_) {
        QCOMPARE(keyChecksInStep_, 0);
        for (int index = 0; index < CellCount; ++index) {
            const auto at = std::size_t(index);
            QCOMPARE(Cell(index)->text(), before_[at]);
            QCOMPARE(Cell(index)->fontColor(), inks_[at]);
        }
    }
    QVERIFY(ModeOf(form) != Mode::Neither);
}

MERULIN_TEST_MAIN(TestSoak)
#include "test_soak.moc"
