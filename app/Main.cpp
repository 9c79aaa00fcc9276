#include "app/Main.h"

#include "app/About.h"
#include "app/BoardHistory.h"
#include "app/CellMenu.h"
#include "app/Help.h"
#include "app/Icon.h"
#include "app/PuzzleDialogs.h"
#include "board/BoardCheck.h"
#include "board/BoardOnCells.h"
#include "board/Grid.h"
#include "board/Palette.h"
#include "cell/FontStyle.h"
#include "cell/KeyClass.h"
#include "cell/NewMaskEdit.h"
#include "files/PuzzleFile.h"
#include "files/PuzzleText.h"
#include "rules/BoardValue.h"
#include "rules/PuzzleCheck.h"
#include "rules/Readings.h"
#include "rules/Units.h"
#include "shell/Announcer.h"
#include "shell/Application.h"
#include "shell/DesignScale.h"
#include "shell/Messages.h"
#include "shell/Placement.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <utility>

TForm1 *Form1 = nullptr;
QString StartDir;

namespace
{

// Positions in the parent's client area at the design resolution.
constexpr QRect Button1Rect{56, 32, 161, 41};
constexpr QRect GroupBox1Rect{248, 8, 153, 81};
constexpr QRect TryCheckBoxRect{8, 32, 57, 25};
constexpr QRect ClearAllButtonRect{56, 16, 89, 25};
constexpr QRect KeepAllButtonRect{56, 48, 89, 25};

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    Form1 = this;
    setWindowTitle(QStringLiteral("Merulin"));
    setWindowIcon(MerulinIcon());

    setFont(WindowFont(WindowFontPixels(ScreenDpi(this))));
    useButtonFace();

    setAcceptDrops(true);
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(ClientArea);

    // On screens where the window's text is taller than designed, the window
    // and the board grow with it.
    const DesignScaler scaled(font().pixelSize(), DesignFontPixels);
    if (scaled.ratio() > 1.0)
        outerSize_ = scaled(OuterSize);
    board_ = BoardGeometryFor(scaled.ratio());
    createDesignedControls(scaled);
    createMenu();
    resize(outerSize_);
    if (TApplication *application = TApplication::current())
        application->setMainForm(this);

    try {
        FormCreate();
    } catch (...) {
        ShowCurrentException();
    }
    createBoardCommands();
}

TForm1::~TForm1()
{
    stopMaking();
    // The focus leaves the cells as they go, after this destructor has run.
    disconnect(focusWatch_);
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::useButtonFace()
{
    // The window's ground is the desktop's button face; every other colour is
    // the desktop's own, so that the window follows a change of theme.
    QPalette colors;
    colors.setColor(QPalette::Window, QGuiApplication::palette().color(QPalette::Button));
    setPalette(colors);
}

bool TForm1::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    // Qt tells only the windows that the desktop's palette changed.
    if (event->type() == QEvent::ApplicationPaletteChange) {
        useButtonFace();
        FollowDesktopPalette();
    }
    // The control with the keyboard shows it from the start, not only once the
    // keyboard has moved the focus: Qt draws focus frames only in a window
    // marked so, which an activation unmarks.
    if (event->type() == QEvent::WindowActivate) {
        setAttribute(Qt::WA_KeyboardFocusChange);
        if (QWidget *focused = focusWidget())
            focused->update();
    }
    // A window manager frames the window only once it is shown, so the first
    // placing knew no frame; by the first activation the frame is known, and
    // the window is sized and centred again with it. A move after that is the
    // player's.
    if (event->type() == QEvent::WindowActivate && placed_ && !framed_) {
        framed_ = true;
        if (windowHandle() && windowHandle()->frameMargins() != placedFrame_)
            placeOnDesktop();
    }
    return handled;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Button1 && handDigitToBoard(event))
        return true;
    // Enter presses the focused push button, as Space does, as a button does
    // on the platform the window's design comes from; the buttons are no
    // default buttons, which alone take Enter in Qt.
    if (event->type() == QEvent::KeyPress) {
        auto *button = qobject_cast<QPushButton *>(watched);
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (button && enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat() && button->isEnabled())
                button->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TForm1::handDigitToBoard(QEvent *event)
{
    // A newcomer types the puzzle's first digit while Ready has the keyboard,
    // as it has at start: the digit goes into cell 0 as if typed there. The
    // cell takes the press and, having the keyboard from then on, the
    // release, which it answers as it answers any key; keys typed behind wait
    // for that answer as they would in any cell. (A screen reader's bridge or
    // an input method hands both back to the window, in order, and the window
    // gives each to the control with the keyboard then.)
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    TNewMaskEdit *first = Cell(0);
    // Digits from the main row (with Shift where the layout needs it) or the
    // keypad; with Ctrl, Alt or the logo key held, a digit is a command's.
    const Qt::KeyboardModifiers commandModifiers =
        Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!Button1->isEnabled() || !first->isEnabled() || key->isAutoRepeat() ||
        ClassifyKey(key->key()) != KeyClass::Digit || (key->modifiers() & commandModifiers))
        return false;
    first->setFocus(Qt::TabFocusReason);
    const std::unique_ptr<QKeyEvent> press(key->clone());
    QCoreApplication::sendEvent(first, press.get());
    return true;
}

