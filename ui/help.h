// "Nápověda": the user's guide, written in Czech as Markdown (docs/navod.md)
// and built into the program, shown in a window of its own that F1 opens
// from every window of the program.
#pragma once

#include "form.h"

#include <QTextBrowser>

#include <functional>

namespace parabola::ui {

class HelpWindow : public QTextBrowser {
public:
    HelpWindow();

    // Shows the guide in front, from its top the first time. Opened on a
    // screen lower or narrower than the guide, it is made as small as the
    // screen needs and its whole frame put on it; its text scrolls anyway.
    void open();
    // Hiding measures the frame first.
    void setVisible(bool visible) override;

private:
    FrameMemory frame_;
};

// F1 in the window runs `openHelp`.
void installHelpKey(QWidget& window, std::function<void()> openHelp);

}  // namespace parabola::ui
