// Prints the MIME type that the shared MIME database gives each file named on the command
// line, one per line, as a file manager would see it.
#include <QCoreApplication>
#include <QMimeDatabase>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QMimeDatabase database;
    const QStringList files = QCoreApplication::arguments().mid(1);
    for (const QString& file : files)
        out << database.mimeTypeForFile(file).name() << '\n';
    return 0;
}
