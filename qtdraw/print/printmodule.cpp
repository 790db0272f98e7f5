// Finding and loading the module parabola_print.
#include "printdialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QStringList>

namespace parabola::ui {

PrintThroughDialog loadPrintDialog(QString* failure, const QString& module)
{
    static QLibrary library;
    static PrintThroughDialog dialog = nullptr;
    if (dialog != nullptr)
        return dialog;
    // Beside the program in the build tree, in the program's library folder
    // once installed.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    const QStringList places =
        module.isEmpty() ? QStringList{programFolder.filePath(QStringLiteral(PARABOLA_PRINT_MODULE)),
                                       programFolder.filePath(QStringLiteral(PARABOLA_PRINT_MODULE_INSTALLED))}
                         : QStringList{module};
    for (const QString& place : places) {
        library.setFileName(place);
        if (library.load())
            break;
    }
    dialog = reinterpret_cast<PrintThroughDialog>(library.resolve(printThroughDialogSymbol));
    if (dialog == nullptr && failure != nullptr)
        *failure = library.errorString();
    return dialog;
}

}  // namespace parabola::ui
