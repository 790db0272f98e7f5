/*
 * Builds the graph window's controls and keeps them in step with the session in both directions.
 * Signals, shortcuts and keys become session transitions that mostly go through drive to the
 * driver, and render copies the resulting state back into the controls. The picture is drawn
 * lazily: repaintPicture only marks it stale, and the next paint, copy or save of a bitmap draws
 * it from the model. The constructor's order matters, since the actions, shortcuts, descriptions
 * and connections use the pointers that createControls sets.
 */
#include "graphwindow.h"

#include "accessibility.h"
#include "application.h"
#include "checkbox.h"
#include "controls.h"
#include "errorreport.h"
#include "glyphs.h"
#include "graphpicture.h"
#include "stepper.h"

#include "picturefile.h"
#include "pngwriter.h"
#include "print/printdialog.h"
#include "spoken.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>

#include <functional>
#include <utility>

namespace parabola::ui {

namespace {

using namespace qcolors;

constexpr int imageWidth = graph::windowPictureSize.width;
constexpr int imageHeight = graph::windowPictureSize.height;

// The image control: shows the picture at its top-left corner, in the
// resolution of the screen it is on.
class ImageView : public QWidget {
public:
    using Source = std::function<const QImage&(qreal ratio)>;

    // The view keeps no image of its own. It asks source_ at each paint and gets a reference, so
    // the image behind it must live until drawImage has returned.
    ImageView(QWidget* parent, Source source) : QWidget(parent), source_(std::move(source))
    {
        setObjectName(QStringLiteral("Image1"));
        setGeometry(0, 0, imageWidth, imageHeight);
        // Qt no longer erases the background before a paint, so the image has to cover the whole
        // view; uncovered pixels would keep stale content.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Tab is the only way in: a click on the picture does not pull the focus away from the
        // control that has it.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Asking for the image may draw the whole model first, when shownImage finds its surface
        // stale.
        painter.drawImage(0, 0, source_(devicePixelRatioF()));
        // Reached by Tab: a dotted frame just inside the edge says so.
        if (hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // An outline drawn with a pen one wide reaches one pixel beyond the rectangle's width
            // and height, hence 2 on the far sides. In a view 100 wide the rectangle starts at 1
            // and is 97 wide, so its outline covers columns 1 to 98 and leaves 0 and 99 free.
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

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
    // The upper end is the same for all steppers; only the lower one differs, -19 for the scales
    // and -100 for the origin.
    stepper->setRange(minimum, 100);
    return stepper;
}

// A label that paints the window's white background opaquely, hiding the
// picture beneath its text.
QLabel* makeOpaqueLabel(QWidget* parent, const char* name, int left, int top, const QString& text, const QFont& font,
                        const QColor& color)
{
    QLabel* label = makeLabel(parent, name, left, top, text, font, color);
    // The fill takes the palette's window colour, which the label inherits from the form's white
    // background.
    label->setAutoFillBackground(true);
    return label;
}

}  // namespace

GraphWindow::GraphWindow(Driver& driver, QtSurface& surface) : driver_(driver), surface_(surface)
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
    forwardEvents();
    // Closing by the frame is a session transition like a button click, so the session learns of
    // it the same way.
    setCloseRequest([this] { run(&session::Session::closeGraphWindow); });
    setDescriptionSource(*Image1, [this] { return pictureDescription(); });
    // The description is computed from the session, not stored in the widget, so a redraw has to
    // announce that it may have changed.
    connect(this, &GraphWindow::redrawn, this, [this] { descriptionChanged(*Image1); });
}

GraphWindow::~GraphWindow() = default;

// Sets the control pointers that the later set-up steps and render use without a null check, so it
// has to run before them. Sibling widgets stack in the order they are created, which makes the
// order of the lines below part of the layout.
void GraphWindow::createControls()
{
    // The image first, so that every control lies above it.
    Image1 = new ImageView(this, [this](qreal ratio) -> const QImage& { return shownImage(ratio); });

    // The labels over the picture, in the styles the picture is composed with.
    const session::GraphWindowState blank;
    // The start texts come from a blank state. Only the program's name is fixed there, so Label1
    // is complete from here on and render never touches it; the other overlay labels get their
    // texts from render.
    const auto overlay = [&](OverlayLabel label) {
        const OverlayLabelStyle& style = overlayLabelStyle(label);
        return makeOpaqueLabel(this, style.name, style.place.x(), style.place.y(), overlayText(blank, label).text,
                               style.font, style.color);
    };
    Label3 = overlay(OverlayLabel::CaptionLead);
    Label11 = overlay(OverlayLabel::CaptionExponent);
    Label12 = overlay(OverlayLabel::CaptionTail);
    // Created between the caption and the panel labels, the same stacking in which graphPicture
    // paints the box, and at the same shared geometry.
    CheckBox9 = makeCheckBox(this, "CheckBox9", discriminantBoxGeometry, QStringLiteral("Diskr.:"), 16, teal);
    Label13 = overlay(OverlayLabel::PanelName);
    Label14 = overlay(OverlayLabel::PanelValue);
    Label15 = overlay(OverlayLabel::PanelRadicalSign);
    Label17 = overlay(OverlayLabel::PanelRadicalName);
    Label16 = overlay(OverlayLabel::PanelRoot);
    Label1 = overlay(OverlayLabel::ProgramName);

    // Each bevel is created before the controls of its group, so it lies beneath them.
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
    // A click in it, or Tab into it, arms Enter for point entry.
    LabeledEdit1Label = makeLabel(this, "LabeledEdit1Label", 368, 649, QStringLiteral("X:"),
                                  fontOf(sansSerifFace, 16, Weight::Bold), purple);
    Label5 = makeLabel(this, "Label5", 424, 648, QStringLiteral("Y:"), fontOf(sansSerifFace, 16, Weight::Bold), purple);
    // Only a start text: render replaces it with the state's newPointY.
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
    // The numbers in the names do not follow the positions: UpDown2 and UpDown1 are the X and Y
    // scale, UpDown4 and UpDown3 the X and Y origin. The arrays in forwardEvents and render list
    // them in that order.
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
    // The ampersand makes Alt+Z the button's mnemonic.
    BitBtn1 = makeButton(this, "BitBtn1", QRect(920, 672, 75, 25), QStringLiteral("&Zpět"),
                         fontOf(sansSerifFace, 11, Weight::Bold), maroon);
    BitBtn1->setIcon(backGlyph());
    BitBtn1->setIconSize(QSize(16, 16));
    // Every movement of the pointer over "Zpět" disarms the X field.
    BitBtn1->setMouseTracking(true);
    // Without mouse tracking Qt would send moves only while a mouse button is held. Both filters
    // lead to eventFilter, which tells the two controls apart by pointer.
    BitBtn1->installEventFilter(this);
    LabeledEdit1->installEventFilter(this);

    // The X field, the steppers and the picture follow the check boxes, so
    // that the keyboard reaches every control and the picture's description.
    QWidget* const tabOrder[] = {BitBtn2,   CheckBox1, CheckBox2, CheckBox3, BitBtn1,   CheckBox4, CheckBox5,
                                 CheckBox6, CheckBox7, BitBtn4,   Button1,   CheckBox8, CheckBox9, LabeledEdit1,
                                 UpDown2,   UpDown1,   UpDown4,   UpDown3,   Image1};
    // Each call places one control right behind its predecessor, so the pairs must run from front
    // to back. The 19 stops take 18 calls.
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
    // The first showing puts the focus on the first tab stop, "Zadej bod:";
    // later showings find the control that had it when the window was left.
    BitBtn2->setFocus();
}

// Makes the three actions that the shortcuts and the context menu share. They do nothing until
// forwardEvents connects them.
void GraphWindow::createPictureActions()
{
    const auto makeAction = [this](const QString& text, QKeySequence::StandardKey key) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // A focused edit field takes its own Ctrl+C first.
        action->setShortcutContext(Qt::WindowShortcut);
        // An action's shortcut works only once the action belongs to a widget; the context menu
        // exists too briefly to serve for that.
        addAction(action);
        return action;
    };
    copyAction = makeAction(QStringLiteral("Kopírovat obrázek"), QKeySequence::Copy);
    saveAction = makeAction(QStringLiteral("Uložit obrázek…"), QKeySequence::Save);
    printAction = makeAction(QStringLiteral("Tisk…"), QKeySequence::Print);
}

// Must run after createControls: the handlers copy the stepper pointers at the time they are made,
// not when the key is pressed.
void GraphWindow::createShortcuts()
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
    // The inner lambda captures the pointer by value because it outlives this call and its
    // parameter.
    const auto stepUp = [](Stepper* stepper) { return [stepper] { stepper->stepUp(); }; };
    const auto stepDown = [](Stepper* stepper) { return [stepper] { stepper->stepDown(); }; };
    // Where plus is the shifted equals key, that key pressed with Ctrl alone gives Ctrl+=, so both
    // sequences step the X scale up.
    xScaleUpAction = makeAction("Velikost souřadnic X nahoru",
                                {key(Qt::CTRL | Qt::Key_Plus), key(Qt::CTRL | Qt::Key_Equal)}, stepUp(UpDown2));
    xScaleDownAction = makeAction("Velikost souřadnic X dolů", {key(Qt::CTRL | Qt::Key_Minus)}, stepDown(UpDown2));
    yScaleUpAction =
        makeAction("Velikost souřadnic Y nahoru", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}, stepUp(UpDown1));
    // Shift turns the minus key into an underscore on many layouts, so the shifted step down is
    // listed under both keys.
    yScaleDownAction = makeAction(
        "Velikost souřadnic Y dolů",
        {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)}, stepDown(UpDown1));
    xShiftUpAction = makeAction("Počátek souřadnic X doprava", {key(Qt::CTRL | Qt::Key_Right)}, stepUp(UpDown4));
    xShiftDownAction = makeAction("Počátek souřadnic X doleva", {key(Qt::CTRL | Qt::Key_Left)}, stepDown(UpDown4));
    yShiftUpAction = makeAction("Počátek souřadnic Y nahoru", {key(Qt::CTRL | Qt::Key_Up)}, stepUp(UpDown3));
    yShiftDownAction = makeAction("Počátek souřadnic Y dolů", {key(Qt::CTRL | Qt::Key_Down)}, stepDown(UpDown3));
    // Going through click() keeps a single path: the button's clicked connection in forwardEvents
    // runs resetView.
    resetViewAction = makeAction("Uprav souřadnice", {key(Qt::CTRL | Qt::Key_0)}, [this] {
        if (Button1->isEnabled())
            Button1->click();
    });
    // As a click into the field: the field takes the focus, then its handler
    // arms it.
    enterPointAction = makeAction("Zadej bod", {key(Qt::ALT | Qt::Key_B)}, [this] {
        // A disabled field cannot take the focus, so Enter is not armed for a field that nobody
        // can type in.
        if (!LabeledEdit1->isEnabled())
            return;
        // This focus reason is neither Tab nor Backtab, so eventFilter does not arm the field on
        // the way in; the explicit transition below does it, once.
        LabeledEdit1->setFocus(Qt::ShortcutFocusReason);
        run(&session::Session::armPointEntry);
    });
}

