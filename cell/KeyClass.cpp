#include "cell/KeyClass.h"

#include <Qt>

KeyClass ClassifyKey(int qtKey)
{
    if (qtKey >= Qt::Key_1 && qtKey <= Qt::Key_9)
        return KeyClass::Digit;
    if (qtKey == Qt::Key_Space)
        return KeyClass::Space;
    return KeyClass::Other;
}
