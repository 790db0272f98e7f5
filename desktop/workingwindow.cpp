/*
 * Shows a computed working as a scrollable list of steps and copies it to the clipboard as text or
 * LaTeX. The constructor builds the fixed frame once, a scroll area above a row of buttons, and
 * showWorking() then replaces the scroll area's content on each call. It also stores the working,
 * and the copy buttons render from that stored value instead of reading the labels back.
 */
#include "workingwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace parabola::ui {

WorkingWindow::WorkingWindow()
{
    setObjectName(QStringLiteral("WorkingWindow"));
    setWindowTitle(QStringLiteral("Postup"));
    setAccessibleName(QStringLiteral("Postup řešení"));
    auto* layout = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    // The steps widget follows the viewport's width, so that long formulas wrap to it.
    scroll_->setWidgetResizable(true);
    layout->addWidget(scroll_, 1);

    auto* buttons = new QHBoxLayout;
    copyTextButton = new QPushButton(QStringLiteral("Kopírovat jako text"), this);
    copyLatexButton = new QPushButton(QStringLiteral("Kopírovat jako LaTeX"), this);
    closeButton = new QPushButton(QStringLiteral("Zavřít"), this);
    copyTextButton->setObjectName(QStringLiteral("copyWorkingText"));
    copyLatexButton->setObjectName(QStringLiteral("copyWorkingLatex"));
    closeButton->setObjectName(QStringLiteral("closeWorking"));
    copyTextButton->setAccessibleDescription(QStringLiteral("Zkopíruje celý postup jako prostý text"));
    copyLatexButton->setAccessibleDescription(QStringLiteral("Zkopíruje celý postup jako LaTeX"));
    buttons->addWidget(copyTextButton);
    buttons->addWidget(copyLatexButton);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    layout->addLayout(buttons);

    connect(copyTextButton, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(QString::fromStdString(working::render(working_, working::Format::Text)));
    });
    connect(copyLatexButton, &QPushButton::clicked, this, [this] {
        QApplication::clipboard()->setText(QString::fromStdString(working::render(working_, working::Format::Latex)));
    });
    // Closing only hides the window, so showWorking() can show the same object again.
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 600);
}

void WorkingWindow::showWorking(const working::Working& working)
{
    // A copy, so the buttons do not depend on how long the caller keeps its working.
    working_ = working;
    // Emptied first, because the labels these pointers name are deleted with the old steps widget
    // below.
    stepTitles.clear();
    stepFormulas.clear();
    steps_ = new QWidget;
    auto* grid = new QGridLayout(steps_);
    grid->setVerticalSpacing(10);
    grid->setHorizontalSpacing(16);
    QFont formulaFont = font();
    // Relative to the window's font: 10 pt gives 13.5 pt.
    formulaFont.setPointSizeF(formulaFont.pointSizeF() * 1.35);
    int row = 0;
    for (const working::Step& step : working.steps) {
        auto* title = new QLabel(QString::fromStdString(step.title) + QLatin1Char(':'), steps_);
        QFont titleFont = font();
        titleFont.setBold(true);
        title->setFont(titleFont);
        title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        auto* formula = new QLabel(QString::fromStdString(working::plainText(step.formula)), steps_);
        formula->setFont(formulaFont);
        formula->setWordWrap(true);
        formula->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        // Must follow the interaction flags: selection by keyboard sets the label to click focus
        // only, and Tab would then skip the formula.
        formula->setFocusPolicy(Qt::StrongFocus);
        // A screen reader reads the step in words, not the symbols.
        formula->setAccessibleName(QString::fromStdString(step.title));
        formula->setAccessibleDescription(QString::fromStdString(working::spoken(step.formula)));
        grid->addWidget(title, row, 0);
        grid->addWidget(formula, row, 1);
        stepTitles.push_back(title);
        stepFormulas.push_back(formula);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    // The empty row after the last step takes the spare height: with three steps in rows 0 to 2,
    // row 3 stretches and the steps stay together at the top.
    grid->setRowStretch(row, 1);
    scroll_->setWidget(steps_);  // deletes the previous steps
    show();
    // show() does nothing for a window already visible, perhaps behind another, so it is raised
    // and activated too.
    raise();
    activateWindow();
}

void WorkingWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace parabola::ui
