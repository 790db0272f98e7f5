// The print dialog, in a module of its own (parabola_print) that the program
// loads when it first prints: Qt's print support (and the print system it
// talks to) is not loaded at start-up for a feature most starts never use.
#pragma once

#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace parabola::ui {

// Prints on the printer chosen in the dialog: `print` draws on it. True also
// when the dialog was cancelled; false when printing failed.
using PrintThroughDialog = bool (*)(QWidget* parent, const QString& title,
                                    const std::function<bool(QPagedPaintDevice&)>& print);

// The symbol the module exports, of type PrintThroughDialog.
inline constexpr const char* printThroughDialogSymbol = "parabolaPrintThroughDialog";

// The dialog from the module, loaded at the first call from where the
// program keeps it (or from `module`, a path, when given); null when it
// cannot be loaded, and then `failure` says why.
PrintThroughDialog loadPrintDialog(QString* failure, const QString& module = {});

}  // namespace parabola::ui
