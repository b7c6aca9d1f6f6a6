// Writes the program's window icon for the desktop's icon theme: PNGs at the
// theme's sizes and the scalable SVG, all from the drawing the window uses.
//
//   icon_writer <folder>   makes <folder>/<size>x<size>/apps/<name>.png and
//                          <folder>/scalable/apps/<name>.svg

#include <QDir>
#include <QFile>
#include <cstdio>

#include "window/pictures/PictureArt.h"

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_writer <folder> <icon name>\n");
        return 2;
    }
    const QString root = QFile::decodeName(argv[1]);
    const QString name = QFile::decodeName(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) || !WindowIconImage(size).save(dir + '/' + name + ".png")) {
            std::fprintf(stderr, "icon_writer: cannot write the %d px icon in %s\n", size, qPrintable(dir));
            return 1;
        }
    }
    const QString dir = root + "/scalable/apps";
    QFile svg(dir + '/' + name + ".svg");
    if (!QDir().mkpath(dir) || !svg.open(QIODevice::WriteOnly) || svg.write(WindowIconSvg()) < 0) {
        std::fprintf(stderr, "icon_writer: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
