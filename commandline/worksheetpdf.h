// The worksheet as a printable PDF: A4 portrait, the title and a line for the
// student's name, the exercises numbered with room to write, each graph
// exercise with the graph window's picture of its parabola (drawn by the
// program core as vectors, its curve exact, as the print draws it), then the
// answers on pages of their own. Takes a worksheet from worksheet/worksheet.h; knows no
// windows. A QGuiApplication must exist (the offscreen platform will do).
//
// The same worksheet gives the same bytes except the date, in every process:
// QPdfWriter writes the moment of writing as the document's /CreationDate,
// one line of the file; the creator and the title are fixed.
#pragma once

#include "worksheet.h"

#include <QByteArray>
#include <QString>

namespace parabola::ui {

// The PDF's bytes; empty when the painter cannot start on the page.
QByteArray worksheetPdf(const worksheet::Worksheet& sheet);

// Writes the PDF whole or not at all (picturefile.h's writeWhole). Returns
// false with `error` (when given) set to one Czech sentence naming the file
// and the reason.
bool writeWorksheetPdf(const worksheet::Worksheet& sheet, const QString& path, QString* error);

}  // namespace parabola::ui
