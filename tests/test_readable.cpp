// The board as drawn: digits that read on every square under light and dark
// desktop palettes, measured in the pixels of the drawn cells.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"

#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>

using namespace testing;

namespace
{

// A dark desktop palette, as dark themes set it: light text on dark ground.
QPalette DarkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53), base(42, 42, 42), text(238, 238, 236);
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        dark.setColor(group, QPalette::Window, window);
        dark.setColor(group, QPalette::WindowText, text);
        dark.setColor(group, QPalette::Base, base);
        dark.setColor(group, QPalette::AlternateBase, window);
        dark.setColor(group, QPalette::Text, text);
        dark.setColor(group, QPalette::Button, window);
        dark.setColor(group, QPalette::ButtonText, text);
        dark.setColor(group, QPalette::Highlight, QColor(21, 83, 158));
        dark.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(145, 145, 145));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(145, 145, 145));
    return dark;
}

// Sets the application's palette for one test: as the style has it, or dark.
class DesktopPalette
{
public:
    explicit DesktopPalette(bool dark) : before_(QGuiApplication::palette())
    {
        if (dark)
            QApplication::setPalette(DarkPalette());
    }
    ~DesktopPalette() { QApplication::setPalette(before_); }
    DesktopPalette(const DesktopPalette &) = delete;
    DesktopPalette &operator=(const DesktopPalette &) = delete;

private:
    QPalette before_;
};

// The strongest contrast any pixel of a drawn cell's middle has with against:
// the core of the digit's strokes. Every colour met there is added to found.
double StrongestContrast(const QImage &image, const QColor &against, QSet<QRgb> &found)
{
    double strongest = 1.0;
    for (int y = 6; y < image.height() - 6; ++y) {
        for (int x = 8; x < image.width() - 8; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            found.insert(pixel.rgb());
            strongest = std::max(strongest, ContrastRatio(pixel, against));
        }
    }
    return strongest;
}

