// The tick of "Zpět": green when enabled, grey when disabled, on a
// transparent square.
#include "glyphs.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct Census {
    int green = 0, grey = 0, opaque = 0;
};

Census census(const QImage& image)
{
    Census result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor color = image.pixelColor(x, y);
            if (color.alpha() == 0) {
                continue;
            }
            ++result.opaque;
            result.green += color.green() > 2 * color.red() && color.green() > 2 * color.blue();
            result.grey += color.red() == color.green() && color.green() == color.blue() && color.red() < 200;
        }
    }
    return result;
}

TEST(BackGlyph, GreenTickAndItsGreyedCopy)
{
    const QIcon icon = parabola::ui::backGlyph();
    const QImage normal = icon.pixmap(QSize(16, 16), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
    ASSERT_EQ(normal.size(), QSize(16, 16));
    ASSERT_EQ(disabled.size(), QSize(16, 16));

    const Census enabledGlyph = census(normal);
    EXPECT_GT(enabledGlyph.green, 20);
    EXPECT_EQ(enabledGlyph.green, enabledGlyph.opaque);
    EXPECT_LT(enabledGlyph.opaque, 16 * 16 / 2);  // a tick, not a block

    const Census disabledGlyph = census(disabled);
    EXPECT_EQ(disabledGlyph.green, 0);
    EXPECT_GT(disabledGlyph.grey, 20);
    // Corners stay transparent; the notch of the tick is at the lower middle.
    for (const QImage& image : {normal, disabled}) {
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        EXPECT_EQ(image.pixelColor(15, 15).alpha(), 0);
        EXPECT_EQ(image.pixelColor(0, 15).alpha(), 0);
        EXPECT_NE(image.pixelColor(6, 11).alpha(), 0);
    }
}

}  // namespace
