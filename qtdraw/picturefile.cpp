#include "picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace parabola::ui {

std::optional<PictureFormat> pictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return PictureFormat::Png;
    if (suffix == QLatin1String("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

QString pictureBaseName(const QString& caption)
{
    QString equation = caption;
    const qsizetype equals = equation.indexOf(QLatin1Char('='));
    if (equals >= 0)
        equation = equation.mid(equals + 1);
    equation.replace(QChar(0x00B2), QLatin1Char('2'));
    QString name;
    for (const QChar character : equation) {
        // Only what every file system takes in a name.
        if (character.isLetterOrNumber() || QStringLiteral("+-,.").contains(character))
            name.append(character);
    }
    return QStringLiteral("parabola_") + name;
}

std::optional<WriteFailure> writeWhole(const QString& path, const QByteArray& bytes, FileContent content)
{
    const QFileInfo target(path);
    const QString what =
        content == FileContent::Worksheet ? QStringLiteral("Pracovní list") : QStringLiteral("Obrázek");
    const auto failure = [&](WriteFailure::Kind kind, const QString& reason) {
        return WriteFailure{
            kind,
            QStringLiteral("%1 nelze uložit do souboru „%2“: %3.").arg(what, QDir::toNativeSeparators(path), reason)};
    };
    if (!target.absoluteDir().exists())
        return failure(WriteFailure::Kind::Failed, QStringLiteral("složka neexistuje"));
    // Saving puts a new file in the target's place, or in the place of what a
    // link points to: a device or a pipe would become a regular file.
    if (target.isDir())
        return failure(WriteFailure::Kind::NotRegularFile, QStringLiteral("je to složka"));
    if (target.exists() && !target.isFile())
        return failure(WriteFailure::Kind::NotRegularFile, QStringLiteral("není to obyčejný soubor"));
    if (target.exists() && !target.isWritable())
        return failure(WriteFailure::Kind::Failed, QStringLiteral("soubor nelze přepsat"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(WriteFailure::Kind::Failed, QStringLiteral("do složky nelze zapisovat"));
    // A picture smaller than the file's write buffer reaches the disk only at
    // the commit, and Qt 6.4's commit ignores a failure of that last flush: on
    // a full disk it would put an empty file in place and succeed. So the
    // bytes are flushed and checked first; without a commit the temporary
    // file is removed.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return failure(WriteFailure::Kind::Failed, QStringLiteral("zápis selhal"));
    if (!file.commit())
        return failure(WriteFailure::Kind::Failed, QStringLiteral("zápis selhal"));
    return std::nullopt;
}

}  // namespace parabola::ui
