// The application object: the program's title, the font substitutions, the
// icon, and the last place that catches an error: an exception that leaves
// the handling of an event is reported in the error box and the loop goes on
// with the next event. Also what start-up reads from its surroundings: the
// locale's decimal separator and whether a display is there at all.
#pragma once

#include <QApplication>
#include <QLocale>

#include <string>

namespace parabola::ui {

inline const char* const applicationTitle = "Parabola";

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

// The decimal separator of the user's locale, read once at start-up.
std::string localeDecimalSeparator();

// Whether Qt has a platform to show windows on: a display, or a platform
// chosen explicitly (the tests choose "offscreen").
bool displayAvailable();
inline const char* const noDisplayMessage =
    "Parabola needs a graphical display and none is available; run it under a virtual one with: "
    "xvfb-run -a build/ui/parabola";

}  // namespace parabola::ui
