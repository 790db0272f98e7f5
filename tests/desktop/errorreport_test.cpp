#include "errorreport.h"
#include "windows_harness.h"

#include <QCoreApplication>
#include <QEvent>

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

}  // namespace
