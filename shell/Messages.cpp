#include "shell/Messages.h"

#include "shell/Application.h"
#include "shell/Placement.h"

#include <QApplication>
#include <QPointer>
#include <QShowEvent>

namespace
{

// A box placed over its parent by Qt was seen left unpainted under X without a
// window manager; these boxes have no parent and place themselves.
class CentredMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (event->spontaneous())
            return;
        CentreOnScreen(this, QGuiApplication::primaryScreen());
        // The box takes the keyboard even where no window manager hands it over.
        activateWindow();
    }
};

QMessageBox::StandardButton RunBox(QMessageBox::Icon icon, const QString &caption,
                                   const QString &text, QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton,
                                   QMessageBox::StandardButton escapeButton)
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    if (!previous && TApplication::current())
        previous = TApplication::current()->mainForm();
    CentredMessageBox box(icon, caption, text, buttons);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    box.setEscapeButton(escapeButton);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    // The close box answers as the escape button does.
    const auto answer =
        box.clickedButton() ? box.standardButton(box.clickedButton()) : escapeButton;
    ReturnActivation(previous);
    return answer == QMessageBox::NoButton ? escapeButton : answer;
}

} // namespace

void ShowPlainMessage(const QString &text)
{
    RunBox(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok, QMessageBox::Ok,
           QMessageBox::Ok);
}

void ShowCommandMessage(const QString &command, const QString &text)
{
    RunBox(QMessageBox::NoIcon, command, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void ShowErrorMessage(const QString &text)
{
    RunBox(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok, QMessageBox::Ok,
           QMessageBox::Ok);
}

QMessageBox::StandardButton AskConfirmation(const QString &text)
{
    return RunBox(QMessageBox::Question, QStringLiteral("Confirm"), text,
                  QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel);
}
