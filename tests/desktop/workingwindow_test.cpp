// "Postup": opened from the main window after a computation, it shows the
// working of the last computation, copies it, reads each step in words, and
// moves no control of the main window.
#include "help.h"
#include "windows_harness.h"
#include "workingwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTextBlock>

using parabola::ui::WorkingWindow;

namespace {

// Every test here gets to the window through the main window's button, and that button stays
// disabled until something has been computed. So each test fills the fields first.
class WorkingWindowTest : public WindowsTest {
protected:
    // Checks with EXPECT because googletest's fatal assertions need a function returning void. The
    // program keeps ownership of the window, so callers must not delete it.
    WorkingWindow* openWorking()
    {
        EXPECT_TRUE(form->workingButton->isEnabled());
        QTest::mouseClick(form->workingButton, Qt::LeftButton);
        WorkingWindow* window = program.workingWindow.get();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Titles and formulas are parallel lists, so a title's index finds its formula. Callers pass
    // the title without the colon its label carries. An unknown title yields a text naming it, so
    // the failed comparison shows which step was absent.
    static QString stepText(const WorkingWindow* window, const QString& title)
    {
        for (std::size_t index = 0; index < window->stepTitles.size(); ++index)
            if (window->stepTitles[index]->text() == title + QLatin1Char(':'))
                return window->stepFormulas[index]->text();
        return QStringLiteral("(no step %1)").arg(title);
    }
};

TEST_F(WorkingWindowTest, ShowsTheLastComputationsWorking)
{
    EXPECT_FALSE(form->workingButton->isEnabled());
    // D = (−3)² − 4 · 2 · (−1) = 17 is no perfect square, so the root must stay a surd in the
    // working while the decimals show 4,12.
    compute(Group::Coefficients, QStringLiteral("2"), QStringLiteral("-3"), QStringLiteral("-1"));
    WorkingWindow* window = openWorking();
    ASSERT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Postup"));
    EXPECT_EQ(stepText(window, QStringLiteral("Kořeny")),
              QStringLiteral("x₁,₂ = (−b ± √D)/(2a) = (−(−3) ± √17)/(2 · 2) = (3 ± √17)/4"));
    // The decimals are the main window's own texts.
    EXPECT_EQ(stepText(window, QStringLiteral("Desetinná čísla (hlavní okno)")),
              QStringLiteral("D = %1; √D = 4,12; x₁ = %2; x₂ = %3; xᵥ = %4; yᵥ = %5")
                  .arg(form->discriminantValueLabel->text(), form->root1Label->text(), form->root2Label->text(), form->vertexXLabel->text(),
                       form->vertexYLabel->text()));

    // Typing without computing changes nothing; the roots group's "Vypočítej" does.
    type(form->bField, QStringLiteral("7"));
    // The b field now reads 7, yet the equation must still carry the −3 that was computed.
    QTest::mouseClick(form->workingButton, Qt::LeftButton);
    EXPECT_EQ(stepText(window, QStringLiteral("Rovnice")), QStringLiteral("2x² − 3x − 1 = 0"));
    compute(Group::Roots, QStringLiteral("3"), QStringLiteral("-2"), QStringLiteral("1"));
    // Opening the working may have taken the activation, and a window's shortcuts answer only
    // while it is active.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(stepText(window, QStringLiteral("Rovnice")), QStringLiteral("x² − x − 6 = 0"));
    // The sum 3 + (−2) = 1 and the product 3 · (−2) = −6 give the equation's −x and −6.
    EXPECT_EQ(stepText(window, QStringLiteral("Rovnice ze zadaných kořenů")),
              QStringLiteral("a(x − x₁)(x − x₂) = (x − 3)(x − (−2)) = x² − (3 + (−2))x + 3 · (−2) = x² − x − 6"));

    // Closing may only hide the window: the next line still calls it through the same pointer.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WorkingWindowTest, CopiesAndSpeaksEachStep)
{
    compute(Group::Coefficients, QStringLiteral("2"), QStringLiteral("-3"), QStringLiteral("-1"));
    WorkingWindow* window = openWorking();
    QTest::mouseClick(window->copyLatexButton, Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("\\frac{3 \\pm \\sqrt{17}}{4}")))
        << QApplication::clipboard()->text().toStdString();
    // This copy replaces the LaTeX on the clipboard, so each check has to follow its own click.
    QTest::mouseClick(window->copyTextButton, Qt::LeftButton);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QStringLiteral("Kořeny:\n  x₁,₂ = ")))
        << QApplication::clipboard()->text().toStdString();
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(window->stepFormulas.empty());
    for (std::size_t index = 0; index < window->stepFormulas.size(); ++index) {
        const QLabel* formula = window->stepFormulas[index];
        EXPECT_EQ(formula->accessibleName() + QLatin1Char(':'), window->stepTitles[index]->text());
        EXPECT_FALSE(formula->accessibleDescription().isEmpty());
        EXPECT_EQ(formula->focusPolicy(), Qt::StrongFocus);  // a screen reader's user can tab to each step
    }
    // The index fixes the step's place: a step added before the fourth one shifts it.
    EXPECT_TRUE(window->stepFormulas[3]->accessibleDescription().contains(
        QStringLiteral("v čitateli 3 plus minus odmocnina z 17, ve jmenovateli 4")))
        << window->stepFormulas[3]->accessibleDescription().toStdString();
}

