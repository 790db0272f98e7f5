// The graph window and the points table window, driven as a person would: a
// computation in the main window, "Kresli graf", then clicks and keys on the
// real controls, with the picture read back from the window's image.
#include "casename.h"
#include "checkbox.h"
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "stepper.h"
#include "tablewindow.h"
#include "windows_harness.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

using namespace parabola;
using namespace parabola::ui;

namespace {

const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);
const QRgb red = qRgb(255, 0, 0);
const QRgb fuchsia = qRgb(255, 0, 255);

class GraphWindowTest : public WindowsTest {
protected:
    // Computes from a, b and c in the main window, then "Kresli graf".
    void openGraph(const char* a, const char* b, const char* c)
    {
        WindowsTest::openGraph(Group::Coefficients, QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c));
    }

    // Computes from the roots and a, then "Kresli graf".
    void openGraphFromRoots(const char* x1, const char* x2, const char* a)
    {
        WindowsTest::openGraph(Group::Roots, QString::fromUtf8(x1), QString::fromUtf8(x2), QString::fromUtf8(a));
    }

    // The pixel of the picture at a world point.
    QRgb pixelAt(Ext x, Ext y)
    {
        return graf->surface().image().pixel(graph::mapx(graf->view(), x), graph::mapy(graf->view(), y));
    }

    const graph::PointStore& store() { return graf->points(); }
    const graph::Viewport& view() { return graf->view(); }

    QStringList panelTexts() const
    {
        QStringList texts;
        for (QLabel* label : {graf->panelNameLabel, graf->panelValueLabel, graf->panelRadicalSignLabel,
                              graf->panelRadicalNameLabel, graf->panelRootLabel})
            texts.append(label->text());
        return texts;
    }

    QStringList tableRows() const
    {
        QStringList rows;
        for (int row = 0; row < table->gridRowCount(); ++row)
            rows.append(table->cell(0, row) + "|" + table->cell(1, row));
        return rows;
    }
};

void expectRange(const graph::Viewport& view, Ext xmin, Ext xmax, Ext ymin, Ext ymax)
{
    EXPECT_NEAR(static_cast<double>(view.xmin.value()), static_cast<double>(xmin.value()), 1e-12);
    EXPECT_NEAR(static_cast<double>(view.xmax.value()), static_cast<double>(xmax.value()), 1e-12);
    EXPECT_NEAR(static_cast<double>(view.ymin.value()), static_cast<double>(ymin.value()), 1e-12);
    EXPECT_NEAR(static_cast<double>(view.ymax.value()), static_cast<double>(ymax.value()), 1e-12);
}

int countPixels(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == color ? 1 : 0;
    return count;
}

// The typical use: the automatic range, then the curve and the intersections,
// marked red on the image and on the window that shows it.
TEST_F(GraphWindowTest, TypicalUse)
{
    openGraph("1", "-5", "6");
    // "Body" is checked by the first showing (one redraw), then the final one.
    EXPECT_EQ(redraws, 2);
    expectRange(view(), -0.75L, 5.85L, -1.8125L, 7.5625L);
    EXPECT_EQ(countPixels(graf->surface().image(), red), 0) << "axes and ticks only";
    EXPECT_FALSE(graf->intersectionValuesBox->isEnabled());
    EXPECT_FALSE(graf->vertexValuesBox->isEnabled());

    click(graf->curveBox);
    click(graf->intersectionsBox);
    EXPECT_TRUE(graf->curveBox->isChecked());
    EXPECT_TRUE(graf->intersectionsBox->isChecked());
    EXPECT_TRUE(graf->intersectionValuesBox->isEnabled());
    EXPECT_EQ(redraws, 4);

    const QImage shown = graf->grab().toImage();
    struct Marker {
        long double x, y;
    };
    for (const Marker marker : {Marker{2, 0}, Marker{3, 0}, Marker{0, 6}}) {
        SCOPED_TRACE(static_cast<double>(marker.x));
        EXPECT_EQ(pixelAt(marker.x, marker.y), red);
        const QPoint place(graph::mapx(graf->view(), marker.x), graph::mapy(graf->view(), marker.y));
        EXPECT_EQ(shown.pixel(place), red) << "the window shows the image";
        // The marker's radius is 6: red 4 pixels away, not 8.
        EXPECT_EQ(graf->surface().image().pixel(place + QPoint(0, 4)), red);
        EXPECT_NE(graf->surface().image().pixel(place + QPoint(8, 8)), red);
    }
    EXPECT_EQ(errors.messages, QStringList());
}

enum class Leave { BackButton, CloseBox };

struct LeaveCase {
    const char* name;
    Leave way;
    int redraws;
};

void PrintTo(const LeaveCase& testCase, std::ostream* out) { *out << testCase.name; }

