#include "mainwindow.h"

#include "accessibility.h"
#include "controls.h"
#include "errorreport.h"
#include "graphwindow.h"
#include "pictures.h"
#include "placement.h"
#include "program.h"

#include <QCoreApplication>
#include <QShortcut>

namespace parabola::ui {

namespace {

using namespace qcolors;

QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top)
{
    auto* edit = new EditField(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, top, 81, 32);
    edit->setFont(fontOf(sansSerifFace, 19));
    return edit;
}

void moveLeft(QLabel& label, int left) { label.move(left, label.y()); }

QString qtext(const std::string& utf8) { return QString::fromStdString(utf8); }

FieldTexts textsOf(const QLineEdit& first, const QLineEdit& second, const QLineEdit& third)
{
    return {first.text().toStdString(), second.text().toStdString(), third.text().toStdString()};
}

}  // namespace

// vypocet: the results of the common steps, shown as the model completes them.
class TForm1::Vypocet : public EquationSteps {
public:
    explicit Vypocet(TForm1& form) : form_(form) {}
    void discriminantReady() override { form_.showDiscriminant(); }
    void vertexXReady() override { form_.showVertexX(); }
    void vertexYReady() override { form_.showVertexY(); }
    void leadingTextReady() override { form_.placeEquation(); }
    void textPiecesReady() override { form_.showEquation(); }

protected:
    TForm1& form_;
};

// "Vypočítej" of the roots group: the settled fields, the entered roots as
// soon as b and c are known, then vypocet.
class TForm1::RootsDisplay : public Vypocet {
public:
    using Vypocet::Vypocet;
    void fieldsSettled(const FieldTexts& texts) override
    {
        form_.Edit1->setText(qtext(texts[0]));
        form_.Edit2->setText(qtext(texts[1]));
        form_.Edit3->setText(qtext(texts[2]));
    }
    void coefficientsReady() override
    {
        const Program& program = form_.program_;
        setLabelText(*form_.Label31, program.numbers.format(program.equation.x1));
        setLabelText(*form_.Label32, program.numbers.format(program.equation.x2));
        form_.speakResults();
    }
};

// "Vypočítej" of the coefficients group: the settled fields, then vypocet.
class TForm1::CoefficientsDisplay : public Vypocet {
public:
    using Vypocet::Vypocet;
    void fieldsSettled(const FieldTexts& texts) override
    {
        form_.Edit4->setText(qtext(texts[0]));
        form_.Edit5->setText(qtext(texts[1]));
        form_.Edit6->setText(qtext(texts[2]));
    }
};

TForm1::TForm1(Program& program) : program_(program)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Parabola"));
    setFrame(31, 31, 673, 588);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::moneyGreen);
    createControls();
    describeControls();
    createShortcuts();
    bindHandlers();
    setShowHandler([this] { FormShow(); });
    setCloseAction(CloseAction::EndProgram);
}

