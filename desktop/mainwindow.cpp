/*
 * Builds the main window from labels, fields and buttons at fixed places and ties them to the
 * session. The controls are created first, because naming them, adding access keys and connecting
 * signals all use the pointers set there. Typed text goes to the session at once, while the
 * computing, graph and end buttons run actions through the driver. In the other direction,
 * render() copies the session's state into the widgets, both as visible text and as names for a
 * screen reader. The button for the working stands apart: it hands the remembered computation to a
 * callback that the program sets.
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

// The fields differ only in name and corner, so their common size and font are fixed here. The
// name is read as Latin-1, which suits plain ASCII object names but not the accented texts used
// elsewhere in the window.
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

MainWindow::MainWindow(Driver& driver) : driver_(driver)
{
    setObjectName(QStringLiteral("mainWindow"));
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

// Places are given in pixels relative to the window, and no layout moves the controls. Labels
// created with an empty text or a single space are results, which render() fills in.
void MainWindow::createControls()
{
    const QFont big = fontOf(sansSerifFace, 32);
    const QFont medium = fontOf(sansSerifFace, 19);
    const QFont equation = fontOf(equationFace, 32);
    const QFont buttonFont = fontOf(sansSerifFace, 13, Weight::Bold);

    // The boxes come before the controls that lie on them, since Qt stacks later siblings above
    // earlier ones. The roots box covers 16 to 200 across and 48 to 240 down, so its button, which
    // ends at 232, still lies inside.
    rootsFrame = new Bevel(this, "rootsFrame", QRect(16, 48, 185, 193));
    coefficientsFrame = new Bevel(this, "coefficientsFrame", QRect(464, 40, 185, 201));

    titleLabel = makeLabel(this, "titleLabel", 16, 16, QStringLiteral("Kvadratická rovnice a funkce"),
                           fontOf(sansSerifFace, 19, Weight::Bold), navy);

    // The roots group.
    rootX1LetterLabel = makeLabel(this, "rootX1LetterLabel", 32, 56, QStringLiteral("x"), big);
    // A letter with an index is put together from three labels, here and in the vertex and root
    // lines below. The index stands 16 pixels to the right of the letter and 16 below it, the
    // equals sign 32 to the right: letter at 32, 56, index at 48, 72, equals sign at 64, 56.
    rootX1SubscriptLabel = makeLabel(this, "rootX1SubscriptLabel", 48, 72, QStringLiteral("1"), medium);
    rootX1EqualsLabel = makeLabel(this, "rootX1EqualsLabel", 64, 56, QStringLiteral("="), big);
    rootX1Field = makeEdit(this, "rootX1Field", 88, 56);
    rootX2LetterLabel = makeLabel(this, "rootX2LetterLabel", 32, 104, QStringLiteral("x"), big);
    rootX2SubscriptLabel = makeLabel(this, "rootX2SubscriptLabel", 48, 120, QStringLiteral("2"), medium);
    rootX2EqualsLabel = makeLabel(this, "rootX2EqualsLabel", 64, 104, QStringLiteral("="), big);
    rootX2Field = makeEdit(this, "rootX2Field", 88, 104);
    rootALetterLabel = makeLabel(this, "rootALetterLabel", 32, 152, QStringLiteral("a"), big);
    rootAEqualsLabel = makeLabel(this, "rootAEqualsLabel", 64, 152, QStringLiteral("="), big);
    rootAField = makeEdit(this, "rootAField", 88, 152);
    computeFromRootsButton = makeButton(this, "computeFromRootsButton", QRect(88, 200, 83, 33),
                                        QStringLiteral("Vypočítej"), buttonFont, navy);

    // The vertex and the discriminant.
    vertexHeadingLabel = makeLabel(this, "vertexHeadingLabel", 280, 72, QStringLiteral("Vrchol paraboly:"), medium);
    // The captions of the vertex start empty, unlike its heading, and get their letters from
    // render() once the state asks for them.
    vertexXLetterLabel = makeLabel(this, "vertexXLetterLabel", 288, 104, QString(), big);
    vertexXSubscriptLabel = makeLabel(this, "vertexXSubscriptLabel", 304, 120, QString(), medium);
    vertexXEqualsLabel = makeLabel(this, "vertexXEqualsLabel", 320, 104, QString(), big);
    vertexXLabel = makeLabel(this, "vertexXLabel", 360, 104, QString(), big);
    vertexYLetterLabel = makeLabel(this, "vertexYLetterLabel", 288, 152, QString(), big);
    vertexYSubscriptLabel = makeLabel(this, "vertexYSubscriptLabel", 304, 168, QString(), medium);
    vertexYEqualsLabel = makeLabel(this, "vertexYEqualsLabel", 320, 152, QString(), big);
    vertexYLabel = makeLabel(this, "vertexYLabel", 360, 152, QString(), big);
    discriminantHeadingLabel =
        makeLabel(this, "discriminantHeadingLabel", 280, 216, QStringLiteral("Diskriminant:"), medium);
    discriminantRelationLabel = makeLabel(this, "discriminantRelationLabel", 280, 256, QString(), big);
    discriminantValueLabel = makeLabel(this, "discriminantValueLabel", 344, 256, QString(), big);
    // The sign needs a label of its own because it is set in the symbol face, while the text
    // beside it uses the ordinary one.
    radicalSignLabel = makeLabel(this, "radicalSignLabel", 272, 312, QString(), fontOf(symbolFace, 35));
    radicalTextLabel = makeLabel(this, "radicalTextLabel", 296, 312, QStringLiteral(" "), big);

    // The coefficients group.
    aCaptionLabel = makeLabel(this, "aCaptionLabel", 480, 56, QStringLiteral("a = "), big);
    aField = makeEdit(this, "aField", 536, 56);
    bCaptionLabel = makeLabel(this, "bCaptionLabel", 480, 104, QStringLiteral("b = "), big);
    bField = makeEdit(this, "bField", 536, 104);
    cCaptionLabel = makeLabel(this, "cCaptionLabel", 480, 152, QStringLiteral("c = "), big);
    cField = makeEdit(this, "cField", 536, 152);
    computeFromCoefficientsButton = makeButton(this, "computeFromCoefficientsButton", QRect(536, 200, 81, 33),
                                               QStringLiteral("Vypočítej"), buttonFont, navy);

    // The roots.
    root1LetterLabel = makeLabel(this, "root1LetterLabel", 480, 264, QStringLiteral("x"), big);
    root1SubscriptLabel = makeLabel(this, "root1SubscriptLabel", 496, 280, QStringLiteral("1"), medium);
    root1EqualsLabel = makeLabel(this, "root1EqualsLabel", 512, 264, QStringLiteral("="), big);
    root1Label = makeLabel(this, "root1Label", 544, 264, QStringLiteral(" "), big);
    root2LetterLabel = makeLabel(this, "root2LetterLabel", 480, 328, QStringLiteral("x"), big);
    root2SubscriptLabel = makeLabel(this, "root2SubscriptLabel", 496, 344, QStringLiteral("2"), medium);
    root2EqualsLabel = makeLabel(this, "root2EqualsLabel", 512, 328, QStringLiteral("="), big);
    root2Label = makeLabel(this, "root2Label", 544, 328, QStringLiteral(" "), big);

    // The equation line: coefficient text, the raised 2, the tail.
    equationCoefficientLabel = makeLabel(this, "equationCoefficientLabel", 40, 384, QString(), equation, navy);
    // The 2 looks raised because its label starts 8 pixels higher than the rest of the line, 376
    // against 384, and uses a smaller font, 23 against 32. The left edges of 96 and 104 are only
    // starting values, which render() replaces.
    equationExponentLabel =
        makeLabel(this, "equationExponentLabel", 96, 376, QStringLiteral(" "), fontOf(sansSerifFace, 23), navy);
    equationTailLabel = makeLabel(this, "equationTailLabel", 104, 384, QString(), equation, navy);

    drawGraphButton =
        makeButton(this, "drawGraphButton", QRect(472, 520, 97, 33), QStringLiteral("Kresli graf"), buttonFont, navy);
    endButton = makeButton(this, "endButton", QRect(576, 520, 89, 33), QStringLiteral("Konec"), buttonFont, red);
    endButton->setIcon(abortGlyph());
    endButton->setIconSize(QSize(16, 16));

    programNameLabel =
        makeLabel(this, "programNameLabel", 488, 568, QStringLiteral("Parabola 1.0"), fontOf(sansSerifFace, 11), green);
    programSubtitleLabel = makeLabel(this, "programSubtitleLabel", 584, 568, QStringLiteral("výukový program"),
                                     fontOf(sansSerifFace, 11), green);

    // Beside "Kresli graf", where the window had nothing: no control moves.
    workingButton = makeButton(this, "workingButton", QRect(368, 520, 97, 33), QStringLiteral("Postup"), buttonFont, navy);
    // There is no computation to explain yet; render() enables the button once the model remembers
    // one.
    workingButton->setEnabled(false);

    // By default Tab would follow the order of creation, in which the coefficients come before
    // "Kresli graf" and "Konec". This list puts those two buttons right after the roots group.
    // Each call links one pair of neighbours, so the loop starts at 1 and the 11 controls take 10
    // calls. A new control has to be entered here to get its place.
    QWidget* const tabOrder[] = {
        rootX1Field, rootX2Field, rootAField, computeFromRootsButton,        drawGraphButton, endButton,
        aField,      bField,      cField,     computeFromCoefficientsButton, workingButton};
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
}

// Gives the controls names for a screen reader and silences the labels that would only repeat
// pieces of them. The labels that render() names, such as vertexXLabel and
// equationCoefficientLabel, must stay out of the silenced list, as they speak for a whole result.
void MainWindow::describeControls()
{
    // The visible captions are not enough to tell the controls apart: two buttons read "Vypočítej"
    // and two fields are called a. The names hold characters outside Latin-1, such as the index in
    // x₁, so they are converted from UTF-8.
    const std::pair<QWidget*, const char*> names[] = {{rootX1Field, "x₁ (kořen)"},
                                                      {rootX2Field, "x₂ (kořen)"},
                                                      {rootAField, "a (ke kořenům)"},
                                                      {aField, "a (koeficient)"},
                                                      {bField, "b (koeficient)"},
                                                      {cField, "c (koeficient)"},
                                                      {computeFromRootsButton, "Vypočítej z kořenů"},
                                                      {computeFromCoefficientsButton, "Vypočítej z koeficientů"},
                                                      {drawGraphButton, "Kresli graf"},
                                                      {endButton, "Konec"},
                                                      {workingButton, "Postup"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    rootAField->setAccessibleDescription(QStringLiteral("Koeficient a rovnice zadané kořeny"));
    // The key at the end of this and the next three descriptions is written by hand and has to
    // match the one set in createShortcuts().
    computeFromRootsButton->setAccessibleDescription(QStringLiteral("Rovnice z kořenů x₁, x₂ a koeficientu a; Alt+V"));
    computeFromCoefficientsButton->setAccessibleDescription(QStringLiteral("Rovnice z koeficientů a, b, c; Alt+P"));
    drawGraphButton->setAccessibleDescription(QStringLiteral("Otevře graf vypočítané rovnice; Alt+G"));
    workingButton->setAccessibleDescription(
        QStringLiteral("Otevře postup posledního výpočtu v přesných zlomcích a odmocninách; Alt+S"));

    // The captions of the fields (the fields' names say them) and the pieces
    // of the results (the label that speaks for each result says it whole).
    for (QLabel* fragment :
         {rootX1LetterLabel,     rootX1SubscriptLabel,   rootX1EqualsLabel,     rootX2LetterLabel,
          rootX2SubscriptLabel,  rootX2EqualsLabel,      rootALetterLabel,      rootAEqualsLabel,
          aCaptionLabel,         bCaptionLabel,          cCaptionLabel,         vertexXLetterLabel,
          vertexXSubscriptLabel, vertexXEqualsLabel,     vertexYLetterLabel,    vertexYSubscriptLabel,
          vertexYEqualsLabel,    discriminantValueLabel, radicalSignLabel,      radicalTextLabel,
          root1LetterLabel,      root1SubscriptLabel,    root1EqualsLabel,      root2LetterLabel,
          root2SubscriptLabel,   root2EqualsLabel,       equationExponentLabel, equationTailLabel})
        silenceFragment(*fragment);
}

// Access keys without an underline in the captions, which must look as they
// always have: Alt+V and Alt+P compute, Alt+G draws the graph. "Konec" has
// none, so that no stray Alt+letter can end the program.
void MainWindow::createShortcuts()
{
    // Ties a key to a button, so that the key goes through the button's own click and needs no
    // handler of its own.
    const auto accessKey = [this](QKeySequence key, QPushButton* button) {
        auto* shortcut = new QShortcut(key, this);
        // The key works whichever control of the window has the focus.
        shortcut->setContext(Qt::WindowShortcut);
        // As a click does: the button takes the focus, then its handler runs.
        connect(shortcut, &QShortcut::activated, button, [button] {
            // A key does no more than its button could: Alt+S has no effect before the first
            // computation, while "Postup" is disabled.
            if (!button->isEnabled())
                return;
            // click() alone would leave the focus where it was, for example in a field.
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        });
        // With no underline in the caption, the tooltip is where the button shows its key.
        button->setToolTip(key.toString(QKeySequence::NativeText));
    };
    accessKey(QKeySequence(Qt::ALT | Qt::Key_V), computeFromRootsButton);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_P), computeFromCoefficientsButton);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_G), drawGraphButton);
    accessKey(QKeySequence(Qt::ALT | Qt::Key_S), workingButton);
}

// Both forwardEvents() and render() walk this list, so a field's typed text and its shown text
// always belong to the same field of the state. The pointers are copied out, which is why it may
// be called only after createControls(). An entry left out would not stop the build but leave a
// null pointer at the end of the array.
std::array<std::pair<Field, QLineEdit*>, session::fieldCount> MainWindow::fields() const
{
    return {{{Field::RootX1, rootX1Field},
             {Field::RootX2, rootX2Field},
             {Field::RootA, rootAField},
             {Field::A, aField},
             {Field::B, bField},
             {Field::C, cField}}};
}

void MainWindow::forwardEvents()
{
    for (const auto& [which, field] : fields()) {
        // Unlike textEdited(), textChanged() also reports text set by code, not just by the user.
        // The text goes straight to the session and not through driver_.run(), as the button
        // actions do.
        connect(field, &QLineEdit::textChanged, this,
                [this, which](const QString& text) { driver_.session().typeField(which, text.toStdString()); });
    }
    const std::pair<QPushButton*, session::Action> buttons[] = {
        {computeFromRootsButton, session::act::ComputeFromRoots{}},
        {computeFromCoefficientsButton, session::act::ComputeFromCoefficients{}},
        {drawGraphButton, session::act::DrawGraph{}},
        {endButton, session::act::End{}}};
    for (const auto& [button, action] : buttons) {
        // The action is copied into the handler because the array it comes from ends with this
        // function, long before the first click.
        connect(button, &QPushButton::clicked, this, [this, action = action] {
            driver_.run([&action](session::Session& session) { return session.apply(action); });
        });
    }
    // The working of the computation the model remembers.
    connect(workingButton, &QPushButton::clicked, this, [this] {
        // The texts come from the remembered computation and not from the fields, so typing after
        // a computation does not change the working that is shown. The callback is set after
        // construction and may still be empty, hence the second condition.
        const std::optional<session::LastComputation>& last = driver_.session().model().lastComputation;
        if (last && showWorking)
            showWorking(last->group == session::ComputedGroup::Roots ? working::Group::Roots
                                                                     : working::Group::Coefficients,
                        last->settledFields);
    });
}

// Writes the whole state into the widgets on each call, so a caller need not say what has changed.
// A new result needs its text here and, if it is to be spoken, its name in the last block.
void MainWindow::render(const session::Session& session)
{
    // The object has to be a named local: it then lasts until the function returns and spans all
    // the updates below, where an unnamed one would be gone at once.
    const OneAnnouncementPerChange announcements;
    const session::MainWindowState& main = session.state().main;
    for (const auto& [which, field] : fields())
        showText(*field, main.field(which));
    if (drawGraphButton->isEnabled() != main.drawGraphEnabled)
        drawGraphButton->setEnabled(main.drawGraphEnabled);
    // This is the same value the button's click handler reads, so an enabled button has a
    // computation to show.
    const bool computed = session.model().lastComputation.has_value();
    if (workingButton->isEnabled() != computed)
        workingButton->setEnabled(computed);

    showText(*discriminantRelationLabel, main.relation);
    showText(*discriminantValueLabel, main.discriminantValue);
    showText(*radicalSignLabel, main.radicalSign);
    showText(*radicalTextLabel, main.radicalText);
    // A caption without a value is emptied, not hidden. With vertexXCaption set, the three labels
    // read "x", "v" and "="; without it, all three are blank.
    const auto caption = [](bool shown, const char* text) { return shown ? std::string(text) : std::string(); };
    showText(*vertexXLetterLabel, caption(main.vertexXCaption, "x"));
    showText(*vertexXSubscriptLabel, caption(main.vertexXCaption, "v"));
    showText(*vertexXEqualsLabel, caption(main.vertexXCaption, "="));
    showText(*vertexXLabel, main.vertexX);
    showText(*vertexYLetterLabel, caption(main.vertexYCaption, "y"));
    showText(*vertexYSubscriptLabel, caption(main.vertexYCaption, "v"));
    showText(*vertexYEqualsLabel, caption(main.vertexYCaption, "="));
    showText(*vertexYLabel, main.vertexY);
    showText(*root1Label, main.root1);
    showText(*root2Label, main.root2);
    // The equation is split over three labels, so its later pieces cannot flow after the first by
    // themselves. Their left edges come with the state, together with the texts they belong to.
    showLeft(*equationExponentLabel, main.equationPlaces.exponentLeft);
    showLeft(*equationTailLabel, main.equationPlaces.tailLeft);
    showText(*equationExponentLabel, main.exponent);
    showText(*equationCoefficientLabel, main.coefficient);
    showText(*equationTailLabel, main.tail);

    // The spoken names are derived from the same state as the texts above, so the two cannot
    // disagree. One label carries each whole result: discriminantRelationLabel, for instance, also
    // speaks for the value and the square root, whose own labels are silenced in
    // describeControls().
    const session::SpokenResults spoken = session::spokenResults(main);
    showName(*vertexXLabel, spoken.vertexX);
    showName(*vertexYLabel, spoken.vertexY);
    showName(*discriminantRelationLabel, spoken.discriminant);
    showName(*root1Label, spoken.root1);
    showName(*root2Label, spoken.root2);
    showName(*equationCoefficientLabel, spoken.equation);
}

// Only the first root field can be given the focus this way; a request for another control is
// ignored.
void MainWindow::focus(Control control)
{
    if (control == Control::RootX1Field)
        rootX1Field->setFocus();
}

// Translates a widget into the session's terms by comparing pointers. No widget at all gives None,
// which is kept apart from Other, the answer for a widget without an entry of its own, such as
// rootX2Field or workingButton.
Control MainWindow::controlOf(const QWidget* widget) const
{
    if (!widget)
        return Control::None;
    if (widget == rootX1Field)
        return Control::RootX1Field;
    if (widget == computeFromRootsButton)
        return Control::ComputeFromRoots;
    if (widget == computeFromCoefficientsButton)
        return Control::ComputeFromCoefficients;
    if (widget == drawGraphButton)
        return Control::DrawGraph;
    if (widget == endButton)
        return Control::End;
    return Control::Other;
}

}  // namespace parabola::ui
