// The graph window `graf`: the picture of the parabola on a 1002 x 641 image
// and the controls below it. Its handlers read their controls, run one named
// step of the graph engine and redraw through `vykresli`; the engine does the
// arithmetic and the drawing on the window's Qt surface and sees the controls
// through `GraphControls`. Also the equation caption (`rovnice`) and the
// discriminant panel (`CheckBox9Click`), which only set label texts.
//
// Redraws nest as the handlers do: a check box changed from code runs its
// handler (and its redraw) there and then, and every redraw ends by
// refreshing the points table window while it is showing.
#pragma once

#include "form.h"
#include "qtsurface.h"

#include "engine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace parabola::ui {

struct Program;
class AllSteps;
class Bevel;
class CheckBox;
class Stepper;

class Tgraf : public Form {
    Q_OBJECT
public:
    explicit Tgraf(Program& program);
    ~Tgraf() override;

    // Controls, named as in the window's definition.
    QWidget* Image1;
    QLabel *Label3, *Label11, *Label12;
    CheckBox* CheckBox9;
    QLabel *Label13, *Label14, *Label15, *Label17, *Label16;
    QLabel* Label1;
    Bevel *Bevel1, *Bevel2, *Bevel3;
    CheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6, *CheckBox7, *CheckBox8;
    QPushButton* BitBtn2;
    QLineEdit* LabeledEdit1;
    QLabel* LabeledEdit1Label;
    QLabel *Label5, *Label4;
    QPushButton* BitBtn4;
    QLabel *Label2, *Label7, *Label9, *Label6, *Label8, *Label10;
    Stepper *UpDown2, *UpDown1, *UpDown4, *UpDown3;
    QPushButton *Button1, *BitBtn1;

    void vykresli();
    void rovnice();

    void FormShow();
    void FormClose();
    void BitBtn1Click();
    void BitBtn1MouseMove();
    void BitBtn2Click();
    void BitBtn4Click();
    void LabeledEdit1Click();
    void CheckBox6Click();
    void CheckBox8Click();
    void CheckBox9Click();
    void UpDownClick();
    void Button1Click();

    bool editarmed = false;

    const QtSurface& surface() const { return surface_; }
    graph::GraphEngine& engine() { return engine_; }

signals:
    // After every run of the pipeline, also one that failed half-way: the
    // image then shows what was drawn up to the fault.
    void redrawn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Controls;

    void createControls();
    void bindHandlers();
    void refreshTable();
    // What "Zpět" and closing share: the main window shown, the points
    // deleted, the discriminant panel emptied.
    void leaveSteps(AllSteps& steps);

    Program& program_;
    QtSurface surface_;
    std::unique_ptr<Controls> controls_;
    graph::GraphEngine engine_;
};

}  // namespace parabola::ui
