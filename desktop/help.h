// "Nápověda": the user's guide, written in Czech as Markdown (docs/navod.md)
// and built into the program, shown in a window of its own that F1 opens
// from every window of the program.
#pragma once

#include "form.h"

#include <QTextBrowser>

#include <functional>

namespace parabola::ui {

// The parts of the guide that F1 opens at: the one of the window it was
// pressed in.
enum class GuideSection { MainWindow, GraphWindow, PointsWindow, WorkingWindow };

class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    HelpWindow();

    // Shows the guide in front, scrolled to the section's heading. Opened on
    // a screen lower or narrower than the guide, it is made as small as the
    // screen needs and its whole frame put on it; its text scrolls anyway.
    // Escape closes it.
    void open(GuideSection section = GuideSection::MainWindow);
    // Hiding measures the frame first.
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void scrollTo(GuideSection section);

    FrameMemory frame_;
};

// F1 in the window runs `openHelp`.
void installHelpKey(QWidget& window, std::function<void()> openHelp);

}  // namespace parabola::ui
