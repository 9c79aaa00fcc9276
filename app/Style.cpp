#include "app/Style.h"

#include "cell/Color.h"

#include <QDialogButtonBox>
#include <QPainter>
#include <QStyleOption>

namespace
{

// Non-text contrast that controls' outlines and disabled captions keep.
constexpr double OutlineContrast = 3.0;
// Relative luminance at or below which a ground counts as black, and at or
// above which it counts as white.
constexpr double BlackGround = 0.01;
constexpr double WhiteGround = 0.95;

// The outline a control takes under a high-contrast palette: the window's
// text colour; disabled, the palette's disabled shade where it reads, else
// the text half-way to the ground (about 4:1 on black or white).
QColor OutlineFor(const QPalette &palette, bool enabled)
{
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (enabled)
        return text;
    const QColor disabled = palette.color(QPalette::Disabled, QPalette::WindowText);
    if (ContrastRatio(disabled, ground) >= OutlineContrast)
        return disabled;
    const QColor halfway((text.red() + ground.red()) / 2, (text.green() + ground.green()) / 2,
                         (text.blue() + ground.blue()) / 2);
    return ContrastRatio(halfway, ground) >= OutlineContrast ? halfway : text;
}

void DrawOutline(QPainter *painter, const QRect &rect, const QColor &colour)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(colour);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

bool IsHighContrast(const QPalette &palette)
{
    // As the enabled controls have it, whichever group a disabled one draws in.
    const double ground = RelativeLuminance(palette.color(QPalette::Active, QPalette::Window));
    const double text = RelativeLuminance(palette.color(QPalette::Active, QPalette::WindowText));
    return (ground <= BlackGround && text >= WhiteGround) ||
           (ground >= WhiteGround && text <= BlackGround);
}

void TMerulinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!option || !IsHighContrast(option->palette))
        return;
    const bool enabled = option->state & State_Enabled;
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_PanelButtonCommand:
    case PE_FrameGroupBox:
        DrawOutline(painter, option->rect, OutlineFor(option->palette, enabled));
        break;
    default:
        break;
    }
}

void TMerulinStyle::drawControl(ControlElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const
{
    // A disabled caption in a shade that reads on the button's face.
    if (element == CE_PushButtonLabel && option && IsHighContrast(option->palette) &&
        !(option->state & State_Enabled)) {
        const QColor face = option->palette.color(QPalette::Disabled, QPalette::Button);
        if (ContrastRatio(option->palette.color(QPalette::Disabled, QPalette::ButtonText), face) <
            OutlineContrast) {
            if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
                QStyleOptionButton readable = *button;
                readable.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                          OutlineFor(option->palette, false));
                QProxyStyle::drawControl(element, &readable, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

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
