#pragma once

#include <QFont>

// font with its styles reset: bold as asked, and never italic, underlined or
// struck out. The board's cells start plain and Ready makes the player's open
// cells bold; the windows' font is plain.
inline QFont WithStyles(QFont font, bool bold)
{
    font.setBold(bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}
