#pragma once

#include <QProxyStyle>

// The application's style: the platform's own, except that Alt alone does not
// take the focus to the menu bar (its release belongs to the cell that has the
// focus), dialog buttons keep the order they are given (OK, then Cancel), and
// under a high-contrast palette (white on black, black on white) or a dark one
// the outlines of check boxes, push buttons and group frames are drawn to read
// at 3:1 or better on the window's ground, where the base style draws them in
// shades of the ground itself, and captions, enabled or disabled, at 4.5:1 or
// better on what they are drawn on. A light palette keeps the base style's
// look.
class TMerulinStyle : public QProxyStyle
{
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr,
                  const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;
    // The extension arrow of a bar too narrow for its items is made when it is
    // first needed, not with each menu bar.
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Whether a palette asks for high contrast: its window's ground is black or
// white, and its text the other.
bool IsHighContrast(const QPalette &palette);
