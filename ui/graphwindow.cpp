#include "graphwindow.h"

#include "accessibility.h"
#include "checkbox.h"
#include "controls.h"
#include "errorreport.h"
#include "glyphs.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"
#include "tablewindow.h"

#include "picturefile.h"
#include "placement.h"
#include "svgsurface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <functional>
#include <utility>

namespace parabola::ui {

namespace {

using namespace qcolors;

constexpr int imageWidth = 1002;
constexpr int imageHeight = 641;

// The image control: shows the picture at its top-left corner, in the
// resolution of the screen it is on.
class ImageView : public QWidget {
public:
    using Source = std::function<const QImage&(qreal ratio)>;

    ImageView(QWidget* parent, Source source) : QWidget(parent), source_(std::move(source))
    {
        setObjectName(QStringLiteral("Image1"));
        setGeometry(0, 0, imageWidth, imageHeight);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, source_(devicePixelRatioF()));
    }

private:
    Source source_;
};

CheckBox* makeCheckBox(QWidget* parent, const char* name, const QRect& geometry, const QString& caption, int height,
                       const QColor& color)
{
    auto* box = new CheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setFont(fontOf(sansSerifFace, height, Weight::Bold));
    setTextColor(*box, color);
    return box;
}

Stepper* makeStepper(QWidget* parent, const char* name, Qt::Orientation orientation, const QRect& geometry, int minimum)
{
    auto* stepper = new Stepper(orientation, parent);
    stepper->setObjectName(QLatin1String(name));
    stepper->setGeometry(geometry);
    stepper->setRange(minimum, 100);
    return stepper;
}

// A label that paints the window's white background opaquely, hiding the
// picture beneath its text.
QLabel* makeOpaqueLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                        const QColor& color)
{
    QLabel* label = makeLabel(parent, name, left, top, text, font, color);
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

// The window's controls as the graph engine sees them.
class Tgraf::Controls : public graph::GraphControls {
public:
    explicit Controls(Tgraf& window) : window_(window) {}

    bool isOn(graph::Overlay overlay) const override { return checkBox(overlay)->isChecked(); }
    void setAvailable(graph::Overlay values, bool available) override { checkBox(values)->setEnabled(available); }
    std::int16_t position(graph::Zoom zoom) const override
    {
        Stepper* const steppers[] = {window_.UpDown2, window_.UpDown1, window_.UpDown4, window_.UpDown3};
        return static_cast<std::int16_t>(steppers[static_cast<std::size_t>(zoom)]->position());
    }

private:
    // In the order of graph::Overlay.
    CheckBox* checkBox(graph::Overlay overlay) const
    {
        CheckBox* const boxes[] = {window_.CheckBox5, window_.CheckBox1, window_.CheckBox3, window_.CheckBox2,
                                   window_.CheckBox4, window_.CheckBox6, window_.CheckBox7};
        return boxes[static_cast<std::size_t>(overlay)];
    }

    Tgraf& window_;
};

Tgraf::Tgraf(Program& program)
    : program_(program), surface_(imageWidth, imageHeight), controls_(std::make_unique<Controls>(*this)),
      engine_(program.equation, program.points, program.numbers, surface_, *controls_)
{
    setObjectName(QStringLiteral("graf"));
    setWindowTitle(QStringLiteral("Graf kvadratické funkce"));
    setFrame(1, 1, 1002, 704);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::white);
    createControls();
    createPictureActions();
    createShortcuts();
    describeControls();
    bindHandlers();
    setShowHandler([this] { FormShow(); });
    setCloseHandler([this] { FormClose(); });
    setDescriptionSource(*Image1, [this] { return pictureDescription(); });
    connect(this, &Tgraf::redrawn, this, [this] { descriptionChanged(*Image1); });
}

Tgraf::~Tgraf() = default;

