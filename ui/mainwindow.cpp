/*
 * Builds the main window of the parabola program in code and ties it to the session behind the
 * driver. The constructor creates the controls, names them for assistive technology, adds the
 * access keys and connects the signals. From then on typing goes straight into the session, while
 * the session's button actions run through the driver. The results come back through render, which
 * copies the session's state into the labels and fields. Beside the controls the window keeps the
 * group and texts of the last computation, which the "Postup" button hands to showWorking.
 */
#include "mainwindow.h"

#include "accessibility.h"
#include "controls.h"
#include "pictures.h"
#include "spoken.h"

#include <QShortcut>

namespace parabola::ui {

namespace {

using namespace qcolors;

// The fields share one size and font, so a caller gives just the name and the top left corner. The
// parent owns the returned field, as Qt does with child widgets.
QLineEdit* makeEdit(QWidget* parent, const char* name, int left, int top)
{
    auto* edit = new EditField(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setGeometry(left, top, 81, 32);
    edit->setFont(fontOf(sansSerifFace, 19));
    return edit;
}

using session::Control;
using session::Field;

}  // namespace

// createControls must come first: the three calls after it dereference the control pointers, which
// have no value until then. Because forwardEvents comes last, nothing done to the controls during
// construction reaches the session.
MainWindow::MainWindow(Driver& driver) : driver_(driver)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Parabola"));
    setFrame(31, 31, 673, 588);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::moneyGreen);
    createControls();
    describeControls();
    createShortcuts();
    forwardEvents();
    // Closing the main window ends the program.
    setCloseRequest([this] { driver_.run([](session::Session& session) { return session.end(); }); });
}

// Places the controls at fixed coordinates, so a longer caption or a larger font moves nothing
// else. Labels made here with an empty or blank text are places for results, which render fills
// in.
void MainWindow::createControls()
{
    const QFont big = fontOf(sansSerifFace, 32);
    const QFont medium = fontOf(sansSerifFace, 19);
    const QFont equation = fontOf(equationFace, 32);
    const QFont buttonFont = fontOf(sansSerifFace, 13, Weight::Bold);

    // The bevels are created before the controls that lie inside them: Qt stacks later siblings
    // above earlier ones, so created afterwards they would lie on top of the fields and labels.
    Bevel1 = new Bevel(this, "Bevel1", QRect(16, 48, 185, 193));
    Bevel2 = new Bevel(this, "Bevel2", QRect(464, 40, 185, 201));

    Label1 = makeLabel(this, "Label1", 16, 16, QStringLiteral("Kvadratická rovnice a funkce"),
                       fontOf(sansSerifFace, 19, Weight::Bold), navy);

    // The roots group.
    Label4 = makeLabel(this, "Label4", 32, 56, QStringLiteral("x"), big);
    // An index is a label of its own in the smaller font, 16 pixels right of its letter and 16
    // below: "x" stands at 32, 56 and its "1" at 48, 72.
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
    // This label and the next two start empty and get "x", "v" and "=" from render, so the line
    // for the vertex shows no captions before there is a value to go with them.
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
    // The left edges of this label and of Label13 are starting values: render moves both to the
    // places held in the session's state. Label10 stays at 40.
    Label9 = makeLabel(this, "Label9", 96, 376, QStringLiteral(" "), fontOf(sansSerifFace, 23), navy);
    Label13 = makeLabel(this, "Label13", 104, 384, QString(), equation, navy);

    BitBtn2 = makeButton(this, "BitBtn2", QRect(472, 520, 97, 33), QStringLiteral("Kresli graf"), buttonFont, navy);
    BitBtn3 = makeButton(this, "BitBtn3", QRect(576, 520, 89, 33), QStringLiteral("Konec"), buttonFont, red);
    BitBtn3->setIcon(abortGlyph());
    BitBtn3->setIconSize(QSize(16, 16));

    Label2 = makeLabel(this, "Label2", 488, 568, QStringLiteral("Parabola 1.0"), fontOf(sansSerifFace, 11), green);
    Label3 = makeLabel(this, "Label3", 584, 568, QStringLiteral("výukový program"), fontOf(sansSerifFace, 11), green);

    // Beside "Kresli graf", where the window had nothing: no control moves.
    workingButton = makeButton(this, "workingButton", QRect(368, 520, 97, 33), QStringLiteral("Postup"), buttonFont, navy);
    // There is no working to show before the first computation; rememberComputation enables the
    // button.
    workingButton->setEnabled(false);

    // Tab follows this list and not the order of creation: from the roots group to the graph and
    // end buttons, then to the coefficients. Each call links one neighbouring pair, so 11 widgets
    // take 10 calls, and they must run from first to last for the chain to hold.
    QWidget* const tabOrder[] = {Edit1, Edit2, Edit3, BitBtn1, BitBtn2, BitBtn3, Edit4, Edit5, Edit6, BitBtn4,
                                 workingButton};
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
}

