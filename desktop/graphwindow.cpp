/*
 * Builds the graph window's controls at fixed places, turns clicks, keys and typing into calls on
 * the session, and copies the session's state back into the controls. Handlers change no widget to
 * show a result: transitions go through drive() to the driver, and render() writes a state to the
 * widgets. The picture is drawn lazily: repaintPicture() marks two surfaces stale, and the next
 * paint, copy or save draws the one it needs from the session's model. The constructor creates the
 * controls and actions before it describes and connects them, since the later steps use those
 * pointers.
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

// The logical size of the picture. It sizes both the image control and the sharp surface, so a
// picture at a higher ratio covers the same area of the window.
constexpr int imageWidth = graph::windowPictureSize.width;
constexpr int imageHeight = graph::windowPictureSize.height;

// The image control: shows the picture at its top-left corner, in the
// resolution of the screen it is on.
class ImageView : public QWidget {
public:
    using Source = std::function<const QImage&(qreal ratio)>;

    // The source is called at each paint, not here, which lets the window put off the drawing
    // until the picture is needed. It returns a reference, so the image must live at least until
    // the paint is over.
    ImageView(QWidget* parent, Source source) : QWidget(parent), source_(std::move(source))
    {
        setObjectName(QStringLiteral("pictureView"));
        setGeometry(0, 0, imageWidth, imageHeight);
        // Qt does not clear the background before a paint, which saves flicker but obliges
        // paintEvent() to cover the whole widget; the image does so because it has the widget's
        // logical size.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Focus comes by Tab but not by a click, so clicking the picture leaves the focus on the
        // control that has it.
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Drawing at a point takes the size from the image's own device pixel ratio: 2004 x 1282
        // pixels marked with ratio 2 cover 1002 x 641 units, with no scaling on a screen of that
        // ratio.
        painter.drawImage(0, 0, source_(devicePixelRatioF()));
        // Reached by Tab: a dotted frame just inside the edge says so.
        if (hasFocus()) {
            painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
            // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and
            // height. For 1002 x 641 the adjusted rectangle is 999 x 638 at 1,1, so the frame runs
            // to 1000,639 and leaves a one-pixel margin on all four sides.
            painter.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

    // The dotted frame depends on the focus, so both gaining and losing it need a repaint.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    Source source_;
};

CheckBox* makeCheckBox(QWidget* parent, const char* name, const QRect& geometry, const QString& caption, int height,
                       const QColor& color)
{
    auto* box = new CheckBox(caption, parent);
    // The name is read as Latin-1, so it must be plain ASCII. The caption arrives as a QString
    // because it may hold Czech letters.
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
    // The upper end is 100 for every stepper made here; the callers choose the lower one, -19 for
    // the scales and -100 for the shifts.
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

GraphWindow::GraphWindow(Driver& driver, QtSurface& surface) : driver_(driver), surface_(surface)
{
    setObjectName(QStringLiteral("graphWindow"));
    setWindowTitle(QStringLiteral("Graf kvadratické funkce"));
    setFrame(1, 1, 1002, 704);
    setFont(fontOf(sansSerifFace, 11));
    setBackground(qcolors::white);
    // The order matters: createShortcuts() copies the stepper pointers into its handlers, and
    // forwardEvents() connects both the controls and the picture actions, so each must find them
    // already created.
    createControls();
    createPictureActions();
    createShortcuts();
    describeControls();
    forwardEvents();
    // A request to close becomes a session transition, like a click on a control, so the session
    // learns that the window is being left.
    setCloseRequest([this] { run(&session::Session::closeGraphWindow); });
    setDescriptionSource(*pictureView, [this] { return pictureDescription(); });
    // repaintPicture() emits redrawn after each redraw. The description is not passed along: it is
    // built anew when it is asked for.
    connect(this, &GraphWindow::redrawn, this, [this] { descriptionChanged(*pictureView); });
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::createControls()
{
    // The image first, so that every control lies above it.
    pictureView = new ImageView(this, [this](qreal ratio) -> const QImage& { return shownImage(ratio); });

    // The labels over the picture, in the styles the picture is composed with.
    const session::GraphWindowState blank;
    // A default state supplies the first texts. render() later replaces them in all these labels
    // but programNameLabel, which keeps the text it gets here.
    const auto overlay = [&](OverlayLabel label) {
        const OverlayLabelStyle& style = overlayLabelStyle(label);
        return makeOpaqueLabel(this, style.name, style.place.x(), style.place.y(), overlayText(blank, label).text,
                               style.font, style.color);
    };
    captionLeadLabel = overlay(OverlayLabel::CaptionLead);
    captionExponentLabel = overlay(OverlayLabel::CaptionExponent);
    captionTailLabel = overlay(OverlayLabel::CaptionTail);
    // The image starts at 0,0 of the window, so a place in the picture is also a place in the
    // window and the geometry needs no conversion.
    discriminantBox =
        makeCheckBox(this, "discriminantBox", discriminantBoxGeometry, QStringLiteral("Diskr.:"), 16, teal);
    panelNameLabel = overlay(OverlayLabel::PanelName);
    panelValueLabel = overlay(OverlayLabel::PanelValue);
    panelRadicalSignLabel = overlay(OverlayLabel::PanelRadicalSign);
    panelRadicalNameLabel = overlay(OverlayLabel::PanelRadicalName);
    panelRootLabel = overlay(OverlayLabel::PanelRoot);
    programNameLabel = overlay(OverlayLabel::ProgramName);

    // Siblings stack in the order they are created. Each frame is therefore made before the
    // controls it surrounds; made after them, it would lie on top.
    intersectionsAndVertexFrame = new Bevel(this, "intersectionsAndVertexFrame", QRect(8, 640, 257, 57));
    intersectionsBox =
        makeCheckBox(this, "intersectionsBox", QRect(16, 648, 153, 17), QStringLiteral("Průsečíky s osami"), 13, red);
    vertexBox = makeCheckBox(this, "vertexBox", QRect(176, 648, 81, 17), QStringLiteral("Vrchol"), 13, red);
    intersectionValuesBox =
        makeCheckBox(this, "intersectionValuesBox", QRect(16, 672, 137, 17), QStringLiteral("hodnoty"), 13, maroon);
    vertexValuesBox =
        makeCheckBox(this, "vertexValuesBox", QRect(176, 672, 97, 17), QStringLiteral("hodnoty"), 13, maroon);

    curveAndPointsFrame = new Bevel(this, "curveAndPointsFrame", QRect(280, 640, 393, 65));
    curveBox = makeCheckBox(this, "curveBox", QRect(288, 648, 73, 17), QStringLiteral("Křivka"), 13, navy);
    enterPointButton = makeButton(this, "enterPointButton", QRect(288, 672, 75, 25), QStringLiteral("Zadej bod:"),
                                  fontOf(sansSerifFace, 11, Weight::Bold));
    xField = new EditField(this);
    xField->setObjectName(QStringLiteral("xField"));
    xField->setGeometry(368, 672, 57, 21);
    // A click in it, or Tab into it, arms Enter for point entry.
    xCaptionLabel = makeLabel(this, "xCaptionLabel", 368, 649, QStringLiteral("X:"),
                              fontOf(sansSerifFace, 16, Weight::Bold), purple);
    yCaptionLabel = makeLabel(this, "yCaptionLabel", 424, 648, QStringLiteral("Y:"),
                              fontOf(sansSerifFace, 16, Weight::Bold), purple);
    // The label starts with a single space and gets the computed y from render(), never from the X
    // field directly.
    newPointYLabel =
        makeLabel(this, "newPointYLabel", 432, 672, QStringLiteral(" "), fontOf(sansSerifFace, 16), purple);
    tableBox = makeCheckBox(this, "tableBox", QRect(488, 656, 73, 17), QStringLiteral("tabulka"), 13, navy);
    pointValuesBox =
        makeCheckBox(this, "pointValuesBox", QRect(488, 680, 81, 17), QStringLiteral("hodnoty"), 13, maroon);
    deletePointsButton = makeButton(this, "deletePointsButton", QRect(584, 648, 75, 25), QStringLiteral("Smaž body"),
                                    fontOf(sansSerifFace, 11, Weight::Bold));
    pointMarkersBox =
        makeCheckBox(this, "pointMarkersBox", QRect(584, 680, 65, 17), QStringLiteral("Body"), 13, purple);

    coordinatesFrame = new Bevel(this, "coordinatesFrame", QRect(664, 640, 337, 65));
    const QFont heading = fontOf(sansSerifFace, 11, Weight::Bold);
    const QFont stepperName = fontOf(sansSerifFace, 16);
    scaleHeadingLabel = makeLabel(this, "scaleHeadingLabel", 672, 648, QStringLiteral("velikost souřadnic:"), heading);
    xScaleCaptionLabel = makeLabel(this, "xScaleCaptionLabel", 680, 672, QStringLiteral("X:"), stepperName);
    xScaleStepper = makeStepper(this, "xScaleStepper", Qt::Horizontal, QRect(696, 672, 25, 25), -19);
    yScaleCaptionLabel = makeLabel(this, "yScaleCaptionLabel", 736, 672, QStringLiteral("Y:"), stepperName);
    yScaleStepper = makeStepper(this, "yScaleStepper", Qt::Vertical, QRect(752, 672, 17, 25), -19);
    originHeadingLabel = makeLabel(this, "originHeadingLabel", 800, 648, QStringLiteral("počátek souřadnic:"), heading);
    xShiftCaptionLabel = makeLabel(this, "xShiftCaptionLabel", 800, 672, QStringLiteral("X:"), stepperName);
    xShiftStepper = makeStepper(this, "xShiftStepper", Qt::Horizontal, QRect(824, 672, 25, 25), -100);
    yShiftCaptionLabel = makeLabel(this, "yShiftCaptionLabel", 864, 672, QStringLiteral("Y:"), stepperName);
    yShiftStepper = makeStepper(this, "yShiftStepper", Qt::Vertical, QRect(880, 672, 17, 25), -100);
    resetViewButton = makeButton(this, "resetViewButton", QRect(920, 648, 75, 17), QStringLiteral("Uprav souř."),
                                 fontOf(sansSerifFace, 11));
    backButton = makeButton(this, "backButton", QRect(920, 672, 75, 25), QStringLiteral("&Zpět"),
                            fontOf(sansSerifFace, 11, Weight::Bold), maroon);
    backButton->setIcon(backGlyph());
    backButton->setIconSize(QSize(16, 16));
    // Every movement of the pointer over "Zpět" disarms the X field.
    backButton->setMouseTracking(true);
    // Both filters lead to eventFilter(), which tells the widgets apart by pointer: the button is
    // watched for the pointer, the field for clicks and Tab.
    backButton->installEventFilter(this);
    xField->installEventFilter(this);

    // The X field, the steppers and the picture follow the check boxes, so
    // that the keyboard reaches every control and the picture's description.
    QWidget* const tabOrder[] = {
        enterPointButton, intersectionsBox, vertexBox,      intersectionValuesBox, backButton,      vertexValuesBox,
        curveBox,         pointMarkersBox,  pointValuesBox, deletePointsButton,    resetViewButton, tableBox,
        discriminantBox,  xField,           xScaleStepper,  yScaleStepper,         xShiftStepper,   yShiftStepper,
        pictureView};
    // setTabOrder() puts its second widget right after its first, so the pairs must be linked from
    // front to back: 19 widgets give 18 calls. A control added to the window needs a place in this
    // list to have a defined turn.
    for (std::size_t index = 1; index < std::size(tabOrder); ++index)
        setTabOrder(tabOrder[index - 1], tabOrder[index]);
    // The first showing puts the focus on the first tab stop, "Zadej bod:";
    // later showings find the control that had it when the window was left.
    enterPointButton->setFocus();
}

void GraphWindow::createPictureActions()
{
    // The actions are created unconnected; forwardEvents() gives them their handlers. The
    // picture's context menu shows these same actions, so menu and shortcut cannot drift apart.
    const auto makeAction = [this](const QString& text, QKeySequence::StandardKey key) {
        auto* action = new QAction(text, this);
        action->setShortcut(key);
        // A focused edit field takes its own Ctrl+C first.
        action->setShortcutContext(Qt::WindowShortcut);
        // Having the window as parent is not enough: a shortcut works once its action has been
        // added to a widget.
        addAction(action);
        return action;
    };
    copyAction = makeAction(QStringLiteral("Kopírovat obrázek"), QKeySequence::Copy);
    saveAction = makeAction(QStringLiteral("Uložit obrázek…"), QKeySequence::Save);
    printAction = makeAction(QStringLiteral("Tisk…"), QKeySequence::Print);
}

void GraphWindow::createShortcuts()
{
    // Within this lambda `run` is the callable to connect and hides the member function run(). The
    // callables passed in below are written outside it, so there run() still means the member.
    const auto makeAction = [this](const char* text, QList<QKeySequence> keys, auto run) {
        // The texts are plain literals with Czech letters, so they must be decoded as UTF-8;
        // Latin-1 would garble them.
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
    // Returns a handler that holds the stepper's pointer by value, so the stepper must already
    // exist when the shortcut is made.
    const auto stepUp = [](Stepper* stepper) { return [stepper] { stepper->stepUp(); }; };
    const auto stepDown = [](Stepper* stepper) { return [stepper] { stepper->stepDown(); }; };
    // On layouts where plus is Shift with the equals key, pressing that key with Ctrl alone gives
    // Ctrl+=, which is therefore accepted too. The same key with Shift held belongs to the y
    // scale.
    xScaleUpAction = makeAction("Velikost souřadnic X nahoru",
                                {key(Qt::CTRL | Qt::Key_Plus), key(Qt::CTRL | Qt::Key_Equal)}, stepUp(xScaleStepper));
    xScaleDownAction =
        makeAction("Velikost souřadnic X dolů", {key(Qt::CTRL | Qt::Key_Minus)}, stepDown(xScaleStepper));
    yScaleUpAction =
        makeAction("Velikost souřadnic Y nahoru", {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus)}, stepUp(yScaleStepper));
    // With Shift held, the minus key of many layouts reports an underscore, so both forms are
    // registered for the one step.
    yScaleDownAction =
        makeAction("Velikost souřadnic Y dolů",
                   {key(Qt::CTRL | Qt::SHIFT | Qt::Key_Minus), key(Qt::CTRL | Qt::SHIFT | Qt::Key_Underscore)},
                   stepDown(yScaleStepper));
    xShiftUpAction = makeAction("Počátek souřadnic X doprava", {key(Qt::CTRL | Qt::Key_Right)}, stepUp(xShiftStepper));
    xShiftDownAction =
        makeAction("Počátek souřadnic X doleva", {key(Qt::CTRL | Qt::Key_Left)}, stepDown(xShiftStepper));
    yShiftUpAction = makeAction("Počátek souřadnic Y nahoru", {key(Qt::CTRL | Qt::Key_Up)}, stepUp(yShiftStepper));
    yShiftDownAction = makeAction("Počátek souřadnic Y dolů", {key(Qt::CTRL | Qt::Key_Down)}, stepDown(yShiftStepper));
    // Goes through the button, so the key runs the handler connected to its click and is refused
    // while the button is disabled.
    resetViewAction = makeAction("Uprav souřadnice", {key(Qt::CTRL | Qt::Key_0)}, [this] {
        if (resetViewButton->isEnabled())
            resetViewButton->click();
    });
    // As a click into the field: the field takes the focus, then its handler
    // arms it.
    enterPointAction = makeAction("Zadej bod", {key(Qt::ALT | Qt::Key_B)}, [this] {
        if (!xField->isEnabled())
            return;
        // eventFilter() arms the field on gaining focus just for Tab and Backtab. This reason is
        // neither, so the next call does the arming, which also covers a field that already had
        // the focus and gets no focus event.
        xField->setFocus(Qt::ShortcutFocusReason);
        run(&session::Session::armPointEntry);
    });
}

void GraphWindow::describeControls()
{
    // Three check boxes show the same caption, "hodnoty". The accessible names tell them apart for
    // a listener who cannot see which frame each one is in.
    const std::pair<QWidget*, const char*> names[] = {{pictureView, "Graf"},
                                                      {discriminantBox, "Diskriminant"},
                                                      {intersectionsBox, "Průsečíky s osami"},
                                                      {vertexBox, "Vrchol"},
                                                      {intersectionValuesBox, "hodnoty průsečíků"},
                                                      {vertexValuesBox, "hodnoty vrcholu"},
                                                      {curveBox, "Křivka"},
                                                      {enterPointButton, "Zadej bod"},
                                                      {xField, "x nového bodu"},
                                                      {tableBox, "tabulka bodů"},
                                                      {pointValuesBox, "hodnoty bodů"},
                                                      {deletePointsButton, "Smaž body"},
                                                      {pointMarkersBox, "Body"},
                                                      {xScaleStepper, "Velikost souřadnic X"},
                                                      {yScaleStepper, "Velikost souřadnic Y"},
                                                      {xShiftStepper, "Počátek souřadnic X"},
                                                      {yShiftStepper, "Počátek souřadnic Y"},
                                                      {resetViewButton, "Uprav souřadnice"},
                                                      {backButton, "Zpět"}};
    for (const auto& [widget, name] : names)
        widget->setAccessibleName(QString::fromUtf8(name));
    setAccessibleRole(*pictureView, QAccessible::Graphic);
    xField->setAccessibleDescription(QStringLiteral("Napiš x a stiskni Enter; Alt+B sem přejde"));

    const std::pair<QWidget*, const char*> tips[] = {
        {pictureView, "Ctrl+plus, Ctrl+minus: velikost souřadnic X\n"
                      "Ctrl+Shift+plus, Ctrl+Shift+minus: velikost souřadnic Y\n"
                      "Ctrl+šipka vlevo, vpravo: počátek souřadnic X\n"
                      "Ctrl+šipka nahoru, dolů: počátek souřadnic Y\n"
                      "Ctrl+0: uprav souřadnice\n"
                      "Alt+B: zadej bod\n"
                      "Ctrl+C, Ctrl+S, Ctrl+P: kopírovat, uložit, tisk obrázku"},
        {xScaleStepper, "Velikost souřadnic X: Ctrl+plus, Ctrl+minus"},
        {yScaleStepper, "Velikost souřadnic Y: Ctrl+Shift+plus, Ctrl+Shift+minus"},
        {xShiftStepper, "Počátek souřadnic X: Ctrl+šipka vlevo, Ctrl+šipka vpravo"},
        {yShiftStepper, "Počátek souřadnic Y: Ctrl+šipka nahoru, Ctrl+šipka dolů"},
        {resetViewButton, "Ctrl+0"},
        {xField, "Alt+B"}};
    for (const auto& [widget, tip] : tips)
        widget->setToolTip(QString::fromUtf8(tip));
    // The steppers' descriptions say their keys, as their tooltips do.
    for (Stepper* stepper : {yScaleStepper, xScaleStepper, yShiftStepper, xShiftStepper})
        stepper->setAccessibleDescription(stepper->toolTip());

    // The captions of the fields and steppers (their names say them) and the
    // pieces of the equation and the discriminant panel (the caption's lead
    // and the panel's name speak for them whole).
    for (QLabel* fragment : {captionExponentLabel, captionTailLabel, panelValueLabel, panelRadicalSignLabel,
                             panelRadicalNameLabel, panelRootLabel, xCaptionLabel, yCaptionLabel, xScaleCaptionLabel,
                             yScaleCaptionLabel, xShiftCaptionLabel, yShiftCaptionLabel})
        silenceFragment(*fragment);
}

QString GraphWindow::pictureDescription() const
{
    // Nothing is cached here, so the text matches the session at the moment of the call.
    return QString::fromStdString(session::pictureDescription(driver_.session()));
}

namespace {

using session::Box;
using session::Control;

}  // namespace

// The short form of drive() for transitions without arguments; those that carry a value, such as
// setBox() and moveStepper(), pass a lambda to drive() instead.
void GraphWindow::run(session::Effects (session::Session::*transition)())
{
    drive([transition](session::Session& session) { return (session.*transition)(); });
}

// Every handler that runs a transition should come through here. A direct call to the driver would
// lose the mark that a key started it, which is added while handlingKey() holds.
void GraphWindow::drive(const std::function<session::Effects(session::Session&)>& transition)
{
    if (!handlingKey()) {
        driver_.run(transition);
        return;
    }
    // The transition is captured by reference, so this lambda is valid only until drive() returns
    // and must not be kept for later.
    driver_.run([&transition](session::Session& session) { return session.byGraphWindowKey(transition); });
}

// The one table for both directions: forwardEvents() connects its rows and render() shows them.
// The array is filled with null pointers where rows are missing, so if boxCount grew to 10 with
// nine rows here, render() would dereference a null box.
std::array<std::pair<Box, CheckBox*>, session::boxCount> GraphWindow::boxes() const
{
    return {{{Box::Intersections, intersectionsBox},
             {Box::Vertex, vertexBox},
             {Box::IntersectionValues, intersectionValuesBox},
             {Box::VertexValues, vertexValuesBox},
             {Box::Curve, curveBox},
             {Box::PointMarkers, pointMarkersBox},
             {Box::PointValues, pointValuesBox},
             {Box::Table, tableBox},
             {Box::Discriminant, discriminantBox}}};
}

// As with boxes(), each zoom needs a row: forwardEvents() sends a stepper's position under its
// zoom, and render() sets the position of that zoom back on the same stepper.
std::array<std::pair<graph::Zoom, Stepper*>, graph::zoomCount> GraphWindow::steppers() const
{
    return {{{graph::Zoom::XScale, xScaleStepper},
             {graph::Zoom::YScale, yScaleStepper},
             {graph::Zoom::XShift, xShiftStepper},
             {graph::Zoom::YShift, yShiftStepper}}};
}

void GraphWindow::forwardEvents()
{
    for (const auto& [which, box] : boxes()) {
        // `which` is captured by value because the array from boxes() is gone after the loop,
        // while the handler lives on with the window.
        connect(box, &QCheckBox::toggled, this, [this, which](bool checked) {
            drive([which, checked](session::Session& session) { return session.setBox(which, checked); });
        });
    }
    for (const auto& [zoom, stepper] : steppers()) {
        connect(stepper, &Stepper::clicked, this, [this, zoom, stepper] {
            // Sends the absolute position, not a direction. It is read before the driver runs, so
            // a stepper moved by render() meanwhile cannot change what the session receives.
            drive([zoom, position = stepper->position()](session::Session& session) {
                return session.moveStepper(zoom, position);
            });
        });
    }
    // Not the transition that Enter runs: keyPressEvent() calls back(), which may enter a point
    // instead of leaving. Keep the two apart.
    connect(backButton, &QPushButton::clicked, this, [this] { run(&session::Session::clickBack); });
    connect(enterPointButton, &QPushButton::clicked, this, [this] { run(&session::Session::enterPoint); });
    connect(deletePointsButton, &QPushButton::clicked, this, [this] { run(&session::Session::deletePoints); });
    connect(resetViewButton, &QPushButton::clicked, this, [this] { run(&session::Session::resetView); });
    // Typing goes straight to the session without the driver, so a keystroke in the field starts
    // no transition through drive(). textChanged, unlike textEdited, is also a signal for text set
    // by code.
    connect(xField, &QLineEdit::textChanged, this,
            [this](const QString& text) { driver_.session().typeX(text.toStdString()); });
    connect(copyAction, &QAction::triggered, this, [this] { copyPicture(); });
    connect(saveAction, &QAction::triggered, this, [this] { savePicture(); });
    connect(printAction, &QAction::triggered, this, [this] { printPicture(); });
}

void GraphWindow::render(const session::Session& session)
{
    // Lives until render() returns, so its scope covers all the changes below; a change made after
    // it would fall outside.
    const OneAnnouncementPerChange announcements;
    const session::GraphWindowState& graph = session.state().graph;
    for (const auto& [which, box] : boxes()) {
        // setChecked() emits toggled, whose handler would send setBox() back to the session while
        // its state is still being shown. The blocker ends with each turn of the loop, so later
        // clicks are heard again.
        const QSignalBlocker quiet(box);
        if (box->isChecked() != graph.isChecked(which))
            box->setChecked(graph.isChecked(which));
        if (box->isEnabled() != graph.isEnabled(which))
            box->setEnabled(graph.isEnabled(which));
    }
    for (const auto& [zoom, stepper] : steppers())
        stepper->setPosition(graph.position(zoom));
    showText(*xField, graph.xField);
    showText(*newPointYLabel, graph.newPointY);
    // Sets the spoken form apart from the visible text, since the two are built separately from
    // the same state.
    showName(*newPointYLabel, session::spokenNewPointY(graph));

    const session::Caption& caption = graph.caption;
    // The equation is spread over three labels. The lead keeps the place it was created at; the
    // exponent and the tail are moved to the left edges the state gives.
    showLeft(*captionExponentLabel, caption.places.exponentLeft);
    showLeft(*captionTailLabel, caption.places.tailLeft);
    showText(*captionExponentLabel, caption.exponent);
    showText(*captionLeadLabel, caption.lead);
    showText(*captionTailLabel, caption.tail);
    // The lead speaks for the whole equation, for example "y = x² - 5 x + 6", because the exponent
    // and tail labels are silenced. An empty lead means no equation, so the name is emptied and no
    // formula is spoken.
    showName(*captionLeadLabel,
             caption.lead.empty() ? std::string() : session::spokenFormula(session::captionText(caption)));

    // picture() composes the labels from this history as well as from the current state, so each
    // rendered state must be noted; one skipped here would be absent from later pictures.
    overlays_.note(graph);
    const session::DiscriminantPanel& panel = graph.panel;
    showText(*panelNameLabel, panel.name);
    showText(*panelValueLabel, panel.value);
    showText(*panelRadicalSignLabel, panel.radicalSign);
    showText(*panelRadicalNameLabel, panel.radicalName);
    showText(*panelRootLabel, panel.root);
    showName(*panelNameLabel, session::spokenPanel(panel));
}

// The X field is the one control focused on request; for the other values the focus stays where it
// is.
void GraphWindow::focus(Control control)
{
    if (control == Control::XField)
        xField->setFocus();
}

// The reverse of focus(): names the X field and the point button, and gives Other for the
// remaining widgets. None is kept for a null pointer, so "no widget" and "some other widget" stay
// distinct.
Control GraphWindow::controlOf(const QWidget* widget) const
{
    if (!widget)
        return Control::None;
    if (widget == xField)
        return Control::XField;
    if (widget == enterPointButton)
        return Control::EnterPoint;
    return Control::Other;
}

// Draws nothing itself. Three redraws before the next paint therefore cost one drawing, and each
// surface has its own flag because they are brought up to date at different times.
void GraphWindow::repaintPicture()
{
    // Drawn again from the model when next shown, also after a step failed
    // half-way: the image shows what the redraw drew up to there.
    logicalStale_ = true;
    sharpStale_ = true;
    pictureView->update();
    // Emitted after both flags are set, so a listener that asks for surface() or picture() gets
    // the new drawing, not the old one.
    emit redrawn();
}

// The way to the ratio 1 picture: reading surface_ directly could give an image that lags behind
// the model.
const QtSurface& GraphWindow::surface()
{
    if (logicalStale_) {
        // Cleared before the drawing. Should draw() throw, the partial picture stays and the next
        // paint does not run the same failing drawing again.
        logicalStale_ = false;
        session::draw(driver_.session().model(), surface_);
    }
    return surface_;
}

const QImage& GraphWindow::shownImage(qreal ratio)
{
    // Ratios of 1 and below share the logical surface, so an ordinary screen needs no second one.
    if (ratio <= 1)
        return surface().image();
    // Drawn at the screen's resolution rather than scaled up, so that lines
    // and labels are as sharp as the screen; the engine places everything
    // by the logical surface, so both pictures line up.
    if (!sharpSurface_ || sharpSurface_->pixelRatio() != ratio) {
        // Replacing the surface also ends the image an earlier call returned. ImageView uses its
        // reference within a single paint, so it does not hold one across this change.
        sharpSurface_ = std::make_unique<QtSurface>(imageWidth, imageHeight, QtSurface::PixelRatio{ratio});
        // A new surface has no picture yet, so it must be drawn even without a redraw, for example
        // when the window moves from a screen of ratio 1 to one of ratio 2.
        sharpStale_ = true;
    }
    if (sharpStale_) {
        sharpStale_ = false;
        session::draw(driver_.session().model(), *sharpSurface_);
    }
    return sharpSurface_->image();
}

// Starts from surface(), which first draws a stale picture, so after paints at a high ratio a copy
// still shows the last redraw.
QImage GraphWindow::picture() { return graphPicture(surface().image(), driver_.session().state().graph, overlays_); }

// Works from the session alone and needs neither surface, so stale flags do not matter to it.
std::string GraphWindow::pictureSvg() { return graphPictureSvg(driver_.session()); }

QString GraphWindow::captionText() const
{
    return QString::fromStdString(session::captionText(driver_.session().state().graph.caption));
}

bool GraphWindow::savePictureTo(const QString& path)
{
    // The format is settled before anything is drawn or written, so an unsupported extension costs
    // no work and touches no file.
    const std::optional<PictureFormat> format = pictureFormatOf(path);
    if (!format) {
        reportError(QStringLiteral("Obrázek lze uložit jen jako PNG nebo SVG: „%1“.").arg(path));
        return false;
    }
    // The whole file is built in memory first, so the path is not touched until the picture has
    // been drawn and encoded.
    const QByteArray bytes =
        *format == PictureFormat::Png ? encodePng(picture()) : QByteArray::fromStdString(pictureSvg());
    // The optional holds an error text on failure; empty means the file was written.
    if (const std::optional<QString> failure = writeWhole(path, bytes)) {
        reportError(*failure);
        return false;
    }
    return true;
}

bool GraphWindow::printPictureOn(QPagedPaintDevice& printer)
{
    // Takes the session, not the image from picture(), so printing does not depend on the state of
    // the surfaces.
    if (!printGraphPicture(printer, driver_.session())) {
        reportError(QStringLiteral("Obrázek nelze vytisknout."));
        return false;
    }
    return true;
}

void GraphWindow::copyPicture() { QApplication::clipboard()->setImage(picture()); }

void GraphWindow::savePicture()
{
    // Goes both ways: it preselects PNG in the dialog and afterwards holds the filter the user
    // chose, which decides the extension below.
    QString filter = QStringLiteral("Obrázek PNG (*.png)");
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Uložit obrázek"), pictureBaseName(captionText()) + ".png",
                                     QStringLiteral("Obrázek PNG (*.png);;Obrázek SVG (*.svg)"), &filter);
    // An empty path means the dialog was cancelled, which is not an error and is not reported.
    if (path.isEmpty())
        return;
    // A name typed without an extension takes the chosen format's.
    QString target = path;
    // A name without a supported format gets one: "graf" with the SVG filter chosen becomes
    // "graf.svg", since that filter's pattern contains "svg"; with the PNG filter it becomes
    // "graf.png". A name already ending in .svg is kept whatever the filter.
    if (!pictureFormatOf(target))
        target += filter.contains(QLatin1String("svg")) ? QStringLiteral(".svg") : QStringLiteral(".png");
    savePictureTo(target);
}

void GraphWindow::printPicture()
{
    QString failure;
    // A null function means printing cannot be offered, and `failure` then supplies the reason for
    // the message.
    const PrintThroughDialog print = loadPrintDialog(&failure);
    if (print == nullptr) {
        reportError(QStringLiteral("Tisk není k dispozici: %1").arg(failure));
        return;
    }
    // The dialog calls back with the chosen printer. printPictureOn() reports its own failure, so
    // none is reported again here.
    print(this, QStringLiteral("Tisk"), [this](QPagedPaintDevice& printer) { return printPictureOn(printer); });
}

void GraphWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // The position is in window coordinates, the same as the picture's geometry. A right click
    // that a label over the picture passes up is inside it too and opens the same menu; clicks
    // elsewhere go to the base class.
    if (!pictureView->geometry().contains(event->pos())) {
        Form::contextMenuEvent(event);
        return;
    }
    // The menu lives on the stack and exec() waits until it closes. The actions belong to the
    // window, so they outlive the menu and keep their shortcuts.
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
    // Enter on the numeric keypad carries the keypad modifier. Without removing it, the comparison
    // below would accept the main Enter and refuse that one. Ctrl+Enter keeps its modifier and
    // goes to the base class.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier) {
        run(&session::Session::back);
        return;
    }
    // Returns without calling the base class, so whatever it does with unhandled keys does not
    // apply to Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    Form::keyPressEvent(event);
}

bool GraphWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == backButton) {
        // The pointer over "Zpět": a mouse click on it always leaves.
        switch (event->type()) {
        // Enter catches the pointer arriving and MouseMove each movement after it. The press comes
        // before the button's clicked signal, which follows on release, so the session knows of
        // the pointer before clickBack() runs.
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            driver_.session().pointerOverBack();
            break;
        default:
            break;
        }
    } else if (watched == xField) {
        // Valid for focus events only, because of the cast. The condition below tests for FocusIn
        // first, and the short circuit keeps a mouse event from reaching it.
        const auto reachedByTab = [event] {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        };
        // Focus that comes in another way, such as from focus() or from the window being activated
        // again, does not arm the field by itself.
        if (event->type() == QEvent::MouseButtonPress || (event->type() == QEvent::FocusIn && reachedByTab()))
            run(&session::Session::armPointEntry);
    }
    // The events are watched, not consumed here: the base class decides, so the button can still
    // be clicked and the field still places its cursor.
    return Form::eventFilter(watched, event);
}

}  // namespace parabola::ui