void Tgraf::createControls()
{
    // The image first, so that every control lies above it.
    Image1 = new ImageView(this, [this](qreal ratio) -> const QImage& { return shownImage(ratio); });

    const QFont equation = fontOf(equationFace, 32);
    Label3 = makeOpaqueLabel(this, "Label3", 16, 16, QString(), equation, maroon);
    Label11 = makeOpaqueLabel(this, "Label11", 40, 8, QString(), fontOf(sansSerifFace, 23), maroon);
    Label12 = makeOpaqueLabel(this, "Label12", 80, 16, QString(), equation, maroon);

    const QFont panel = fontOf(sansSerifFace, 16, Weight::Bold);
    CheckBox9 = makeCheckBox(this, "CheckBox9", QRect(8, 616, 81, 17), QStringLiteral("Diskr.:"), 16, teal);
    Label13 = makeOpaqueLabel(this, "Label13", 102, 616, QString(), panel, teal);
    Label14 = makeOpaqueLabel(this, "Label14", 136, 616, QString(), panel, teal);
    Label15 = makeOpaqueLabel(this, "Label15", 211, 616, QString(), fontOf(symbolFace, 19, Weight::Bold), teal);
    Label17 = makeOpaqueLabel(this, "Label17", 224, 616, QString(), panel, teal);
    Label16 = makeOpaqueLabel(this, "Label16", 264, 616, QString(), panel, teal);

    Label1 = makeOpaqueLabel(this, "Label1", 880, 624, QStringLiteral("Parabola 1.0"),
                             fontOf(arialFace, 13, Weight::Bold), maroon);

    Bevel1 = new Bevel(this, "Bevel1", QRect(8, 640, 257, 57));
    CheckBox1 = makeCheckBox(this, "CheckBox1", QRect(16, 648, 153, 17), QStringLiteral("Průsečíky s osami"), 13, red);
    CheckBox2 = makeCheckBox(this, "CheckBox2", QRect(176, 648, 81, 17), QStringLiteral("Vrchol"), 13, red);
    CheckBox3 = makeCheckBox(this, "CheckBox3", QRect(16, 672, 137, 17), QStringLiteral("hodnoty"), 13, maroon);
    CheckBox4 = makeCheckBox(this, "CheckBox4", QRect(176, 672, 97, 17), QStringLiteral("hodnoty"), 13, maroon);

    Bevel2 = new Bevel(this, "Bevel2", QRect(280, 640, 393, 65));
    CheckBox5 = makeCheckBox(this, "CheckBox5", QRect(288, 648, 73, 17), QStringLiteral("Křivka"), 13, navy);
    BitBtn2 = makeButton(this, "BitBtn2", QRect(288, 672, 75, 25), QStringLiteral("Zadej bod:"),
                         fontOf(sansSerifFace, 11, Weight::Bold));
    LabeledEdit1 = new EditField(this);
    LabeledEdit1->setObjectName(QStringLiteral("LabeledEdit1"));
    LabeledEdit1->setGeometry(368, 672, 57, 21);
    // Reached with the mouse only: a click in it arms Enter for point entry.
    LabeledEdit1->setFocusPolicy(Qt::ClickFocus);
    LabeledEdit1Label = makeLabel(this, "LabeledEdit1Label", 368, 649, QStringLiteral("X:"),
                                  fontOf(sansSerifFace, 16, Weight::Bold), purple);
    Label5 = makeLabel(this, "Label5", 424, 648, QStringLiteral("Y:"), fontOf(sansSerifFace, 16, Weight::Bold), purple);
    Label4 = makeLabel(this, "Label4", 432, 672, QStringLiteral(" "), fontOf(sansSerifFace, 16), purple);
    CheckBox8 = makeCheckBox(this, "CheckBox8", QRect(488, 656, 73, 17), QStringLiteral("tabulka"), 13, navy);
    CheckBox7 = makeCheckBox(this, "CheckBox7", QRect(488, 680, 81, 17), QStringLiteral("hodnoty"), 13, maroon);
    BitBtn4 = makeButton(this, "BitBtn4", QRect(584, 648, 75, 25), QStringLiteral("Smaž body"),
                         fontOf(sansSerifFace, 11, Weight::Bold));
    CheckBox6 = makeCheckBox(this, "CheckBox6", QRect(584, 680, 65, 17), QStringLiteral("Body"), 13, purple);

    Bevel3 = new Bevel(this, "Bevel3", QRect(664, 640, 337, 65));
    const QFont heading = fontOf(sansSerifFace, 11, Weight::Bold);
    const QFont stepperName = fontOf(sansSerifFace, 16);
    Label2 = makeLabel(this, "Label2", 672, 648, QStringLiteral("velikost souřadnic:"), heading);
    Label7 = makeLabel(this, "Label7", 680, 672, QStringLiteral("X:"), stepperName);
    UpDown2 = makeStepper(this, "UpDown2", Qt::Horizontal, QRect(696, 672, 25, 25), -19);
    Label9 = makeLabel(this, "Label9", 736, 672, QStringLiteral("Y:"), stepperName);
    UpDown1 = makeStepper(this, "UpDown1", Qt::Vertical, QRect(752, 672, 17, 25), -19);
    Label6 = makeLabel(this, "Label6", 800, 648, QStringLiteral("počátek souřadnic:"), heading);
    Label8 = makeLabel(this, "Label8", 800, 672, QStringLiteral("X:"), stepperName);
    UpDown4 = makeStepper(this, "UpDown4", Qt::Horizontal, QRect(824, 672, 25, 25), -100);
    Label10 = makeLabel(this, "Label10", 864, 672, QStringLiteral("Y:"), stepperName);
    UpDown3 = makeStepper(this, "UpDown3", Qt::Vertical, QRect(880, 672, 17, 25), -100);
    Button1 =
        makeButton(this, "Button1", QRect(920, 648, 75, 17), QStringLiteral("Uprav souř."), fontOf(sansSerifFace, 11));
    BitBtn1 = makeButton(this, "BitBtn1", QRect(920, 672, 75, 25), QStringLiteral("&Zpět"),
                         fontOf(sansSerifFace, 11, Weight::Bold), maroon);
    BitBtn1->setIcon(backGlyph());
    BitBtn1->setIconSize(QSize(16, 16));
    // Every movement of the pointer over "Zpět" disarms the X field.
    BitBtn1->setMouseTracking(true);
    BitBtn1->installEventFilter(this);
    LabeledEdit1->installEventFilter(this);

    QWidget* const tabOrder[] = {BitBtn2,   CheckBox1, CheckBox2, CheckBox3, BitBtn1,   CheckBox4, CheckBox5,
                                 CheckBox6, CheckBox7, BitBtn4,   Button1,   CheckBox8, CheckBox9};
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
    // The first showing puts the focus on the first tab stop, "Zadej bod:";
    // later showings find the control that had it when the window was left.
    BitBtn2->setFocus();
}

