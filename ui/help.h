// "Nápověda": the user's guide, written in Czech as Markdown (docs/navod.md)
// and built into the program, shown in a window of its own that F1 opens
// from every window of the program.
#pragma once

#include <QTextBrowser>

#include <functional>

namespace parabola::ui {

class HelpWindow : public QTextBrowser {
public:
    HelpWindow();

    // Shows the guide in front, from its top the first time.
    void open();
};

// F1 in the window runs `openHelp`.
void installHelpKey(QWidget& window, std::function<void()> openHelp);

}  // namespace parabola::ui
