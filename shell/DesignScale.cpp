#include "shell/DesignScale.h"

#include "cell/FontStyle.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QWidget>

#include <algorithm>

qreal ScreenDpi(const QWidget *widget)
{
    const QScreen *screen = widget->screen();
    return screen ? screen->logicalDotsPerInchY() : DesignDpi;
}

int DesignPixelsAt(int designPixels, qreal dpi)
{
    return qRound(designPixels * dpi / DesignDpi);
}

int PointsAt(int points, qreal dpi)
{
    constexpr int PointsPerInch = 72;
    return qRound(points * dpi / PointsPerInch);
}

int WindowFontPixels(qreal dpi)
{
    return DesignPixelsAt(DesignFontPixels, dpi);
}

namespace
{

bool FamilyInstalled(const QString &family)
{
    // A family that more than one foundry makes is listed once for each, as
    // "Family [Foundry]".
    const QStringList families = QFontDatabase::families();
    const QString withFoundry = family + QStringLiteral(" [");
    return std::any_of(families.begin(), families.end(), [&](const QString &listed) {
        return listed.compare(family, Qt::CaseInsensitive) == 0 ||
               listed.startsWith(withFoundry, Qt::CaseInsensitive);
    });
}

// The text height of font's own face at another size. An outline face is
// scaled: a second match through the font system, at the design's size, ends
// in the same face and cost some 2 million instructions before the window
// first shows. Any other face is matched anew, as a bitmap face comes in sizes
// of its own.
int TextHeightAt(const QFont &font, int pixels)
{
    QRawFont face = QRawFont::fromFont(font);
    if (face.isValid() && QFontDatabase::isSmoothlyScalable(face.familyName(), face.styleName())) {
        face.setPixelSize(pixels);
        return qRound(face.ascent()) + qRound(face.descent());
    }
    QFont sized = font;
    sized.setPixelSize(pixels);
    return QFontMetrics(sized).height();
}

} // namespace

QFont WindowFont(int pixels)
{
    // Where the design's family is missing, the application's own font stands
    // in, as it is but for its size. Named behind the missing family, it was
    // found only after the font system had looked for that family's
    // substitutes, and it drew a list of fallback faces of its own; as it is,
    // it shares the list the application's font draws (the two cost some 5
    // million instructions before the window first shows).
    const QString designFamily = QStringLiteral("MS Sans Serif");
    QFont font = QGuiApplication::font();
    if (FamilyInstalled(designFamily)) {
        font.setFamilies({designFamily, font.family()});
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(pixels);
    return WithStyles(font, false);
}

int ScaleDesigned(int value, int textHeight, int designTextHeight)
{
    return qRound(double(value) * textHeight / designTextHeight);
}

QRect ScaleDesigned(const QRect &rect, int textHeight, int designTextHeight)
{
    return QRect(ScaleDesigned(rect.x(), textHeight, designTextHeight),
                 ScaleDesigned(rect.y(), textHeight, designTextHeight),
                 ScaleDesigned(rect.width(), textHeight, designTextHeight),
                 ScaleDesigned(rect.height(), textHeight, designTextHeight));
}

DesignScaler::DesignScaler(int fontPixels, int designPixels)
{
    if (fontPixels != designPixels) {
        const QFont font = WindowFont(fontPixels);
        textHeight_ = QFontMetrics(font).height();
        designTextHeight_ = TextHeightAt(font, designPixels);
    }
}

int DesignScaler::operator()(int value) const
{
    return ScaleDesigned(value, textHeight_, designTextHeight_);
}

QRect DesignScaler::operator()(const QRect &rect) const
{
    return ScaleDesigned(rect, textHeight_, designTextHeight_);
}

QSize DesignScaler::operator()(const QSize &size) const
{
    return QSize(ScaleDesigned(size.width(), textHeight_, designTextHeight_),
                 ScaleDesigned(size.height(), textHeight_, designTextHeight_));
}
