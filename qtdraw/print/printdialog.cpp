// The module parabola_print: Qt's print dialog over a QPrinter.
#include "printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

// C linkage keeps the name unmangled, so loadPrintDialog can resolve it by
// printThroughDialogSymbol.
extern "C" Q_DECL_EXPORT bool parabolaPrintThroughDialog(QWidget* parent, const QString& title,
                                                         const std::function<bool(QPagedPaintDevice&)>& print)
{
    // The loader casts the resolved address unchecked, so a signature differing from the header's
    // must fail here.
    static_assert(std::is_same_v<decltype(&parabolaPrintThroughDialog), parabola::ui::PrintThroughDialog>);
    QPrinter printer;
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return true;
    return print(printer);
}
