// The tests of the Qt drawing, of the widgets and of the worksheet PDF need a
// QApplication for fonts, painting and events. They run headless: without a
// platform chosen, the offscreen one is used (the build lists the tests by
// running this program, outside ctest's environment).
#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
