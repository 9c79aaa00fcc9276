#include "app/About.h"

#include "app/ProgramFacts.h"

#include "shell/Application.h"
#include "shell/DesignScale.h"
#include "shell/Placement.h"

#include <QFrame>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TAboutBox *AboutBox = nullptr;

namespace
{

// The box is designed at 120 pixels per inch with a 14-pixel font.
constexpr int AboutFontPixels = 14;
constexpr QSize ClientSize{367, 262};
constexpr QRect Panel1Rect{10, 10, 346, 198};
constexpr QRect OKButtonRect{137, 222, 92, 30};

} // namespace

TAboutBox::TAboutBox(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About Merulin"));
    setModal(false);
}

void TAboutBox::createControls()
{
    const int fontPixels = DesignPixelsAt(AboutFontPixels, ScreenDpi(this));
    setFont(WindowFont(fontPixels));
    const DesignScaler scaled(fontPixels, AboutFontPixels);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken); // lowered outside, raised inside
    Panel1->setLineWidth(1);
    Panel1->setGeometry(scaled(Panel1Rect));

    const auto label = [&](const char *name, const QString &text, const QRect &rect) {
        auto *created = new QLabel(text, Panel1);
        created->setObjectName(QLatin1String(name));
        created->setGeometry(scaled(rect));
        created->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return created;
    };
    ProductName = label("ProductName", QStringLiteral("Merulin Sudoku Solver"), {10, 28, 326, 20});
    Version = label("Version", QStringLiteral("Version %1").arg(QLatin1String(ProgramVersion)),
                    {10, 57, 326, 20});
    Copyright = label("Copyright", QStringLiteral("Copyright \u00A9 2026 the Merulin developers"),
                      {10, 98, 326, 20});
    Comments = label("Comments",
                     QStringLiteral("Free software under the MIT licence: you may use, copy, "
                                    "change and pass it on, keeping this notice."),
                     {29, 128, 287, 48});
    Comments->setWordWrap(true);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(scaled(OKButtonRect));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, Guarded([this] { OKButtonClick(); }));

    setFixedSize(scaled(ClientSize.width()), scaled(ClientSize.height()));
}

void TAboutBox::OKButtonClick()
{
    hide();
}

void TAboutBox::showAndRaise()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        // Its controls are made when it is first shown: nothing of them is
        // seen before, and start-up is spared their cost.
        createControls();
        winId(); // the frame is known once the box has a native window
        CentreOnScreen(this, screen());
    }
    show();
    raise();
    activateWindow();
}

void TAboutBox::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // Back to the main window, as after a message box, also where no window
    // manager hands the keyboard back.
    if (!event->spontaneous() && parentWidget())
        ReturnActivation(parentWidget()->window());
}

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // The box has no cancel button: Escape leaves it open.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
