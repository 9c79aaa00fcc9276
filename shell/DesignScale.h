#pragma once

#include <QFont>
#include <QRect>

// The window's controls are designed in pixels at 120 pixels per inch, where the
// window font's characters are 13 pixels high. On a screen of another resolution
// the font follows the screen, and every designed control is scaled by the ratio
// of the font's new text height to its text height at the design resolution.
// Where that ratio is 1 or less, the window's outer size and the board stay as
// designed; above 1 they grow by it too, or the larger controls and the cells'
// larger font would not fit them.

inline constexpr int DesignDpi = 120;
inline constexpr int DesignFontPixels = 13;

class QWidget;

// The logical resolution of the screen widget is on, in pixels per inch; the
// design's where it is on none.
qreal ScreenDpi(const QWidget *widget);

// The two ways a size is given, each in whole pixels on a screen of dpi
// pixels per inch: pixels at the design resolution (the windows' fonts), and
// points, 72 to the inch (the cells' font).
int DesignPixelsAt(int designPixels, qreal dpi);
int PointsAt(int points, qreal dpi);

// Character height of the window font on a screen of dpi pixels per inch.
int WindowFontPixels(qreal dpi);

// The window font at that character height: "MS Sans Serif", or the
// application's font at that size where that family is missing.
QFont WindowFont(int pixels);

// A designed length or rectangle at a text height, by the ratio to the design's
// text height, rounded to whole pixels.
int ScaleDesigned(int value, int textHeight, int designTextHeight);
QRect ScaleDesigned(const QRect &rect, int textHeight, int designTextHeight);

// Scales a window's designed lengths for its font: built for a font of
// fontPixels against the design's designPixels, it measures the two text
// heights (ascent plus descent) only when the sizes differ, and at the design
// resolution leaves everything as designed.
class DesignScaler
{
public:
    DesignScaler(int fontPixels, int designPixels);

    int operator()(int value) const;
    QRect operator()(const QRect &rect) const;
    QSize operator()(const QSize &size) const;

    // The window's text height over the design's: 1 at the design resolution.
    double ratio() const { return double(textHeight_) / designTextHeight_; }

private:
    int textHeight_ = 1;
    int designTextHeight_ = 1;
};
