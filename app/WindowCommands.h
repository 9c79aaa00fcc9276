#pragma once

#include <QKeySequence>
#include <QList>

class TForm1;

// The window's own commands, beyond the designed menus, and the keys of the
// menus' items: one row each. The window makes an action of every row (working
// from any of its controls), the cells hand every row's keys to the window,
// and the cell menu shows the rows of its groups.
enum class CommandGroup {
    History, // in the cell menu, first
    Puzzle,  // in the cell menu, after the edit's own items
    Game,    // in the cell menu, next: a new game
    // in the cell menu's New Puzzle submenu, as the level it makes (the
    // submenu itself is made with the menu)
    NewPuzzle,
    Print,       // in the cell menu, after the puzzle's
    TestNumbers, // in the cell menu, after the marks
    Reading,     // in the cell menu's Read submenu, acting on the menu's cell
    Move,        // keys only
    // keys only: the designed menus' items, whose captions show no key
    MenuKeys,
};

struct WindowCommand {
    const char *name; // the action's object name
    const char *text; // its caption, with its access key
    QList<QKeySequence> keys;
    CommandGroup group;
    // What it does: on the window, and, for a row of the cell menu that acts on
    // the menu's cell rather than the focused one, on cell index.
    void (*run)(TForm1 &);
    void (*runOnCell)(TForm1 &, int index) = nullptr;
};
