// "Postup": the working of the main window's last computation, one step a
// row (its heading and its formula as plain text), with buttons that copy
// it as text or as LaTeX. A view: it shows a working computed by
// working/, and knows no arithmetic. Each formula's label reads its step
// in Czech words to a screen reader.
#pragma once

#include "working.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace parabola::ui {

class WorkingWindow : public QWidget {
public:
    WorkingWindow();

    // Shows the working in front, in place of the one shown before.
    void showWorking(const working::Working& working);

    QPushButton* copyTextButton;
    QPushButton* copyLatexButton;
    QPushButton* closeButton;
    // One heading and one formula a step, in order.
    std::vector<QLabel*> stepTitles, stepFormulas;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QScrollArea* scroll_;
    QWidget* steps_ = nullptr;
    working::Working working_;
};

}  // namespace parabola::ui
