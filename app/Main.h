#pragma once

#include "app/WindowCommands.h"
#include "board/Grid.h"
#include "files/PuzzleFile.h"
#include "maker/PuzzleId.h"
#include "rules/BoardValue.h"
#include "rules/PrintedGrid.h"
#include "rules/PuzzleCheck.h"
#include "rules/Units.h"
#include "shell/DesignScale.h"

#include <QFileDialog>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class BoardHistory;
class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QMenuBar;
class QPushButton;
class QPoint;
class QProgressDialog;
class QThread;
class TNewMaskEdit;

// The names
// ---------
// The window's classes, controls and handlers keep the names the program was
// designed with, so that the designed window, its tests and this code name each
// control alike. Those names say which designed control a thing is, not what it
// does, so here is what they are:
//
//   TForm1, Form1        the main window class and its one instance
//   FormCreate           runs once as the window is made: StartDir, the board
//   Button1              the "Ready" button (Button1Click locks the clues)
//   GroupBox1            the "Test Numbers" group box
//   TryCheckBox          its "On" switch: new digits are test numbers
//   ClearAllButton       "Clear All": erase every test number
//   KeepAllButton        "Keep All": make every test number an ordinary digit
//   MainMenu1            the menu bar; File1 and Help1 are its two menus
//   New1                 File > New
//   Load1                File > Open (OpenDialog1 is its file dialog)
//   SaveAll1             File > Save All (SaveDialog1 serves both saves)
//   SaveSkeleton1        File > Save Skeleton
//   Exit1                File > Exit
//   Howtoplay1           Help > How to play
//   About1               Help > About (the box is TAboutBox, AboutBox)
//   XxxClick             the command of control Xxx
//
// Elsewhere: TApplication is the application object (shell/), TNewMaskEdit a
// cell of the board (cell/), and Grid the table of the board's 81 cells and 18
// bars (board/Grid.h).

// The main window. Its event handlers are the program's commands; the board
// inside it (Grid) is built by FormCreate.
class TForm1 : public QMainWindow
{
    Q_OBJECT

public:
    // Outer size of the window, frame, title bar and menu bar included, as
    // designed; outerSize() is the size it has on this screen.
    static constexpr QSize OuterSize{462, 526};
    QSize outerSize() const { return outerSize_; }

    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // Designed controls, in declaration order.
    QPushButton *Button1 = nullptr;   // "Ready"
    QGroupBox *GroupBox1 = nullptr;   // "Test Numbers"
    QCheckBox *TryCheckBox = nullptr; // "On"
    QPushButton *ClearAllButton = nullptr;
    QPushButton *KeepAllButton = nullptr;
    QMenuBar *MainMenu1 = nullptr;
    QMenu *File1 = nullptr;
    QAction *SaveAll1 = nullptr;
    QAction *SaveSkeleton1 = nullptr;
    QAction *Exit1 = nullptr;
    QFileDialog *SaveDialog1 = nullptr; // made on first use, then kept
    QAction *Load1 = nullptr;           // "Open"
    QFileDialog *OpenDialog1 = nullptr;
    QAction *New1 = nullptr;
    QMenu *Help1 = nullptr;
    QAction *Howtoplay1 = nullptr;
    QAction *About1 = nullptr;

    // The client area below the menu bar: the parent of the designed controls,
    // the cells and the bars.
    QWidget *ClientArea = nullptr;

    void FormCreate();
    void Button1Click();
    void ClearAllButtonClick();
    void KeepAllButtonClick();
    void Exit1Click();
    void SaveAll1Click();
    void SaveSkeleton1Click();
    void Load1Click();
    void New1Click();
    void Howtoplay1Click();
    void About1Click();

    // Entry mode: "Ready" enabled, the test-number controls disabled. Play
    // mode: the other way round.
    void EnterEntryMode();
    void EnterPlayMode();

    // Opens a puzzle file as "Open" does once a file is chosen: read and judged
    // whole (by the reader PuzzleReaderFor gives it, as for every way a file
    // comes in), then the cells, play mode, the opened board's marks, and the
    // keyboard in its first empty open cell (bringInBoard); a box says so when
    // the file holds several puzzles and the first is shown. Throws
    // PuzzleFileError, with the board and the mode unchanged, when it cannot.
    void openPuzzle(const QString &fileName);