// Both compute buttons show the same caption, "Vypočítej", so their accessible names tell them
// apart. The result labels 7, 10, 19, 26, 31 and 32 are left out of the silenced pieces below,
// because render gives them the spoken form of the results.
void MainWindow::describeControls()
{
    const std::pair<QWidget*, const char*> names[] = {
        {Edit1, "x₁ (kořen)"},           {Edit2, "x₂ (kořen)"},
        {Edit3, "a (ke kořenům)"},       {Edit4, "a (koeficient)"},
        {Edit5, "b (koeficient)"},       {Edit6, "c (koeficient)"},
        {BitBtn1, "Vypočítej z kořenů"}, {BitBtn4, "Vypočítej z koeficientů"},
        {BitBtn2, "Kresli graf"},        {BitBtn3, "Konec"},
        {workingButton, "Postup"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    Edit3->setAccessibleDescription(QStringLiteral("Koeficient a rovnice zadané kořeny"));
    BitBtn1->setAccessibleDescription(QStringLiteral("Rovnice z kořenů x₁, x₂ a koeficientu a; Alt+V"));
    BitBtn4->setAccessibleDescription(QStringLiteral("Rovnice z koeficientů a, b, c; Alt+P"));
    BitBtn2->setAccessibleDescription(QStringLiteral("Otevře graf vypočítané rovnice; Alt+G"));
    workingButton->setAccessibleDescription(
        QStringLiteral("Otevře postup posledního výpočtu v přesných zlomcích a odmocninách; Alt+S"));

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
void MainWindow::createShortcuts()
{
    // Ties one key to one button. The shortcut works wherever the focus is in this window, and the
    // tooltip shows the key, since the caption does not.
    const auto accessKey = [this](QKeySequence key, QPushButton* button) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setContext(Qt::WindowShortcut);
        // As a click does: the button takes the focus, then its handler runs.
        connect(shortcut, &QShortcut::activated, button, [button] {
            // A disabled button ignores its key as it ignores the mouse, and the focus stays where
            // it is. Alt+S therefore does nothing until something has been computed.
            if (!button->isEnabled())
                return;
            // click() alone would leave the focus in the field being edited.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        });
        button->setToolTip(key.toString(QKeySequence::NativeText));
    };
    accessKey(QKeySequence(Qt::ALT | Qt::Key_V), BitBtn1);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_P), BitBtn4);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_G), BitBtn2);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_S), workingButton);
}