class LeavingTest : public GraphWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

// Both ways out show the main window, delete the points, empty the panel and
// close the table; "Zpět" deletes (and redraws) twice.
TEST_P(LeavingTest, EmptiesEverything)
{
    openGraph("1", "-5", "6");
    arm();
    typeThenEnter("2");
    ASSERT_EQ(store().pointcount, 1);
    click(graf->discriminantBox);
    ASSERT_FALSE(graf->panelValueLabel->text().isEmpty());
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    QTest::mouseMove(graf->backButton);  // disarms the X field
    QTest::keyClicks(graf->xField, QStringLiteral("7"));

    const int before = redraws;
    if (GetParam().way == Leave::BackButton)
        clickBack();
    else
        graf->close();

    EXPECT_EQ(redraws - before, GetParam().redraws);
    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(fieldTexts(), QStringList(6, QString()));
    EXPECT_FALSE(form->drawGraphButton->isEnabled());
    EXPECT_EQ(store().pointcount, 0);
    EXPECT_EQ(store().slot(1).x, 0.0L) << "every slot cleared";
    EXPECT_EQ(graf->xField->text(), QString());
    EXPECT_EQ(graf->newPointYLabel->text(), QString());
    EXPECT_FALSE(graf->discriminantBox->isChecked());
    EXPECT_EQ(panelTexts(), QStringList(5, QString()));
    EXPECT_FALSE(table->isShowing());
    EXPECT_TRUE(graf->tableBox->isChecked()) << "kept while the window is hidden";

    // The next showing unchecks "tabulka" and leaves the table hidden.
    openGraph("2", "4", "5");
    EXPECT_FALSE(graf->tableBox->isChecked());
    EXPECT_FALSE(table->isShowing());
    EXPECT_EQ(errors.messages, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(LeaveCase{"BackButton", Leave::BackButton, 2},
                                           LeaveCase{"CloseBox", Leave::CloseBox, 1}),
                         parabola::testsupport::CaseName());

// With 10^16 x^2 and the curve ticked every redraw faults, and both ways out
// redraw. Leaving still succeeds, and the fault is reported once.
TEST_P(LeavingTest, SucceedsWhenEveryRedrawFaults)
{
    openGraph("1E16", "0", "0");
    arm();
    typeThenEnter("2");
    ASSERT_EQ(store().pointcount, 1);
    click(graf->discriminantBox);
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    click(graf->curveBox);
    ASSERT_EQ(errors.messages.size(), 1);

    if (GetParam().way == Leave::BackButton)
        clickBack();
    else
        graf->close();

    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(store().pointcount, 0);
    EXPECT_EQ(panelTexts(), QStringList(5, QString()));
    EXPECT_FALSE(table->isShowing());
    EXPECT_EQ(errors.messages, QStringList(2, QStringLiteral("Neplatná operace s reálným číslem.")))
        << "one more report";
}

// A click in the X field arms it: then each value and Enter is a point,
// without the mouse; the field empties and keeps the focus.
TEST_F(GraphWindowTest, ArmedFieldEntersPointsByKeyboard)
{
    openGraph("1", "-5", "6");
    arm();
    EXPECT_TRUE(armed());
    EXPECT_EQ(graf->newPointYLabel->text(), QString());

    struct Entry {
        const char* x;
        long double expectedX;
        const char* newPointY;
    };
    const Entry entries[] = {{"2", 2, "0"}, {"3", 3, "0"}, {"0,5", 0.5L, "3,75"}};
    int count = 0;
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.x);
        const int before = redraws;
        typeThenEnter(entry.x);
        ++count;
        EXPECT_TRUE(graf->isShowing());
        EXPECT_EQ(redraws - before, 1);
        ASSERT_EQ(store().pointcount, count);
        EXPECT_EQ(store().slot(count).x, entry.expectedX);
        EXPECT_EQ(graf->newPointYLabel->text(), QString::fromUtf8(entry.newPointY));
        EXPECT_EQ(graf->xField->text(), QString());
        EXPECT_EQ(graf->focusWidget(), graf->xField);
        EXPECT_TRUE(armed());
        EXPECT_EQ(pixelAt(entry.expectedX, store().slot(count).y), fuchsia) << "marked";
    }

    // Enter on the armed, empty field stores nothing and redraws all the same.
    const int before = redraws;
    key(Qt::Key_Return);
    EXPECT_EQ(store().pointcount, 3);
    EXPECT_EQ(redraws - before, 1);
    EXPECT_EQ(graf->newPointYLabel->text(), QStringLiteral("3,75"));
    EXPECT_TRUE(graf->isShowing());

    // An unreadable x and a repeated one store nothing and leave the y shown;
    // the field is emptied for the next value either way.
    for (const char* refused : {"2x", "-", "3"}) {
        SCOPED_TRACE(refused);
        typeThenEnter(refused);
        EXPECT_EQ(store().pointcount, 3);
        EXPECT_EQ(graf->newPointYLabel->text(), QStringLiteral("3,75"));
        EXPECT_EQ(graf->xField->text(), QString());
    }
    EXPECT_EQ(errors.messages, QStringList());
}

