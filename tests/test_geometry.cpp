// The window at the screen's resolution: run at 96, 120, 144, 168, 192 and 240
// pixels per inch (the last two as Qt gives them, twice as many device pixels
// for 96 and 120). Every control lies inside the window, no cell hides another's
// text, and each cell's text fits the part of it that shows.
#include "tests/support/ExpectedGeometry.h"
#include "tests/support/TestSupport.h"

#include "shell/DesignScale.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

using namespace testing;

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    void windowHoldsItsControls();
    void cellsShowTheirText();
    void aboutBox();
    void designTextHeights();
    void extensionArrow();
};

namespace
{

QRect InClientArea(const TForm1 *form, const QWidget *control)
{
    return QRect(control->parentWidget()->mapTo(form->ClientArea, control->pos()), control->size());
}

} // namespace

void TestGeometry::windowHoldsItsControls()
{
    Window window;
    const ExpectedGeometry *expected = ExpectedGeometryFor(window.get());
    QVERIFY(expected);
    // As designed wherever the text is no taller than designed; grown with it
    // where it is.
    QCOMPARE(window->frameGeometry().size(), expected->outerSize);
    for (auto control = expected->controls.begin(); control != expected->controls.end();
         ++control) {
        const QWidget *widget = window->findChild<QWidget *>(control.key());
        QVERIFY2(widget, qPrintable(control.key()));
        QCOMPARE(widget->geometry(), control.value());
    }
    QCOMPARE(RowBar(0)->geometry(), expected->rowBar0);
    QCOMPARE(ColumnBar(8)->geometry(), expected->columnBar8);

    const QRect client = window->ClientArea->rect();
    const QList<QWidget *> designed = {window->Button1, window->GroupBox1, window->TryCheckBox,
                                       window->ClearAllButton, window->KeepAllButton};
    for (QWidget *control : designed) {
        const QRect rect = InClientArea(window.get(), control);
        QVERIFY2(client.contains(rect), qPrintable(control->objectName()));
        // Its caption fits it.
        QString caption;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            caption = button->text();
        else
            caption = static_cast<QGroupBox *>(control)->title();
        QVERIFY2(control->fontMetrics().horizontalAdvance(caption) < control->width(),
                 qPrintable(control->objectName()));
    }
    for (int index = 0; index < CellCount; ++index)
        QVERIFY2(client.contains(Cell(index)->geometry()), qPrintable(QString::number(index)));
    const int pitchX = Cell(1)->x() - Cell(0)->x();
    const int pitchY = Cell(9)->y() - Cell(0)->y();
    for (int k = 0; k < BoardSize; ++k) {
        QVERIFY(client.contains(RowBar(k)->geometry()));
        QVERIFY(client.contains(ColumnBar(k)->geometry()));
        // Each bar lies within its row's or column's pitch.
        const QPoint first = Cell(CellIndex(k, k))->pos();
        QVERIFY(RowBar(k)->y() > first.y() && RowBar(k)->geometry().bottom() < first.y() + pitchY);
        QVERIFY(ColumnBar(k)->x() > first.x() &&
                ColumnBar(k)->geometry().right() < first.x() + pitchX);
    }
    // The designed controls stay above the board.
    QVERIFY(InClientArea(window.get(), window->GroupBox1).bottom() < RowBar(0)->y());
    QVERIFY(InClientArea(window.get(), window->Button1).bottom() < ColumnBar(0)->y());
}

void TestGeometry::cellsShowTheirText()
{
    Window window;
    const bool grown = window->frameGeometry().width() > TForm1::OuterSize.width();
    const int pitchX = Cell(1)->x() - Cell(0)->x();
    const int pitchY = Cell(9)->y() - Cell(0)->y();
    for (int index = 0; index < CellCount; ++index) {
        TNewMaskEdit *cell = Cell(index);
        const QString which = QStringLiteral("cell %1").arg(index);
        QCOMPARE(cell->width(), pitchX);
        // Above the design resolution no cell overlaps the next row. At and
        // below it the board is as designed, where the cell's automatic height
        // may reach one pixel into the row below: the frame line the two share.
        if (grown)
            QVERIFY2(cell->height() <= pitchY, qPrintable(which));
        else
            QVERIFY2(cell->height() <= pitchY + 1, qPrintable(which));

        // The text box, where the edit draws its line, lies inside the part of
        // the cell that shows, and holds a whole line of the cell's font.
        QStyleOptionFrame option;
        option.initFrom(cell);
        option.rect = cell->rect();
        option.lineWidth = cell->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, cell);
        option.midLineWidth = 0;
        option.state |= QStyle::State_Sunken;
        option.features = QStyleOptionFrame::None;
        const QRect textBox =
            cell->style()->subElementRect(QStyle::SE_LineEditContents, &option, cell);
        const QRect shown(0, 0, pitchX, pitchY);
        QVERIFY2(shown.contains(textBox), qPrintable(which));
        QVERIFY2(textBox.height() >= cell->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1: %2 < %3")
                                .arg(which)
                                .arg(textBox.height())
                                .arg(cell->fontMetrics().height())));
    }
}