TEST_F(WorkingWindowTest, F1OpensTheGuideAtItsSection)
{
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    WorkingWindow* window = openWorking();
    // The window must be active before F1 is sent, or the key may find no shortcut to trigger.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_F1);
    ASSERT_TRUE(program.help->isVisible());
    // The position counts from the visible corner of the text, so this block is the one scrolled
    // to the top. The heading level then tells the section's heading from a plain line with the
    // same words.
    const QTextBlock top = program.help->cursorForPosition(QPoint(4, 4)).block();
    EXPECT_EQ(top.text(), QStringLiteral("Okno postupu"));
    EXPECT_GT(top.blockFormat().headingLevel(), 0);
}

// The new button sits where the window had nothing: it overlaps no other
// control, and the window keeps its size.
TEST_F(WorkingWindowTest, MovesNoControlOfTheMainWindow)
{
    EXPECT_EQ(form->size(), QSize(673, 588));
    const QRect button = form->workingButton->geometry();
    // Direct children share the main window's coordinates, so their rectangles can be compared
    // with the button's as they are. Hidden ones cover nothing and are passed over.
    for (const QWidget* child : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child == form->workingButton || !child->isVisible())
            continue;
        EXPECT_FALSE(child->geometry().intersects(button)) << child->objectName().toStdString();
    }
}

// With PARABOLA_WORKING_SHOTS set to a folder, the window for five inputs as
// PNG files, to look at.
TEST_F(WorkingWindowTest, PicturesForAPerson)
{
    const QString folder = qEnvironmentVariable("PARABOLA_WORKING_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "PARABOLA_WORKING_SHOTS names no folder";
    struct Input {
        Group group;
        const char *first, *second, *third, *name;
    };
    // The discriminants of the first three are 17, 1 and −16: irrational roots, whole roots 2 and
    // 3, and no real roots. In the last, b² would be 1E400, beyond the range of a double.
    const Input inputs[] = {{Group::Coefficients, "2", "-3", "-1", "surds"},
                            {Group::Coefficients, "1", "-5", "6", "whole"},
                            {Group::Coefficients, "1", "2", "5", "complex"},
                            {Group::Roots, "0,5", "-1,25", "2", "roots"},
                            {Group::Coefficients, "1", "1E200", "1", "fault"}};
    for (const Input& input : inputs) {
        compute(input.group, QString::fromUtf8(input.first), QString::fromUtf8(input.second),
                QString::fromUtf8(input.third));
        WorkingWindow* window = openWorking();
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        // Saving returns false when the file can't be written, so a wrong folder fails the test.
        EXPECT_TRUE(window->grab().save(QDir(folder).filePath(QStringLiteral("working-%1.png").arg(input.name))));
    }
}

}  // namespace