// A mouse click on "Zpět" always leaves, even with a value in the armed field.
TEST_F(GraphWindowTest, MouseClickOnBackLeavesWithoutStoring)
{
    openGraph("1", "-5", "6");
    arm();
    typeThenEnter("2");
    QTest::keyClicks(graf->xField, QStringLiteral("4"));
    const int before = redraws;
    clickBack();
    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(redraws - before, 2);
    EXPECT_EQ(store().pointcount, 0);
    EXPECT_FALSE(armed());
}

// At the first showing Enter runs "Zadej bod:", which moves the focus into the
// X field without arming it; Enter there leaves the window.
TEST_F(GraphWindowTest, FirstShowingFocusOnEnterPoint)
{
    openGraph("1", "-5", "6");
    ASSERT_EQ(graf->focusWidget(), graf->enterPointButton);
    const int before = redraws;
    key(Qt::Key_Return);
    EXPECT_TRUE(graf->isShowing());
    EXPECT_EQ(redraws - before, 1);
    EXPECT_EQ(store().pointcount, 0);
    EXPECT_EQ(graf->focusWidget(), graf->xField);
    EXPECT_FALSE(armed());

    typeThenEnter("2");
    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(store().pointcount, 0);
}

// Alt+Z clicks "Zpět", which leaves also while the X field is armed (a key
// that stands for a click does what the click does), Escape does nothing,
// and Enter on a focused push button clicks that button.
TEST_F(GraphWindowTest, Keyboard)
{
    openGraph("1", "-5", "6");
    arm();
    typeThenEnter("2");
    QTest::mouseMove(graf->backButton);
    ASSERT_FALSE(armed());

    int before = redraws;
    key(Qt::Key_Escape);
    EXPECT_TRUE(graf->isShowing());
    EXPECT_EQ(redraws, before);
    EXPECT_EQ(store().pointcount, 1);

    graf->deletePointsButton->setFocus();
    key(Qt::Key_Return);
    EXPECT_TRUE(graf->isShowing()) << "Smaž body, not Zpět";
    EXPECT_EQ(store().pointcount, 0);
    EXPECT_EQ(redraws - before, 1);

    // Alt with a letter in the X field types nothing; Alt+Z still leaves,
    // with the field armed and a value in it, which is not entered.
    arm();
    QTest::keyClicks(graf->xField, QStringLiteral("4"));
    key(Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(graf->xField->text(), QStringLiteral("4"));
    ASSERT_TRUE(armed());

    before = redraws;
    key(Qt::Key_Z, Qt::AltModifier);
    // The underlined letter presses the button visibly before it clicks.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !graf->isShowing(); }, 2000));
    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(redraws - before, 2);
    EXPECT_EQ(store().pointcount, 0);

    // Space on the focused "Zpět" is its click too.
    openGraph("1", "-5", "6");
    ASSERT_TRUE(graf->isShowing());
    arm();
    QTest::keyClicks(graf->xField, QStringLiteral("4"));
    graf->backButton->setFocus();
    QTest::keyClick(graf->backButton, Qt::Key_Space);
    EXPECT_FALSE(graf->isShowing());
    EXPECT_EQ(store().pointcount, 0);
}

// The tab order; the two disabled "hodnoty" boxes are skipped. Tab into the
// X field arms it as a click does.
TEST_F(GraphWindowTest, TabOrder)
{
    openGraph("1", "-5", "6");
    QStringList visited;
    for (int step = 0; step < 19; ++step) {
        key(Qt::Key_Tab);
        visited.append(graf->focusWidget()->objectName());
        if (graf->focusWidget() == graf->xField) {
            EXPECT_TRUE(armed());
        }
    }
    EXPECT_EQ(visited,
              QStringList({"intersectionsBox", "vertexBox", "backButton", "curveBox", "pointMarkersBox",
                           "pointValuesBox", "deletePointsButton", "resetViewButton", "tableBox", "discriminantBox",
                           "xField", "xScaleStepper", "yScaleStepper", "xShiftStepper", "yShiftStepper", "pictureView",
                           "enterPointButton", "intersectionsBox", "vertexBox"}));
}

// A keyboard-only user: Tab into the X field and Enter enter a point; a
// stepper with the focus steps by its arrow keys.
TEST_F(GraphWindowTest, KeyboardReachesTheFieldAndTheSteppers)
{
    openGraph("1", "-5", "6");
    graf->discriminantBox->setFocus();
    key(Qt::Key_Tab);
    QTest::keyClicks(graf->xField, QStringLiteral("2"));
    key(Qt::Key_Return);
    EXPECT_EQ(store().pointcount, 1);
    EXPECT_TRUE(graf->isShowing());

    key(Qt::Key_Tab);
    ASSERT_EQ(graf->focusWidget(), graf->xScaleStepper);
    const int before = redraws;
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Left);
    EXPECT_EQ(graf->xScaleStepper->position(), 1);
    EXPECT_EQ(redraws - before, 3);
}

