/*
 * Drives the main window with simulated keys and clicks, then compares its labels, fields and
 * buttons with exact texts and pixel places. The tests run from the untouched window through
 * layout, tab order and computations to faults, the trip to the graph window and the end of the
 * program. Most use a fixture with a ready program; the two start-up tests build their own and run
 * its event loop, so they can watch the windows come into being. Computation tests often run
 * several computations in a row, and what an earlier one left in the labels is part of what a
 * later check expects.
 */
#include "graphwindow.h"
#include "mainwindow.h"
#include "program.h"
#include "tablewindow.h"
#include "windows_harness.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace parabola;
using namespace parabola::ui;

namespace {

// Adds access to labels by object name, since the tests name far more labels than they could reach
// through members. The window and its helpers come from the base fixture.
class MainWindowTest : public WindowsTest {
protected:
    // The name must be the object name of a QLabel inside the main window. A button or field is
    // not found this way, which is why the layout tables look their rows up as QWidget instead.
    QLabel& label(const char* name)
    {
        auto* found = form->findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Every label's text and place, to show what a faulting handler left alone.
    std::map<QString, std::pair<QString, QPoint>> labelSnapshot() const
    {
        // Keyed by object name, so the state before and after a handler can be compared with a
        // single ==. Texts and positions are copied, and later changes to the labels do not reach
        // an earlier snapshot.
        std::map<QString, std::pair<QString, QPoint>> snapshot;
        for (QLabel* each : form->findChildren<QLabel*>())
            snapshot[each->objectName()] = {each->text(), each->pos()};
        return snapshot;
    }
};

TEST_F(MainWindowTest, AtStart)
{
    EXPECT_TRUE(form->isShowing());
    EXPECT_FALSE(program.graphWindow->isShowing());
    EXPECT_FALSE(program.tableWindow->isShowing());
    // Six empty strings: the three fields of the roots group followed by the three of the
    // coefficients group.
    EXPECT_EQ(fieldTexts(), QStringList(6, QString()));
    EXPECT_FALSE(form->drawGraphButton->isEnabled());
    EXPECT_TRUE(form->computeFromRootsButton->isEnabled());
    EXPECT_TRUE(form->computeFromCoefficientsButton->isEnabled());

    // No results: the headings and the static parts of the root lines only.
    for (const char* name :
         {"vertexXLetterLabel", "vertexXSubscriptLabel", "vertexXEqualsLabel", "vertexXLabel", "vertexYLetterLabel",
          "vertexYSubscriptLabel", "vertexYEqualsLabel", "vertexYLabel", "discriminantRelationLabel",
          "discriminantValueLabel", "radicalSignLabel", "equationCoefficientLabel", "equationTailLabel"})
        EXPECT_EQ(label(name).text(), QString()) << name;
    // These four start with a single space rather than an empty text, and the comparison is exact:
    // an empty string here would fail, just as a space would in the list above.
    for (const char* name : {"radicalTextLabel", "root1Label", "root2Label", "equationExponentLabel"})
        EXPECT_EQ(label(name).text(), QStringLiteral(" ")) << name;
    EXPECT_EQ(label("vertexHeadingLabel").text(), QStringLiteral("Vrchol paraboly:"));
    EXPECT_EQ(label("discriminantHeadingLabel").text(), QStringLiteral("Diskriminant:"));
    EXPECT_EQ(errors.messages, QStringList());
}

// Places and sizes of the window and its controls, found by their names.
TEST_F(MainWindowTest, LayoutOfTheWindow)
{
    EXPECT_EQ(form->size(), QSize(673, 588));
    // Equal minimum and maximum sizes leave the user nothing to resize, whatever frame the window
    // manager draws.
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "fixed border";
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form->pos(), QPoint(31, 31));
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_EQ(form->objectName(), QStringLiteral("mainWindow"));

    // Geometry is x, y, width, height in the coordinates of the widget's parent. The roots frame
    // {16, 48, 185, 193} covers x from 16 to 200, and the field {88, 56, 81, 32} ends at x 168,
    // inside it.
    struct Box {
        const char* name;
        QRect geometry;
    };
    const Box boxes[] = {
        {"rootsFrame", {16, 48, 185, 193}},
        {"coefficientsFrame", {464, 40, 185, 201}},
        {"rootX1Field", {88, 56, 81, 32}},
        {"rootX2Field", {88, 104, 81, 32}},
        {"rootAField", {88, 152, 81, 32}},
        {"aField", {536, 56, 81, 32}},
        {"bField", {536, 104, 81, 32}},
        {"cField", {536, 152, 81, 32}},
        {"computeFromRootsButton", {88, 200, 83, 33}},
        {"computeFromCoefficientsButton", {536, 200, 81, 33}},
        {"drawGraphButton", {472, 520, 97, 33}},
        {"endButton", {576, 520, 89, 33}},
    };
    for (const Box& box : boxes) {
        auto* widget = form->findChild<QWidget*>(QLatin1String(box.name));
        // ASSERT rather than EXPECT, because the next line dereferences the pointer; a misspelt
        // name ends the test with that name in the message.
        ASSERT_NE(widget, nullptr) << box.name;
        EXPECT_EQ(widget->geometry(), box.geometry) << box.name;
    }

