#pragma once

#include <QIcon>
#include <QImage>

// The program's icon: a grey window with a darker title strip above a grid of
// white squares, with a black shadow to the right and below. size is 16 or 32.
QImage MerulinIconImage(int size);
QIcon MerulinIcon();
