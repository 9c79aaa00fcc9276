#pragma once

#include "cell/Color.h"
#include "rules/PencilMarks.h"

#include <QLineEdit>
#include <QList>

#include <optional>

// One cell of the board: a single-line edit whose text is the cell's digit.
// Despite the name there is no input mask; what the cell adds to a plain edit is
// its answer to a key release (KeyUp), the arrows that move the keyboard on,
// its centred text, its height that follows its font, and colours kept as
// exact values so that other code can compare them.
class TNewMaskEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNewMaskEdit(QWidget *owner = nullptr);

    // Background colour of the cell (the state of its 3 x 3 square).
    TColor color() const { return color_; }
    void setColor(TColor color);

    // Font colour; TrialColor marks a test number.
    TColor fontColor() const { return fontColor_; }
    void setFontColor(TColor color);

    // Draws the cell anew from the desktop's palette, which has changed: its
    // window-text colour and selection may now read otherwise on the square.
    void followDesktopPalette();

    // Text colour of a disabled cell (a clue), whatever its font colour: a dark
    // grey that reads at 4.5:1 or better on each of the board's square colours,
    // complete or not, and stays apart from the player's black (and, once
    // "Ready" has run, bold) digits.
    static constexpr TColor ClueTextColor = RgbColor(68, 68, 68);

    // The selection's background where the palette's selection colours do not
    // read on each other: white text on it reads at 6:1.
    static constexpr TColor SelectionColor = RgbColor(31, 95, 176);

    // The keys the window's commands take (their shortcuts). A cell lets the
    // window have them, though an edit would keep some (Undo, Redo, Paste,
    // Ctrl+Left, Ctrl+Right) for itself, and answers none of their releases;
    // nor those of the edit's own Copy and Select All.
    void setCommandKeys(const QList<QKeyCombination> &keys);

    // A paste into the cell (a paste key, the menu's Paste, a middle click, a
    // text dropped on it) puts in only what typing could: one digit 1-9, as if
    // typed, so the check runs, the focus moves on and the board's history
    // takes it as one key. Any other text is refused with a beep and the cell
    // keeps what it had. Returns whether the text was taken.
    bool pasteDigit(const QString &text);

    // While the cell is taking the focus or handing it on.
    bool isChangingFocus() const { return changingFocus_; }

    // The cell's pencil marks. They are drawn small over the cell, each digit
    // at its own place of a 3 x 3 layout (1 top left, 9 bottom right), while the
    // cell's text is empty; the text, colours and font stay as they are.
    PencilMarks marks() const { return marks_; }
    void setMarks(PencilMarks marks);

    // The digit picked out across the board (1-9), or 0 for none: while the
    // cell holds that digit, or a mark of it, an outline in PickColor is drawn
    // over the cell or round the mark.
    int pickedDigit() const { return pickedDigit_; }
    void setPickedDigit(int digit);

    // Reads at 3:1 or better on each of the board's square colours.
    static constexpr TColor PickColor = RgbColor(90, 30, 160);

    // Where the mark of digit (1-9) is drawn, in the cell's own coordinates:
    // the places tile the inside of the cell's frame, three rows of three.
    QRect markRect(int digit) const;

    // The outline that shows the focus in a cell whose marks are drawn (where
    // the edit's caret would cross them): the desktop's selection colour where
    // it reads at 3:1 or better on the cell's square, else SelectionColor,
    // which does on every square colour.
    QColor focusOutlineColor() const;

