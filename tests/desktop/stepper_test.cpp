// The stepper driven by the mouse: which arrow steps which way, the bounds,
// silence of setPosition, repeat while held.
#include "stepper.h"

#include "casename.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using parabola::ui::Stepper;

// The centre of an arrow's half of the stepper.
QPoint centerOf(const Stepper& stepper, Stepper::Arrow arrow)
{
    const bool first =
        stepper.orientation() == Qt::Horizontal ? arrow == Stepper::Arrow::Down : arrow == Stepper::Arrow::Up;
    const QPoint point = stepper.orientation() == Qt::Horizontal
                             ? QPoint(stepper.width() * (first ? 1 : 3) / 4, stepper.height() / 2)
                             : QPoint(stepper.width() / 2, stepper.height() * (first ? 1 : 3) / 4);
    EXPECT_EQ(stepper.arrowAt(point), arrow);
    return point;
}

struct ArrowCase {
    const char* name;
    Qt::Orientation orientation;
    QPoint point;  // where the click lands
    int change;
};

void PrintTo(const ArrowCase& testCase, std::ostream* out) { *out << testCase.name; }

class StepperArrow : public testing::TestWithParam<ArrowCase> {};

TEST_P(StepperArrow, OneClickOneStepOneSignal)
{
    const ArrowCase& arrow = GetParam();
    Stepper stepper(arrow.orientation);
    stepper.setRange(-19, 100);
    QSignalSpy clicks(&stepper, &Stepper::clicked);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, arrow.point);
    EXPECT_EQ(stepper.position(), arrow.change);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, arrow.point);
    EXPECT_EQ(stepper.position(), 2 * arrow.change);
    EXPECT_EQ(clicks.count(), 2);
}

// Horizontal 25 x 25: left half down, right half up. Vertical 17 x 25: upper
// half up, lower half down.
INSTANTIATE_TEST_SUITE_P(Stepper, StepperArrow,
                         testing::Values(ArrowCase{"Left", Qt::Horizontal, {3, 12}, -1},
                                         ArrowCase{"Right", Qt::Horizontal, {21, 12}, 1},
                                         ArrowCase{"Up", Qt::Vertical, {8, 3}, 1},
                                         ArrowCase{"Down", Qt::Vertical, {8, 21}, -1}),
                         parabola::testsupport::CaseName());

TEST(Stepper, ShapeAndFocus)
{
    const Stepper horizontal(Qt::Horizontal);
    const Stepper vertical(Qt::Vertical);
    EXPECT_EQ(horizontal.size(), QSize(25, 25));
    EXPECT_EQ(vertical.size(), QSize(17, 25));
    EXPECT_EQ(horizontal.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(vertical.focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(horizontal.position(), 0);
}

// Tab reaches the stepper, not its arrows, and its arrow keys step it; a
// click steps without taking the focus.
TEST(Stepper, TabReachesTheStepperAndItsKeysStep)
{
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* stepper = new Stepper(Qt::Vertical, &window);
    stepper->move(0, 40);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), stepper);
    QSignalSpy clicks(stepper, &Stepper::clicked);
    for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Plus, Qt::Key_Down})
        QTest::keyClick(stepper, key);
    EXPECT_EQ(stepper->position(), 2);
    EXPECT_EQ(clicks.count(), 4);
    QTest::keyClick(stepper, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit) << "the arrows are no tab stops";

    QTest::mouseClick(stepper, Qt::LeftButton, {}, centerOf(*stepper, Stepper::Arrow::Up));
    EXPECT_EQ(stepper->position(), 3);
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