    // The board's value as the cells and the mode controls show it; and shown
    // on them, setting only what differs.
    BoardValue readBoard() const;
    BoardMode readMode() const;
    void showBoard(const BoardValue &board);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // One .mrl file dropped onto the window opens as Open opens it; anything
    // else is refused.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The commands beyond the designed menus, each in a file of its own named
    // for it.
    // The clipboard's text: one character is a paste into the focused cell
    // (TNewMaskEdit::pasteDigit); a whole puzzle is put on the board as Open
    // puts one, with the keyboard in its first empty open cell; anything else is
    // refused with a box that says why, and the board is left alone.
    void pastePuzzle();
    // The puzzle onto the clipboard: the clues' digits (before Ready, the
    // digits Ready would lock) and "." for every other cell, one line, and
    // beside it the same as an HTML table, for a document or a mail. A clue
    // that is not one digit 1-9 is named in a box, and the clipboard is left
    // as it was.
    void copyPuzzle();
    // What the clues make: one solution (and its level, and a made puzzle's
    // ID), none, more than one, or which digit they repeat; nothing changes.
    void checkPuzzle();
    // Restart Puzzle, in play mode: every open cell emptied, the clues kept,
    // no ink or mark left, as one step; the keyboard in the first open cell.
    void restartPuzzle();
    // New Puzzle: a puzzle of level, with a half turn and a new seed, made off
    // the window's thread and brought in as a board that comes in (one step,
    // the keyboard in its first open cell); after 300 ms a box offers Cancel,
    // which leaves the board as it was. Again: the level chosen last in this
    // run (Medium first). From an ID: a box asks for one and says what is
    // wrong with one it cannot take.
    void newPuzzle(Level level);
    void newPuzzleAgain();
    void newPuzzleFromId();
    // The puzzle on the board as a printed page, through the print preview and
    // then the system's print dialog: the clues only, or with the player's
    // digits in grey. The board is only read; nothing while a box is up.
    void printPuzzle(PrintedDigits digits);
    // A sheet of new puzzles through the same preview: a box asks how many
    // (1-100), of which level and how many a page; they are made on every core
    // off the window's thread, with progress and Cancel, each printed with its
    // level and ID over it. The board is never touched.
    void printNewPuzzles();
    // As copyPuzzle, with the player's digits (test numbers too) after a "+"
    // in the line and in a lighter ink in the table.
    void copyPuzzleWithEntries();
    void copyBoard(bool withEntries);

    // A pencil mark's key or menu item in cell: digit 1-9 toggles that mark,
    // 0 clears them all, as one step; a cell that holds text or is a clue
    // takes none, and nothing changes.
    void markCell(TNewMaskEdit *cell, int digit);
    // Picks out the focused cell's digit while Show Same Digits is on, and
    // nothing otherwise.
    void pickOutSameDigits();
    // Says a reading of the focused cell: its row, column or square, its place
    // and the game, or where its digit stands elsewhere. From another control
    // of the window, of the cell the keyboard was last in (the first cell,
    // before the keyboard has been in any), so that after Ready or "Solved!"
    // the player can still ask.
    enum class Reading { Row, Column, Square, Place, SameDigit };
    void readAloud(Reading what);
    // The same of cell index (a clue's menu reads the clue).
    void readAloud(Reading what, int index);
    // The Test Numbers group's keys, from any control: each acts only where
    // its control is enabled, as a click would, and otherwise says why; the
    // keyboard stays where it is. Ctrl+T checks or unchecks On and says which.
    void switchTestNumbers();
    // Clear All or Keep All, run as its button runs it.
    void pressTestNumbersButton(QPushButton *button);
    // Moves the keyboard from the focused cell to OpenCellToward's cell.
    void moveToward(int rowStep, int columnStep);

    // The window's own commands (WindowCommands.h), each an action of the
    // window found by its row's name.
    static const QList<WindowCommand> &windowCommands();
    QAction *command(const char *name) const;
    QList<QAction *> commandsIn(CommandGroup group) const;
    // A check item of the cells' menu, off at every start: while it is on,
    // every cell holding the focused cell's digit, and every mark of it, is
    // outlined.
    QAction *ShowSameDigits = nullptr;