// The About box scales with its font as the main window's controls do.
void TestGeometry::aboutBox()
{
    Window window;
    const ExpectedGeometry *expected = ExpectedGeometryFor(window.get());
    QVERIFY(expected);
    window->About1->trigger();
    QTRY_VERIFY(AboutBox->isVisible());
    QCOMPARE(AboutBox->size(), expected->aboutClientSize);
    QCOMPARE(AboutBox->minimumSize(), AboutBox->maximumSize());
    for (auto control = expected->aboutControls.begin(); control != expected->aboutControls.end();
         ++control) {
        const QWidget *widget = AboutBox->findChild<QWidget *>(control.key());
        QVERIFY2(widget, qPrintable(control.key()));
        QCOMPARE(widget->geometry(), control.value());
    }
    // Every label lies inside the panel and shows its whole text.
    for (const QLabel *label : AboutBox->Panel1->findChildren<QLabel *>()) {
        QVERIFY2(AboutBox->Panel1->rect().contains(label->geometry()),
                 qPrintable(label->objectName()));
        if (!label->wordWrap())
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->objectName()));
    }
}

// The design's text height is taken from the window font's face, scaled; asked
// for the font at each size, the font system gives the same heights.
void TestGeometry::designTextHeights()
{
    for (const int designPixels : {13, 14}) {
        for (int fontPixels = 6; fontPixels <= 40; ++fontPixels) {
            const int matched = QFontMetrics(WindowFont(fontPixels)).height();
            const int design = QFontMetrics(WindowFont(designPixels)).height();
            QCOMPARE(DesignScaler(fontPixels, designPixels).ratio(), double(matched) / design);
        }
    }
}

// The arrow of a menu bar too narrow for its items, made by the style only once
// it is needed, is the base style's own arrow: the same sizes, and the same
// pixels in every mode at the screen's pixel ratio, as a pixmap and painted.
void TestGeometry::extensionArrow()
{
    Window window;
    const auto *style = qobject_cast<const QProxyStyle *>(window->style());
    QVERIFY(style);
    const qreal ratio = window->devicePixelRatio();
    for (const auto which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon deferred = style->standardIcon(which, nullptr, window->menuBar());
        const QIcon base = style->baseStyle()->standardIcon(which, nullptr, window->menuBar());
        QVERIFY(!base.isNull());
        QCOMPARE(deferred.isNull(), false);
        QCOMPARE(deferred.availableSizes(), base.availableSizes());
        for (const auto mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const int extent : {8, 12, 16, 20, 32, 48}) {
                const QSize size(extent, extent);
                QCOMPARE(deferred.actualSize(size, mode), base.actualSize(size, mode));
                const QPixmap shown = deferred.pixmap(size, ratio, mode);
                const QPixmap expected = base.pixmap(size, ratio, mode);
                QCOMPARE(shown.devicePixelRatio(), expected.devicePixelRatio());
                QCOMPARE(shown.toImage(), expected.toImage());

                const auto painted = [&](const QIcon &icon) {
                    QImage image(size * 2 * ratio, QImage::Format_ARGB32_Premultiplied);
                    image.setDevicePixelRatio(ratio);
                    image.fill(Qt::transparent);
                    QPainter painter(&image);
                    icon.paint(&painter, QRect(QPoint(3, 2), size), Qt::AlignCenter, mode);
                    painter.end();
                    return image;
                };
                QCOMPARE(painted(deferred), painted(base));
            }
        }
    }
}

MERULIN_TEST_MAIN(TestGeometry)
#include "test_geometry.moc"
