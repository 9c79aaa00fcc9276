#include "app/Style.h"

#include "cell/X11AutoRepeat.h"

#include <QApplication>
#include <QDialogButtonBox>

int TMerulinStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                             QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_MenuBar_AltKeyNavigation:
        return 0;
    case SH_DialogButtonLayout:
        return QDialogButtonBox::WinLayout;
    default:
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

void PrepareApplication()
{
    QApplication::setStyle(new TMerulinStyle);
    UseDetectableAutoRepeat();
}