void MainWindow::forwardEvents()
{
    QLineEdit* const fields[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    // The position in the array is the field's number in the session, so the order must match both
    // Field and main.fields: index 3 is Edit4, the coefficient a. textChanged is emitted for texts
    // set from code as well as for typing.
    for (std::size_t index = 0; index < std::size(fields); ++index) {
        connect(fields[index], &QLineEdit::textChanged, this, [this, index](const QString& text) {
            driver_.session().typeField(static_cast<Field>(index), text.toStdString());
        });
    }
    using Transition = session::Effects (session::Session::*)();
    // The table pairs each button with a session method. The handlers capture the method pointer
    // by value, because the table is gone by the time a button is clicked.
    const std::pair<QPushButton*, Transition> buttons[] = {
        {BitBtn1, &session::Session::computeFromRoots},
        {BitBtn4, &session::Session::computeFromCoefficients},
        {BitBtn2, &session::Session::drawGraph},
        {BitBtn3, &session::Session::end}};
    // Qt calls the slots of one signal in the order they were connected, so this loop has to stay
    // above the connections that remember a computation; otherwise they would read the fields from
    // before it.
    for (const auto& [button, transition] : buttons) {
        connect(button, &QPushButton::clicked, this,
                [this, transition] { driver_.run([transition](session::Session& session) {
                    return (session.*transition)();
                }); });
    }
    // After the computation's own handler: the fields hold the settled texts.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { rememberComputation(working::Group::Roots); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { rememberComputation(working::Group::Coefficients); });
    // Passes on the stored pair and does not read the fields again. Both tests are needed: the
    // optional is empty before the first computation, and calling an unset std::function throws.
    connect(workingButton, &QPushButton::clicked, this, [this] {
        if (lastComputation_ && showWorking)
            showWorking(lastComputation_->first, lastComputation_->second);
    });
}

void MainWindow::rememberComputation(working::Group group)
{
    const session::MainWindowState& main = driver_.session().state().main;
    // The session holds the six texts in one row, the roots group at 0 to 2 and the coefficients
    // at 3 to 5. For Coefficients, first is 3, so fields 3, 4 and 5 are taken.
    const std::size_t first = group == working::Group::Roots ? 0 : 3;
    // Replaces the pair of the previous computation, whichever group that came from; one pair is
    // kept for both groups.
    lastComputation_.emplace(group, FieldTexts{main.fields[first], main.fields[first + 1], main.fields[first + 2]});
    workingButton->setEnabled(true);
}

// Writes out the whole state on every call and not just what changed, so a result that the session
// has cleared disappears from its label too.
void MainWindow::render(const session::Session& session)
{
    // Declared before the first update and alive until the method returns, so its scope covers the
    // texts, the positions and the spoken names alike.
    const OneAnnouncementPerChange announcements;
    const session::MainWindowState& main = session.state().main;
    QLineEdit* const fields[] = {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6};
    for (std::size_t index = 0; index < std::size(fields); ++index)
        showText(*fields[index], main.fields[index]);
    if (BitBtn2->isEnabled() != main.drawGraphEnabled)
        BitBtn2->setEnabled(main.drawGraphEnabled);

    showText(*Label7, main.relation);
    showText(*Label8, main.discriminantValue);
    showText(*Label11, main.radicalSign);
    showText(*Label12, main.radicalText);
    // Gives the text or an empty string, so a flag that goes back to false clears its captions.
    // One flag drives three labels, which appear and vanish together.
    const auto caption = [](bool shown, const char* text) { return shown ? std::string(text) : std::string(); };
    showText(*Label20, caption(main.vertexXCaption, "x"));
    showText(*Label21, caption(main.vertexXCaption, "v"));
    showText(*Label22, caption(main.vertexXCaption, "="));
    showText(*Label19, main.vertexX);
    showText(*Label23, caption(main.vertexYCaption, "y"));
    showText(*Label24, caption(main.vertexYCaption, "v"));
    showText(*Label25, caption(main.vertexYCaption, "="));
    showText(*Label26, main.vertexY);
    showText(*Label31, main.root1);
    showText(*Label32, main.root2);
    // The exponent and the tail follow a coefficient text of varying width, so their left edges
    // come from the state along with the texts.
    showLeft(*Label9, main.equationPlaces.exponentLeft);
    showLeft(*Label13, main.equationPlaces.tailLeft);
    showText(*Label9, main.exponent);
    showText(*Label10, main.coefficient);
    showText(*Label13, main.tail);

    // Built from the same state as the visible texts, so what is read aloud matches what is shown.
    const session::SpokenResults spoken = session::spokenResults(main);
    showName(*Label19, spoken.vertexX);
    showName(*Label26, spoken.vertexY);
    showName(*Label7, spoken.discriminant);
    showName(*Label31, spoken.root1);
    showName(*Label32, spoken.root2);
    showName(*Label10, spoken.equation);
}

// Only the x₁ field can be given the focus this way; for another control the focus stays where it
// is.
void MainWindow::focus(Control control)
{
    if (control == Control::RootX1Field)
        Edit1->setFocus();
}

// Translates a widget into the session's terms. A null pointer gives None, while a widget without
// a value of its own, such as Edit2 or workingButton, gives Other, so "no widget" and "some other
// widget" stay distinct.
Control MainWindow::controlOf(const QWidget* widget) const
{
    if (!widget)
        return Control::None;
    if (widget == Edit1)
        return Control::RootX1Field;
    if (widget == BitBtn1)
        return Control::ComputeFromRoots;
    if (widget == BitBtn4)
        return Control::ComputeFromCoefficients;
    if (widget == BitBtn2)
        return Control::DrawGraph;
    if (widget == BitBtn3)
        return Control::End;
    return Control::Other;
}

}  // namespace parabola::ui
