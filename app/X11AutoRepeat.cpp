// Kept apart: the X11 headers define names (None, KeyPress, Bool ...) that clash
// with Qt's.
#include "app/X11AutoRepeat.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>

bool UseDetectableAutoRepeat()
{
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display())
        return false;
    Bool supported = False;
    return XkbSetDetectableAutoRepeat(x11->display(), True, &supported) && supported;
}