signals:
    // Sent at the release of a key whose answer checks the board (a digit, a
    // space, a key that took characters away: see KeyAnswer), before its
    // answer's keys are posted; the board connects its check to it. A key that
    // changed nothing, or whose character is taken back, checks nothing.
    void boardCheckRequested();
    // Sent at the press of any key but a command's or an arrow, before the
    // edit has typed it; and once its release has been answered, after the answer's keys (if
    // any) are posted (they are handled after the events posted so far).
    // Between the two lies what one key did to the board.
    void answerableKeyPressed();
    void keyAnswered();
    // A pencil mark's key was pressed in the cell (see MarkDigitOf): digit 1-9
    // toggles that mark, 0 clears them all. The cell changes nothing itself, and
    // the key's release is not answered.
    void markKeyPressed(int digit);
    // A plain arrow key was pressed in the cell, or repeats there while held
    // (see ArrowStepOf): the keyboard is to go to the nearest open cell that
    // way, rowStep rows and columnStep columns at a time. The cell changes
    // nothing itself, and the key's release is not answered. A key held where
    // there is no open cell that way asks once, not at every repeat.
    void moveKeyPressed(int rowStep, int columnStep);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The edit's text with its caret and selection.
    struct EditState {
        QString text;
        int cursor = 0;
        int selectionStart = -1; // -1 for no selection
        int selectionLength = 0;
    };

    struct PressedKey {
        int key = 0; // the key Qt reported at the press: what was typed
        quint32 scanCode = 0;
        // A modifier held while another key was pressed: it served that key
        // (Shift for a digit, Ctrl for a shortcut) and its release is not a key
        // of its own.
        bool servedAnotherKey = false;
        // A command's key, a pencil mark's, an arrow (which moves), or the
        // edit's Copy, Paste or Select All: not answered.
        bool command = false;
        // The cell as it was before the press: what a character that is no
        // digit gives back.
        EditState before;
    };

    bool isCommandKey(const QKeyEvent *event) const;
    static bool isEditCommandKey(const QKeyEvent *event);
    static int markDigitOf(const QKeyEvent *event);

    void KeyUp(const PressedKey &pressed);
    EditState editState() const;
    void restoreEditState(const EditState &state);
    void notePressedKey(const QKeyEvent *press);
    void markHeldModifiersServing(const QKeyEvent *press);
    std::optional<PressedKey> takePressedKey(const QKeyEvent *release);
    void applyColors();
    QRect insideFrame() const;
    // How the marks are laid out in a cell of this size: the largest face
    // whose digits' ink fits three rows a pixel apart within the frame.
    struct MarkLayout {
        QSize cellSize;
        int pixelRatio = 0; // the screen's pixels to a pixel of the cell
        QRect area;         // inside the frame, in the cell's pixels
        // In the screen's pixels: the height of a row of ink, its rows' tops,
        // the baseline below a row's top, and the font.
        int inkHeight = 0;
        int inkTops[3] = {};
        int baseline = 0;
        QFont font;
    };
    const MarkLayout &markLayout() const;
    void paintMarks(QPainter &painter);
    void fitHeightToFont();

    TColor color_ = RgbColor(255, 255, 255);
    TColor fontColor_ = clWindowText;
    QList<QKeyCombination> commandKeys_;
    PencilMarks marks_ = 0;
    int pickedDigit_ = 0;
    // Made again for another size, pixel ratio or font.
    mutable MarkLayout markLayout_;
    // Keys pressed by the player while this cell had the focus and not yet
    // released. Only their releases are answered.
    QList<PressedKey> pressedKeys_;
    // An arrow key held in this cell found no open cell that way: its repeats
    // here ask for no move.
    bool arrowHeldAtEdge_ = false;
    // In focusInEvent and focusOutEvent: the selection the edit takes or drops
    // then is kept off the accessibility bus.
    bool changingFocus_ = false;
};

// While one lives, what the widgets inside board tell the accessibility bus is
// held back: shown whole, a board tells the bus of every cell's text, state
// and description, and a screen reader, flooded, dropped what the window said
// of it, or said it seconds late. Once the command that showed the board is
// done (back in the event loop), the bus is told of the last focus the board
// took, and then of the window's sentences, in order. A screen reader keeps an
// object's description and states between events, so what was held back of
// those is told once the object is reached: the focus at once, any other when
// it takes the focus. Holds nest; the outermost's board counts.
class BoardHold
{
public:
    explicit BoardHold(const QWidget *board);
    ~BoardHold();
    BoardHold(const BoardHold &) = delete;
    BoardHold &operator=(const BoardHold &) = delete;

private:
    static void release();
};
