// The check box's handler signal runs on every change of state, from the
// user or from code, never for the state it already has, and a disabled box
// ignores the user.
#include "checkbox.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using parabola::ui::CheckBox;

TEST(CheckBox, HandlerRunsOnEveryChangeOfStateAndOnlyThen)
{
    CheckBox box(QStringLiteral("Křivka"));
    box.resize(73, 17);
    QSignalSpy handler(&box, &QCheckBox::toggled);

    box.setChecked(false);  // already unchecked
    EXPECT_EQ(handler.count(), 0);
    box.setChecked(true);
    ASSERT_EQ(handler.count(), 1);
    EXPECT_TRUE(handler.at(0).at(0).toBool());
    box.setChecked(true);
    EXPECT_EQ(handler.count(), 1);

    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_FALSE(box.isChecked());
    EXPECT_EQ(handler.count(), 2);
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(handler.count(), 3);

    // Disabled: the user cannot change it, code still can and runs the handler.
    box.setEnabled(false);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(6, 8));
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_TRUE(box.isChecked());
    EXPECT_EQ(handler.count(), 3);
    box.setChecked(false);
    EXPECT_EQ(handler.count(), 4);
}

TEST(CheckBox, HandlerSeesTheNewStateAndMayChangeOtherBoxes)
{
    // Unchecking one box unchecks another from inside its handler: the
    // nested handler runs there and then.
    CheckBox body(QStringLiteral("Body"));
    CheckBox values(QStringLiteral("hodnoty"));
    QStringList order;
    QObject::connect(&body, &QCheckBox::toggled, [&](bool checked) {
        order << QStringLiteral("body %1").arg(checked);
        if (!checked) {
            values.setChecked(false);
        }
        order << QStringLiteral("body end");
    });
    QObject::connect(&values, &QCheckBox::toggled,
                     [&](bool checked) { order << QStringLiteral("values %1").arg(checked); });
    body.setChecked(true);
    values.setChecked(true);
    body.setChecked(false);
    EXPECT_EQ(order, (QStringList{"body 1", "body end", "values 1", "body 0", "values 0", "body end"}));
}

TEST(CheckBox, PaintsItsBackgroundOpaquely)
{
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    auto* box = new CheckBox(QStringLiteral("Vrchol"), &window);
    box->setGeometry(0, 0, 81, 17);
    EXPECT_TRUE(box->autoFillBackground());
    EXPECT_EQ(box->palette().color(box->backgroundRole()), QColor(Qt::white));
    const QImage image = box->grab().toImage();
    EXPECT_EQ(image.pixel(80, 0), qRgb(255, 255, 255));
}

}  // namespace