void GraphWindow::describeControls()
{
    // Three check boxes share the caption "hodnoty" and the steppers have no caption at all, so
    // the spoken names say what each belongs to.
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

    // These key names are plain text, not derived from the actions. A change of keys in
    // createShortcuts or createPictureActions has to be repeated here.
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

QString GraphWindow::pictureDescription() const
{
    return QString::fromStdString(session::pictureDescription(driver_.session()));
}

namespace {

using session::Box;
using session::Control;

}  // namespace

// The short form for transitions without arguments; those that carry a value, such as a stepper's
// position, pass a closure to drive themselves.
void GraphWindow::run(session::Effects (session::Session::*transition)())
{
    drive([transition](session::Session& session) { return (session.*transition)(); });
}

// While handlingKey() holds, the transition is wrapped in byGraphWindowKey, which tells the
// session that a key of this window caused it. Otherwise it runs bare. Handlers that call
// driver_.run directly would lose that distinction.
void GraphWindow::drive(const std::function<session::Effects(session::Session&)>& transition)
{
    if (!handlingKey()) {
        driver_.run(transition);
        return;
    }
    // The closure refers to drive's own parameter, so this relies on the driver calling it before
    // run returns.
    driver_.run([&transition](session::Session& session) { return session.byGraphWindowKey(transition); });
}

// Connects the controls to the session. The array positions are cast straight to enum values, so
// they are the mapping itself: CheckBox9 at index 8 becomes the Box with the value 8. A swapped
// entry would compile and quietly change the wrong setting, and render's arrays must keep the same
// order.
void GraphWindow::forwardEvents()
{
    // In the order of session::Box.
    CheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                               CheckBox6, CheckBox7, CheckBox8, CheckBox9};
    for (std::size_t index = 0; index < std::size(boxes); ++index) {
        // toggled also fires when code changes the box, not just on a click; that is why render
        // blocks the signals while it writes.
        connect(boxes[index], &QCheckBox::toggled, this, [this, index](bool checked) {
            drive([index, checked](session::Session& session) {
                return session.setBox(static_cast<Box>(index), checked);
            });
        });
    }
    // In the order of graph::Zoom.
    Stepper* const steppers[] = {UpDown2, UpDown1, UpDown4, UpDown3};
    for (std::size_t index = 0; index < std::size(steppers); ++index) {
        Stepper* stepper = steppers[index];
        connect(stepper, &Stepper::clicked, this, [this, index, stepper] {
            // The position is read when the signal arrives and travels by value, so the transition
            // does not depend on the widget.
            drive([index, position = stepper->position()](session::Session& session) {
                return session.moveStepper(static_cast<graph::Zoom>(index), position);
            });
        });
    }
    // A click runs clickBack, whereas Enter in keyPressEvent runs back; the two are separate
    // transitions.
    connect(BitBtn1, &QPushButton::clicked, this, [this] { run(&session::Session::clickBack); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { run(&session::Session::enterPoint); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { run(&session::Session::deletePoints); });
    connect(Button1, &QPushButton::clicked, this, [this] { run(&session::Session::resetView); });
    // Typing goes to the session directly instead of through drive, so a keystroke starts no
    // driver step. The session thus has the current text by the time enterPoint or Enter needs it.
    connect(LabeledEdit1, &QLineEdit::textChanged, this,
            [this](const QString& text) { driver_.session().typeX(text.toStdString()); });
    connect(copyAction, &QAction::triggered, this, [this] { copyPicture(); });
    connect(saveAction, &QAction::triggered, this, [this] { savePicture(); });
    connect(printAction, &QAction::triggered, this, [this] { printPicture(); });
}

// Copies the state into the controls, one way only. Nothing here may start a transition, since
// that would change the session in the middle of showing it.
void GraphWindow::render(const session::Session& session)
{
    // Has to be a named object: it lasts until render returns, while a temporary would be gone at
    // the end of this line.
    const OneAnnouncementPerChange announcements;
    const session::GraphWindowState& graph = session.state().graph;
    CheckBox* const boxes[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5,
                               CheckBox6, CheckBox7, CheckBox8, CheckBox9};
    for (std::size_t index = 0; index < std::size(boxes); ++index) {
        CheckBox& box = *boxes[index];
        // setChecked would emit toggled, and the handler from forwardEvents would call setBox from
        // within render. The block ends with each turn of the loop.
        const QSignalBlocker quiet(box);
        if (box.isChecked() != graph.checked[index])
            box.setChecked(graph.checked[index]);
        if (box.isEnabled() != graph.enabled[index])
            box.setEnabled(graph.enabled[index]);
    }
    Stepper* const steppers[] = {UpDown2, UpDown1, UpDown4, UpDown3};
    for (std::size_t index = 0; index < std::size(steppers); ++index)
        steppers[index]->setPosition(graph.positions[index]);
    showText(*LabeledEdit1, graph.xField);
    showText(*Label4, graph.newPointY);
    showName(*Label4, session::spokenNewPointY(graph));

    const session::Caption& caption = graph.caption;
    // The exponent and the tail have no fixed left edge; it comes from the caption's places.
    // overlayText reads the same values, so the composed picture matches the window.
    showLeft(*Label11, caption.places.exponentLeft);
    showLeft(*Label12, caption.places.tailLeft);
    showText(*Label11, caption.exponent);
    showText(*Label3, caption.lead);
    showText(*Label12, caption.tail);
    // Label3 speaks the whole equation because Label11 and Label12 are silenced. With an empty
    // lead there is no equation to speak, and the name is cleared.
    showName(*Label3, caption.lead.empty() ? std::string() : session::spokenFormula(session::captionText(caption)));

    // Records which labels have had a text so far, which the composed picture needs. An empty
    // label that never had one covers a box of one average character by one line, say 8 by 19
    // pixels; afterwards an empty label is sized by its empty text. A state shown without this
    // note would leave picture() with the wrong boxes.
    overlays_.note(graph);
    const session::DiscriminantPanel& panel = graph.panel;
    showText(*Label13, panel.name);
    showText(*Label14, panel.value);
    showText(*Label15, panel.radicalSign);
    showText(*Label17, panel.radicalName);
    showText(*Label16, panel.root);
    // The one spoken name for the whole panel; its other labels are silenced in describeControls.
    showName(*Label13, session::spokenPanel(panel));
}

// Moves the focus only for the X field; for other values it stays where it is.
void GraphWindow::focus(Control control)
{
    if (control == Control::XField)
        LabeledEdit1->setFocus();
}

// Compares pointers only, so a widget nested inside one of these controls, or one from elsewhere,
// counts as Other.
Control GraphWindow::controlOf(const QWidget* widget) const
{
    if (!widget)
        return Control::None;
    if (widget == LabeledEdit1)
        return Control::XField;
    if (widget == BitBtn2)
        return Control::EnterPoint;
    return Control::Other;
}

void GraphWindow::repaintPicture()
{
    // Drawn again from the model when next shown, also after a step failed
    // half-way: the image shows what the redraw drew up to there.
    logicalStale_ = true;
    // Each surface has its own flag because each is drawn on its own demand: drawing the logical
    // one must leave the sharp one due, and the other way round.
    sharpStale_ = true;
    // update() only schedules a paint, so several calls before the event loop runs again end in
    // one drawing.
    Image1->update();
    emit redrawn();
}

const QtSurface& GraphWindow::surface()
{
    if (logicalStale_) {
        // Cleared before drawing, not after: if the draw throws, the half-drawn image stays and
        // the next paint does not run into the same failure again.
        logicalStale_ = false;
        session::draw(driver_.session().model(), surface_);
    }
    return surface_;
}

const QImage& GraphWindow::shownImage(qreal ratio)
{
    // Ordinary screens share the logical surface with copying and saving, so the sharp surface is
    // not even created there.
    if (ratio <= 1)
        return surface().image();
    // Drawn at the screen's resolution rather than scaled up, so that lines
    // and labels are as sharp as the screen; the engine places everything
    // by the logical surface, so both pictures line up.
    if (!sharpSurface_ || sharpSurface_->pixelRatio() != ratio) {
        // Moving the window from a screen with ratio 2 to one with 1.5 replaces the surface, and
        // image references handed out earlier die with the old one.
        sharpSurface_ = std::make_unique<QtSurface>(imageWidth, imageHeight, QtSurface::PixelRatio{ratio});
        // A new surface has nothing drawn on it, while the flag may still be false from the
        // surface it replaces.
        sharpStale_ = true;
    }
    if (sharpStale_) {
        sharpStale_ = false;
        session::draw(driver_.session().model(), *sharpSurface_);
    }
    return sharpSurface_->image();
}

// Composed from the logical surface whatever the screen, so a copied or saved bitmap has the same
// size everywhere. surface() redraws first if needed, so this also works before the window has
// painted.
QImage GraphWindow::picture() { return graphPicture(surface().image(), driver_.session().state().graph, overlays_); }

std::string GraphWindow::pictureSvg() { return graphPictureSvg(driver_.session()); }

QString GraphWindow::captionText() const
{
    return QString::fromStdString(session::captionText(driver_.session().state().graph.caption));
}

// On false the error has already been reported, so callers need not report it again.
bool GraphWindow::savePictureTo(const QString& path)
{
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        reportError(QStringLiteral("Obrázek lze uložit jen jako PNG nebo SVG: „%1“.").arg(path));
        return false;
    }
    // The picture is complete in memory before the file is touched, so a failure while drawing or
    // encoding leaves an existing file alone.
    const QByteArray bytes =
        *format == PictureFormat::Png ? encodePng(picture()) : QByteArray::fromStdString(pictureSvg());
    // The result reads the other way round from a bool: a value is the failure's text, and an
    // empty optional means success.
    if (const std::optional<QString> failure = writeWhole(path, bytes)) {
        reportError(*failure);
        return false;
    }
    return true;
}

bool GraphWindow::printPictureOn(QPagedPaintDevice& printer)
{
    if (!printGraphPicture(printer, driver_.session())) {
        reportError(QStringLiteral("Obrázek nelze vytisknout."));
        return false;
    }
    return true;
}

void GraphWindow::copyPicture() { QApplication::clipboard()->setImage(picture()); }

void GraphWindow::savePicture()
{
    // Works in both directions: it preselects the entry with exactly this text, and afterwards
    // holds the filter the user chose.
    QString filter = QStringLiteral("Obrázek PNG (*.png)");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek"), pictureBaseName(captionText()) + ".png",
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"), &filter);
    // An empty path means that the dialog was cancelled.
    if (path.isEmpty())
        return;
    // A name typed without an extension takes the chosen format's.
    QString target = path;
    // A recognised extension wins over the filter: "graf.png" stays a PNG even with the SVG filter
    // chosen, while "graf" becomes "graf.svg". The search is case-sensitive and finds the "*.svg"
    // in the filter's text.
    if (!pictureFormatOf(target))
        target += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    savePictureTo(target);
}

void GraphWindow::printPicture()
{
    QString failure;
    // The dialog comes as a function pointer that is null when it cannot be loaded; failure then
    // says why.
    const PrintThroughDialog print = loadPrintDialog(&failure);
    if (print == nullptr) {
        reportError(QStringLiteral("Tisk není k dispozici: %1").arg(failure));
        return;
    }
    // The dialog calls back with the printer to draw on, and the result tells it whether the
    // picture was printed.
    print(this, QStringLiteral("Tisk"), [this](QPagedPaintDevice& printer) { return printPictureOn(printer); });
}

void GraphWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The test is by position, not by widget, so a right click on a label lying over the picture
    // opens the menu too.
    if (!Image1->geometry().contains(event->pos())) {
        Form::contextMenuEvent(event);
        return;
    }
    // The menu lives only for this call, and exec returns when it closes. The actions belong to
    // the window and outlast it.
    QMenu menu(this);
    menu.addAction(copyAction);
    menu.addAction(saveAction);
    menu.addAction(printAction);
    menu.exec(event->globalPos());
}

