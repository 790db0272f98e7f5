// The windows under a real window manager, which frames them, places them
// and tells their frame only while they are mapped: every showing, the first
// and each later one, leaves the whole frame on a small screen.
//
// These run on an X server with a window manager (tools/wm_test.sh starts
// Xvfb and openbox for them); anywhere else they are skipped.
#include "graphwindow.h"
#include "help.h"
#include "stepper.h"
#include "windows_harness.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

using namespace parabola::ui;

namespace {

std::string text(const QRect& rect)
{
    return QStringLiteral("%1x%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y())
        .toStdString();
}

class WindowManagerTest : public WindowsTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X server with a window manager";
        WindowsTest::SetUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        if (!QTest::qWaitFor([this] { return !form->windowHandle()->frameMargins().isNull(); }, 10000))
            GTEST_SKIP() << "no window manager frames the windows";
    }

    // Once the window manager is done with the window: mapped, framed, and
    // not moved for a while.
    static void settle(QWidget* window)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->windowHandle()->frameMargins().isNull(); }, 3000))
            << "the window manager gives the window no frame";
        QRect last;
        for (int round = 0; round < 20 && window->windowHandle()->frameGeometry() != last; ++round) {
            last = window->windowHandle()->frameGeometry();
            QTest::qWait(100);
        }
    }

    // The window's frame, title bar and all, on its screen.
    static void expectFrameOnScreen(QWidget* window, const char* showing)
    {
        settle(window);
        const QRect frame = window->windowHandle()->frameGeometry();
        const QRect screen = window->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame)) << window->objectName().toStdString() << ", " << showing << ": frame "
                                            << text(frame) << " on the screen " << text(screen);
    }
};

// The main window, the graph window and the table, each shown three times:
// "Zpět" brings the main window back, "Kresli graf" the graph window.
TEST_F(WindowManagerTest, EveryShowingLeavesTheWholeFrameOnTheScreen)
{
    for (const char* showing : {"first showing", "second showing", "third showing"}) {
        ASSERT_TRUE(form->isShowing());
        expectFrameOnScreen(form, showing);
        openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1"));
        expectFrameOnScreen(graf, showing);
        click(graf->tableBox);
        ASSERT_TRUE(table->isShowing());
        expectFrameOnScreen(table, showing);
        click(graf->tableBox);
        ASSERT_FALSE(table->isShowing());
        clickBack();
    }
    EXPECT_EQ(errors.messages, QStringList());
}

// With the table showing, the graph window's keys work again and again: the
// redraw each starts refreshes the table and leaves the graph window active,
// also when the window manager answers the activations in its own time.
TEST_F(WindowManagerTest, KeysOfTheGraphWindowWorkAgainWhileTheTableShows)
{
    openGraph(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    click(graf->tableBox);
    settle(table);
    graf->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(graf));
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::qWait(300);
        ASSERT_EQ(QApplication::activeWindow(), graf) << "after press " << press + 1;
    }
    EXPECT_EQ(graf->xScaleStepper->position(), -3);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(errors.messages, QStringList());
}

// The guide, from F1 and again after it was closed.
TEST_F(WindowManagerTest, TheGuideIsOnTheScreenEachTimeItOpens)
{
    for (const char* showing : {"first showing", "second showing"}) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form, Qt::Key_F1);
        ASSERT_TRUE(program.help->isVisible());
        expectFrameOnScreen(program.help.get(), showing);
        program.help->close();
        form->activateWindow();
    }
}

}  // namespace
