// The main window `Form1`: the roots group and the coefficients group, the
// results (vertex, discriminant, roots) and the typeset equation line. A view
// of the program core: it shows the main window's state, forwards the user's
// typing and clicks to the session, and knows no rule of its own.
#pragma once

#include "driver.h"
#include "form.h"

#include "working.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <optional>

namespace parabola::ui {

class Bevel;

class MainWindow : public Form, public WindowView {
public:
    explicit MainWindow(Driver& driver);

    // Controls, named as in the window's definition.
    QLabel* Label1;
    Bevel* Bevel1;
    QLabel *Label4, *Label14, *Label15, *Label5, *Label17, *Label16, *Label6, *Label18;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QPushButton* BitBtn1;
    QLabel *Label27, *Label20, *Label21, *Label22, *Label19, *Label23, *Label24, *Label25, *Label26;
    QLabel *Label39, *Label7, *Label8, *Label11, *Label12;
    Bevel* Bevel2;
    QLabel *Label28, *Label29, *Label30;
    QLineEdit *Edit4, *Edit5, *Edit6;
    QPushButton* BitBtn4;
    QLabel *Label33, *Label34, *Label35, *Label31, *Label36, *Label38, *Label37, *Label32;
    QLabel *Label10, *Label9, *Label13;
    QPushButton *BitBtn2, *BitBtn3;
    QLabel *Label2, *Label3;
    // "Postup": the working of the last computation, once there is one.
    QPushButton* workingButton;

    // Shows the working of a group's settled texts; set by the program.
    std::function<void(working::Group, const FieldTexts&)> showWorking;

    Form& form() override { return *this; }
    void render(const session::Session& session) override;
    void focus(session::Control control) override;
    session::Control controlOf(const QWidget* widget) const override;

private:
    void createControls();
    void describeControls();
    void createShortcuts();
    void forwardEvents();
    void rememberComputation(working::Group group);

    Driver& driver_;
    // The group and the settled texts of the last "Vypočítej".
    std::optional<std::pair<working::Group, FieldTexts>> lastComputation_;
};

}  // namespace parabola::ui