// With the table showing, the graph window's keys can be pressed again and
// again: the redraw they start refreshes the table and leaves the graph
// window active. A mouse click still brings the table to the front.
TEST_F(GraphWindowTest, KeysWorkAgainWhileTheTableShows)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    graf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graf));
    // The table is refreshed without being made active on the way.
    struct Activations : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::WindowActivate;
            return false;
        }
    } tableActivations;
    QTest::qWait(50);  // the table's own activation from its showing
    table->installEventFilter(&tableActivations);
    for (int press = 0; press < 3; ++press) {
        QTest::qWait(50);  // the window system's answers to the last key
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
    }
    EXPECT_EQ(graf->xScaleStepper->position(), -3);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), graf);
    EXPECT_EQ(tableActivations.count, 0);
    table->removeEventFilter(&tableActivations);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), graf->xField);
    QTest::keyClicks(graf->xField, QStringLiteral("3"));
    QTest::keyClick(graf->xField, Qt::Key_Return);
    EXPECT_EQ(tableRows(), QStringList({"x|y", "3|0"}));

    clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    EXPECT_TRUE(QTest::qWaitForWindowActive(table));
}

struct BoundCase {
    const char* name;
    Stepper* GraphWindow::*stepper;
    Stepper::Arrow arrow;
    int bound;
};

// At its bound a further click on the same arrow changes nothing and does
// not redraw.
TEST_F(GraphWindowTest, StepperAtItsBoundDoesNotRedraw)
{
    openGraph("1", "-5", "6");
    const BoundCase cases[] = {{"x scale up", &GraphWindow::xScaleStepper, Stepper::Arrow::Up, 100},
                               {"y scale down", &GraphWindow::yScaleStepper, Stepper::Arrow::Down, -19},
                               {"x shift down", &GraphWindow::xShiftStepper, Stepper::Arrow::Down, -100},
                               {"y shift up", &GraphWindow::yShiftStepper, Stepper::Arrow::Up, 100}};
    for (const BoundCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Stepper* stepper = graf->*testCase.stepper;
        stepper->setPosition(testCase.bound + (testCase.arrow == Stepper::Arrow::Up ? -1 : 1));
        int before = redraws;
        clickArrow(stepper, testCase.arrow);
        EXPECT_EQ(stepper->position(), testCase.bound);
        EXPECT_EQ(redraws - before, 1);
        const graph::Viewport reached = view();

        before = redraws;
        clickArrow(stepper, testCase.arrow);
        EXPECT_EQ(stepper->position(), testCase.bound);
        EXPECT_EQ(redraws, before);
        EXPECT_EQ(view().xmin, reached.xmin);
        EXPECT_EQ(view().ymax, reached.ymax);
    }
    EXPECT_EQ(errors.messages, QStringList());
}

// The positions stay while the window is hidden; showing it again gives the
// automatic range, and the first stepper click applies all four positions.
TEST_F(GraphWindowTest, ZoomKeptAcrossLeavingAndShowing)
{
    openGraph("1", "-5", "6");
    for (int click = 0; click < 3; ++click)
        clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    clickArrow(graf->xShiftStepper, Stepper::Arrow::Down);
    clickArrow(graf->yShiftStepper, Stepper::Arrow::Up);
    clickArrow(graf->yShiftStepper, Stepper::Arrow::Up);
    EXPECT_GT(view().xmax, 5.85L * 1.1L);
    clickBack();

    openGraph("1", "-5", "6");
    expectRange(view(), -0.75L, 5.85L, -1.8125L, 7.5625L);
    EXPECT_EQ(graf->xScaleStepper->position(), 3);
    EXPECT_EQ(graf->xShiftStepper->position(), -1);
    EXPECT_EQ(graf->yShiftStepper->position(), 2);

    const graph::Viewport automatic = view();
    const int before = redraws;
    clickArrow(graf->yScaleStepper, Stepper::Arrow::Up);
    EXPECT_EQ(redraws - before, 1);
    // x scaled by 1 + 3/20 and shifted by half a tick step to the left; y
    // scaled by 1 + 1/20 and shifted up by two half tick steps.
    expectRange(view(), 1.15L * automatic.xmin0 - automatic.stepx / 2, 1.15L * automatic.xmax0 - automatic.stepx / 2,
                1.05L * automatic.ymin0 + automatic.stepy, 1.05L * automatic.ymax0 + automatic.stepy);
}