    // What a command brings up to date on the board once it has shown its new
    // value. None: the cells' descriptions only; the bars and squares stay as
    // the last check left them (Ready, a pencil mark: what the eye judges, the
    // digits, has not changed). Verdict: the bars, squares and descriptions of
    // the board shown, without tidying a cell or saying "Solved!" (a board
    // that comes in: the player has not typed it). Check: the whole board
    // check, as after a key (New). CheckAsClicked: the whole check as after a click on
    // a button, which has the keyboard then, so that no cell is tidied (Clear
    // All and Keep All, also by their keys from a cell, where the tidy would
    // turn a kept digit blue again).
    enum class Repaint { None, Verdict, Check, CheckAsClicked };
    // A command's one shape, as one step of the history: the board read once,
    // a pure rule from that value to the next, the result shown once, then
    // repainted.
    // Returns the value the board was left with. command names the step for
    // the ear (undo says "undone: Clear All, ..."); a pencil mark's step has
    // none and is told by its cell.
    BoardValue applyRule(const std::function<BoardValue(BoardValue)> &rule, Repaint repaint,
                         const QString &command = QString());

    // A digit typed while Ready has the keyboard, handed to cell 0 as if
    // typed there; whether event was one.
    bool handDigitToBoard(QEvent *event);
    void useButtonFace();
    void createBoardCommands();
    void createDesignedControls(const DesignScaler &scaled);
    void createMenu();
    QFileDialog *fileDialog(QFileDialog *&dialog, const char *name, QFileDialog::AcceptMode mode);
    void placeOnDesktop();
    void setMode(bool play);
    void SaveBoard(bool wholeBoard);
    // Shows a puzzle that arrived (a file, the clipboard, the maker) as one
    // step of the history: its cells, play mode, and its bars and colours.
    // command names the step ("Open", "Paste Puzzle").
    BoardValue showPuzzle(const BoardState &puzzle, const QString &command);
    // Every board that comes in ends here, a puzzle shown or a restart: rule
    // as one step, its verdict painted without a tidy or "Solved!", and the
    // keyboard in CellToPlayIn's cell, where the next digit belongs.
    BoardValue bringInBoard(const std::function<BoardValue(BoardValue)> &rule,
                            const QString &command);
    void showCellMenu(TNewMaskEdit *cell, const QPoint &at);
    void makePuzzle(const PuzzleId &id);
    void showMadePuzzle(const PuzzleId &id, const Clues &clues);
    // Stops a making under way and waits for its thread.
    void stopMaking();
    // The print preview of grids at perPage a page, titled title; returns when
    // it closes, with the keyboard back in its cell.
    void previewSheets(const QList<PrintedGrid> &grids, int perPage, const QString &title);

    BoardHistory *history_ = nullptr;
    // The verdict painted with the value a step undone or redone showed, for
    // the news of what it changed.
    BoardVerdict shownVerdict_;
    // Show Same Digits follows the focus from cell to cell, but for a cell
    // picked from its menu (a clue takes no focus): that one's digit is picked
    // out until the keyboard leaves the widget it was in then.
    QMetaObject::Connection focusWatch_;
    int pickedCell_ = -1;
    // The cell the keyboard was last in, for the readings from elsewhere.
    int lastCell_ = 0;
    QPointer<QWidget> pickedWithFocusIn_;
    bool placed_ = false;
    bool framed_ = false;  // placed again once its frame was known
    QMargins placedFrame_; // the frame it was last placed with
    QSize outerSize_ = OuterSize;
    BoardGeometry board_;
    QString lastSaveName_;
    QString lastOpenName_;
    // A puzzle being made, and the last one made here, whose ID Check Puzzle
    // tells while the board's clues are still the ones made.
    struct Making {
        QThread *worker = nullptr;
        QProgressDialog *box = nullptr;
        bool shown = false;
        std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
        std::shared_ptr<std::optional<Clues>> made = std::make_shared<std::optional<Clues>>();
    };
    std::unique_ptr<Making> making_;
    std::optional<MadePuzzle> made_;
    Level lastLevel_ = Level::Medium;
};

extern TForm1 *Form1;

// The working directory when the main window was created.
extern QString StartDir;