    // One row per label or button. A null text means the wording is free and only has to be
    // non-blank; an empty string, by contrast, demands an empty text.
    struct Text {
        const char* name;
        QPoint place;
        const char* text;
        int characterHeight;
        QColor color;
    };
    const QColor black(0, 0, 0), navy(0, 0, 128), green(0, 128, 0), red(255, 0, 0);
    const Text texts[] = {
        {"rootX1LetterLabel", {32, 56}, "x", 32, black},
        {"rootX1SubscriptLabel", {48, 72}, "1", 19, black},
        {"rootX1EqualsLabel", {64, 56}, "=", 32, black},
        {"rootX2LetterLabel", {32, 104}, "x", 32, black},
        {"rootX2SubscriptLabel", {48, 120}, "2", 19, black},
        {"rootX2EqualsLabel", {64, 104}, "=", 32, black},
        {"rootALetterLabel", {32, 152}, "a", 32, black},
        {"rootAEqualsLabel", {64, 152}, "=", 32, black},
        {"vertexHeadingLabel", {280, 72}, "Vrchol paraboly:", 19, black},
        {"discriminantHeadingLabel", {280, 216}, "Diskriminant:", 19, black},
        {"aCaptionLabel", {480, 56}, "a = ", 32, black},
        {"bCaptionLabel", {480, 104}, "b = ", 32, black},
        {"cCaptionLabel", {480, 152}, "c = ", 32, black},
        {"root1LetterLabel", {480, 264}, "x", 32, black},
        {"root1SubscriptLabel", {496, 280}, "1", 19, black},
        {"root1EqualsLabel", {512, 264}, "=", 32, black},
        {"root2LetterLabel", {480, 328}, "x", 32, black},
        {"root2SubscriptLabel", {496, 344}, "2", 19, black},
        {"root2EqualsLabel", {512, 328}, "=", 32, black},
        {"equationExponentLabel", {96, 376}, " ", 23, navy},
        {"equationCoefficientLabel", {40, 384}, "", 32, navy},
        {"equationTailLabel", {104, 384}, "", 32, navy},
        {"radicalSignLabel", {272, 312}, "", 35, black},
        {"radicalTextLabel", {296, 312}, " ", 32, black},
        {"vertexXLetterLabel", {288, 104}, "", 32, black},
        {"vertexXSubscriptLabel", {304, 120}, "", 19, black},
        {"vertexXLabel", {360, 104}, "", 32, black},
        {"vertexYLabel", {360, 152}, "", 32, black},
        {"discriminantRelationLabel", {280, 256}, "", 32, black},
        {"discriminantValueLabel", {344, 256}, "", 32, black},
        {"root1Label", {544, 264}, " ", 32, black},
        {"root2Label", {544, 328}, " ", 32, black},
        {"titleLabel", {16, 16}, nullptr, 19, navy},
        {"programNameLabel", {488, 568}, nullptr, 11, green},
        {"programSubtitleLabel", {584, 568}, nullptr, 11, green},
        {"computeFromRootsButton", {88, 200}, "Vypočítej", 13, navy},
        {"computeFromCoefficientsButton", {536, 200}, "Vypočítej", 13, navy},
        {"drawGraphButton", {472, 520}, "Kresli graf", 13, navy},
        {"endButton", {576, 520}, "Konec", 13, red},
    };
    for (const Text& expected : texts) {
        // Adds the control's name to the message of each failure in this pass, so the checks below
        // need not repeat it.
        SCOPED_TRACE(expected.name);
        auto* widget = form->findChild<QWidget*>(QLatin1String(expected.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->pos(), expected.place);
        // The first check reads the size the window asked for, the second the size of the font Qt
        // really found. They differ when the system substitutes a font that lacks the requested
        // size.
        EXPECT_EQ(widget->font().pixelSize(), expected.characterHeight);
        EXPECT_EQ(QFontInfo(widget->font()).pixelSize(), expected.characterHeight);
        // Null for a label, so this pointer also serves below as the test for which kind of
        // control the row describes.
        const auto* button = qobject_cast<QPushButton*>(widget);
        // Buttons paint their text with the ButtonText role, labels with WindowText. The Active
        // group is named explicitly so that the result does not depend on whether the window has
        // the focus at this moment.
        EXPECT_EQ(widget->palette().color(QPalette::Active, button ? QPalette::ButtonText : QPalette::WindowText),
                  expected.color);
        // A row that is not a push button must be a QLabel, or the cast yields null. Keep other
        // kinds of widget out of this table.
        const QString text = button ? button->text() : qobject_cast<QLabel*>(widget)->text();
        if (expected.text) {
            EXPECT_EQ(text, QString::fromUtf8(expected.text));
        } else {
            EXPECT_FALSE(text.trimmed().isEmpty()) << "a heading or credit text of our own";
        }
        if (button) {
            EXPECT_TRUE(widget->font().bold());
        }
    }
    EXPECT_TRUE(label("titleLabel").font().bold());
    EXPECT_FALSE(form->endButton->icon().isNull()) << "the red cross of Konec";
    EXPECT_FALSE(form->windowIcon().isNull());

    // The faces named by the window, each asked for by the face Debian has
    // for it, and drawn by that face.
    EXPECT_EQ(label("rootX1LetterLabel").font().family(), QStringLiteral("Liberation Sans"));
    // family() on the font gives the requested name; QFontInfo further down gives the face chosen
    // by the font matching. Both are checked, so a missing font shows up instead of being replaced
    // silently.
    EXPECT_EQ(label("equationCoefficientLabel").font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(label("radicalSignLabel").font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(QFontInfo(label("rootX1LetterLabel").font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(label("equationCoefficientLabel").font()).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontMetrics(label("radicalSignLabel").font()).inFont(QChar(0x221A))) << "the square-root sign";
}

TEST_F(MainWindowTest, TabOrderSkipsTheDisabledGraphButton)
{
    // Without an active window QApplication::focusWidget() is null, and the key clicks below would
    // have no target.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->rootX1Field->setFocus();
    QStringList visited;
    // Nine steps make a full circle: eight other controls and then the starting field again. The
    // graph button is disabled at this point, so it must not appear among the names.
    for (int step = 0; step < 9; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(visited, QStringList({"rootX2Field", "rootAField", "computeFromRootsButton", "endButton", "aField",
                                    "bField", "cField", "computeFromCoefficientsButton", "rootX1Field"}));
}

// Enter clicks the button that has the focus; in a field it clicks nothing.
TEST_F(MainWindowTest, EnterOnAFocusedButtonComputes)
{
    // Return in the field must leave the discriminant blank. Only after that does the same key on
    // the focused button compute, with a = 1 and the empty b and c read as 0, which gives D = 0.
    type(form->aField, QStringLiteral("1"));
    QTest::keyClick(form->aField, Qt::Key_Return);
    EXPECT_EQ(label("discriminantValueLabel").text(), QString());
    form->computeFromCoefficientsButton->setFocus();
    QTest::keyClick(form->computeFromCoefficientsButton, Qt::Key_Return);
    EXPECT_EQ(label("discriminantValueLabel").text(), QStringLiteral("0"));
    EXPECT_EQ(fieldTexts(), QStringList({"", "", "", "1", "0", "0"}));
}

// What one label should show after a computation. The two "not checked" values let a row test the
// text alone, the place alone or both.
struct Outcome {
    const char* name;
    const char* text;  // nullptr: not checked
    int left;          // -1: not checked
};

class ComputationTest : public MainWindowTest {
protected:
    // Looks up each named label and compares only what its row asks for. The size check runs for
    // every row, even one that leaves both text and place open.
    void expect(std::initializer_list<Outcome> outcomes)
    {
        for (const Outcome& outcome : outcomes) {
            QLabel& shown = label(outcome.name);
            if (outcome.text) {
                EXPECT_EQ(shown.text(), QString::fromUtf8(outcome.text)) << outcome.name;
            }
            // Any negative number would skip the check; only the horizontal place is compared
            // here, so a test that cares about the height asks for y() itself.
            if (outcome.left >= 0) {
                EXPECT_EQ(shown.x(), outcome.left) << outcome.name;
            }
            // Holds because a label must be resized whenever its text changes. A label that kept
            // an older, narrower size would cut off a longer new text.
            EXPECT_EQ(shown.size(), shown.sizeHint()) << outcome.name << " sizes itself to its text";
        }
    }
};

TEST_F(ComputationTest, RootsGroup)
{
    // A value in the other group beforehand, so that the empty string found there afterwards shows
    // that the computation cleared it.
    type(form->aField, QStringLiteral("7"));
    compute(Group::Roots, QStringLiteral("3"), QStringLiteral("-2"), QStringLiteral("1"));
    EXPECT_EQ(fieldTexts(), QStringList({"3", "-2", "1", "", "", ""}));
    EXPECT_TRUE(form->drawGraphButton->isEnabled());
    // The roots 3 and -2 with a = 1 give x² - x - 6: D = 1 + 24 = 25 with root 5, and the vertex
    // at x = 0,5, y = 0,25 - 0,5 - 6 = -6,25. A coefficient of 1 is left out of the equation, so "
    // x" stands for a = 1, and the tail has two spaces before "- x" where b = -1 drops its number.
    expect({{"root1Label", "3", 544},
            {"root2Label", "-2", 544},
            {"discriminantRelationLabel", "D =", 280},
            {"discriminantValueLabel", "25", 344},
            {"radicalSignLabel", "√", 272},
            {"radicalTextLabel", "D = 5", 296},
            {"vertexXLetterLabel", "x", 288},
            {"vertexXSubscriptLabel", "v", 304},
            {"vertexXEqualsLabel", "=", 320},
            {"vertexXLabel", "0,5", 360},
            {"vertexYLetterLabel", "y", 288},
            {"vertexYSubscriptLabel", "v", 304},
            {"vertexYEqualsLabel", "=", 320},
            {"vertexYLabel", "-6,25", 360},
            {"equationCoefficientLabel", " x", 40},
            {"equationExponentLabel", "2", 80},
            {"equationTailLabel", "  - x - 6 = 0", 90}});
    // The exponent sits eight pixels higher than the tail. Moving them sideways to follow the
    // coefficient must not change either height.
    EXPECT_EQ(label("equationExponentLabel").y(), 376);
    EXPECT_EQ(label("equationTailLabel").y(), 384);
    EXPECT_EQ(errors.messages, QStringList());
}

TEST_F(ComputationTest, CoefficientsGroup)
{
    type(form->rootX1Field, QStringLiteral("7"));
    compute(Group::Coefficients, QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5"));
    EXPECT_EQ(fieldTexts(), QStringList({"", "", "", "2", "4", "5"}));
    EXPECT_TRUE(form->drawGraphButton->isEnabled());
    // D = 16 - 40 = -24. A negative discriminant is shown as "D < " and "0", not by its value, and
    // the square-root line is emptied. The vertex still exists: x = -4 / 4 = -1, y = 2 - 4 + 5 =
    // 3.
    expect({{"discriminantRelationLabel", "D < ", 280},
            {"discriminantValueLabel", "0", 344},
            {"radicalSignLabel", "", 272},
            {"radicalTextLabel", "", 296},
            {"root1Label", "není v R", 544},
            {"root2Label", "není v R", 544},
            {"vertexXLabel", "-1", 360},
            {"vertexYLabel", "3", 360},
            {"equationCoefficientLabel", "2 x", 40},
            {"equationExponentLabel", "2", 104},
            {"equationTailLabel", " + 4 x + 5 = 0", 114}});

    // Computed on top of the case without real roots, so the root texts and the square-root line
    // have to come back. D = 25 - 24 = 1 gives the roots 3 and 2, the larger first; the vertex is
    // at 2,5 and 6,25 - 12,5 + 6 = -0,25.
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    expect({{"discriminantValueLabel", "1", -1},
            {"radicalTextLabel", "D = 1", -1},
            {"root1Label", "3", -1},
            {"root2Label", "2", -1},
            {"vertexXLabel", "2,5", -1},
            {"vertexYLabel", "-0,25", -1},
            {"equationTailLabel", " - 5 x + 6 = 0", 90}});
}

TEST_F(ComputationTest, EmptyFieldsTakeTheirDefaults)
{
    compute(Group::Roots, QString(), QString(), QString());
    EXPECT_EQ(fieldTexts(), QStringList({"0", "0", "1", "", "", ""}));
    // One list serves both groups: the defaults 0, 0, 1 for the roots and 1, 0, 0 for the
    // coefficients describe the same parabola, x² = 0. Unlike a coefficient of 1, the zero terms
    // stay in the equation, as "+ 0 x + 0".
    const std::initializer_list<Outcome> zeros = {{"discriminantRelationLabel", "D =", -1},
                                                  {"discriminantValueLabel", "0", -1},
                                                  {"radicalTextLabel", "D = 0", -1},
                                                  {"vertexXLabel", "0", -1},
                                                  {"vertexYLabel", "0", -1},
                                                  {"root1Label", "0", -1},
                                                  {"root2Label", "0", -1},
                                                  {"equationCoefficientLabel", " x", -1},
                                                  {"equationTailLabel", " + 0 x + 0 = 0", 90}};
    expect(zeros);

    compute(Group::Coefficients, QString(), QString(), QString());
    EXPECT_EQ(fieldTexts(), QStringList({"", "", "", "1", "0", "0"}));
    expect(zeros);
}

// A zero a would divide by zero; the field of a turns it into 1, whether it
// is the text "0" or only zero by value.
TEST_F(ComputationTest, ZeroLeadingCoefficientBecomesOne)
{
    struct Case {
        Group group;
        const char* text;
    };
    // "0,0" and "-0" are zero by value but not by spelling, so comparing the text alone would miss
    // them. "1E-400" lies below the smallest double, about 4,9E-324, and becomes zero when it is
    // read.
    const Case cases[] = {{Group::Roots, "0"},
                          {Group::Coefficients, "0"},
                          {Group::Coefficients, "0,0"},
                          {Group::Roots, "-0"},
                          {Group::Coefficients, "1E-400"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const QString text = QString::fromUtf8(testCase.text);
        if (testCase.group == Group::Roots) {
            compute(Group::Roots, QStringLiteral("2"), QStringLiteral("3"), text);
            EXPECT_EQ(form->rootAField->text(), QStringLiteral("1"));
        } else {
            compute(Group::Coefficients, text, QStringLiteral("-5"), QStringLiteral("6"));
            EXPECT_EQ(form->aField->text(), QStringLiteral("1"));
        }
        // The equation is the one for a = 1, with its coefficient left out and the exponent at 80,
        // so the replacement reached the computation and not just the field.
        expect({{"equationCoefficientLabel", " x", 40}, {"equationExponentLabel", "2", 80}});
    }
    // Turning zero into 1 is a silent correction; it must not raise a message.
    EXPECT_EQ(errors.messages, QStringList());
}

// The raised 2 and the tail move with the width of a's text.
TEST_F(ComputationTest, EquationLinePlacedByA)
{
    // exponentLeft and tailLeft are the x positions of the raised 2 and of the rest of the
    // equation for this a.
    struct Case {
        Group group;
        const char* a;
        const char* coefficient;
        int exponentLeft, tailLeft;
    };
    // The places do not follow from the number of characters alone: "12" and "-12" share 118 and
    // 127, while "100" has 125 and "-100" has 138. The gap between exponent and tail also varies,
    // 10 pixels for "1", 9 for "12" and 7 for "2,5", so both are given. The last two rows repeat
    // values through the roots group, which must place them alike.
    const Case cases[] = {
        {Group::Coefficients, "12", "12 x", 118, 127},   {Group::Coefficients, "-12", "-12 x", 118, 127},
        {Group::Coefficients, "100", "100 x", 125, 135}, {Group::Coefficients, "-100", "-100 x", 138, 145},
        {Group::Coefficients, "2,5", "2,5 x", 138, 145}, {Group::Coefficients, "-1", "- x", 90, 100},
        {Group::Coefficients, "1", " x", 80, 90},        {Group::Coefficients, "-9", "-9 x", 104, 114},
        {Group::Coefficients, "99", "99 x", 118, 127},   {Group::Coefficients, "-0,5", "-0,5 x", 138, 145},
        {Group::Roots, "100", "100 x", 125, 135},        {Group::Roots, "-1", "- x", 90, 100},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.a);
        const QString a = QString::fromUtf8(testCase.a);
        if (testCase.group == Group::Roots)
            compute(Group::Roots, QStringLiteral("1"), QStringLiteral("2"), a);
        else
            compute(Group::Coefficients, a, QStringLiteral("3"), QStringLiteral("1"));
        // The tail's text depends on which group was used, so only its place is compared.
        expect({{"equationCoefficientLabel", testCase.coefficient, 40},
                {"equationExponentLabel", "2", testCase.exponentLeft},
                {"equationTailLabel", nullptr, testCase.tailLeft}});
    }
}

TEST_F(ComputationTest, EachGroupEmptiesTheOther)
{
    // All six fields are filled before the click. The pressed button decides which group is read
    // and which is emptied, not the order of typing.
    type(form->rootX1Field, QStringLiteral("1"));
    type(form->rootX2Field, QStringLiteral("2"));
    type(form->rootAField, QStringLiteral("3"));
    type(form->aField, QStringLiteral("4"));
    type(form->bField, QStringLiteral("5"));
    type(form->cField, QStringLiteral("abc"));
    QTest::mouseClick(form->computeFromCoefficientsButton, Qt::LeftButton);
    // The letters typed into c end up as its default 0, while the readable 4 and 5 stay as typed.
    EXPECT_EQ(fieldTexts(), QStringList({"", "", "", "4", "5", "0"}));

    type(form->rootX1Field, QStringLiteral("x"));
    QTest::mouseClick(form->computeFromRootsButton, Qt::LeftButton);
    // Again a letter gives way to the default, here 0 for the first root. The other two fields
    // were emptied by the previous computation and take 0 and 1.
    EXPECT_EQ(fieldTexts(), QStringList({"0", "0", "1", "", "", ""}));
}

// A fault ends the handler where it occurs: the labels written before it show
// the new results, the later ones keep their texts; the program goes on.
TEST_F(ComputationTest, FaultLeavesLaterLabelsAndTheProgramGoesOn)
{
    // Fills every result with known values. The rest of the test tells new labels from old ones by
    // comparing with these, so the computations below must stay in this order.
    compute(Group::Roots, QStringLiteral("3"), QStringLiteral("-2"), QStringLiteral("1"));
    // To the graph window and back: "Kresli graf" disabled again.
    QTest::mouseClick(form->drawGraphButton, Qt::LeftButton);
    QTest::mouseMove(program.graphWindow->backButton);
    QTest::mouseClick(program.graphWindow->backButton, Qt::LeftButton);
    // Taken after the return from the graph window, when the graph button is off again. That makes
    // the later check of the button meaningful: the faulting handler itself must have switched it
    // on.
    const auto before = labelSnapshot();

    // D overflows as it is stored: no label of the results changes.
    compute(Group::Coefficients, QString(), QStringLiteral("1E200"), QString());
    // b² would be 1E400, beyond the largest double of about 1,8E308. The defaults are already in
    // the fields and the graph button is on, so both steps come before the discriminant.
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Přetečení reálného čísla.")});
    EXPECT_EQ(fieldTexts(), QStringList({"", "", "", "1", "1E200", "0"}));
    EXPECT_TRUE(form->drawGraphButton->isEnabled());
    EXPECT_TRUE(labelSnapshot() == before);

    // The vertex x overflows the rounding: the discriminant is new, the
    // equation line back at its first place, the vertex old.
    compute(Group::Coefficients, QStringLiteral("0,0001"), QStringLiteral("1E14"), QStringLiteral("0"));
    // ASSERT guards the index below: with fewer messages, reading the second one would be out of
    // range.
    ASSERT_EQ(errors.messages.size(), 2);
    EXPECT_EQ(errors.messages[1], QStringLiteral("Neplatná operace s reálným číslem."));
    // D = (1E14)² = 1E28 still fits, but the vertex x is -1E14 / 0,0002 = -5E17. The equation
    // keeps the texts of the first computation, yet its exponent and tail have moved from 80 and
    // 90 to 104 and 114, so the places are reset before the vertex is worked out.
    expect({{"discriminantRelationLabel", "D =", 280},
            {"discriminantValueLabel", "1E28", 344},
            {"radicalSignLabel", "√", 272},
            {"radicalTextLabel", "D = 100000000000000", 296},
            {"vertexXLetterLabel", "x", 288},
            {"vertexXLabel", "0,5", 360},
            {"vertexYLabel", "-6,25", 360},
            {"equationCoefficientLabel", " x", 40},
            {"equationExponentLabel", "2", 104},
            {"equationTailLabel", "  - x - 6 = 0", 114},
            {"root1Label", "3", 544},
            {"root2Label", "-2", 544}});

    // yv overflows the rounding: xv is new, yv old.
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("1E9"), QStringLiteral("0"));
    ASSERT_EQ(errors.messages.size(), 3);
    EXPECT_EQ(errors.messages[2], QStringLiteral("Neplatná operace s reálným číslem."));
    // Here xv = -1E9 / 2 = -500000000 passes and yv = -(1E9)² / 4 = -2,5E17 does not. The "y"
    // heading is in place, but the number beside it is still that of the first computation.
    expect({{"discriminantValueLabel", "1E18", 344},
            {"radicalTextLabel", "D = 1000000000", 296},
            {"vertexXLabel", "-500000000", 360},
            {"vertexYLetterLabel", "y", 288},
            {"vertexYLabel", "-6,25", 360},
            {"equationExponentLabel", "2", 104},
            {"equationTailLabel", "  - x - 6 = 0", 114}});

    // In the roots group the roots are shown before the fault.
    compute(Group::Roots, QStringLiteral("2E17"), QStringLiteral("2E17"), QStringLiteral("1"));
    ASSERT_EQ(errors.messages.size(), 4);
    EXPECT_EQ(errors.messages[3], QStringLiteral("Neplatná operace s reálným číslem."));
    // Both roots are 2E17, and so is the vertex x between them, which faults. The vertex label
    // therefore still holds -500000000 from the computation before.
    expect({{"root1Label", "2E17", 544}, {"root2Label", "2E17", 544}, {"vertexXLabel", "-500000000", 360}});

    // The whole-number test of a faults from 2^63: the equation keeps its
    // texts where the rules before the test moved it.
    compute(Group::Coefficients, QStringLiteral("1E19"), QString(), QString());
    ASSERT_EQ(errors.messages.size(), 5);
    EXPECT_EQ(errors.messages[4], QStringLiteral("Neplatná operace s reálným číslem."));
    // 2^63 is about 9,22E18, so 1E19 is past it. Discriminant and vertex are already new, all 0,
    // and the exponent and tail stand at 125 and 135, but the equation's texts are still those of
    // the very first computation.
    expect({{"discriminantValueLabel", "0", 344},
            {"vertexXLabel", "0", 360},
            {"vertexYLabel", "0", 360},
            {"equationCoefficientLabel", " x", 40},
            {"equationExponentLabel", "2", 125},
            {"equationTailLabel", "  - x - 6 = 0", 135}});

    // The next computation works as ever.
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    // Still five: no fault is left over from before, and the labels that were stuck on old texts
    // are written again.
    EXPECT_EQ(errors.messages.size(), 5);
    expect({{"discriminantValueLabel", "1", 344},
            {"vertexXLabel", "2,5", 360},
            {"root1Label", "3", 544},
            {"root2Label", "2", 544},
            {"equationCoefficientLabel", " x", 40},
            {"equationExponentLabel", "2", 80},
            {"equationTailLabel", " - 5 x + 6 = 0", 90}});
}

TEST_F(ComputationTest, GraphButtonAndTheWayBack)
{
    // The graph button starts out disabled, and a click on a disabled button does nothing, so a
    // computation has to come first.
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    QTest::mouseClick(form->drawGraphButton, Qt::LeftButton);
    EXPECT_FALSE(form->isShowing());
    EXPECT_TRUE(program.graphWindow->isShowing());
    EXPECT_FALSE(program.tableWindow->isShowing());

    // Back from the graph window: fields empty, graph button off, results kept.
    QTest::mouseMove(program.graphWindow->backButton);
    QTest::mouseClick(program.graphWindow->backButton, Qt::LeftButton);
    EXPECT_EQ(fieldTexts(), QStringList(6, QString()));
    EXPECT_FALSE(form->drawGraphButton->isEnabled());
    expect(
        {{"discriminantValueLabel", "1", 344}, {"root1Label", "3", 544}, {"equationTailLabel", " - 5 x + 6 = 0", 90}});
}

// "Kresli graf" had the focus when the main window was left; back again it is
// disabled, and the focus goes to the first field, not on to "Konec", so the
// next Enter or Space does not end the program.
TEST_F(ComputationTest, FocusAfterComingBackIsInTheFirstField)
{
    compute(Group::Coefficients, QStringLiteral("1"), QStringLiteral("-5"), QStringLiteral("6"));
    QTest::mouseClick(form->drawGraphButton, Qt::LeftButton);
    ASSERT_TRUE(program.graphWindow->isShowing());
    QTest::mouseMove(program.graphWindow->backButton);
    QTest::mouseClick(program.graphWindow->backButton, Qt::LeftButton);
    ASSERT_TRUE(form->isShowing());
    // The focus can be read only once the window is active again after the change of windows;
    // until then focusWidget() may be null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // Counts clicks on "Konec" instead of waiting for the program to end. The keys go to whatever
    // has the focus, so a focus that had moved on to that button would show up as a count above 0.
    QSignalSpy konec(form->endButton, &QPushButton::clicked);
    EXPECT_EQ(QApplication::focusWidget(), form->rootX1Field);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(konec.count(), 0);
}

// A key pressed with Alt is an access key, never text in a field.
TEST_F(MainWindowTest, AltLetterTypesNothing)
{
    type(form->rootX1Field, QStringLiteral("12"));
    // The digit matters as much as the letters: without Alt, 5 is ordinary input for this field,
    // so only the modifier can keep it out.
    for (const Qt::Key letter : {Qt::Key_V, Qt::Key_K, Qt::Key_5})
        QTest::keyClick(form->rootX1Field, letter, Qt::AltModifier);
    EXPECT_EQ(form->rootX1Field->text(), QStringLiteral("12"));
    // Guards against a false pass: a field that ignored every key would satisfy the check above
    // too.
    QTest::keyClick(form->rootX1Field, Qt::Key_3);
    EXPECT_EQ(form->rootX1Field->text(), QStringLiteral("123")) << "plain keys still type";
}

// Runs the event loop with `action` as its first event; a guard ends a loop
// that the action fails to end.
int runLoopWith(const std::function<void()>& action)
{
    // Returns the exit code of the loop. 99 means that the action did not end it within five
    // seconds; the tests expect 0. The guard is a local object, so it is gone when the function
    // returns and cannot end a later loop.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // A zero timer fires only when an event loop runs, so the action starts inside exec(), where a
    // request to quit takes effect.
    QTimer::singleShot(0, action);
    return QApplication::exec();
}

TEST_F(MainWindowTest, KonecEndsTheProgram)
{
    EXPECT_EQ(runLoopWith([this] { QTest::mouseClick(form->endButton, Qt::LeftButton); }), 0);
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheProgramWhileOthersExist)
{
    // With a second window open, Qt's own rule of quitting after the last window closes would not
    // apply. An exit code of 0 then shows that closing the main window ends the program by itself.
    program.graphWindow->appear();
    EXPECT_EQ(runLoopWith([&] { form->close(); }), 0);
    EXPECT_TRUE(program.graphWindow->isVisible()) << "ending the program closes no other window first";
}

TEST(StartUp, WindowsCreatedHiddenAndTheLoopShowsTheMainWindow)
{
    // No fixture here: the test needs a program whose loop has not yet run, with the windows
    // created by an explicit call.
    ErrorRecorder errors;
    Program program{NumberText(",")};
    program.createWindows();
    for (Form* window : std::initializer_list<Form*>{program.mainWindow.get(), program.graphWindow.get(), program.tableWindow.get()})
        EXPECT_FALSE(window->isShowing());
    EXPECT_EQ(program.graphWindow->windowTitle(), QStringLiteral("Graf kvadratické funkce"));
    EXPECT_EQ(program.graphWindow->objectName(), QStringLiteral("graphWindow"));
    EXPECT_EQ(program.tableWindow->windowTitle(), QStringLiteral("Body"));
    EXPECT_EQ(program.tableWindow->objectName(), QStringLiteral("tableWindow"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Parabola"));

    // Filled from inside the loop and compared after it, because that is when the main window is
    // on the screen.
    QStringList shown;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(5000);
    // Notes which windows are visible and then clicks "Konec", in that order, since the click ends
    // the loop. Should it fail to, the guard makes run() return 99.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : {static_cast<QWidget*>(program.mainWindow.get()), static_cast<QWidget*>(program.graphWindow.get()),
                                static_cast<QWidget*>(program.tableWindow.get())})
            if (window->isVisible())
                shown.append(window->objectName());
        QTest::mouseClick(program.mainWindow->endButton, Qt::LeftButton);
    });
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(shown, QStringList{QStringLiteral("mainWindow")});
    // The button has not been touched by the test, so its state comes from the program's own
    // handling of the showing.
    EXPECT_FALSE(program.mainWindow->drawGraphButton->isEnabled()) << "the show handler ran";
}

// Started from nothing, the program paints its main window before it makes
// the others; they exist, hidden, right after that first paint, and the
// graph's bitmap waits for the graph window's first showing.
TEST(StartUp, MainWindowPaintedFirstTheOthersRightAfter)
{
    ErrorRecorder errors;
    // createWindows() is left out on purpose: run() has to make the windows itself, and the order
    // in which it does so is what this test observes.
    Program program{NumberText(",")};
    // Whether the others existed when the main window's first paint began.
    std::optional<bool> othersAtFirstPaint;
    // Installed on the application, so it sees the events of the program's widgets before they do.
    // Returning false passes each event on; returning true would swallow it and nothing would be
    // painted.
    struct PaintWatch : QObject {
        std::function<void(QObject*)> painted;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                painted(watched);
            return false;
        }
    } watch;
    watch.painted = [&](QObject* watched) {
        // The empty optional lets only the first paint of the main window count; later paints, and
        // those of its child controls, change nothing. The result is true if even one of the
        // others already existed.
        if (!othersAtFirstPaint && watched == program.mainWindow.get())
            othersAtFirstPaint = program.graphWindow || program.tableWindow || program.help;
    };
    // Installed before run(), which creates and paints the main window; any later and the first
    // paint could be missed.
    qApp->installEventFilter(&watch);
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    // Polls between the loop's other events until the graph window exists. After five seconds it
    // gives up with exit code 1, which the check on run() reports.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!program.graphWindow) {
            if (waited.elapsed() > 5000)
                QCoreApplication::exit(1);
            return;
        }
        // Stopped first, so the checks and clicks below run once even if the timer would fire
        // again.
        poll.stop();
        // When the loop gets back to this timer after the graph window was made, the table window
        // and the help must exist too.
        EXPECT_TRUE(program.tableWindow && program.help);
        EXPECT_FALSE(program.graphWindow->isShowing());
        EXPECT_FALSE(program.tableWindow->isShowing());
        EXPECT_FALSE(program.graphWindow->surface().hasImage());
        // Typing 1 into each field gives x² + x + 1 with D = 1 - 4 = -3. The parabola has no real
        // roots, and the graph still has to open.
        for (QLineEdit* field : {program.mainWindow->aField, program.mainWindow->bField, program.mainWindow->cField})
            QTest::keyClick(field, Qt::Key_1);
        QTest::mouseClick(program.mainWindow->computeFromCoefficientsButton, Qt::LeftButton);
        QTest::mouseClick(program.mainWindow->drawGraphButton, Qt::LeftButton);
        EXPECT_TRUE(program.graphWindow->isShowing());
        // The same check was false a few lines above; computing alone is not what is tested here,
        // the picture has to be there once the window shows.
        EXPECT_TRUE(program.graphWindow->surface().hasImage());
        QCoreApplication::exit(0);
    });
    poll.start(0);
    EXPECT_EQ(program.run(), 0) << "the other windows were never made";
    // The filter's callback refers to locals of this test, so it is taken off as soon as the loop
    // has ended.
    qApp->removeEventFilter(&watch);
    // ASSERT, because the next line reads the optional, which is empty if no paint was seen.
    ASSERT_TRUE(othersAtFirstPaint.has_value()) << "the main window was never painted";
    EXPECT_FALSE(*othersAtFirstPaint);
}

}  // namespace
