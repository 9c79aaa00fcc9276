// Prints, for each file named, the type Qt's MIME database gives it and the
// types that one is a kind of, one file a line, as a program reading the
// desktop's database (XDG_DATA_DIRS) sees them.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase database;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString &file : files) {
        const QMimeType type = database.mimeTypeForFile(file);
        out << (QStringList{type.name()} + type.parentMimeTypes()).join(u' ') << '\n';
    }
    return files.isEmpty() ? 2 : 0;
}
