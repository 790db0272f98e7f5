// The main window: the roots group and the coefficients group, the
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

#include <array>
#include <functional>
#include <optional>
#include <utility>

namespace parabola::ui {

class Bevel;

class MainWindow : public Form, public WindowView {
public:
    explicit MainWindow(Driver& driver);

    // The window's title line and its two boxes.
    QLabel* titleLabel;
    Bevel *rootsFrame, *coefficientsFrame;
    // The roots group: "x₁ =", "x₂ =", "a =" with their fields.
    QLabel *rootX1LetterLabel, *rootX1SubscriptLabel, *rootX1EqualsLabel;
    QLabel *rootX2LetterLabel, *rootX2SubscriptLabel, *rootX2EqualsLabel;
    QLabel *rootALetterLabel, *rootAEqualsLabel;
    QLineEdit *rootX1Field, *rootX2Field, *rootAField;
    QPushButton* computeFromRootsButton;
    // The vertex "xᵥ = …", "yᵥ = …"; the captions show only with a value.
    QLabel* vertexHeadingLabel;
    QLabel *vertexXLetterLabel, *vertexXSubscriptLabel, *vertexXEqualsLabel, *vertexXLabel;
    QLabel *vertexYLetterLabel, *vertexYSubscriptLabel, *vertexYEqualsLabel, *vertexYLabel;
    // The discriminant "D = 25" and its square root "√D = 5".
    QLabel *discriminantHeadingLabel, *discriminantRelationLabel, *discriminantValueLabel;
    QLabel *radicalSignLabel, *radicalTextLabel;
    // The coefficients group: "a =", "b =", "c =" with their fields.
    QLabel *aCaptionLabel, *bCaptionLabel, *cCaptionLabel;
    QLineEdit *aField, *bField, *cField;
    QPushButton* computeFromCoefficientsButton;
    // The roots "x₁ = …", "x₂ = …".
    QLabel *root1LetterLabel, *root1SubscriptLabel, *root1EqualsLabel, *root1Label;
    QLabel *root2LetterLabel, *root2SubscriptLabel, *root2EqualsLabel, *root2Label;
    // The equation line: the coefficient text, the raised 2, the tail.
    QLabel *equationCoefficientLabel, *equationExponentLabel, *equationTailLabel;
    QPushButton *drawGraphButton, *endButton;
    // "Parabola 1.0", "výukový program".
    QLabel *programNameLabel, *programSubtitleLabel;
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
    // Each field with the field of the state it shows.
    std::array<std::pair<session::Field, QLineEdit*>, session::fieldCount> fields() const;

    Driver& driver_;
};

}  // namespace parabola::ui
