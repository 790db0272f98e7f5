// The graph picture as it leaves the program: its file formats, the file name
// an equation suggests, writing a file whole or not at all. (The printed page
// is composed with the picture, in graphpicture.h.)
// Knows no windows; the graph window and the command line both use it.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace parabola::ui {

enum class PictureFormat { Png, Svg };

// By the file name's extension, in any case; nothing for any other.
std::optional<PictureFormat> pictureFormatOf(const QString& path);

// The picture's file name without extension for an equation caption:
// "y = x² - 5 x + 6" gives "parabola_x2-5x+6".
QString pictureBaseName(const QString& caption);

// Why writeWhole wrote nothing.
struct WriteFailure {
    enum class Kind {
        // The target exists and is not a regular file, also after following
        // symbolic links: a folder, a device, a pipe. Nothing was tried.
        NotRegularFile,
        // The folder is missing or closed to writing, the file is read-only,
        // or the writing itself failed (a full disk).
        Failed,
    };
    Kind kind = Kind::Failed;
    QString message;  // a Czech sentence naming the file and the reason

    // The message alone, for a caller that only shows it: an
    // std::optional<WriteFailure> converts to an std::optional<QString>.
    operator QString() const { return message; }  // NOLINT: implicit on purpose
};

// What a file holds, for the message that names it: "Obrázek nelze
// uložit…", "Pracovní list nelze uložit…".
enum class FileContent { Picture, Worksheet };

// Writes the bytes to a temporary file beside the target and renames it into
// place only when it is complete, so a failure leaves no half-written file
// and an existing file as it was. Returns nothing on success.
std::optional<WriteFailure> writeWhole(const QString& path, const QByteArray& bytes,
                                       FileContent content = FileContent::Picture);

}  // namespace parabola::ui