// "Uprav souř." puts the steppers to 0 and back to the automatic range, and
// redraws once even when nothing changes.
TEST_F(GraphWindowTest, AdjustButtonRestoresTheAutomaticRange)
{
    openGraph("1", "-5", "6");
    clickArrow(graf->yScaleStepper, Stepper::Arrow::Down);
    clickArrow(graf->xShiftStepper, Stepper::Arrow::Up);
    ASSERT_NE(view().ymax, 7.5625L);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int before = redraws;
        QTest::mouseClick(graf->resetViewButton, Qt::LeftButton);
        EXPECT_EQ(redraws - before, 1);
        for (Stepper* stepper : {graf->yScaleStepper, graf->xScaleStepper, graf->yShiftStepper, graf->xShiftStepper})
            EXPECT_EQ(stepper->position(), 0) << stepper->objectName().toStdString();
        expectRange(view(), -0.75L, 5.85L, -1.8125L, 7.5625L);
    }
}

// Unchecking "Body" unchecks "hodnoty", whose own redraw nests in it;
// checking "Body" again leaves "hodnoty" alone.
TEST_F(GraphWindowTest, BodyUnchecksHodnoty)
{
    openGraph("1", "-5", "6");
    ASSERT_TRUE(graf->pointMarkersBox->isChecked());
    click(graf->pointValuesBox);
    ASSERT_TRUE(graf->pointValuesBox->isChecked());

    int before = redraws;
    click(graf->pointMarkersBox);
    EXPECT_FALSE(graf->pointMarkersBox->isChecked());
    EXPECT_FALSE(graf->pointValuesBox->isChecked());
    EXPECT_EQ(redraws - before, 2);

    before = redraws;
    click(graf->pointMarkersBox);
    EXPECT_TRUE(graf->pointMarkersBox->isChecked());
    EXPECT_FALSE(graf->pointValuesBox->isChecked());
    EXPECT_EQ(redraws - before, 1);
}

// A redraw that fails while showing resets the boxes ends the show handler
// at that box: the later boxes keep their states, and the window appears.
TEST_F(GraphWindowTest, FaultWhileShowingEndsTheResetOfTheBoxes)
{
    openGraph("1", "-5", "6");
    click(graf->curveBox);
    click(graf->intersectionsBox);
    clickBack();
    ASSERT_FALSE(graf->isShowing());
    openGraph("1E16", "0", "0");
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Neplatná operace s reálným číslem.")});
    EXPECT_TRUE(graf->isShowing());
    EXPECT_FALSE(graf->intersectionsBox->isChecked());
    EXPECT_TRUE(graf->curveBox->isChecked()) << "not reached by the reset";
}

// The caption as the showing sets it: texts and places.
TEST_F(GraphWindowTest, CaptionTextsAndPlaces)
{
    struct Case {
        const char *a, *b, *c;
        const char *head, *tail;
        int exponentLeft, tailLeft;
    };
    const Case cases[] = {{"1", "-5", "6", "y =  x", " - 5 x + 6", 100, 120},
                          {"-1", "-1", "-5", "y = - x", "  - x - 5", 110, 130},
                          {"2", "4", "5", "y = 2 x", " + 4 x + 5", 110, 130},
                          {"-0,5", "1", "0", "y = -0,5 x", " +  x + 0", 180, 195}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.head);
        openGraph(testCase.a, testCase.b, testCase.c);
        EXPECT_EQ(graf->captionLeadLabel->text(), QString::fromUtf8(testCase.head));
        EXPECT_EQ(graf->captionExponentLabel->text(), QStringLiteral("2"));
        EXPECT_EQ(graf->captionTailLabel->text(), QString::fromUtf8(testCase.tail));
        EXPECT_EQ(graf->captionLeadLabel->pos(), QPoint(16, 16));
        EXPECT_EQ(graf->captionExponentLabel->pos(), QPoint(testCase.exponentLeft, 8));
        EXPECT_EQ(graf->captionTailLabel->pos(), QPoint(testCase.tailLeft, 16));
        clickBack();
    }
}

