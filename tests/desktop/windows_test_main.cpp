// The window tests run inside the program's own application object, so that
// its error catching and its font substitutions are the ones under test.
#include "application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Also when the test list is read at build time, without the test's environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    parabola::ui::Application application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
