#pragma once

#include "app/About.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QLocale>
#include <QPalette>
#include <QTest>
#include <functional>
#include <memory>

// Every widget test runs the program's own application object, set up as the
// program sets it up, with a fixed locale.
#define MERULIN_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        const std::unique_ptr<TApplication> application = StartApplication(argc, argv);            \
        QLocale::setDefault(QLocale::c());                                                         \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// Helpers that check something return false at the first thing that does not
// hold, after failing the test there as QVERIFY would; callers QVERIFY them, so
// the test stops at that first failure. These two are QVERIFY and QCOMPARE for
// such helpers.
#define MERULIN_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__))     \
            return false;                                                                          \
    } while (false)
#define MERULIN_CHECK2(condition, message)                                                         \
    do {                                                                                           \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, message, __FILE__,           \
                            __LINE__))                                                             \
            return false;                                                                          \
    } while (false)
#define MERULIN_COMPARE(actual, expected)                                                          \
    do {                                                                                           \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))            \
            return false;                                                                          \
    } while (false)

namespace testing
{

// A fresh main window (and About box) as start-up makes them, shown and active.
// A window that never becomes active ends the test program: nothing after it
// could be trusted.
class Window
{
public:
    Window();
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    TForm1 *operator->() const { return form_; }
    TForm1 *get() const { return form_; }

private:
    TForm1 *form_;
};

// Runs answer on the next modal widget (message box or dialog) that opens while
// action runs, then lets action finish. Says what was seen: whether one opened,
// its title, and for message boxes its text, icon and buttons. A modal widget
// that opens once the answers are used up, or that an answer leaves open for a
// second, is closed and fails the test, so that action always returns.
struct ModalSeen {
    bool opened = false;
    QString title;
    QString text;
    int icon = -1;
    QStringList buttons;
};
ModalSeen AnswerModal(const std::function<void()> &action,
                      const std::function<void(QWidget *)> &answer);

// The same for a sequence of modal widgets, answered in the order they open;
// one entry for each answer, opened or not.
QList<ModalSeen> AnswerModals(const std::function<void()> &action,
                              const QList<std::function<void(QWidget *)>> &answers);

// Presses the button of box whose text is caption; false when it has none.
[[nodiscard]] bool PressButton(QWidget *box, const QString &caption);

// Delivers the events posted so far, and then the keys the cells post in answer
// to them until none is left, as the event loop would deliver them next.
void DeliverPosted();

// Types one key into whatever has the focus, as a press and a release from the
// keyboard, and delivers the keys the cell posts in answer. Waits for a widget
// to have the focus (the window system hands it back after a box); false when
// none does.
[[nodiscard]] bool Type(Qt::Key key, Qt::KeyboardModifiers modifiers = {});

// Types a digit string, one key per character, from the focused cell on.
[[nodiscard]] bool TypeDigits(const QString &digits);

// Sets cell texts directly, row-major from cell 0; '.' leaves a cell empty.
void FillCells(const QString &pattern);

// Triggers the item named name of cell's context menu (also a clue's), looking
// in its submenus too, where it is enabled; says whether it was found, and
// fills items with the captions of the menu it was in, "(checked)" and
// "(greyed)" after each that is.
[[nodiscard]] bool ChooseFromMenu(TNewMaskEdit *cell, const QString &name,
                                  QStringList *items = nullptr);

// The window's action named name ("Undo", "PastePuzzle", "ShowSameDigits" ...),
// as the real-X tests find it: by its name. Fails the test where there is none.
QAction *Command(const TForm1 *form, const char *name);

int FocusedCellIndex(); // -1 when the focus is not on a cell

// Whether a row or column bar is shown (its window need not be on screen).
bool Shown(const QWidget *bar);
bool RowBarShown(int row);
bool ColumnBarShown(int column);

// The mode, read from the enabled state of the four mode controls.
enum class Mode { Entry, Play, Neither };
Mode ModeOf(const TForm1 *form);

// The window as designed (tests/design.json), shared with the real-X tests.
QJsonObject DesignTable();
QRect DesignRect(const QJsonValue &rect); // from [x, y, width, height]

// A dark desktop palette, as dark themes set it: light text on dark ground.
QPalette DarkPalette();

// A high-contrast palette: one ground, the other extreme for text, and a
// disabled shade that need not read on the ground, as such themes may give it.
QPalette HighContrastPalette(const QColor &ground, const QColor &text, const QColor &disabled);

// The strongest contrast with against of any pixel of image inside area.
double StrongestContrastIn(const QImage &image, const QRect &area, const QColor &against);

// A complete, valid solution, row-major.
extern const char *const Solution;

} // namespace testing