void TForm1::createDesignedControls(const DesignScaler &scaled)
{
    const auto place = [&](QWidget *control, const QRect &rect, const char *name) {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(scaled(rect));
    };

    Button1 = new QPushButton(QStringLiteral("Ready"), ClientArea);
    place(Button1, Button1Rect, "Button1");
    connect(Button1, &QPushButton::clicked, this, Guarded([this] { Button1Click(); }));

    GroupBox1 = new QGroupBox(QStringLiteral("Test Numbers"), ClientArea);
    place(GroupBox1, GroupBox1Rect, "GroupBox1");

    TryCheckBox = new QCheckBox(QStringLiteral("On"), GroupBox1);
    place(TryCheckBox, TryCheckBoxRect, "TryCheckBox");
    TryCheckBox->setEnabled(false);

    ClearAllButton = new QPushButton(QStringLiteral("Clear All"), GroupBox1);
    place(ClearAllButton, ClearAllButtonRect, "ClearAllButton");
    ClearAllButton->setEnabled(false);
    connect(ClearAllButton, &QPushButton::clicked, this,
            Guarded([this] { ClearAllButtonClick(); }));

    KeepAllButton = new QPushButton(QStringLiteral("Keep All"), GroupBox1);
    place(KeepAllButton, KeepAllButtonRect, "KeepAllButton");
    KeepAllButton->setEnabled(false);
    connect(KeepAllButton, &QPushButton::clicked, this, Guarded([this] { KeepAllButtonClick(); }));

    for (QPushButton *button : {Button1, ClearAllButton, KeepAllButton}) {
        button->setAutoDefault(false);
        button->setDefault(false);
        button->installEventFilter(this); // Enter presses it (eventFilter)
    }
    // The first control of the tab cycle has the focus when the window is first
    // activated (a puzzle named on the command line takes it into the board).
    Button1->setFocus();
}