void TForm1::createControls()
{
    const QFont big = fontOf(sansSerifFace, 32);
    const QFont medium = fontOf(sansSerifFace, 19);
    const QFont equation = fontOf(equationFace, 32);
    const QFont buttonFont = fontOf(sansSerifFace, 13, Weight::Bold);

    Bevel1 = new Bevel(this, "Bevel1", QRect(16, 48, 185, 193));
    Bevel2 = new Bevel(this, "Bevel2", QRect(464, 40, 185, 201));

    Label1 = makeLabel(this, "Label1", 16, 16, QStringLiteral("Kvadratická rovnice a funkce"),
                       fontOf(sansSerifFace, 19, Weight::Bold), navy);

    // The roots group.
    Label4 = makeLabel(this, "Label4", 32, 56, QStringLiteral("x"), big);
    Label14 = makeLabel(this, "Label14", 48, 72, QStringLiteral("1"), medium);
    Label15 = makeLabel(this, "Label15", 64, 56, QStringLiteral("="), big);
    Edit1 = makeEdit(this, "Edit1", 88, 56);
    Label5 = makeLabel(this, "Label5", 32, 104, QStringLiteral("x"), big);
    Label17 = makeLabel(this, "Label17", 48, 120, QStringLiteral("2"), medium);
    Label16 = makeLabel(this, "Label16", 64, 104, QStringLiteral("="), big);
    Edit2 = makeEdit(this, "Edit2", 88, 104);
    Label6 = makeLabel(this, "Label6", 32, 152, QStringLiteral("a"), big);
    Label18 = makeLabel(this, "Label18", 64, 152, QStringLiteral("="), big);
    Edit3 = makeEdit(this, "Edit3", 88, 152);
    BitBtn1 = makeButton(this, "BitBtn1", QRect(88, 200, 83, 33), QStringLiteral("Vypočítej"), buttonFont, navy);

    // The vertex and the discriminant.
    Label27 = makeLabel(this, "Label27", 280, 72, QStringLiteral("Vrchol paraboly:"), medium);
    Label20 = makeLabel(this, "Label20", 288, 104, QString(), big);
    Label21 = makeLabel(this, "Label21", 304, 120, QString(), medium);
    Label22 = makeLabel(this, "Label22", 320, 104, QString(), big);
    Label19 = makeLabel(this, "Label19", 360, 104, QString(), big);
    Label23 = makeLabel(this, "Label23", 288, 152, QString(), big);
    Label24 = makeLabel(this, "Label24", 304, 168, QString(), medium);
    Label25 = makeLabel(this, "Label25", 320, 152, QString(), big);
    Label26 = makeLabel(this, "Label26", 360, 152, QString(), big);
    Label39 = makeLabel(this, "Label39", 280, 216, QStringLiteral("Diskriminant:"), medium);
    Label7 = makeLabel(this, "Label7", 280, 256, QString(), big);
    Label8 = makeLabel(this, "Label8", 344, 256, QString(), big);
    Label11 = makeLabel(this, "Label11", 272, 312, QString(), fontOf(symbolFace, 35));
    Label12 = makeLabel(this, "Label12", 296, 312, QStringLiteral(" "), big);

    // The coefficients group.
    Label28 = makeLabel(this, "Label28", 480, 56, QStringLiteral("a = "), big);
    Edit4 = makeEdit(this, "Edit4", 536, 56);
    Label29 = makeLabel(this, "Label29", 480, 104, QStringLiteral("b = "), big);
    Edit5 = makeEdit(this, "Edit5", 536, 104);
    Label30 = makeLabel(this, "Label30", 480, 152, QStringLiteral("c = "), big);
    Edit6 = makeEdit(this, "Edit6", 536, 152);
    BitBtn4 = makeButton(this, "BitBtn4", QRect(536, 200, 81, 33), QStringLiteral("Vypočítej"), buttonFont, navy);

    // The roots.
    Label33 = makeLabel(this, "Label33", 480, 264, QStringLiteral("x"), big);
    Label34 = makeLabel(this, "Label34", 496, 280, QStringLiteral("1"), medium);
    Label35 = makeLabel(this, "Label35", 512, 264, QStringLiteral("="), big);
    Label31 = makeLabel(this, "Label31", 544, 264, QStringLiteral(" "), big);
    Label36 = makeLabel(this, "Label36", 480, 328, QStringLiteral("x"), big);
    Label38 = makeLabel(this, "Label38", 496, 344, QStringLiteral("2"), medium);
    Label37 = makeLabel(this, "Label37", 512, 328, QStringLiteral("="), big);
    Label32 = makeLabel(this, "Label32", 544, 328, QStringLiteral(" "), big);

    // The equation line: coefficient text, the raised 2, the tail.
    Label10 = makeLabel(this, "Label10", 40, 384, QString(), equation, navy);
    Label9 = makeLabel(this, "Label9", 96, 376, QStringLiteral(" "), fontOf(sansSerifFace, 23), navy);
    Label13 = makeLabel(this, "Label13", 104, 384, QString(), equation, navy);

    BitBtn2 = makeButton(this, "BitBtn2", QRect(472, 520, 97, 33), QStringLiteral("Kresli graf"), buttonFont, navy);
    BitBtn3 = makeButton(this, "BitBtn3", QRect(576, 520, 89, 33), QStringLiteral("Konec"), buttonFont, red);
    BitBtn3->setIcon(abortGlyph());
    BitBtn3->setIconSize(QSize(16, 16));

    Label2 = makeLabel(this, "Label2", 488, 568, QStringLiteral("Parabola 1.0"), fontOf(sansSerifFace, 11), green);
    Label3 = makeLabel(this, "Label3", 584, 568, QStringLiteral("výukový program"), fontOf(sansSerifFace, 11), green);

    QWidget* const tabOrder[] = {Edit1, Edit2, Edit3, BitBtn1, BitBtn2, BitBtn3, Edit4, Edit5, Edit6, BitBtn4};
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
}