// "Diskr.:" fills the panel from the equation; no redraw. Unticking empties it.
TEST_F(GraphWindowTest, DiscriminantPanel)
{
    openGraph("2", "4", "5");
    EXPECT_EQ(panelTexts(), QStringList(5, QString()));
    const int before = redraws;
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList({"D =", "-24", "", "", ""}));
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList(5, QString()));
    EXPECT_EQ(redraws, before);
    clickBack();

    openGraphFromRoots("3", "-2", "1");
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList({"D =", "25", "√", "D = ", "5"}));
    const QLabel* const labels[] = {graf->panelNameLabel, graf->panelValueLabel, graf->panelRadicalSignLabel,
                                    graf->panelRadicalNameLabel, graf->panelRootLabel};
    const int lefts[] = {102, 136, 211, 224, 264};
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(labels[index]->pos(), QPoint(lefts[index], 616)) << labels[index]->objectName().toStdString();
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList(5, QString()));
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList({"D =", "25", "√", "D = ", "5"})) << "filled again";
    clickBack();

    // D = 0 takes the branch of the square root.
    openGraph("1", "2", "1");
    click(graf->discriminantBox);
    EXPECT_EQ(panelTexts(), QStringList({"D =", "0", "√", "D = ", "0"}));
}

// "tabulka" shows the table of the store; while it shows, every redraw,
// point and "Smaž body" refreshes it.
TEST_F(GraphWindowTest, TableFollowsTheStore)
{
    openGraph("1", "-5", "6");
    int before = redraws;
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    EXPECT_EQ(redraws, before) << "no redraw";
    EXPECT_EQ(tableRows(), QStringList({"x|y", "|"}));

    arm();
    typeThenEnter("2");
    typeThenEnter("0,5");
    typeThenEnter("-1,25");
    EXPECT_EQ(tableRows(), QStringList({"x|y", "2|0", "0,5|3,75", "-1,25|13,8125"}));
    EXPECT_TRUE(QTest::qWaitForWindowActive(graf)) << "the graph window active again after a point";
    EXPECT_EQ(graf->focusWidget(), graf->xField);

    // A redraw of any kind rebuilds the table from the store.
    table->pointsGrid->item(0, 0)->setText(QStringLiteral("stale"));
    click(graf->curveBox);
    EXPECT_EQ(table->cell(0, 1), QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(table)) << "the table in front after a redraw";
    table->pointsGrid->item(1, 1)->setText(QStringLiteral("stale"));
    clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    EXPECT_EQ(table->cell(1, 2), QStringLiteral("3,75"));

    QTest::mouseClick(graf->deletePointsButton, Qt::LeftButton);
    EXPECT_EQ(tableRows(), QStringList({"x|y", "|"}));
    EXPECT_EQ(graf->newPointYLabel->text(), QString());

    before = redraws;
    click(graf->tableBox);
    EXPECT_FALSE(table->isShowing());
    EXPECT_EQ(redraws, before);
    EXPECT_EQ(errors.messages, QStringList());
}

// Counts a window's Hide and Show events.
class VisibilityChanges : public QObject {
public:
    explicit VisibilityChanges(QWidget* window) { window->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Show)
            ++count;
        return false;
    }
};

// While the table shows, each redraw rebuilds it in place: it never leaves
// the screen (a user holding a stepper saw it flicker), and it ends in front.
TEST_F(GraphWindowTest, TableRefreshStaysOnTheScreen)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    arm();
    typeThenEnter("2");
    const VisibilityChanges changes(table);
    table->pointsGrid->item(0, 0)->setText(QStringLiteral("stale"));
    click(graf->curveBox);
    clickArrow(graf->xScaleStepper, Stepper::Arrow::Up);
    QTest::mouseClick(graf->resetViewButton, Qt::LeftButton);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(table->cell(0, 1), QStringLiteral("2")) << "rebuilt";
    EXPECT_TRUE(QTest::qWaitForWindowActive(table));
    EXPECT_EQ(errors.messages, QStringList());
}

// Points typed as a user types them, at the keyboard focus of the program,
// while the table shows: after each Enter the graph window is active again
// with the focus in the X field, so no value goes to the table and is lost.
// (On X11 the table's activation used to arrive after the graph window's.)
TEST_F(GraphWindowTest, TypedPointsWhileTheTableShows)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    ASSERT_TRUE(QTest::qWaitForWindowActive(table));
    // The click that arms the field first activates the graph window.
    graf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graf));
    arm();
    for (const char* value : {"1", "2", "3"}) {
        QTest::qWait(100);  // the window system's answers to the last Enter
        QWidget* focus = QApplication::focusWidget();
        ASSERT_EQ(focus, graf->xField) << "before typing " << value;
        QTest::keyClicks(focus, QString::fromUtf8(value));
        QTest::keyClick(focus, Qt::Key_Return);
    }
    EXPECT_EQ(store().pointcount, 3);
    EXPECT_EQ(tableRows(), QStringList({"x|y", "1|2", "2|0", "3|0"}));
}

