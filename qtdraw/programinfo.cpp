/*
 * Reads the decimal separator from the system locale, as UTF-8.
 */
#include "programinfo.h"

#include <QLocale>

namespace parabola::ui {

std::string localeDecimalSeparator() { return QLocale::system().decimalPoint().toStdString(); }

}  // namespace parabola::ui