void TForm1::createMenu()
{
    MainMenu1 = menuBar();
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // Every command can be reached from the keyboard: an access key in every
    // caption (the style underlines it as the platform does). The items show
    // no key: the keys of New, Open, the saves and How to play are the
    // window's own (WindowCommands.cpp), and Exit, which keeps nothing, has
    // none at all. Alt alone does not enter the menu bar (see TMerulinStyle),
    // so that it never takes the focus from a cell; F10 opens the File menu.
    const auto item = [this](QMenu *menu, const char *name, const QString &caption,
                             void (TForm1::*handler)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this,
                Guarded([this, handler] { (this->*handler)(); }));
        return action;
    };

    File1 = MainMenu1->addMenu(QStringLiteral("&File"));
    File1->setObjectName(QStringLiteral("File1"));
    New1 = item(File1, "New1", QStringLiteral("&New"), &TForm1::New1Click);
    Load1 = item(File1, "Load1", QStringLiteral("&Open"), &TForm1::Load1Click);
    SaveAll1 = item(File1, "SaveAll1", QStringLiteral("Save &All"), &TForm1::SaveAll1Click);
    SaveAll1->setStatusTip(QStringLiteral("Save skeleton and filled in items"));
    SaveSkeleton1 =
        item(File1, "SaveSkeleton1", QStringLiteral("Save S&keleton"), &TForm1::SaveSkeleton1Click);
    SaveSkeleton1->setStatusTip(QStringLiteral("Just save the original clues"));
    Exit1 = item(File1, "Exit1", QStringLiteral("E&xit"), &TForm1::Exit1Click);

    Help1 = MainMenu1->addMenu(QStringLiteral("&Help"));
    Help1->setObjectName(QStringLiteral("Help1"));
    Howtoplay1 =
        item(Help1, "Howtoplay1", QStringLiteral("How to &play"), &TForm1::Howtoplay1Click);
    About1 = item(Help1, "About1", QStringLiteral("&About"), &TForm1::About1Click);

    auto *openMenuBar = new QAction(this);
    openMenuBar->setObjectName(QStringLiteral("OpenMenuBar"));
    openMenuBar->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(openMenuBar);
    connect(openMenuBar, &QAction::triggered, this,
            [this] { MainMenu1->setActiveAction(File1->menuAction()); });
}

QFileDialog *TForm1::fileDialog(QFileDialog *&dialog, const char *name,
                                QFileDialog::AcceptMode mode)
{
    // Made on first use: a file dialog costs more to build than the rest of the
    // window together, and most sessions never open one.
    if (!dialog) {
        dialog = new QFileDialog(this);
        dialog->setObjectName(QLatin1String(name));
        dialog->setAcceptMode(mode);
    }
    return dialog;
}

void TForm1::FormCreate()
{
    StartDir = QDir::currentPath();
    BuildBoard(ClientArea, TryCheckBox, board_);
}

BoardValue TForm1::readBoard() const
{
    BoardValue board;
    ReadCells(board);
    board.mode = readMode();
    return board;
}

BoardMode TForm1::readMode() const
{
    return Button1->isEnabled() ? BoardMode::Entry : BoardMode::Play;
}

void TForm1::showBoard(const BoardValue &board)
{
    // A focused cell that becomes a clue would hand the focus to the next cell,
    // and that one, made a clue in turn, to the next: the focus would walk
    // through every new clue. It goes once instead, once the cells are shown.
    QWidget *focused = focusWidget();
    const int focusedCell = CellIndexOf(focused);
    const bool handOn =
        focusedCell >= 0 && board.cells[std::size_t(focusedCell)].clue && focused->isEnabled();
    if (handOn)
        ClientArea->setFocus();
    ShowCells(board);
    setMode(board.mode == BoardMode::Play);
    if (!handOn)
        return;
    // Where the walk would have ended: the next cell that stays open, else the
    // next control of the window's tab cycle.
    if (const int next = OpenCellAfter(board, focusedCell); next >= 0)
        Cell(next)->setFocus(Qt::TabFocusReason);
    else
        focusNextChild();
}

void TForm1::EnterEntryMode()
{
    setMode(false);
}

void TForm1::EnterPlayMode()
{
    setMode(true);
}

void TForm1::setMode(bool play)
{
    // Exactly one of the two sides is enabled: "Ready" in entry mode, the
    // test-number controls in play mode. The switch keeps its checked state.
    TryCheckBox->setEnabled(play);
    ClearAllButton->setEnabled(play);
    KeepAllButton->setEnabled(play);
    Button1->setEnabled(!play);
    // Before Ready there are no clues to start again from.
    if (QAction *restart = command("RestartPuzzle"))
        restart->setEnabled(play);
}

