// The board as drawn: digits that read on every square under light and dark
// desktop palettes, measured in the pixels of the drawn cells.
#include "tests/support/TestSupport.h"

#include "board/Palette.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>

using namespace testing;

namespace
{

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
    void highContrast_data();
    void highContrast();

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

namespace
{

// A high-contrast palette: one ground, the other extreme for text, and a
// disabled shade that does not read on the ground, as such themes may give it.
QPalette HighContrast(const QColor &ground, const QColor &text, const QColor &disabled)
{
    QPalette palette;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto role :
             {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            palette.setColor(group, role, ground);
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(group, role, group == QPalette::Disabled ? disabled : text);
        palette.setColor(group, QPalette::Highlight, text);
        palette.setColor(group, QPalette::HighlightedText, ground);
    }
    return palette;
}

// A widget's rect in its window's picture.
QRect InWindow(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

} // namespace

void TestReadable::highContrast_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("white on black") << HighContrast(Qt::black, Qt::white, QColor(60, 60, 60));
    QTest::newRow("black on white") << HighContrast(Qt::white, Qt::black, QColor(180, 180, 180));
}

// Under a high-contrast palette the board stays the light sheet it is, and the
// controls around it stay visible: the check box's box, in entry mode
// (disabled) and in play mode, the disabled "Ready" (its outline on the ground
// and its caption on its face) and the group's frame, each at 3:1 or better.
void TestReadable::highContrast()
{
    QFETCH(QPalette, desktop);
    const QPalette before = QGuiApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QApplication::setPalette(desktop);
    Window window;
    const QColor ground = desktop.color(QPalette::Window);
    QCOMPARE(window->palette().color(QPalette::Window), ground);
    QCOMPARE(Drawn(Cell(0)).pixelColor(4, Cell(0)->height() / 2), ToQColor(LightSquareColor));

    const auto indicator = [&] {
        QStyleOptionButton option;
        option.initFrom(window->TryCheckBox);
        return InWindow(window->TryCheckBox,
                        window->TryCheckBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator,
                                                                     &option, window->TryCheckBox));
    };
    for (const bool play : {false, true}) {
        if (play)
            window->Button1->click();
        window->ClientArea->setFocus(); // no focus frame on what is measured
        const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString mode = play ? QStringLiteral("play mode") : QStringLiteral("entry mode");
        const double box = StrongestContrastIn(picture, indicator(), ground);
        QVERIFY2(box >= 3.0, qPrintable(QStringLiteral("the On box, %1: %2:1").arg(mode).arg(box)));
        const QRect group = InWindow(window->GroupBox1, window->GroupBox1->rect());
        const double frame = StrongestContrastIn(
            picture, QRect(group.left(), group.bottom() - 3, group.width(), 4), ground);
        QVERIFY2(frame >= 3.0,
                 qPrintable(QStringLiteral("the group, %1: %2:1").arg(mode).arg(frame)));
        if (!play)
            continue;
        const QRect ready = InWindow(window->Button1, window->Button1->rect());
        const double outline = StrongestContrastIn(
            picture, QRect(ready.left(), ready.top(), 3, ready.height()), ground);
        QVERIFY2(outline >= 3.0, qPrintable(QStringLiteral("Ready's outline: %1:1").arg(outline)));
        const QColor face = picture.pixelColor(ready.left() + 6, ready.top() + 6);
        const double caption = StrongestContrastIn(picture, ready.adjusted(8, 8, -8, -8), face);
        QVERIFY2(caption >= 3.0, qPrintable(QStringLiteral("Ready's caption: %1:1").arg(caption)));
    }
}

MERULIN_TEST_MAIN(TestReadable)
#include "test_readable.moc"