void GraphWindow::keyPressEvent(QKeyEvent* event)
{
    // "Zpět" is the default button: Enter that no focused push button took
    // runs it, and enters a point while the X field is armed. Escape does
    // nothing.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the numeric keypad arrives with the keypad modifier. With that masked out it counts
    // as plain Enter, while Ctrl+Enter still has a modifier left and goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        run(&session::Session::back);
        return;
    }
    // Returning without the base class leaves the event accepted, so Escape travels no further.
    if (event->key() == Qt::Key_Escape)
        return;
    Form::keyPressEvent(event);
}

// Only watches: no event is swallowed here, and the button and the field still handle their own
// events afterwards.
bool GraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == BitBtn1) {
        // The pointer over "Zpět": a mouse click on it always leaves.
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        // The press is listed too, for a click that no Enter or move event came before.
        case QEvent::MouseButtonPress:
            driver_.session().pointerOverBack();
            break;
        default:
            break;
        }
    } else if (watched == LabeledEdit1) {
        // The cast is valid for focus events alone, so the type must be checked before this is
        // called, as the condition below does.
        const auto reachedByTab = [event] {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        };
        // A click arms on the press; the focus it brings has the mouse reason and does not count a
        // second time. Focus that returns with the window's activation, or is set by focus(), does
        // not arm the field either.
        if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::FocusIn && reachedByTab()))
            run(&session::Session::armPointEntry);
    }
    return Form::eventFilter(watched, event);
}

}  // namespace parabola::ui