BoardValue TForm1::applyRule(const std::function<BoardValue(BoardValue)> &rule, Repaint repaint,
                             const QString &command)
{
    history_->settle();
    const BoardValue before = readBoard();
    BoardValue after = rule(before);
    // What the board tells a screen reader of itself waits until it is shown:
    // the command says what it did.
    const BoardHold hold(ClientArea);
    showBoard(after);
    switch (repaint) {
    case Repaint::None:
        DescribeBoard(after, JudgeBoard(after));
        break;
    case Repaint::Verdict:
        MarkBoard(after);
        break;
    case Repaint::Check:
        // The check tidies the focused cell, and "Solved!" may have let
        // anything happen: the step ends where the board is now.
        if (const CheckedBoard checked = CheckBoard(); !checked.verdict.solved)
            after.cells = checked.board.cells;
        else
            after = readBoard();
        break;
    case Repaint::CheckAsClicked:
        // As after a click on the button, which has the focus: no cell is
        // tidied; "Solved!" may let anything happen, and the step then ends
        // where the board is.
        if (MarkBoard(after).solved) {
            ShowPlainMessage(QStringLiteral("Solved!"));
            after = readBoard();
        }
        break;
    }
    history_->record(before, after, command);
    return after;
}

void TForm1::Button1Click()
{
    const BoardValue board = applyRule(AfterReady, Repaint::None, QStringLiteral("Ready"));
    // Play goes on in the board: Ready, now disabled, would hand the keyboard
    // to the On box, where digits do nothing and a Space checks it.
    if (const int first = OpenCellAfter(board, -1); first >= 0)
        Cell(first)->setFocus(Qt::TabFocusReason);
    Announce(ClientArea, ReadyNews(board));
}

void TForm1::New1Click()
{
    if (AskConfirmation(QStringLiteral("Clear all cells now?")) != QMessageBox::Ok)
        return;
    Announce(ClientArea, ClearedNews(applyRule(AfterNew, Repaint::Check, QStringLiteral("New"))));
}

void TForm1::ClearAllButtonClick()
{
    const int tests = TestNumberCount(readBoard());
    applyRule(AfterClearAll, Repaint::CheckAsClicked, QStringLiteral("Clear All"));
    Announce(ClientArea, TestNumbersNews(tests, true));
}

void TForm1::KeepAllButtonClick()
{
    const int tests = TestNumberCount(readBoard());
    applyRule(AfterKeepAll, Repaint::CheckAsClicked, QStringLiteral("Keep All"));
    Announce(ClientArea, TestNumbersNews(tests, false));
}

void TForm1::Exit1Click()
{
    // Nothing is saved or asked; the event loop ends and the program returns 0.
    QCoreApplication::exit(0);
}

void TForm1::SaveAll1Click()
{
    SaveBoard(true);
}

void TForm1::SaveSkeleton1Click()
{
    SaveBoard(false);
}

void TForm1::SaveBoard(bool wholeBoard)
{
    const QString fileName = RunPuzzleDialog(
        fileDialog(SaveDialog1, "SaveDialog1", QFileDialog::AcceptSave), StartDir, lastSaveName_);
    if (fileName.isEmpty())
        return;
    const BoardValue board = readBoard();
    WritePuzzleFile(fileName, EncodeBoard(PuzzleOf(board), wholeBoard));
    Announce(ClientArea, FileNews(wholeBoard ? FileCommand::SaveAll : FileCommand::SaveSkeleton,
                                  QFileInfo(fileName).fileName(), board));
}

void TForm1::Load1Click()
{
    const QString fileName =
        RunPuzzleDialog(fileDialog(OpenDialog1, "OpenDialog1", QFileDialog::AcceptOpen), StartDir,
                        lastOpenName_, OpenFilters());
    if (fileName.isEmpty())
        return;
    openPuzzle(fileName);
    Announce(ClientArea, FileNews(FileCommand::Open, QFileInfo(fileName).fileName(), readBoard()));
}

void TForm1::Howtoplay1Click()
{
    // F1 works from the help window too, showing the page afresh.
    ShowHelp(this, HelpFileCandidates(StartDir), {command("HowToPlayByKey")});
}

void TForm1::About1Click()
{
    if (AboutBox)
        AboutBox->showAndRaise();
}
