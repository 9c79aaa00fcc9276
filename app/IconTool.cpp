// Writes the program's icon as PNG files for installation:
//   merulin_icon_tool OUTPUT_DIR   ->   OUTPUT_DIR/merulin-16.png, merulin-32.png
#include "app/Icon.h"

#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    for (const int size : {16, 32}) {
        const QString path = output.filePath(QStringLiteral("merulin-%1.png").arg(size));
        if (!MerulinIconImage(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
