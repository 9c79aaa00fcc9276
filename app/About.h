#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The About box: modeless, shown by "About" and hidden by "OK" (or Enter) and
// by its close box. There is only ever one.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit TAboutBox(QWidget *owner = nullptr);

    // Made when the box is first shown.
    QFrame *Panel1 = nullptr;
    QLabel *ProductName = nullptr;
    QLabel *Version = nullptr;
    QLabel *Copyright = nullptr;
    QLabel *Comments = nullptr;
    QPushButton *OKButton = nullptr;

    void OKButtonClick();

    // Shows the box, centred on the screen the first time and where it was left
    // afterwards, and brings it to the front.
    void showAndRaise();

protected:
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();

    bool shownBefore_ = false;
};

extern TAboutBox *AboutBox;
