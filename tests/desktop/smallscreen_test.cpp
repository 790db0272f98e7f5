// The windows on a screen smaller than they are: every control can still be
// reached and clicked, and each window's frame is on the screen. On a screen
// they fit on, nothing about them changes.
//
// A screen of a chosen size is an X server's (Xvfb): each such test runs
// again in a process of its own started on one, and passes when it passed
// there.
#include "help.h"
#include "windows_harness.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QWindow>

#include <gtest/gtest.h>

using namespace parabola::ui;

namespace {

constexpr const char* screenVariable = "PARABOLA_TEST_SCREEN";

// The screen size this process was started for by rerunOn, empty when it
// was not.
QSize givenScreen()
{
    const QStringList sides = qEnvironmentVariable(screenVariable).split(QLatin1Char('x'));
    return sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
}

// The controls a person works with, in the window.
QList<QWidget*> controlsOf(QWidget* window)
{
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
                             || qobject_cast<Stepper*>(widget) || qobject_cast<QAbstractItemView*>(widget);
        // A stepper takes the clicks on its arrows itself.
        if (control && widget->isVisibleTo(window) && widget->window() == window
            && !qobject_cast<Stepper*>(widget->parentWidget()))
            controls.append(widget);
    }
    return controls;
}

class SmallScreenTest : public WindowsTest {
protected:
    // Runs this test again in a process of its own, on an X server with one
    // screen of the given size, and expects it to pass there.
    static void rerunOn(QSize screen)
    {
        const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
        if (xvfbRun.isEmpty())
            GTEST_SKIP() << "xvfb-run is not installed";
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString size = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QString::fromLatin1(screenVariable), size);
        // The screen's size in pixels is its size in the program too.
        environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
        environment.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        // The X libraries' own leaks are not this test's business.
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           asan + QLatin1String(asan.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Servers started at the same time by tests run in parallel look for
        // a free display from different numbers.
        const QString firstDisplay = QString::number(100 + QCoreApplication::applicationPid() % 5000);
        process.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-n"), firstDisplay, QStringLiteral("-s"),
                                QStringLiteral("-screen 0 %1x24").arg(size), QCoreApplication::applicationFilePath(),
                                QStringLiteral("--gtest_filter=%1.%2")
                                    .arg(QString::fromUtf8(test->test_suite_name()), QString::fromUtf8(test->name()))});
        ASSERT_TRUE(process.waitForFinished(120000)) << "the test on the " << size.toStdString() << " screen hangs";
        const QString output = QString::fromLocal8Bit(process.readAll());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test."))) << output.toStdString();
    }

    // Makes the control visible in its window, as a person scrolls there.
    static void scrollTo(QWidget* control)
    {
        if (QScrollArea* scroller = static_cast<Form*>(control->window())->scroller())
            scroller->ensureWidgetVisible(control);
    }

    // A point of the control where its window, clicked there, gives the
    // click to the control; fails when the window there shows something else.
    // (Other windows may lie above it: the table does on a small screen, and
    // is moved away as any window is.)
    static QPoint inWindow(QWidget* control, QPoint point)
    {
        const QPoint global = control->mapToGlobal(point);
        QWidget* window = control->window();
        QWidget* hit = window->childAt(window->mapFromGlobal(global));
        EXPECT_TRUE(hit == control || control->isAncestorOf(hit))
            << control->objectName().toStdString() << " is covered by "
            << (hit ? hit->objectName().toStdString() : "nothing");
        return control->window()->windowHandle()->mapFromGlobal(global);
    }

    // A click through the window, at a point of the control, as the pointer
    // gives it: it reaches the control only if the control shows there.
    static void clickThroughWindow(QWidget* control, QPoint point)
    {
        scrollTo(control);
        const QPoint at = inWindow(control, point);
        QWindow* window = control->window()->windowHandle();
        QTest::mouseMove(window, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }

    // Every control of the window lies on the screen once scrolled to, and
    // the window's frame does too.
    static void expectReachable(Form* window)
    {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(window->isVisible());
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(window->frameGeometry())) << "the frame is off the screen";
        const QList<QWidget*> controls = controlsOf(window);
        EXPECT_FALSE(controls.isEmpty());
        for (QWidget* control : controls) {
            scrollTo(control);
            const QRect place(control->mapToGlobal(QPoint(0, 0)), control->size());
            EXPECT_TRUE(screen.contains(place)) << control->objectName().toStdString() << " is off the screen";
            inWindow(control, control->rect().center());
        }
    }
};

