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
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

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
    void designedControlsRead_data();
    void designedControlsRead();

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

// A widget's rect in its window's picture.
QRect InWindow(const QWidget *widget, const QRect &rect)
{
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

} // namespace

void TestReadable::highContrast_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::newRow("white on black")
        << HighContrastPalette(Qt::black, Qt::white, QColor(60, 60, 60));
    QTest::newRow("black on white")
        << HighContrastPalette(Qt::white, Qt::black, QColor(180, 180, 180));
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

namespace
{

// A desktop palette from a colour scheme of tests/palettes: a line of 21
// #AARRGGBB colours for each group, one for each role in QPalette's order.
QPalette SchemePalette(const QString &name)
{
    const QString path = QFINDTESTDATA(QStringLiteral("palettes/%1.conf").arg(name));
    const QSettings scheme(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char *> groups[] = {
        {QPalette::Active, "ColorScheme/active_colors"},
        {QPalette::Inactive, "ColorScheme/inactive_colors"},
        {QPalette::Disabled, "ColorScheme/disabled_colors"}};
    for (const auto &[group, key] : groups) {
        const QStringList colours = scheme.value(QLatin1String(key)).toStringList();
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role)
            palette.setColor(group, QPalette::ColorRole(role), QColor(colours.at(role).trimmed()));
    }
    return palette;
}

// The strongest contrast of a caption in area of picture with what it is
// drawn on: each row's ground is that row's pixel at groundX, since a face
// may be shaded from top to bottom.
double CaptionContrast(const QImage &picture, const QRect &area, int groundX)
{
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QColor ground = picture.pixelColor(groundX, y);
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(picture.pixelColor(x, y), ground));
    }
    return strongest;
}

} // namespace

void TestReadable::designedControlsRead_data()
{
    QTest::addColumn<QPalette>("desktop");
    // The contrast the captions of disabled controls keep; a light palette
    // keeps the platform's greyed captions, as the default does.
    QTest::addColumn<double>("disabledCaption");
    // The contrast the On box keeps with the window's ground.
    QTest::addColumn<double>("box");
    QTest::newRow("default") << QApplication::style()->standardPalette() << 0.0 << 0.0;
    QTest::newRow("white on black")
        << HighContrastPalette(Qt::black, Qt::white, QColor(60, 60, 60)) << 4.5 << 3.0;
    QTest::newRow("black on white")
        << HighContrastPalette(Qt::white, Qt::black, QColor(180, 180, 180)) << 4.5 << 3.0;
    QTest::newRow("qt6ct darker") << SchemePalette(QStringLiteral("darker")) << 4.5 << 3.0;
    QTest::newRow("qt6ct waves") << SchemePalette(QStringLiteral("waves")) << 4.5 << 3.0;
    QTest::newRow("GTK Adwaita dark")
        << SchemePalette(QStringLiteral("gtk-adwaita-dark")) << 4.5 << 3.0;
    for (const char *light : {"airy", "dusk", "ia_ora", "sand", "simple"}) {
        QTest::newRow(qPrintable(QStringLiteral("qt6ct %1").arg(QLatin1String(light))))
            << SchemePalette(QLatin1String(light)) << 0.0 << 0.0;
    }
}

// The captions of Ready, the Test Numbers group, On, Clear All and Keep All,
// enabled (at 4.5:1) and disabled, each against what it is drawn on, in entry
// mode and in play mode; and the On box against the window's ground.
void TestReadable::designedControlsRead()
{
    QFETCH(QPalette, desktop);
    QFETCH(double, disabledCaption);
    QFETCH(double, box);
    QVERIFY(desktop.color(QPalette::Button).isValid());
    const QPalette before = QGuiApplication::palette();
    const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
    QApplication::setPalette(desktop);
    Window window;
    QCOMPARE(window->palette().color(QPalette::Window), desktop.color(QPalette::Button));
    QCheckBox *on = window->TryCheckBox;
    QGroupBox *group = window->GroupBox1;
    for (const bool play : {false, true}) {
        if (play)
            window->Button1->click();
        window->ClientArea->setFocus(); // no focus frame on what is measured
        const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(picture.devicePixelRatio() == 1.0);
        const QString mode = play ? QStringLiteral("play") : QStringLiteral("entry");
        const auto check = [&](const QWidget *control, const QRect &area, int groundX) {
            const double contrast = CaptionContrast(picture, area, groundX);
            const double wanted = control->isEnabled() ? ReadableContrast : disabledCaption;
            qInfo("%s, %s mode, %s: %.2f:1", QTest::currentDataTag(), qPrintable(mode),
                  qPrintable(control->objectName()), contrast);
            return contrast >= wanted;
        };
        for (QPushButton *button :
             {window->Button1, window->ClearAllButton, window->KeepAllButton}) {
            const QRect face = InWindow(button, button->rect().adjusted(4, 4, -4, -4));
            QVERIFY2(check(button, face, face.left()), qPrintable(button->objectName() + mode));
        }
        QStyleOptionButton onOption;
        onOption.initFrom(on);
        const QRect onText =
            InWindow(on, on->style()->subElementRect(QStyle::SE_CheckBoxContents, &onOption, on));
        QVERIFY2(check(on, onText, onText.right()), qPrintable(mode));
        QStyleOptionGroupBox groupOption;
        groupOption.initFrom(group);
        groupOption.text = group->title();
        groupOption.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title =
            InWindow(group, group->style()->subControlRect(QStyle::CC_GroupBox, &groupOption,
                                                           QStyle::SC_GroupBoxLabel, group));
        QVERIFY2(check(group, title, title.left()), qPrintable(mode));
        const QRect indicator =
            InWindow(on, on->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &onOption, on));
        const double boxContrast =
            StrongestContrastIn(picture, indicator, window->palette().color(QPalette::Window));
        QVERIFY2(
            boxContrast >= box,
            qPrintable(QStringLiteral("the On box, %1 mode: %2:1").arg(mode).arg(boxContrast)));
    }
}

MERULIN_TEST_MAIN(TestReadable)
#include "test_readable.moc"