// 40 points fill the store and 41 rows of the table, whose header stays on
// top when scrolled. A 41st x is only shown: the 40 points stay.
TEST_F(GraphWindowTest, FortyPoints)
{
    openGraph("1", "-5", "6");
    click(graf->tableBox);
    arm();
    for (int x = 1; x <= 40; ++x)
        typeThenEnter(QByteArray::number(x).constData());
    ASSERT_EQ(store().pointcount, 40);
    EXPECT_EQ(table->gridRowCount(), 41);
    EXPECT_EQ(tableRows().constFirst(), QStringLiteral("x|y"));
    EXPECT_EQ(tableRows()[1], QStringLiteral("1|2"));
    EXPECT_EQ(tableRows()[40], QStringLiteral("40|1406"));

    QTableWidget* grid = table->pointsGrid;
    // The grid, refreshed in place, lays itself out when the loop next runs.
    EXPECT_TRUE(QTest::qWaitFor([grid] { return grid->verticalScrollBar()->isVisible(); }, 2000));
    grid->scrollToBottom();
    QApplication::processEvents();
    EXPECT_GT(grid->rowAt(0), 0) << "the grid has scrolled";
    EXPECT_TRUE(grid->viewport()->rect().intersects(grid->visualItemRect(grid->item(39, 0)))) << "the last row reached";
    QHeaderView* header = grid->horizontalHeader();
    EXPECT_TRUE(header->isVisible());
    EXPECT_LE(header->mapTo(grid, QPoint(0, 0)).y(), grid->frameWidth()) << "the header on top";
    EXPECT_EQ(header->height(), 30);
    EXPECT_EQ(grid->viewport()->mapTo(grid, QPoint(0, 0)).y(), header->mapTo(grid, QPoint(0, 0)).y() + 30);

    typeThenEnter("41");
    EXPECT_EQ(store().pointcount, 40);
    EXPECT_EQ(store().slot(40).x, 40.0L);
    EXPECT_EQ(graf->newPointYLabel->text(), QStringLiteral("1482"));
    EXPECT_EQ(table->gridRowCount(), 41);
    EXPECT_EQ(tableRows()[40], QStringLiteral("40|1406"));
    EXPECT_EQ(errors.messages, QStringList());
}

// A fault in the curve step ends the redraw: the error is reported, the image
// keeps the background and the axes drawn before it, and the program goes on.
TEST_F(GraphWindowTest, FaultInsideARedraw)
{
    openGraph("1E16", "0", "0");
    ASSERT_EQ(errors.messages, QStringList());
    const QImage whole = graf->surface().image().copy();
    const int axisRow = graph::mapy(graf->view(), 0);
    const int axisColumn = graph::mapx(graf->view(), 0);

    click(graf->curveBox);
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Neplatná operace s reálným číslem.")});
    EXPECT_TRUE(graf->isShowing());
    const QImage& image = graf->surface().image();
    EXPECT_EQ(image.pixel(10, axisRow), black) << "the x-axis";
    EXPECT_EQ(image.pixel(axisColumn, 10), black) << "the y-axis";
    EXPECT_EQ(image.pixel(900, 100), white);
    EXPECT_LT(countPixels(image, black), countPixels(whole, black)) << "no tick marks or labels after the fault";

    const int before = redraws;
    click(graf->curveBox);
    EXPECT_EQ(redraws - before, 1);
    EXPECT_EQ(errors.messages.size(), 1);
    EXPECT_TRUE(graf->surface().image() == whole) << "the full picture again";
}