void TForm1::describeControls()
{
    const std::pair<QWidget*, const char*> names[] = {
        {Edit1, "x₁ (kořen)"},           {Edit2, "x₂ (kořen)"},
        {Edit3, "a (ke kořenům)"},       {Edit4, "a (koeficient)"},
        {Edit5, "b (koeficient)"},       {Edit6, "c (koeficient)"},
        {BitBtn1, "Vypočítej z kořenů"}, {BitBtn4, "Vypočítej z koeficientů"},
        {BitBtn2, "Kresli graf"},        {BitBtn3, "Konec"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    Edit3->setAccessibleDescription(QStringLiteral("Koeficient a rovnice zadané kořeny"));
    BitBtn1->setAccessibleDescription(QStringLiteral("Rovnice z kořenů x₁, x₂ a koeficientu a; Alt+V"));
    BitBtn4->setAccessibleDescription(QStringLiteral("Rovnice z koeficientů a, b, c; Alt+P"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Otevře graf vypočítané rovnice; Alt+G"));

    // The captions of the fields (the fields' names say them) and the pieces
    // of the results (the label that speaks for each result says it whole).
    for (QLabel* fragment : {Label4,  Label14, Label15, Label5,  Label17, Label16, Label6,  Label18, Label28, Label29,
                             Label30, Label20, Label21, Label22, Label23, Label24, Label25, Label8,  Label11, Label12,
                             Label33, Label34, Label35, Label36, Label38, Label37, Label9,  Label13})
        silenceFragment(*fragment);
}

// Access keys without an underline in the captions, which must look as they
// always have: Alt+V and Alt+P compute, Alt+G draws the graph. "Konec" has
// none, so that no stray Alt+letter can end the program.
void TForm1::createShortcuts()
{
    const auto accessKey = [this](QKeySequence key, QPushButton* button) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        // As a click does: the button takes the focus, then its handler runs.
        connect(shortcut, &QShortcut::activated, button, [button] {
            if (!button->isEnabled())
                return;
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        });
        button->setToolTip(key.toString(QKeySequence::NativeText));
    };
    accessKey(QKeySequence(Qt::ALT | Qt::Key_V), BitBtn1);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_P), BitBtn4);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_G), BitBtn2);
}