QImage Drawn(QWidget *cell)
{
    return cell->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestReadable : public QObject
{
    Q_OBJECT

private slots:
    void digitsOnEverySquare_data();
    void digitsOnEverySquare();
    void selectionReads_data();
    void selectionReads();
    void followsAPaletteChange_data();
    void followsAPaletteChange();

private:
    void addPalettes();
};

void TestReadable::addPalettes()
{
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestReadable::digitsOnEverySquare_data()
{
    addPalettes();
}

// Every kind of digit on every square colour, complete or not: the ordinary
// digit (the window-text colour), the black one Clear All and Keep All leave, a
// bold one Ready left open, a clue, and a test number in its own blue.
void TestReadable::digitsOnEverySquare()
{
    QFETCH(bool, dark);
    const DesktopPalette palette(dark);

    Window window;
    struct Kind {
        const char *name;
        TColor font;
        bool bold;
        bool clue;
    };
    const Kind kinds[] = {{"ordinary", clWindowText, false, false},
                          {"black", clBlack, false, false},
                          {"bold", clWindowText, true, false},
                          {"clue", clWindowText, false, true},
                          {"test number", TrialColor, false, false}};
    const TColor squares[] = {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor};
    TNewMaskEdit *cell = Cell(40);
    window->Button1->setFocus();
    cell->setText(QStringLiteral("8"));
    for (const Kind &kind : kinds) {
        for (const TColor square : squares) {
            const QString what = QStringLiteral("%1 digit on %2")
                                     .arg(QLatin1String(kind.name))
                                     .arg(square, 6, 16, QLatin1Char('0'));
            cell->setFontColor(kind.font);
            QFont font = cell->font();
            font.setBold(kind.bold);
            cell->setFont(font);
            cell->setEnabled(!kind.clue);
            cell->setColor(square);
            const QImage image = Drawn(cell);
            const QColor background = image.pixelColor(4, image.height() / 2);
            QVERIFY2(background == ToQColor(square), qPrintable(what));
            QSet<QRgb> colours;
            const double contrast = StrongestContrast(image, background, colours);
            if (kind.font == TrialColor) {
                QVERIFY2(colours.contains(ToQColor(TrialColor).rgb()), qPrintable(what));
            } else {
                QVERIFY2(contrast >= ReadableContrast,
                         qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(contrast)));
            }
            // What the cell holds is as it was set: only the drawing changed.
            QCOMPARE(cell->fontColor(), kind.font);
        }
    }
    // Clues stay apart from the player's digits.
    QVERIFY(ToQColor(TNewMaskEdit::ClueTextColor) != QColor(Qt::black));
}

void TestReadable::selectionReads_data()
{
    addPalettes();
}

// Selected text reads on its highlight, and the caret (drawn in the text colour)
// on the square.
void TestReadable::selectionReads()
{
    QFETCH(bool, dark);
    const DesktopPalette palette(dark);

    Window window;
    TNewMaskEdit *cell = Cell(40);
    cell->setText(QStringLiteral("8"));
    cell->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(cell->selectedText(), QStringLiteral("8"));
    const QPalette colors = cell->palette();
    QVERIFY(ContrastRatio(colors.color(QPalette::Active, QPalette::HighlightedText),
                          colors.color(QPalette::Active, QPalette::Highlight)) >= ReadableContrast);
    QVERIFY(ContrastRatio(colors.color(QPalette::Active, QPalette::Text),
                          colors.color(QPalette::Active, QPalette::Base)) >= ReadableContrast);
    // And as drawn: the selected digit against the selection behind it.
    const QColor highlight = colors.color(QPalette::Active, QPalette::Highlight);
    QSet<QRgb> colours;
    const double strongest = StrongestContrast(Drawn(cell), highlight, colours);
    QVERIFY(colours.contains(highlight.rgb()));
    QVERIFY2(strongest >= ReadableContrast, qPrintable(QString::number(strongest)));
}

void TestReadable::followsAPaletteChange_data()
{
    QTest::addColumn<QPalette>("first");
    QTest::addColumn<QPalette>("second");
    QTest::addColumn<QColor>("ink"); // what an ordinary digit is drawn in then
    const QPalette light = QApplication::style()->standardPalette();
    QPalette darkRed = light; // a theme whose text is dark red, which reads on every square
    const QColor red(139, 0, 0);
    darkRed.setColor(QPalette::WindowText, red);
    darkRed.setColor(QPalette::Text, red);
    darkRed.setColor(QPalette::Button, QColor(220, 210, 200));
    QTest::newRow("light, then dark red text") << light << darkRed << red;
    QTest::newRow("dark red text, then dark") << darkRed << DarkPalette() << QColor(Qt::black);
    QTest::newRow("dark, then dark red text") << DarkPalette() << darkRed << red;
}

// The desktop's theme changes while the program runs: the window and the cells
// made under the first palette are drawn as the second has them.
void TestReadable::followsAPaletteChange()
{
    QFETCH(QPalette, first);
    QFETCH(QPalette, second);
    QFETCH(QColor, ink);
    const QPalette before = QGuiApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QApplication::setPalette(first);
    Window window;
    TNewMaskEdit *cell = Cell(40);
    cell->setText(QStringLiteral("8"));
    window->Button1->setFocus();
    // Qt tells the windows of a new palette with this event, as the program's
    // event loop runs; under Qt Test, whose functions run before that loop has
    // ever started, it sends none, so the test sends it as Qt does: to every
    // window.
    QApplication::setPalette(second);
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget *top : QApplication::topLevelWidgets())
        QCoreApplication::sendEvent(top, &changed);
    QCOMPARE(window->palette().color(QPalette::Window), second.color(QPalette::Button));
    QCOMPARE(window->Button1->palette().color(QPalette::ButtonText),
             second.color(QPalette::ButtonText));
    for (const TColor square : {LightSquareColor, DarkSquareColor, DoneLightColor, DoneDarkColor}) {
        cell->setColor(square);
        QSet<QRgb> colours;
        const double contrast = StrongestContrast(Drawn(cell), ToQColor(square), colours);
        const QString what = QStringLiteral("on %1").arg(square, 6, 16, QLatin1Char('0'));
        QVERIFY2(colours.contains(ink.rgb()), qPrintable(what));
        QVERIFY2(contrast >= ReadableContrast,
                 qPrintable(QStringLiteral("%1: %2:1").arg(what).arg(contrast)));
    }
}

MERULIN_TEST_MAIN(TestReadable)
#include "test_readable.moc"