TEST(Stepper, BoundsStopWithoutSignalAndCodeIsSilent)
{
    Stepper stepper(Qt::Horizontal);
    stepper.setRange(-19, 100);
    QSignalSpy clicks(&stepper, &Stepper::clicked);
    const QPoint up = centerOf(stepper, Stepper::Arrow::Up);
    const QPoint down = centerOf(stepper, Stepper::Arrow::Down);

    stepper.setPosition(100);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 100);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, down);
    EXPECT_EQ(stepper.position(), 99);
    EXPECT_EQ(clicks.count(), 1);

    stepper.setPosition(-19);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, down);
    EXPECT_EQ(stepper.position(), -19);
    stepper.setPosition(-500);  // clamped, no wrap
    EXPECT_EQ(stepper.position(), -19);
    stepper.setPosition(0);
    EXPECT_EQ(clicks.count(), 1);

    QTest::mouseClick(&stepper, Qt::RightButton, {}, up);
    EXPECT_EQ(stepper.position(), 0);
    stepper.setEnabled(false);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(Stepper, HoldingAnArrowRepeatsUntilReleasedOrAtTheBound)
{
    Stepper stepper(Qt::Vertical);
    stepper.setRange(-19, 100);
    QSignalSpy clicks(&stepper, &Stepper::clicked);
    const QPoint up = centerOf(stepper, Stepper::Arrow::Up);

    QTest::mousePress(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 1);
    QTest::qWait(Stepper::initialRepeatDelay / 2);
    EXPECT_EQ(stepper.position(), 1);  // no repeat before the delay
    QTest::qWait(Stepper::initialRepeatDelay / 2 + 6 * Stepper::repeatInterval);
    QTest::mouseRelease(&stepper, Qt::LeftButton, {}, up);
    const int held = stepper.position();
    EXPECT_GE(held, 3);
    EXPECT_EQ(clicks.count(), held);
    QTest::qWait(3 * Stepper::repeatInterval);
    EXPECT_EQ(stepper.position(), held);

    // Near the bound the repeat stops there, without further signals.
    stepper.setPosition(98);
    clicks.clear();
    QTest::mousePress(&stepper, Qt::LeftButton, {}, up);
    QTest::qWait(Stepper::initialRepeatDelay + 6 * Stepper::repeatInterval);
    QTest::mouseRelease(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 100);
    EXPECT_EQ(clicks.count(), 2);
}

TEST(Stepper, RepeatPausesWhileThePointerIsOffTheArrow)
{
    Stepper stepper(Qt::Horizontal);
    stepper.setRange(-19, 100);
    const QPoint down = centerOf(stepper, Stepper::Arrow::Down);
    const QPoint up = centerOf(stepper, Stepper::Arrow::Up);
    QTest::mousePress(&stepper, Qt::LeftButton, {}, down);
    QMouseEvent away(QEvent::MouseMove, up, stepper.mapToGlobal(up), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&stepper, &away);
    QTest::qWait(Stepper::initialRepeatDelay + 6 * Stepper::repeatInterval);
    EXPECT_EQ(stepper.position(), -1);
    QMouseEvent back(QEvent::MouseMove, down, stepper.mapToGlobal(down), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&stepper, &back);
    QTest::qWait(4 * Stepper::repeatInterval);
    QTest::mouseRelease(&stepper, Qt::LeftButton, {}, down);
    EXPECT_LE(stepper.position(), -2);
}

TEST(Stepper, RepeatStopsWhenTheHandlerOpensAModalBox)
{
    // A failed redraw shows the error box while the arrow is held; the box
    // takes the mouse release, so the stepper must not go on stepping.
    QWidget window;
    auto* stepper = new Stepper(Qt::Horizontal, &window);
    stepper->setRange(-19, 100);
    QWidget errorBox;
    errorBox.setWindowModality(Qt::ApplicationModal);
    QObject::connect(stepper, &Stepper::clicked, [&] { errorBox.show(); });
    window.show();
    QTest::mousePress(stepper, Qt::LeftButton, {}, centerOf(*stepper, Stepper::Arrow::Up));
    ASSERT_EQ(QApplication::activeModalWidget(), &errorBox);
    QTest::qWait(Stepper::initialRepeatDelay + 6 * Stepper::repeatInterval);
    EXPECT_EQ(stepper->position(), 1);
}

// Stands in for the modal error box that a failed step opens: it comes up
// inside the step, takes the mouse release and is dismissed.
class ErrorBoxStandIn {
public:
    explicit ErrorBoxStandIn(Stepper& stepper)
    {
        box_.setWindowModality(Qt::ApplicationModal);
        QObject::connect(&stepper, &Stepper::clicked, &box_, [this] {
            box_.show();
            QTest::mouseRelease(&box_, Qt::LeftButton);
            box_.hide();
        });
    }

private:
    QWidget box_;
};