// The window's controls at their places, for the grab to be checked against.
TEST_F(GraphWindowTest, Layout)
{
    openGraph("1", "-5", "6");
    EXPECT_EQ(graf->size(), QSize(1002, 704));
    EXPECT_EQ(graf->minimumSize(), graf->maximumSize());
    EXPECT_EQ(graf->pos(), QPoint(1, 1));
    const QColor inBlack(0, 0, 0), inRed(255, 0, 0), maroon(128, 0, 0), navy(0, 0, 128), purple(128, 0, 128),
        teal(0, 128, 128);
    struct Box {
        const char* name;
        QRect geometry;  // empty: a label that sizes itself, only its place checked
        const char* caption;
        int characterHeight;
        QColor color;
    };
    const Box boxes[] = {
        {"discriminantBox", {8, 616, 81, 17}, "Diskr.:", 16, teal},
        {"programNameLabel", {880, 624, 0, 0}, nullptr, 13, maroon},
        {"intersectionsBox", {16, 648, 153, 17}, "Průsečíky s osami", 13, inRed},
        {"vertexBox", {176, 648, 81, 17}, "Vrchol", 13, inRed},
        {"intersectionValuesBox", {16, 672, 137, 17}, "hodnoty", 13, maroon},
        {"vertexValuesBox", {176, 672, 97, 17}, "hodnoty", 13, maroon},
        {"curveBox", {288, 648, 73, 17}, "Křivka", 13, navy},
        {"enterPointButton", {288, 672, 75, 25}, "Zadej bod:", 11, inBlack},
        {"xCaptionLabel", {368, 649, 0, 0}, "X:", 16, purple},
        {"yCaptionLabel", {424, 648, 0, 0}, "Y:", 16, purple},
        {"newPointYLabel", {432, 672, 0, 0}, " ", 16, purple},
        {"tableBox", {488, 656, 73, 17}, "tabulka", 13, navy},
        {"pointValuesBox", {488, 680, 81, 17}, "hodnoty", 13, maroon},
        {"deletePointsButton", {584, 648, 75, 25}, "Smaž body", 11, inBlack},
        {"pointMarkersBox", {584, 680, 65, 17}, "Body", 13, purple},
        {"scaleHeadingLabel", {672, 648, 0, 0}, "velikost souřadnic:", 11, inBlack},
        {"xScaleCaptionLabel", {680, 672, 0, 0}, "X:", 16, inBlack},
        {"yScaleCaptionLabel", {736, 672, 0, 0}, "Y:", 16, inBlack},
        {"originHeadingLabel", {800, 648, 0, 0}, "počátek souřadnic:", 11, inBlack},
        {"xShiftCaptionLabel", {800, 672, 0, 0}, "X:", 16, inBlack},
        {"yShiftCaptionLabel", {864, 672, 0, 0}, "Y:", 16, inBlack},
        {"resetViewButton", {920, 648, 75, 17}, "Uprav souř.", 11, inBlack},
        {"backButton", {920, 672, 75, 25}, "&Zpět", 11, maroon},
    };
    for (const Box& box : boxes) {
        SCOPED_TRACE(box.name);
        auto* widget = graf->findChild<QWidget*>(QLatin1String(box.name));
        ASSERT_NE(widget, nullptr);
        if (box.geometry.isEmpty())
            EXPECT_EQ(widget->pos(), box.geometry.topLeft());
        else
            EXPECT_EQ(widget->geometry(), box.geometry);
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        const QString text = button ? button->text() : qobject_cast<QLabel*>(widget)->text();
        if (box.caption)
            EXPECT_EQ(text, QString::fromUtf8(box.caption));
        else
            EXPECT_FALSE(text.trimmed().isEmpty()) << "a credit text of our own";
        EXPECT_EQ(widget->font().pixelSize(), box.characterHeight);
        EXPECT_EQ(widget->palette().color(QPalette::Active, button ? QPalette::ButtonText : QPalette::WindowText),
                  box.color);
    }
    struct Frame {
        const char* name;
        QRect geometry;
    };
    const Frame frames[] = {{"pictureView", {0, 0, 1002, 641}},
                            {"intersectionsAndVertexFrame", {8, 640, 257, 57}},
                            {"curveAndPointsFrame", {280, 640, 393, 65}},
                            {"coordinatesFrame", {664, 640, 337, 65}},
                            {"xField", {368, 672, 57, 21}},
                            {"xScaleStepper", {696, 672, 25, 25}},
                            {"yScaleStepper", {752, 672, 17, 25}},
                            {"xShiftStepper", {824, 672, 25, 25}},
                            {"yShiftStepper", {880, 672, 17, 25}}};
    for (const Frame& frame : frames) {
        auto* widget = graf->findChild<QWidget*>(QLatin1String(frame.name));
        ASSERT_NE(widget, nullptr) << frame.name;
        EXPECT_EQ(widget->geometry(), frame.geometry) << frame.name;
    }
    EXPECT_FALSE(graf->backButton->icon().isNull()) << "the green tick";
    EXPECT_EQ(graf->palette().color(QPalette::Window), QColor(255, 255, 255));

    EXPECT_EQ(table->pos(), QPoint(881, 123));
    EXPECT_EQ(table->size(), QSize(155, 483));
    EXPECT_EQ(table->pointsGrid->geometry(), QRect(0, 0, 153, 489));

    // Every overlay and a few labelled points at once.
    for (CheckBox* box : {graf->curveBox, graf->intersectionsBox, graf->intersectionValuesBox, graf->vertexBox,
                          graf->vertexValuesBox, graf->pointValuesBox, graf->discriminantBox, graf->tableBox})
        click(box);
    arm();
    typeThenEnter("1");
    typeThenEnter("4,5");
    typeThenEnter("-0,5");
    EXPECT_EQ(table->gridRowCount(), 4);
    EXPECT_EQ(panelTexts(), QStringList({"D =", "1", "√", "D = ", "1"}));
    EXPECT_EQ(errors.messages, QStringList());
}

}  // namespace
