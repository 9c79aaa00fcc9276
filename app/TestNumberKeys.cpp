#include "app/Main.h"

#include "rules/Readings.h"
#include "shell/Announcer.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>

void TForm1::switchTestNumbers()
{
    // The menu's item shows the switch; the switch is what counts.
    QAction *item = command("TestNumbersOn");
    if (!TryCheckBox->isEnabled()) {
        item->setChecked(TryCheckBox->isChecked());
        Announce(ClientArea, TestNumbersBeforeReady());
        return;
    }
    TryCheckBox->click();
    item->setChecked(TryCheckBox->isChecked());
    Announce(ClientArea, TestNumbersSwitchNews(TryCheckBox->isChecked()));
}

void TForm1::pressTestNumbersButton(QPushButton *button)
{
    if (!button->isEnabled()) {
        Announce(ClientArea, TestNumbersBeforeReady());
        return;
    }
    // Clicked, so that it runs as from the button, and without the tidy of
    // the cell the keyboard stays in.
    button->click();
}