// The box that a failed step opens takes the mouse release and is dismissed
// before the repeat starts: the stepper must not step on by itself, and the
// next press steps again.
TEST(Stepper, ReleaseTakenByABoxEndsTheHold)
{
    QWidget window;
    auto* stepper = new Stepper(Qt::Vertical, &window);
    stepper->setRange(-19, 100);
    ErrorBoxStandIn errorBox(*stepper);
    window.show();
    const QPoint down = centerOf(*stepper, Stepper::Arrow::Down);
    QTest::mousePress(stepper, Qt::LeftButton, {}, down);
    QTest::qWait(Stepper::initialRepeatDelay + 6 * Stepper::repeatInterval);
    EXPECT_EQ(stepper->position(), -1) << "no repeat after the release";

    QTest::mouseClick(stepper, Qt::LeftButton, {}, down);
    EXPECT_EQ(stepper->position(), -2) << "the next press steps";
}

// The same with the press coming from the window system, as the user's does:
// it must reach the stepper's own handling, not only an arrow.
TEST(Stepper, ReleaseTakenByABoxEndsAHoldFromTheWindowSystem)
{
    QWidget window;
    window.resize(60, 60);
    auto* stepper = new Stepper(Qt::Horizontal, &window);
    stepper->move(10, 10);
    stepper->setRange(-19, 100);
    ErrorBoxStandIn errorBox(*stepper);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint up = stepper->mapTo(&window, centerOf(*stepper, Stepper::Arrow::Up));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QTest::qWait(Stepper::initialRepeatDelay + 6 * Stepper::repeatInterval);
    EXPECT_EQ(stepper->position(), 1);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
}

// The whole way a failed redraw takes with a real press: the press comes
// from the window system, the step opens the error box and waits in it, the
// release arrives while the box blocks the window (so it reaches nobody),
// and Enter dismisses the box some time after the press, before or after
// the first repeat is due. The arrow is no longer held, so it must not step
// on, and the next click is a step of its own.
class StepperBehindAnErrorBox : public testing::TestWithParam<int> {};

TEST_P(StepperBehindAnErrorBox, StepsOnlyWhileTheArrowIsHeld)
{
    const int dismissAfter = GetParam();  // ms after the press
    QWidget window;
    window.resize(60, 60);
    auto* stepper = new Stepper(Qt::Vertical, &window);
    stepper->move(10, 10);
    stepper->setRange(-19, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint up = stepper->mapTo(&window, centerOf(*stepper, Stepper::Arrow::Up));

    int boxes = 0;
    bool releaseBlocked = false;
    QObject::connect(stepper, &Stepper::clicked, &window, [&] {
        if (boxes++ > 0)
            return;  // one box: the redraws after it are fine
        QMessageBox box(QMessageBox::Critical, QStringLiteral("Parabola"), QStringLiteral("fault"), QMessageBox::Ok,
                        &window);
        QTimer::singleShot(30, &box, [&] {
            releaseBlocked = QApplication::activeModalWidget() == &box;
            QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
        });
        QTimer::singleShot(dismissAfter, &box, [&] { QTest::keyClick(&box, Qt::Key_Return); });
        box.exec();
    });
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    EXPECT_TRUE(releaseBlocked) << "the release came while the box was open";
    QTest::qWait(std::max(0, Stepper::initialRepeatDelay - dismissAfter) + 10 * Stepper::repeatInterval);
    EXPECT_EQ(stepper->position(), 1) << "no step after the release";

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper->position(), 2) << "the next click steps once";
    QTest::qWait(Stepper::initialRepeatDelay + 4 * Stepper::repeatInterval);
    EXPECT_EQ(stepper->position(), 2);
}

// Dismissed long before the first repeat, just before it, and after it.
INSTANTIATE_TEST_SUITE_P(Stepper, StepperBehindAnErrorBox, testing::Values(100, 250, 600),
                         [](const testing::TestParamInfo<int>& dismissal) {
                             return "DismissedAfter" + std::to_string(dismissal.param) + "ms";
                         });

