// Start-up: the application object with its title, the three windows created
// hidden, the event loop showing the main window, exit code 0.
#include "application.h"
#include "program.h"

#include <iostream>

int main(int argc, char** argv)
{
    using namespace parabola::ui;
    // Without a display Qt would abort inside its platform plugin with a
    // message about xcb; say plainly what is missing instead.
    if (!displayAvailable()) {
        std::cerr << noDisplayMessage << '\n';
        return 1;
    }
    Application application(argc, argv);
    Program program{parabola::NumberText(localeDecimalSeparator())};
    program.createWindows();
    return program.run();
}
