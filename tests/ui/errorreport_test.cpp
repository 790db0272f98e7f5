#include "errorreport.h"
#include "form.h"
#include "windows_harness.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace parabola::ui;

namespace {

TEST(ErrorBoxText, FullStopAfterCharactersAboveIt)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"Dělení nulou", "Dělení nulou."},
        {"Chyba 42", "Chyba 42."},
        {"Přetečení reálného čísla", "Přetečení reálného čísla."},
        {"Hotovo.", "Hotovo."},
        {"Pozor!", "Pozor!"},        // '!' lies below '.'
        {"(neznámé)", "(neznámé)"},  // ')' too
        {"rozsah -", "rozsah -"},    // '-' is just below '.'
        {"cesta /", "cesta /."},     // '/' is just above it
        {"", ""},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(errorBoxText(QString::fromUtf8(testCase.message)), QString::fromUtf8(testCase.shown));
}

TEST(RunHandler, ErrorLeavingTheHandlerIsReportedAndEndsIt)
{
    ErrorRecorder errors;
    bool finished = false;
    runHandler([&] {
        throw std::runtime_error("Dělení nulou");
        finished = true;
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Dělení nulou.")});

    runHandler([&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_EQ(errors.messages.size(), 1) << "a handler without error reports nothing";
}

// Steps that must all happen: each runs whatever the one before it raised,
// and the first error is the one reported, once.
TEST(AllSteps, EveryStepRunsAndTheFirstErrorIsReportedOnce)
{
    ErrorRecorder errors;
    QStringList ran;
    runHandler([&] {
        AllSteps steps;
        steps.run([&] { ran.append("one"); });
        steps.run([&] {
            ran.append("two");
            throw std::runtime_error("Dělení nulou");
        });
        steps.run([&] {
            ran.append("three");
            throw std::runtime_error("Přetečení reálného čísla");
        });
        steps.run([&] { ran.append("four"); });
        steps.finish();
        ran.append("after");
    });
    EXPECT_EQ(ran, QStringList({"one", "two", "three", "four"}));
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Dělení nulou.")});
}

// A handler that clicks a button from code: an error in the button's handler
// ends the outer handler too and is reported once, when the outer one ends.
TEST(RunHandler, NestedErrorEndsTheHandlerThatRanIt)
{
    ErrorRecorder errors;
    QPushButton button;
    bindHandler(&button, &QPushButton::clicked, [] { throw std::runtime_error("Neplatná operace"); });

    bool outerGoesOn = false;
    runHandler([&] {
        clickFromCode(button);
        outerGoesOn = true;
    });
    EXPECT_FALSE(outerGoesOn);
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Neplatná operace.")});

    // A plain click() from code cannot end the outer handler, but its
    // error is still reported, once.
    runHandler([&] {
        button.click();
        outerGoesOn = true;
    });
    EXPECT_TRUE(outerGoesOn);
    EXPECT_EQ(errors.messages.size(), 2);

    // Clicked by the user, the button's handler is the outermost one.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(errors.messages.size(), 3);
}

class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User)
            throw std::overflow_error("Přetečení reálného čísla");
        return QObject::event(event);
    }
};

// An exception that leaves the handling of an event other than a bound
// handler reaches the event loop's catch and the loop goes on.
TEST(ApplicationNotify, ReportsWhatLeavesAnEventAndGoesOn)
{
    ErrorRecorder errors;
    ThrowingObject object;
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.messages,
              QStringList({QStringLiteral("Přetečení reálného čísla."), QStringLiteral("Přetečení reálného čísla.")}));
}

class TestForm : public Form {
public:
    using Form::setCloseAction;
    using Form::setCloseHandler;
    using Form::setShowHandler;
};

TEST(FormShow, HandlerRunsBeforeTheWindowAppearsAndOnlyWhenHidden)
{
    TestForm form;
    QStringList log;
    form.setShowHandler([&] { log.append(form.isVisible() ? "handler, visible" : "handler, hidden"); });

    form.showForm();
    EXPECT_TRUE(form.isShowing());
    form.showForm();  // already visible: no handler
    form.hide();
    form.showForm();
    EXPECT_EQ(log, QStringList({"handler, hidden", "handler, hidden"}));
}

TEST(FormShow, FailingHandlerIsReportedAndTheWindowAppearsAnyway)
{
    ErrorRecorder errors;
    TestForm form;
    form.setShowHandler([] { throw std::runtime_error("Dělení nulou"); });

    bool callerGoesOn = false;
    runHandler([&] {
        form.showForm();
        callerGoesOn = true;
    });
    EXPECT_TRUE(form.isShowing());
    EXPECT_TRUE(callerGoesOn) << "the show operation catches the error, not the caller";
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Dělení nulou.")});
}

TEST(FormClose, HandlerRunsWhileVisibleThenTheWindowHides)
{
    TestForm form;
    bool visibleInHandler = false;
    form.setCloseHandler([&] { visibleInHandler = form.isVisible(); });
    form.showForm();
    form.closeForm();
    EXPECT_TRUE(visibleInHandler);
    EXPECT_FALSE(form.isShowing());

    // By the window frame: the same close.
    visibleInHandler = false;
    form.showForm();
    form.close();
    EXPECT_TRUE(visibleInHandler);
    EXPECT_FALSE(form.isShowing());
}

// Closing always succeeds, so that a window whose handler fails can still be
// left; the error is not lost.
TEST(FormClose, FailingHandlerStillClosesTheWindow)
{
    ErrorRecorder errors;
    TestForm form;
    form.setCloseHandler([] { throw std::runtime_error("Dělení nulou"); });
    form.showForm();

    // From code the error travels on to the caller ...
    EXPECT_THROW(form.closeForm(), std::runtime_error);
    EXPECT_FALSE(form.isShowing());
    EXPECT_TRUE(errors.messages.isEmpty());

    // ... by the frame it is reported.
    form.showForm();
    form.close();
    EXPECT_FALSE(form.isShowing());
    EXPECT_EQ(errors.messages, QStringList{QStringLiteral("Dělení nulou.")});
}

}  // namespace
