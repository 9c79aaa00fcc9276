#include "shell/DesignScale.h"

#include "cell/FontStyle.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

QFont WindowFont(int pixels)
{
    // Where the design's family is missing, the application's own font stands
    // in: naming it second spares the font system a search for a substitute.
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("MS Sans Serif"), font.family()});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixels);
    return WithStyles(font, false);
}

int WindowTextHeight(int pixels)
{
    return QFontMetrics(WindowFont(pixels)).height();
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
        textHeight_ = WindowTextHeight(fontPixels);
        designTextHeight_ = WindowTextHeight(designPixels);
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
