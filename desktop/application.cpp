#include "application.h"

#include "controls.h"
#include "errorreport.h"
#include "pictures.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

namespace parabola::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(applicationTitle));
    // Wayland's app id and the desktop entry's name: a dock matches the
    // windows to their launcher (X11's window class is the application
    // name, the entry's StartupWMClass).
    setDesktopFileName(QStringLiteral(PARABOLA_APP_ID));
    // The program ends when its main window closes, not when the last window does.
    setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    installQtTranslation(QLocale::system());
    setWindowIcon(programIcon());
}

bool installQtTranslation(const QLocale& locale)
{
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    if (!translator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

namespace {

int keysBeingHandled = 0;

bool isKey(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool handlingKey() { return keysBeingHandled > 0; }

bool Application::notify(QObject* receiver, QEvent* event)
{
    struct KeyScope {
        bool key;
        explicit KeyScope(bool isKey) : key(isKey) { keysBeingHandled += key; }
        ~KeyScope() { keysBeingHandled -= key; }
    } scope(isKey(*event));
    // The program core reports the faults of its rules; this catches what
    // leaves any other event handling, such as painting.
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportException(std::current_exception());
        return true;
    }
}

bool displayAvailable()
{
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace parabola::ui
