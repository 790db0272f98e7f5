// The application object: the program's title, the font substitutions, the
// icon, and the last place that catches an error: an exception that leaves
// the handling of an event is reported in the error box and the loop goes on
// with the next event. Also whether a display is there at all; the title and
// the locale's decimal separator, which the command line shares, are in
// programinfo.h.
#pragma once

#include "programinfo.h"

#include <QApplication>
#include <QLocale>

#include <string>

namespace parabola::ui {

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Whether a key press, key release or shortcut is being handled right now
// (through the Application above): what the user did was done by a key.
bool handlingKey();

// Qt's own texts (the edit fields' context menus, the standard buttons, the
// file and print dialogs) in the language of a locale, from Qt's translation
// folder; any earlier one is removed first. False when Qt has none for it,
// and then Qt speaks English.
bool installQtTranslation(const QLocale& locale);

// Whether Qt has a platform to show windows on: a display, or a platform
// chosen explicitly (the tests choose "offscreen").
bool displayAvailable();
// Names the program as it was started, so that the hint can be pasted.
inline std::string noDisplayMessage(const char* program)
{
    return std::string("Parabola needs a graphical display and none is available; run it under a virtual one with: "
                       "xvfb-run -a ") +
           program;
}

}  // namespace parabola::ui
