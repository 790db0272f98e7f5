// The graph window `graf`: the picture of the parabola on a 1002 x 641 image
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

#include <functional>
#include <memory>
#include <string>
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
    // What the picture shows, in words: the accessible description of Image1,
    // built when assistive technology reads it.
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
