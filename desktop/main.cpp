// Start-up: with arguments, the command line draws a picture into a file on
// the offscreen platform and ends; without, the application object with its
// title, the main window shown (the other two are made hidden right after
// it), the event loop, exit code 0.
#include "application.h"
#include "commandline.h"
#include "program.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace parabola::ui;
    if (wantsCommandLine(argc)) {
        // No window is ever shown: no display is needed, and none is used.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // Only the command's own lines reach the terminal, not Qt's notes
        // about the offscreen platform.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtFatalMsg)
                std::cerr << message.toStdString() << '\n';
        });
        Application application(argc, argv);
        // The arguments as bytes: Application::arguments() has decoded them
        // already, and a file name that is not UTF-8 would have lost its bytes.
        return runCommandLine(argc, argv, std::cout, std::cerr);
    }
    // Without a display Qt would abort inside its platform plugin with a
    // message about xcb; say plainly what is missing instead.
    if (!displayAvailable()) {
        std::cerr << noDisplayMessage(argv[0]) << '\n';
        return 1;
    }
    Application application(argc, argv);
    Program program{parabola::NumberText(localeDecimalSeparator())};
    return program.run();
}
