#include "app/Style.h"

#include "cell/Color.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace
{

// Non-text contrast that controls' outlines keep.
constexpr double OutlineContrast = 3.0;
// The contrast a corrected caption's colour keeps: above the readable 4.5:1,
// so that the smoothed cores of its strokes reach that.
constexpr double CaptionContrast = 5.0;
// How far toward white or black from the palette's button colour the base
// style may shade a button's face.
constexpr double FaceShade = 1.0 / 8;
// Relative luminance at or below which a ground counts as black, and at or
// above which it counts as white.
constexpr double BlackGround = 0.01;
constexpr double WhiteGround = 0.95;

// The outline a control takes under a high-contrast or dark palette: the window's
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

// Whether the base style's controls are drawn as the palette asks, or
// corrected where a pair of its colours does not read: under a dark palette
// (light text on a darker ground) and under high contrast. A light palette
// keeps the platform's own look, greyed captions and all.
bool CorrectsControls(const QPalette &palette)
{
    const QColor ground = palette.color(QPalette::Active, QPalette::Window);
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    return IsHighContrast(palette) || RelativeLuminance(text) > RelativeLuminance(ground);
}

// The colour share of the way from from to to.
QColor Mixed(const QColor &from, const QColor &to, double share)
{
    const auto mix = [share](int a, int b) { return qRound(a + (b - a) * share); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

// The least contrast colour has with any of grounds.
double LeastContrast(const QColor &colour, const QList<QColor> &grounds)
{
    double least = 21.0;
    for (const QColor &ground : grounds)
        least = std::min(least, ContrastRatio(colour, ground));
    return least;
}

// The colour nearest shade, on the way from shade to toward, that reads at
// minimum on every one of grounds: shade itself where it does; black or
// white where even toward does not.
QColor ShadeThatReads(const QColor &shade, const QColor &toward, const QList<QColor> &grounds,
                      double minimum)
{
    constexpr int Steps = 32;
    for (int step = 0; step <= Steps; ++step) {
        const QColor mixed = Mixed(shade, toward, double(step) / Steps);
        if (LeastContrast(mixed, grounds) >= minimum)
            return mixed;
    }
    return LeastContrast(Qt::black, grounds) >= LeastContrast(Qt::white, grounds)
               ? QColor(Qt::black)
               : QColor(Qt::white);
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

// An icon of the base style's, made only once it is first drawn, measured or
// asked about, and answered for by it from then on: the extension arrow of a
// bar too narrow for its items, which the base style reads from three images
// as each menu bar is made (some 4 million instructions before the window
// first shows) and which a bar wide enough never shows.
class DeferredIcon : public QIconEngine
{
public:
    DeferredIcon(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : style_(style), which_(which), widget_(widget)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // Drawn as the base engine draws, its pixmap at the device's pixel
        // ratio: the rectangle comes fitted to the icon already, and the icon's
        // own paint would fit it again, shrinking an icon that is not square.
        const qreal ratio =
            painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, icon().pixmap(rect.size(), ratio, mode, state));
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Above a pixel ratio of 1 the icon's own answer is scaled by the
        // ratio, which the base engine's is not; its pixmap at the size asked
        // has the base engine's size.
        if (qApp->devicePixelRatio() <= 1.0)
            return icon().actualSize(size, mode, state);
        return icon().pixmap(size, 1.0, mode, state).size();
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // Asked in device pixels, as the icon asks its base engine.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new DeferredIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!made_) {
            made_ = true;
            const QStyle *style = style_ ? style_.data() : QApplication::style();
            icon_ = style->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<const QWidget> widget_;
    bool made_ = false;
    QIcon icon_;
};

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
    if (!option || !CorrectsControls(option->palette))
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

void TMerulinStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                                 const QPalette &palette, bool enabled, const QString &text,
                                 QPalette::ColorRole textRole) const
{
    // A caption in a colour that reads on what it is drawn on: the window's
    // ground, or a button's face, which the base style shades lighter or
    // darker than the palette's button colour.
    if (textRole != QPalette::NoRole && CorrectsControls(palette)) {
        QList<QColor> grounds;
        if (textRole == QPalette::ButtonText) {
            const QColor face = palette.color(QPalette::Button);
            grounds = {face, Mixed(face, Qt::white, FaceShade), Mixed(face, Qt::black, FaceShade)};
        } else {
            grounds = {palette.color(QPalette::Window)};
        }
        const QColor wanted = palette.color(textRole);
        if (LeastContrast(wanted, grounds) < ReadableContrast) {
            QPalette readable = palette;
            readable.setColor(palette.currentColorGroup(), textRole,
                              ShadeThatReads(wanted, palette.color(QPalette::Active, textRole),
                                             grounds, CaptionContrast));
            QProxyStyle::drawItemText(painter, rect, flags, readable, enabled, text, textRole);
            return;
        }
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}

QIcon TMerulinStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                  const QWidget *widget) const
{
    if (!option && (standardIcon == SP_ToolBarHorizontalExtensionButton ||
                    standardIcon == SP_ToolBarVerticalExtensionButton))
        return QIcon(new DeferredIcon(baseStyle(), standardIcon, widget));
    return QProxyStyle::standardIcon(standardIcon, option, widget);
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
