#include "app/Main.h"

// The game in progress onto the clipboard, for another program that reads it
// or for a player who goes on elsewhere; no key of its own, since Ctrl+Alt is
// AltGr on many keyboards.
void TForm1::copyPuzzleWithEntries()
{
    copyBoard(true);
}