void Tgraf::createPictureActions()
{
    const auto makeAction = [this](const QString& text, QKeySequence::StandardKey key) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // A focused edit field takes its own Ctrl+C first.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        return action;
    };
    copyAction = makeAction(QStringLiteral("Kopírovat obrázek"), QKeySequence::Copy);
    saveAction = makeAction(QStringLiteral("Uložit obrázek…"), QKeySequence::Save);
    printAction = makeAction(QStringLiteral("Tisk…"), QKeySequence::Print);
}

void Tgraf::createShortcuts()
{
    const auto makeAction = [this](const char* text, QList<QKeySequence> keys, auto run) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        // Not a handler of its own: the step or the click it makes runs the
        // control's handler, which reports its own errors, as after a click.
        connect(action, &QAction::triggered, this, run);
        return action;
    };
    const auto key = [](QKeyCombination combination) { return QKeySequence(combination); };
    const auto stepUp = [](Stepper* stepper) { return [stepper] { stepper->stepUp(); }; };
    const auto stepDown = [](Stepper* stepper) { return [stepper] { stepper->stepDown(); }; };
    xScaleUpAction = makeAction("Velikost souřadnic X nahoru",
                                {key(Qt::CTRL | Qt::Key_Plus), key(Qt::CTRL | Qt::Key_Equal)}, stepUp(UpDown2));
    xScaleDownAction = makeAction("Velikost souřadnic X dolů", {key(Qt::CTRL | Qt::Key_Minus)}, stepDown(UpDown2));
    yScaleUpAction =
        makeAction("Velikost souřadnic Y nahoru", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}, stepUp(UpDown1));
    yScaleDownAction = makeAction(
        "Velikost souřadnic Y dolů",
        {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)}, stepDown(UpDown1));
    xShiftUpAction = makeAction("Počátek souřadnic X doprava", {key(Qt::CTRL | Qt::Key_Right)}, stepUp(UpDown4));
    xShiftDownAction = makeAction("Počátek souřadnic X doleva", {key(Qt::CTRL | Qt::Key_Left)}, stepDown(UpDown4));
    yShiftUpAction = makeAction("Počátek souřadnic Y nahoru", {key(Qt::CTRL | Qt::Key_Up)}, stepUp(UpDown3));
    yShiftDownAction = makeAction("Počátek souřadnic Y dolů", {key(Qt::CTRL | Qt::Key_Down)}, stepDown(UpDown3));
    resetViewAction = makeAction("Uprav souřadnice", {key(Qt::CTRL | Qt::Key_0)}, [this] {
        if (Button1->isEnabled())
            Button1->click();
    });
    // As a click into the field: the field takes the focus, then its handler
    // arms it.
    enterPointAction = makeAction("Zadej bod", {key(Qt::ALT | Qt::Key_B)}, [this] {
        if (!LabeledEdit1->isEnabled())
            return;
        LabeledEdit1->setFocus(Qt::ShortcutFocusReason);
        runHandler([this] { LabeledEdit1Click(); });
    });
}

