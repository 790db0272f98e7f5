// Writes the program's icon into a hicolor icon theme folder, at every size
// the desktop asks for and as vectors, from the code that draws it in the
// program: make_icons <folder> <icon name>.
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons FOLDER ICON-NAME\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString place = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        if (!QDir().mkpath(place) || !parabola::ui::programIconImage(size).save(place + "/" + name + ".png")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(place));
            return 1;
        }
    }
    const QString place = folder + QStringLiteral("/scalable/apps");
    QFile svg(place + "/" + name + ".svg");
    const std::string text = parabola::ui::programIconSvg();
    if (!QDir().mkpath(place) || !svg.open(QIODevice::WriteOnly)
        || svg.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) {
        std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