// A netbook's screen, lower than the main and the graph window and narrower
// than the table's place.
TEST_F(SmallScreenTest, EveryControlCanBeReachedAndClicked)
{
    if (givenScreen().isEmpty())
        return rerunOn(QSize(1024, 600));
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), givenScreen());

    expectReachable(form);
    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    ASSERT_NE(graf->scroller(), nullptr) << "the graph window is higher than the screen";
    expectReachable(graf);
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    expectReachable(table);

    // The controls at the bottom of the graph window, clicked where the
    // screen shows them: each does what it does unscrolled.
    const bool intersections = graf->intersectionsBox->isChecked();
    clickThroughWindow(graf->intersectionsBox, QPoint(6, 8));
    EXPECT_NE(graf->intersectionsBox->isChecked(), intersections);
    const int scale = graf->xScaleStepper->position();
    clickThroughWindow(graf->xScaleStepper,
                       QPoint(graf->xScaleStepper->width() * 3 / 4, graf->xScaleStepper->height() / 2));
    EXPECT_EQ(graf->xScaleStepper->position(), scale + 1);
    clickThroughWindow(graf->xField, graf->xField->rect().center());
    EXPECT_EQ(graf->focusWidget(), graf->xField);
    clickThroughWindow(graf->backButton, graf->backButton->rect().center());
    EXPECT_FALSE(graf->isShowing());
    EXPECT_TRUE(form->isShowing());
    EXPECT_EQ(errors.messages, QStringList());
}

// Shown in the part of the window that the screen shows: a control whole,
// the picture, larger than that part, at least in part.
bool inView(QWidget* control)
{
    const QScrollArea* scroller = static_cast<Form*>(control->window())->scroller();
    const QWidget* view = scroller->viewport();
    const QRect place(control->mapTo(view, QPoint(0, 0)), control->size());
    if (place.width() > view->width() || place.height() > view->height())
        return view->rect().intersects(place);
    return view->rect().contains(place);
}

// From the keyboard too: every tab stop comes into view when Tab reaches it,
// and so does the X field when its shortcut gives it the focus.
TEST_F(SmallScreenTest, ControlsReachedFromTheKeyboardComeIntoView)
{
    if (givenScreen().isEmpty())
        return rerunOn(QSize(800, 600));
    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    QScrollArea* scroller = graf->scroller();
    ASSERT_NE(scroller, nullptr);

    QSet<QWidget*> stops;
    QList<QWidget*> candidates = controlsOf(graf);
    candidates.append(graf->pictureView);
    for (QWidget* control : candidates)
        if (control->isEnabled() && (control->focusPolicy() & Qt::TabFocus))
            stops.insert(control);
    QSet<QWidget*> visited;
    for (qsizetype step = 0; step < 2 * stops.size(); ++step) {
        key(Qt::Key_Tab);
        QWidget* focused = graf->focusWidget();
        ASSERT_TRUE(stops.contains(focused)) << (focused ? focused->objectName().toStdString() : "no focus");
        EXPECT_TRUE(inView(focused)) << focused->objectName().toStdString();
        visited.insert(focused);
    }
    EXPECT_EQ(visited, stops);

    scroller->ensureVisible(0, 0);
    ASSERT_FALSE(inView(graf->xField));
    key(Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(graf->focusWidget(), graf->xField);
    EXPECT_TRUE(inView(graf->xField));
}

// The guide on a netbook's screen: lower than it would be, its whole frame
// on the screen, and its lower scroll arrow there to be clicked.
TEST_F(SmallScreenTest, TheGuideFitsAndScrolls)
{
    if (givenScreen().isEmpty())
        return rerunOn(QSize(1024, 600));
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_F1);
    HelpWindow* guide = program.help.get();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(guide));
    const QRect screen = guide->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(guide->frameGeometry()));
    EXPECT_EQ(guide->width(), 720) << "narrower than it need be";

    QScrollBar* bar = guide->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    const QPoint lowerArrow(bar->width() / 2, bar->height() - 3);
    ASSERT_TRUE(screen.contains(bar->mapToGlobal(lowerArrow)));
    const int top = bar->value();
    QTest::mouseClick(guide->windowHandle(), Qt::LeftButton, {}, bar->mapTo(guide, lowerArrow));
    EXPECT_GT(bar->value(), top);
}