// Disabled while held, the arrow stops repeating and pops up; enabled again,
// a click steps at once.
TEST(Stepper, DisablingEndsTheHold)
{
    Stepper stepper(Qt::Horizontal);
    stepper.setRange(-19, 100);
    const QPoint up = centerOf(stepper, Stepper::Arrow::Up);
    QTest::mousePress(&stepper, Qt::LeftButton, {}, up);
    stepper.setEnabled(false);
    QTest::qWait(Stepper::initialRepeatDelay + 4 * Stepper::repeatInterval);
    EXPECT_EQ(stepper.position(), 1);
    stepper.setEnabled(true);
    const QImage raised = Stepper(Qt::Horizontal).grab().toImage();
    EXPECT_EQ(stepper.grab().toImage(), raised);
    QTest::mouseClick(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 2);
}

// A press whose release never arrived does not block the next one.
TEST(Stepper, LostReleaseDoesNotSwallowTheNextPress)
{
    Stepper stepper(Qt::Horizontal);
    stepper.setRange(-100, 100);
    const QPoint up = centerOf(stepper, Stepper::Arrow::Up);
    QTest::mousePress(&stepper, Qt::LeftButton, {}, up);
    QTest::mousePress(&stepper, Qt::LeftButton, {}, up);
    QTest::mouseRelease(&stepper, Qt::LeftButton, {}, up);
    EXPECT_EQ(stepper.position(), 2);
}

TEST(Stepper, PaintsTwoBevelledArrowsWithBlackTriangles)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        Stepper stepper(orientation);
        const QImage image = stepper.grab().toImage();
        // Each half holds a triangle of 1 + 3 + 5 + 7 black pixels.
        for (const Stepper::Arrow arrow : {Stepper::Arrow::Down, Stepper::Arrow::Up}) {
            int black = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    black += stepper.arrowAt({x, y}) == arrow && image.pixel(x, y) == qRgb(0, 0, 0);
                }
            }
            // The triangle and the dark outer edge of the bevel on two sides.
            EXPECT_GE(black, 16) << orientation;
        }
    }
}

// The classic bevel of each half: light and midlight above and left, shadow
// and dark below and right; while the arrow is held, the other way round.
TEST(Stepper, BevelIsRaisedAtRestAndSunkenWhileHeld)
{
    for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        for (const Stepper::Arrow arrow : {Stepper::Arrow::Down, Stepper::Arrow::Up}) {
            Stepper stepper(orientation);
            stepper.resize(stepper.sizeHint());
            QRect half;
            for (int y = 0; y < stepper.height(); ++y)
                for (int x = 0; x < stepper.width(); ++x)
                    if (stepper.arrowAt({x, y}) == arrow)
                        half |= QRect(x, y, 1, 1);
            const QPalette& colours = stepper.palette();
            const auto shades = [&](const QImage& image) {
                return std::vector<QRgb>{image.pixel(half.topLeft()), image.pixel(half.topLeft() + QPoint(1, 1)),
                                         image.pixel(half.bottomRight()),
                                         image.pixel(half.bottomRight() - QPoint(1, 1))};
            };
            const std::vector<QRgb> raised{colours.light().color().rgb(), colours.midlight().color().rgb(),
                                           colours.shadow().color().rgb(), colours.dark().color().rgb()};
            const std::vector<QRgb> sunken{colours.shadow().color().rgb(), colours.dark().color().rgb(),
                                           colours.light().color().rgb(), colours.midlight().color().rgb()};
            SCOPED_TRACE(testing::Message() << orientation << (arrow == Stepper::Arrow::Up ? " up" : " down"));
            EXPECT_EQ(shades(stepper.grab().toImage()), raised);
            QTest::mousePress(&stepper, Qt::LeftButton, {}, centerOf(stepper, arrow));
            EXPECT_EQ(shades(stepper.grab().toImage()), sunken);
            QTest::mouseRelease(&stepper, Qt::LeftButton, {}, centerOf(stepper, arrow));
            EXPECT_EQ(shades(stepper.grab().toImage()), raised);
        }
    }
}

}  // namespace