void TForm1::bindHandlers()
{
    bindHandler(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    bindHandler(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    bindHandler(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    bindHandler(BitBtn3, &QPushButton::clicked, [this] { BitBtn3Click(); });
}

void TForm1::FormShow()
{
    BitBtn2->setEnabled(false);
    // The window was left by "Kresli graf", which had the focus. Disabled, it
    // passes the focus on along the tab order (Qt may do so already while the
    // window is hidden) to "Konec", where the next Enter or Space would end
    // the program. The focus goes where the user types next.
    if (focusWidget() == BitBtn2 || focusWidget() == BitBtn3)
        Edit1->setFocus();
    for (QLineEdit* edit : {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6})
        edit->clear();
}

void TForm1::BitBtn1Click()
{
    Edit4->clear();
    Edit5->clear();
    Edit6->clear();
    BitBtn2->setEnabled(true);
    RootsDisplay display(*this);
    fromroots(program_.equation, program_.numbers, textsOf(*Edit1, *Edit2, *Edit3), &display);
}

void TForm1::BitBtn4Click()
{
    BitBtn2->setEnabled(true);
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    CoefficientsDisplay display(*this);
    const CoefficientsResult result =
        fromcoefficients(program_.equation, program_.numbers, textsOf(*Edit4, *Edit5, *Edit6), &display);
    setLabelText(*Label31, result.root1);
    setLabelText(*Label32, result.root2);
    speakResults();
}

void TForm1::BitBtn2Click()
{
    hide();
    program_.createOtherWindows();  // made just after start-up; a very quick click may come first
    program_.graf->showForm();
}

void TForm1::BitBtn3Click() { QCoreApplication::exit(0); }

void TForm1::showDiscriminant()
{
    const EquationState& state = program_.equation;
    const NumberText& numbers = program_.numbers;
    setLabelText(*Label7, discriminantRelation(state));
    setLabelText(*Label11, radicalSignText(state));
    setLabelText(*Label12, radicalText(state, numbers));
    setLabelText(*Label8, discriminantValue(state, numbers));

    moveLeft(*Label9, equationLineStart.exponentLeft);
    moveLeft(*Label13, equationLineStart.tailLeft);

    setLabelText(*Label20, QStringLiteral("x"));
    setLabelText(*Label21, QStringLiteral("v"));
    setLabelText(*Label22, QStringLiteral("="));
    speakResults();
}

void TForm1::showVertexX()
{
    setLabelText(*Label19, program_.numbers.format(program_.equation.xv));
    setLabelText(*Label23, QStringLiteral("y"));
    setLabelText(*Label24, QStringLiteral("v"));
    setLabelText(*Label25, QStringLiteral("="));
    speakResults();
}

void TForm1::showVertexY()
{
    setLabelText(*Label26, program_.numbers.format(program_.equation.yv));
    speakResults();
}

void TForm1::placeEquation()
{
    // Each rule that holds moves the labels at once: a fault in the rules
    // (|a| >= 2^63) leaves them where the earlier rules put them.
    applyPlacement(equationLineRules, program_.equation.a, [this](Places places) {
        moveLeft(*Label9, places.exponentLeft);
        moveLeft(*Label13, places.tailLeft);
    });
}

void TForm1::showEquation()
{
    const EquationState& state = program_.equation;
    setLabelText(*Label9, QString::fromUtf8(exponentText));
    setLabelText(*Label10, coefficientText(state));
    setLabelText(*Label13, tailText(state, program_.numbers));
    speakResults();
}

void TForm1::speakResults()
{
    Label19->setAccessibleName(spokenValue(QStringLiteral("x vrcholu"), Label19->text()));
    Label26->setAccessibleName(spokenValue(QStringLiteral("y vrcholu"), Label26->text()));
    QString discriminant = spokenFormula(Label7->text() + ' ' + Label8->text());
    if (!Label11->text().isEmpty())
        discriminant += ", " + spokenFormula(Label11->text() + ' ' + Label12->text());
    Label7->setAccessibleName(discriminant);
    // A root that is not real reads "x₁ není v R".
    const auto root = [](const QString& name, const QString& value) {
        return value == QString::fromUtf8(notRealText) ? name + ' ' + value
                                                       : spokenValue(name + QStringLiteral(" rovná se"), value);
    };
    Label31->setAccessibleName(root(QStringLiteral("x₁"), Label31->text()));
    Label32->setAccessibleName(root(QStringLiteral("x₂"), Label32->text()));
    const QString square = Label9->text().trimmed().isEmpty() ? QString() : QString(QChar(0x00B2));
    Label10->setAccessibleName(spokenFormula(Label10->text() + square + Label13->text()));
}

}  // namespace parabola::ui
