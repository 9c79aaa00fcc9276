#include "tests/support/ExpectedGeometry.h"

#include "tests/support/TestSupport.h"

#include <QJsonArray>
#include <QScreen>
#include <QWidget>

namespace testing
{

namespace
{

// Worked by hand. The window font is 13 pixels at 120 pixels per inch, so
// round(13 * dpi / 120) elsewhere: 10 at 96, 16 at 144, 18 at 168 (192 and 240
// are 96 and 120 with every pixel doubled). DejaVu Sans, which stands in for
// the design's face, gives those sizes a text height (ascent plus descent) of
// 11, 15, 19 and 21, so the designed controls scale by 11/15, 19/15 and 21/15,
// each number rounded. Above 1 the window and the board grow by the same ratio
// (the board's own rows are in test_window_rules). The About box's font is 14
// pixels at 120: 11 at 96 (text height 13), 17 at 144 (20), 20 at 168 (24),
// against the design's 16, so it scales by 13/16, 20/16 and 24/16.
ExpectedGeometry At96()
{
    ExpectedGeometry row;
    row.outerSize = {462, 526};
    row.controls = {{"Button1", {41, 23, 118, 30}},
                    {"GroupBox1", {182, 6, 112, 59}},
                    {"TryCheckBox", {6, 23, 42, 18}},
                    {"ClearAllButton", {41, 12, 65, 18}},
                    {"KeepAllButton", {41, 35, 65, 18}}};
    row.rowBar0 = {65, 133, 327, 26};
    row.columnBar8 = {347, 115, 26, 327};
    row.aboutClientSize = {298, 213};
    row.aboutControls = {{"Panel1", {8, 8, 281, 161}}, {"OKButton", {111, 180, 75, 24}}};
    return row;
}

ExpectedGeometry At144()
{
    ExpectedGeometry row;
    row.outerSize = {585, 666};
    row.controls = {{"Button1", {71, 41, 204, 52}},
                    {"GroupBox1", {314, 10, 194, 103}},
                    {"TryCheckBox", {10, 41, 72, 32}},
                    {"ClearAllButton", {71, 20, 113, 32}},
                    {"KeepAllButton", {71, 61, 113, 32}}};
    // Pitch round(33 * 19 / 15) = 42, board at 101, 165 with margin 19; bars
    // trunc(0.8 * 42) = 33 thick, the first at trunc(0.1 * 42 + 165) = 169.
    row.rowBar0 = {82, 169, 416, 33};
    row.columnBar8 = {441, 146, 33, 416};
    row.aboutClientSize = {459, 328};
    row.aboutControls = {{"Panel1", {13, 13, 433, 248}}, {"OKButton", {171, 278, 115, 38}}};
    return row;
}

ExpectedGeometry At168()
{
    ExpectedGeometry row;
    row.outerSize = {647, 736};
    row.controls = {{"Button1", {78, 45, 225, 57}},
                    {"GroupBox1", {347, 11, 214, 113}},
                    {"TryCheckBox", {11, 45, 80, 35}},
                    {"ClearAllButton", {78, 22, 125, 35}},
                    {"KeepAllButton", {78, 67, 125, 35}}};
    // Pitch 46, board at 112, 182 with margin 21; bars 36 thick from 186.
    row.rowBar0 = {91, 186, 456, 36};
    row.columnBar8 = {484, 161, 36, 456};
    row.aboutClientSize = {551, 393};
    row.aboutControls = {{"Panel1", {15, 15, 519, 297}}, {"OKButton", {206, 333, 138, 45}}};
    return row;
}

QSize DesignSize(const QJsonValue &size)
{
    const QJsonArray values = size.toArray();
    return QSize(values.at(0).toInt(), values.at(1).toInt());
}

QHash<QString, QRect> DesignRects(const QJsonObject &controls)
{
    QHash<QString, QRect> rects;
    for (auto control = controls.begin(); control != controls.end(); ++control)
        rects.insert(control.key(), DesignRect(control.value().toObject().value("rect")));
    return rects;
}

ExpectedGeometry AsDesigned()
{
    const QJsonObject design = DesignTable();
    const QJsonObject board = design.value("board").toObject();
    const QJsonObject about = design.value("aboutBox").toObject();
    ExpectedGeometry row;
    row.outerSize = DesignSize(design.value("window").toObject().value("outerSize"));
    row.controls = DesignRects(design.value("controls").toObject());
    row.rowBar0 = DesignRect(board.value("rowBar0"));
    row.columnBar8 = DesignRect(board.value("columnBar8"));
    row.aboutClientSize = DesignSize(about.value("clientSize"));
    row.aboutControls = DesignRects(about.value("controls").toObject());
    return row;
}

ExpectedGeometry WithDpi(ExpectedGeometry row, int dpi)
{
    row.dpi = dpi;
    return row;
}

} // namespace

const ExpectedGeometry *ExpectedGeometryFor(const QWidget *widget)
{
    static const QList<ExpectedGeometry> table = {
        WithDpi(At96(), 96),   WithDpi(AsDesigned(), 120), WithDpi(At144(), 144),
        WithDpi(At168(), 168), WithDpi(At96(), 192),       WithDpi(AsDesigned(), 240),
    };
    const QScreen *screen = widget->screen();
    const int dpi = qRound(screen->logicalDotsPerInchY() * screen->devicePixelRatio());
    for (const ExpectedGeometry &row : table) {
        if (row.dpi == dpi)
            return &row;
    }
    QTest::qFail(qPrintable(QStringLiteral("no expected geometry for %1 dpi").arg(dpi)), __FILE__,
                 __LINE__);
    return nullptr;
}

} // namespace testing
