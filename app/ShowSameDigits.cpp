#include "app/Main.h"

#include "board/BoardCheck.h"
#include "board/Grid.h"
#include "cell/NewMaskEdit.h"

#include <QAction>

void TForm1::pickOutSameDigits()
{
    // A cell picked from its menu keeps its digit picked out while the
    // keyboard stays where it was.
    QWidget *focused = focusWidget();
    if (pickedCell_ >= 0 && focused != pickedWithFocusIn_)
        pickedCell_ = -1;
    const auto *from =
        pickedCell_ >= 0 ? Cell(pickedCell_) : qobject_cast<const TNewMaskEdit *>(focused);
    PickOutDigit(ShowSameDigits && ShowSameDigits->isChecked() && from ? DigitOf(from->text()) : 0);
}