// A window made to scroll is whole again once it fits: here the graph
// window, shown first with room for a frame as window managers draw it,
// fits when shown again with the frame Xvfb draws, which is none.
TEST_F(SmallScreenTest, WindowThatFitsAgainIsWholeAgain)
{
    if (givenScreen().isEmpty())
        return rerunOn(QSize(1024, 720));
    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    ASSERT_NE(graf->scroller(), nullptr);
    ASSERT_EQ(graf->windowHandle()->frameMargins(), QMargins());
    clickThroughWindow(graf->backButton, graf->backButton->rect().center());
    ASSERT_FALSE(graf->isShowing());
    const QWidget* focused = graf->focusWidget();
    ASSERT_NE(focused, nullptr);

    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    EXPECT_EQ(graf->scroller(), nullptr);
    EXPECT_EQ(graf->size(), QSize(1002, 704));
    EXPECT_TRUE(graf->screen()->availableGeometry().contains(graf->frameGeometry()));
    EXPECT_EQ(graf->focusWidget(), focused);
    for (QWidget* control : controlsOf(graf)) {
        EXPECT_EQ(control->parentWidget(), graf) << control->objectName().toStdString();
        inWindow(control, control->rect().center());
    }
    clickThroughWindow(graf->backButton, graf->backButton->rect().center());
    EXPECT_FALSE(graf->isShowing());
    EXPECT_EQ(errors.messages, QStringList());
}

// A screen the windows fit on: each keeps its place, its client size and its
// controls directly in it, as the program has always shown it.
TEST_F(SmallScreenTest, WindowsThatFitAreUnchanged)
{
    if (givenScreen().isEmpty())
        return rerunOn(QSize(1280, 1024));
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), givenScreen());

    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    click(graf->tableBox);
    ASSERT_TRUE(table->isShowing());
    form->appear();  // all three on the screen at once, for their geometry
    const struct {
        Form* window;
        QRect frame;
    } windows[] = {{form, QRect(31, 31, 673, 588)}, {graf, QRect(1, 1, 1002, 704)}, {table, QRect(881, 123, 155, 483)}};
    for (const auto& [window, frame] : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        ASSERT_TRUE(window->isVisible());
        // Xvfb alone draws no frames around windows.
        EXPECT_EQ(window->frameGeometry(), frame);
        EXPECT_EQ(window->geometry(), frame);
        EXPECT_EQ(window->scroller(), nullptr);
        for (const QObject* child : window->children())
            EXPECT_FALSE(qobject_cast<const QScrollArea*>(child));
    }
    for (QWidget* control : std::initializer_list<QWidget*>{form->drawGraphButton, graf->backButton,
                                                            graf->yShiftStepper, graf->xField, table->pointsGrid})
        EXPECT_EQ(control->parentWidget(), control->window()) << control->objectName().toStdString();
    EXPECT_EQ(graf->grab().size(), QSize(1002, 704));
}

// Where nobody sees the screen (offscreen, as for picture files), a window
// larger than its screen keeps its size and its controls, for what is
// grabbed of it.
TEST_F(SmallScreenTest, UnseenScreensLeaveTheWindowsWhole)
{
    if (QGuiApplication::platformName() != QStringLiteral("offscreen"))
        GTEST_SKIP() << "runs on the offscreen platform";
    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    ASSERT_LT(graf->screen()->availableGeometry().width(), graf->frameGeometry().width());
    EXPECT_EQ(graf->scroller(), nullptr);
    EXPECT_EQ(graf->size(), QSize(1002, 704));
    EXPECT_EQ(graf->backButton->parentWidget(), graf);
}

}  // namespace
