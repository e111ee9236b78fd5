// Writes the program icon as PNG files for the desktop, one per size asked for:
// <folder>/<N>x<N>/torvex.png. It draws them with the same function that gives the
// windows their icon, so the desktop and the title bar show the same picture.
#include "ui/pictures.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    // A build step has no screen, and every file must have exactly the pixels its name says,
    // whatever scaling the user's environment asks for.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_SCALE_FACTOR");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QGuiApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: %s <output folder> <size>...\n", argv[0]);
        return 2;
    }
    const QDir out(args[1]);
    for (qsizetype i = 2; i < args.size(); ++i) {
        bool ok = false;
        const int size = args[i].toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "not an icon size: %s\n", qPrintable(args[i]));
            return 2;
        }
        const QString sub = QStringLiteral("%1x%1").arg(size);
        const QString path = out.filePath(sub + QStringLiteral("/torvex.png"));
        const QImage image = torvex::programIconPixmap(size).toImage();
        if (image.size() != QSize(size, size)) {
            std::fprintf(stderr, "the icon for %d pixels came out %dx%d\n", size, image.width(), image.height());
            return 1;
        }
        if (!out.mkpath(sub) || !image.save(path, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