void Tgraf::describeControls()
{
    const std::pair<QWidget*, const char*> names[] = {{Image1, "Graf"},
                                                      {CheckBox9, "Diskriminant"},
                                                      {CheckBox1, "Průsečíky s osami"},
                                                      {CheckBox2, "Vrchol"},
                                                      {CheckBox3, "hodnoty průsečíků"},
                                                      {CheckBox4, "hodnoty vrcholu"},
                                                      {CheckBox5, "Křivka"},
                                                      {BitBtn2, "Zadej bod"},
                                                      {LabeledEdit1, "x nového bodu"},
                                                      {CheckBox8, "tabulka bodů"},
                                                      {CheckBox7, "hodnoty bodů"},
                                                      {BitBtn4, "Smaž body"},
                                                      {CheckBox6, "Body"},
                                                      {UpDown2, "Velikost souřadnic X"},
                                                      {UpDown1, "Velikost souřadnic Y"},
                                                      {UpDown4, "Počátek souřadnic X"},
                                                      {UpDown3, "Počátek souřadnic Y"},
                                                      {Button1, "Uprav souřadnice"},
                                                      {BitBtn1, "Zpět"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    setAccessibleRole(*Image1, QAccessible::Graphic);
    LabeledEdit1->setAccessibleDescription(QStringLiteral("Napiš x a stiskni Enter; Alt+B sem přejde"));

    const std::pair<QWidget*, const char*> tips[] = {
        {Image1, "Ctrl+plus, Ctrl+minus: velikost souřadnic X\n"
                 "Ctrl+Shift+plus, Ctrl+Shift+minus: velikost souřadnic Y\n"
                 "Ctrl+šipka vlevo, vpravo: počátek souřadnic X\n"
                 "Ctrl+šipka nahoru, dolů: počátek souřadnic Y\n"
                 "Ctrl+0: uprav souřadnice\n"
                 "Alt+B: zadej bod\n"
                 "Ctrl+C, Ctrl+S, Ctrl+P: kopírovat, uložit, tisk obrázku"},
        {UpDown2, "Velikost souřadnic X: Ctrl+plus, Ctrl+minus"},
        {UpDown1, "Velikost souřadnic Y: Ctrl+Shift+plus, Ctrl+Shift+minus"},
        {UpDown4, "Počátek souřadnic X: Ctrl+šipka vlevo, Ctrl+šipka vpravo"},
        {UpDown3, "Počátek souřadnic Y: Ctrl+šipka nahoru, Ctrl+šipka dolů"},
        {Button1, "Ctrl+0"},
        {LabeledEdit1, "Alt+B"}};
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(QString::fromUtf8(tip));
    // The steppers' descriptions say their keys, as their tooltips do.
    for (Stepper* stepper : {UpDown1, UpDown2, UpDown3, UpDown4})
        stepper->setAccessibleDescription(stepper->toolTip());

    // The captions of the fields and steppers (their names say them) and the
    // pieces of the equation and the discriminant panel (Label3 and Label13
    // speak for them whole).
    for (QLabel* fragment : {Label11, Label12, Label14, Label15, Label17, Label16, LabeledEdit1Label, Label5, Label7,
                             Label9, Label8, Label10})
        silenceFragment(*fragment);
}

QString Tgraf::pictureDescription() const
{
    const EquationState& state = program_.equation;
    const auto number = [this](Ext value) {
        return spokenFormula(QString::fromStdString(program_.numbers.format(value)));
    };
    QStringList sentences;
    if (!Label3->text().isEmpty())
        sentences << QStringLiteral("Graf funkce %1").arg(spokenFormula(captionText()));
    if (state.a != 0) {
        sentences << QStringLiteral("Vrchol: x %1, y %2").arg(number(state.xv), number(state.yv));
        if (state.D > 0) {
            const double left = std::min(state.x1, state.x2), right = std::max(state.x1, state.x2);
            sentences << QStringLiteral("Průsečíky s osou x: %1 a %2").arg(number(left), number(right));
        } else if (state.D == 0) {
            sentences << QStringLiteral("Průsečík s osou x: %1").arg(number(state.xv));
        } else {
            sentences << QStringLiteral("Osu x neprotíná");
        }
    }
    sentences << QStringLiteral("Průsečík s osou y: %1").arg(number(state.c));
    const graph::Viewport& view = engine_.viewport();
    sentences << QStringLiteral("Zobrazeno x od %1 do %2, y od %3 do %4")
                     .arg(number(view.xmin), number(view.xmax), number(view.ymin), number(view.ymax));
    sentences << QStringLiteral("Zadané body: %1").arg(engine_.points().pointcount);
    return sentences.join(QStringLiteral(". ")) + QLatin1Char('.');
}

void Tgraf::bindHandlers()
{
    for (CheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox7})
        bindHandler(box, &QCheckBox::toggled, [this] { vykresli(); });
    bindHandler(CheckBox6, &QCheckBox::toggled, [this] { CheckBox6Click(); });
    bindHandler(CheckBox8, &QCheckBox::toggled, [this] { CheckBox8Click(); });
    bindHandler(CheckBox9, &QCheckBox::toggled, [this] { CheckBox9Click(); });
    for (Stepper* stepper : {UpDown1, UpDown2, UpDown3, UpDown4})
        bindHandler(stepper, &Stepper::clicked, [this] { UpDownClick(); });
    bindHandler(BitBtn1, &QPushButton::clicked, [this] { BitBtn1Click(); });
    bindHandler(BitBtn2, &QPushButton::clicked, [this] { BitBtn2Click(); });
    bindHandler(BitBtn4, &QPushButton::clicked, [this] { BitBtn4Click(); });
    bindHandler(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    bindHandler(copyAction, &QAction::triggered, [this] { copyPicture(); });
    bindHandler(saveAction, &QAction::triggered, [this] { savePicture(); });
    bindHandler(printAction, &QAction::triggered, [this] { printPicture(); });
}

void Tgraf::vykresli()
{
    // The image shows what was drawn, also when a step fails half-way.
    sharpStale_ = true;
    try {
        engine_.vykresli();
    } catch (...) {
        Image1->update();
        emit redrawn();
        throw;
    }
    Image1->update();
    emit redrawn();
    refreshTable();
}

void Tgraf::refreshTable()
{
    TForm3& table = *program_.Form3;
    if (table.isShowing())
        table.refreshForm();
}

void Tgraf::rovnice()
{
    // The pieces of the caption follow the rules of the equation's text
    // pieces; signc stays as the last computation left it.
    EquationState pieces = program_.equation;
    leadingtext(pieces, program_.numbers);
    pieces.signc = program_.equation.signc;
    // Each rule that holds moves the labels at once: a fault in the rules
    // leaves them where the earlier rules put them.
    applyPlacement(captionRules, pieces.a, [this](Places places) {
        Label11->move(places.exponentLeft, Label11->y());
        Label12->move(places.tailLeft, Label12->y());
    });
    lineartext(pieces, program_.numbers);
    setLabelText(*Label11, QString::fromUtf8(exponentText));
    setLabelText(*Label3, "y = " + coefficientText(pieces));
    setLabelText(*Label12, termsText(pieces, program_.numbers));
    Label3->setAccessibleName(spokenFormula(captionText()));
}

void Tgraf::FormShow()
{
    editarmed = false;
    surface_.setFontSize(12);
    engine_.emptyPoints();
    engine_.setZoomMode(0);
    // One box at a time: a redraw that fails in a box's handler ends the
    // show handler there, leaving the later boxes as they were.
    const std::pair<CheckBox*, bool> states[] = {{CheckBox1, false}, {CheckBox2, false}, {CheckBox3, false},
                                                 {CheckBox4, false}, {CheckBox5, false}, {CheckBox6, true},
                                                 {CheckBox7, false}, {CheckBox8, false}};
    for (const auto& [box, checked] : states)
        setCheckedFromCode(*box, checked);
    CheckBox3->setEnabled(false);
    CheckBox4->setEnabled(false);
    rovnice();
    vykresli();
}

// Leaving always succeeds: with an equation whose every redraw faults, the
// fault of the redraws inside the leave is reported once and the rest of the
// leave still happens.
void Tgraf::leaveSteps(AllSteps& steps)
{
    steps.run([this] { program_.Form1->showForm(); });
    steps.run([this] { clickFromCode(*BitBtn4); });
    steps.run([this] { setCheckedFromCode(*CheckBox9, false); });
}

void Tgraf::FormClose()
{
    AllSteps steps;
    leaveSteps(steps);
    steps.run([this] {
        if (program_.Form3->isShowing())
            program_.Form3->closeForm();
    });
    steps.finish();
}

void Tgraf::BitBtn1Click()
{
    if (editarmed) {
        clickFromCode(*BitBtn2);
        return;
    }
    AllSteps steps;
    leaveSteps(steps);
    steps.run([this] { closeForm(); });
    steps.finish();
}

void Tgraf::BitBtn1MouseMove() { editarmed = false; }

void Tgraf::BitBtn2Click()
{
    const graph::PointEntry entry = engine_.bodzadat(LabeledEdit1->text().toStdString());
    // An unreadable text is cleared without a word; a repeated x changes
    // nothing; the y of a new x is shown, also when the store is full.
    if (entry.outcome == graph::PointEntry::Outcome::NotReadable)
        LabeledEdit1->clear();
    if (entry.y) {
        showNewPointY(QString::fromStdString(program_.numbers.format(*entry.y)));
    }
    vykresli();
    LabeledEdit1->clear();
    // The table's refresh may have made the table the active window.
    activateWindow();
    LabeledEdit1->setFocus();
}

void Tgraf::BitBtn4Click()
{
    engine_.deletePoints();
    LabeledEdit1->clear();
    showNewPointY(QString());
    refreshTable();
    vykresli();
}

void Tgraf::LabeledEdit1Click()
{
    editarmed = true;
    LabeledEdit1->clear();
    showNewPointY(QString());
}

void Tgraf::CheckBox6Click()
{
    if (!CheckBox6->isChecked()) {
        setCheckedFromCode(*CheckBox7, false);
    }
    vykresli();
}

void Tgraf::CheckBox8Click()
{
    TForm3& table = *program_.Form3;
    if (CheckBox8->isChecked()) {
        if (table.isShowing())
            table.refreshForm();
        else
            table.showForm();
    } else {
        table.closeForm();
    }
}

void Tgraf::CheckBox9Click()
{
    const EquationState& state = program_.equation;
    if (CheckBox9->isChecked()) {
        setLabelText(*Label13, QStringLiteral("D ="));
        setLabelText(*Label14, program_.numbers.format(state.D));
        if (state.D >= 0) {
            setLabelText(*Label15, QString::fromUtf8(radicalSign));
            setLabelText(*Label17, QStringLiteral("D = "));
            setLabelText(*Label16, program_.numbers.format(state.sqrtD));
        }
    } else {
        for (QLabel* label : {Label13, Label14, Label15, Label16, Label17})
            setLabelText(*label, QString());
    }
    QString panel = spokenFormula(Label13->text() + ' ' + Label14->text());
    if (!Label15->text().isEmpty())
        panel += ", " + spokenFormula(Label15->text() + ' ' + Label17->text() + Label16->text());
    Label13->setAccessibleName(panel);
}

void Tgraf::UpDownClick()
{
    engine_.setZoomMode(1);
    vykresli();
}

void Tgraf::Button1Click()
{
    for (Stepper* stepper : {UpDown1, UpDown2, UpDown3, UpDown4})
        stepper->setPosition(0);
    engine_.setZoomMode(0);
    vykresli();
}

void Tgraf::showNewPointY(const QString& text)
{
    setLabelText(*Label4, text);
    Label4->setAccessibleName(spokenValue(QStringLiteral("y nového bodu"), text));
}

const QImage& Tgraf::shownImage(qreal ratio)
{
    if (ratio <= 1)
        return surface_.image();
    // Drawn again rather than scaled up, so that lines and labels are as
    // sharp as the screen; the engine places everything by the logical
    // surface, so both pictures line up.
    if (!sharpSurface_ || sharpSurface_->pixelRatio() != ratio) {
        sharpSurface_ = std::make_unique<QtSurface>(imageWidth, imageHeight, QtSurface::PixelRatio{ratio});
        sharpStale_ = true;
    }
    if (sharpStale_) {
        sharpStale_ = false;
        engine_.redrawOn(*sharpSurface_);
    }
    return sharpSurface_->image();
}

std::vector<QWidget*> Tgraf::overlays() const
{
    return {Label3, Label11, Label12, CheckBox9, Label13, Label14, Label15, Label17, Label16, Label1};
}

QImage Tgraf::picture() const
{
    QImage picture = surface_.image().copy();
    QPainter painter(&picture);
    for (QWidget* overlay : overlays()) {
        if (overlay->isVisibleTo(this))
            overlay->render(&painter, overlay->pos(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return picture;
}

namespace {

// A window text as the SVG surface lays it over the picture.
graph::OverlayStyle overlayStyle(const QWidget& widget)
{
    const QFont font = widget.font();
    QString family = QStringLiteral("'%1'").arg(font.family());
    for (const QString& substitute : QFont::substitutes(font.family()))
        family += QStringLiteral(", '%1'").arg(substitute);
    family += QStringLiteral(", sans-serif");
    const QColor color = widget.palette().color(QPalette::WindowText);
    return {family.toStdString(), QFontInfo(font).pixelSize(), QFontMetrics(font).ascent(),
            graph::Color{static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                         static_cast<std::uint8_t>(color.blue())},
            font.bold() ? graph::FontStyle::Bold : graph::FontStyle::Regular};
}

}  // namespace

std::string Tgraf::pictureSvg()
{
    graph::SvgSurface svg(imageWidth, imageHeight, surfaceTextMetrics());
    engine_.redrawOn(svg);
    for (QWidget* overlay : overlays()) {
        if (!overlay->isVisibleTo(this))
            continue;
        const QRect box = overlay->geometry();
        if (overlay == CheckBox9) {
            // The box with its tick, then the caption.
            QStyleOptionButton option;
            option.initFrom(CheckBox9);
            const QRect indicator =
                style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, CheckBox9).translated(box.topLeft());
            const QRect text =
                style()->subElementRect(QStyle::SE_CheckBoxContents, &option, CheckBox9).translated(box.topLeft());
            svg.setPenColor(graph::colors::black);
            svg.setPenWidth(1);
            svg.setPenStyle(graph::PenStyle::Solid);
            svg.setBrushColor(graph::colors::white);
            svg.fillRect(indicator.left(), indicator.top(), indicator.right() + 1, indicator.bottom() + 1);
            svg.moveTo(indicator.left(), indicator.top());
            svg.lineTo(indicator.right(), indicator.top());
            svg.lineTo(indicator.right(), indicator.bottom());
            svg.lineTo(indicator.left(), indicator.bottom());
            svg.lineTo(indicator.left(), indicator.top());
            if (CheckBox9->isChecked()) {
                const QPoint center = indicator.center();
                svg.moveTo(center.x() - 3, center.y());
                svg.lineTo(center.x() - 1, center.y() + 2);
                svg.lineTo(center.x() + 4, center.y() - 3);
            }
            const graph::OverlayStyle caption = overlayStyle(*CheckBox9);
            const int top = text.top() + (text.height() - QFontMetrics(CheckBox9->font()).height()) / 2;
            svg.overlayText({text.left() + 2, top}, CheckBox9->text().toStdString(), caption);
            continue;
        }
        const auto* label = static_cast<const QLabel*>(overlay);
        if (label->text().isEmpty())
            continue;
        if (label->autoFillBackground()) {
            svg.setBrushColor(graph::colors::white);
            svg.fillRect(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
        }
        const QRect contents = label->contentsRect().translated(box.topLeft());
        svg.overlayText({contents.left(), contents.top()}, label->text().toStdString(), overlayStyle(*label));
    }
    return svg.svg();
}

QString Tgraf::captionText() const
{
    QString caption = Label3->text() + QChar(0x00B2) + Label12->text();
    return caption.simplified();
}

bool Tgraf::savePictureTo(const QString& path)
{
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        reportError(QStringLiteral("Obrázek lze uložit jen jako PNG nebo SVG: „%1“.").arg(path));
        return false;
    }
    const QByteArray bytes =
        *format == PictureFormat::Png ? pngBytes(picture()) : QByteArray::fromStdString(pictureSvg());
    if (const std::optional<QString> failure = writeWhole(path, bytes)) {
        reportError(*failure);
        return false;
    }
    return true;
}

bool Tgraf::printPictureOn(QPrinter& printer)
{
    if (!parabola::ui::printPicture(printer, picture(), captionText())) {
        reportError(QStringLiteral("Obrázek nelze vytisknout."));
        return false;
    }
    return true;
}

void Tgraf::copyPicture() { QApplication::clipboard()->setImage(picture()); }

void Tgraf::savePicture()
{
    QString filter = QStringLiteral("Obrázek PNG (*.png)");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek"), pictureBaseName(captionText()) + ".png",
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"), &filter);
    if (path.isEmpty())
        return;
    // A name typed without an extension takes the chosen format's.
    QString target = path;
    if (!pictureFormatOf(target))
        target += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    savePictureTo(target);
}

void Tgraf::printPicture()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Tisk"));
    if (dialog.exec() == QDialog::Accepted)
        printPictureOn(printer);
}

void Tgraf::contextMenuEvent(QContextMenuEvent* event)
{
    if (!Image1->geometry().contains(event->pos())) {
        Form::contextMenuEvent(event);
        return;
    }
    QMenu menu(this);
    menu.addAction(copyAction);
    menu.addAction(saveAction);
    menu.addAction(printAction);
    menu.exec(event->globalPos());
}

void Tgraf::keyPressEvent(QKeyEvent* event)
{
    // "Zpět" is the default button: Enter that no focused push button took
    // clicks it. Escape does nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        BitBtn1->click();
        return;
    }
    if (event->key() == Qt::Key_Escape)
        return;
    Form::keyPressEvent(event);
}

bool Tgraf::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn1) {
        // The pointer over "Zpět": a mouse click on it always leaves.
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            runHandler([this] { BitBtn1MouseMove(); });
            break;
        default:
            break;
        }
    } else if (watched == LabeledEdit1 && event->type() == QEvent::MouseButtonPress) {
        runHandler([this] { LabeledEdit1Click(); });
    }
    return Form::eventFilter(watched, event);
}

}  // namespace parabola::ui
