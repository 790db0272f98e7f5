// The graph window: the picture of the parabola on a 1002 x 641 image
// and the controls below it, with the equation caption and the discriminant
// panel over the image. A view of the program core: it shows the graph
// window's state, forwards clicks, keys and typing to the session, repaints
// the picture after each redraw, and makes the picture leave the program
// (clipboard, file, printer). The engine draws on the program's Qt surface.
#pragma once

#include "driver.h"
#include "form.h"
#include "graphpicture.h"
#include "qtsurface.h"

#include "engine.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QAction;
class QPagedPaintDevice;

namespace parabola::ui {

class Bevel;
class CheckBox;
class Stepper;

class GraphWindow : public Form, public WindowView {
    Q_OBJECT
public:
    // The engine of the driver's session draws on `drawn`, which points at
    // `surface` (the picture at ratio 1) until the window is shown at a
    // higher device pixel ratio; the window points it on from then on.
    GraphWindow(Driver& driver, QtSurface& surface);
    ~GraphWindow() override;

    // The picture, and the labels laid over it: the equation caption, the
    // discriminant panel with its check box, the program's name.
    QWidget* pictureView;
    QLabel *captionLeadLabel, *captionExponentLabel, *captionTailLabel;
    CheckBox* discriminantBox;
    QLabel *panelNameLabel, *panelValueLabel, *panelRadicalSignLabel, *panelRadicalNameLabel, *panelRootLabel;
    QLabel* programNameLabel;
    // The three boxes below the picture.
    Bevel *intersectionsAndVertexFrame, *curveAndPointsFrame, *coordinatesFrame;
    // The overlays' check boxes.
    CheckBox *intersectionsBox, *vertexBox, *intersectionValuesBox, *vertexValuesBox;
    CheckBox *curveBox, *pointMarkersBox, *pointValuesBox, *tableBox;
    // The points: "Zadej bod:", the X field with its caption, the new point's y.
    QPushButton* enterPointButton;
    QLineEdit* xField;
    QLabel *xCaptionLabel, *yCaptionLabel, *newPointYLabel;
    QPushButton* deletePointsButton;
    // The steppers of "velikost souřadnic:" and "počátek souřadnic:".
    QLabel *scaleHeadingLabel, *xScaleCaptionLabel, *yScaleCaptionLabel;
    QLabel *originHeadingLabel, *xShiftCaptionLabel, *yShiftCaptionLabel;
    Stepper *xScaleStepper, *yScaleStepper, *xShiftStepper, *yShiftStepper;
    // "Uprav souř." and "Zpět".
    QPushButton *resetViewButton, *backButton;

    Form& form() override { return *this; }
    void render(const session::Session& session) override;
    void focus(session::Control control) override;
    session::Control controlOf(const QWidget* widget) const override;
    void repaintPicture() override;

    // The picture at ratio 1, drawn from the last redraw first if that went
    // to the picture at the screen's ratio only.
    const QtSurface& surface();
    const graph::Viewport& view() const { return driver_.session().view(); }
    const graph::PointStore& points() const { return driver_.session().points(); }

    // The picture as the window shows it at ratio 1: the image with what the
    // window lays over it (the equation, the discriminant panel and the
    // program's name); the controls below the image are not part of it.
    // Always the 1002 x 641 logical picture, also on a high-DPI screen, so
    // that a copied, saved or printed picture is the same everywhere.
    QImage picture();
    // The same picture as SVG: the last redraw drawn again as vectors, and
    // the texts laid over it.
    std::string pictureSvg();
    // The equation as one line of text: "y = x² - 5 x + 6".
    QString captionText() const;
    // Writes the picture to a file, PNG or SVG by its extension. A failure is
    // reported in Czech and leaves everything as it was.
    bool savePictureTo(const QString& path);
    // Prints on a printer (a QPrinter) or a PDF writer.
    bool printPictureOn(QPagedPaintDevice& printer);

    // The picture's menu and shortcuts: to the clipboard (Ctrl+C), to a file
    // chosen in a dialog (Ctrl+S), to a printer chosen in a dialog (Ctrl+P).
    void copyPicture();
    void savePicture();
    void printPicture();
    QAction *copyAction, *saveAction, *printAction;

    // Keyboard shortcuts beyond the tab order, each one doing what its click
    // does: the steppers (Ctrl+plus/minus the x scale, Ctrl+Shift+plus/minus
    // the y scale, Ctrl+Left/Right and Ctrl+Up/Down the origin), "Uprav
    // souř." (Ctrl+0) and a click into the X field (Alt+B).
    QAction *xScaleUpAction, *xScaleDownAction, *yScaleUpAction, *yScaleDownAction;
    QAction *xShiftUpAction, *xShiftDownAction, *yShiftUpAction, *yShiftDownAction;
    QAction *resetViewAction, *enterPointAction;
    // What the picture shows, in words: the accessible description of the
    // picture, built when assistive technology reads it.
    QString pictureDescription() const;

signals:
    // After every run of the pipeline, also one that failed half-way: the
    // image then shows what was drawn up to the fault.
    void redrawn();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void createPictureActions();
    void createShortcuts();
    void describeControls();
    void forwardEvents();
    // Each check box with the box of the state it shows, each stepper with
    // its zoom.
    std::array<std::pair<session::Box, CheckBox*>, session::boxCount> boxes() const;
    std::array<std::pair<graph::Zoom, Stepper*>, graph::zoomCount> steppers() const;
    void run(session::Effects (session::Session::*transition)());
    // Runs a transition through the driver, as started by a key when one is
    // being handled.
    void drive(const std::function<session::Effects(session::Session&)>& transition);
    // What the image control paints at a device pixel ratio: the surface's
    // image at 1; above it a picture at the ratio, to which the redraws go
    // from then on (the last one drawn again on it when it first shows).
    const QImage& shownImage(qreal ratio);
    Driver& driver_;
    QtSurface& surface_;
    bool logicalStale_ = false;  // whether surface_ lags behind the last redraw
    // Which of the labels over the picture have shown a text, for the picture.
    OverlayHistory overlays_;
    std::unique_ptr<QtSurface> sharpSurface_;
    bool sharpStale_ = false;  // whether sharpSurface_ lags behind the last redraw
};

}  // namespace parabola::ui
