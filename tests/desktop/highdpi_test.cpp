// The graph picture on a high-DPI screen. Runs in a process of its own at
// QT_SCALE_FACTOR=2 (see CMakeLists.txt); elsewhere it is skipped.
#include "windows_harness.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr QRgb curveColour = 0xff0000ff;  // the curve's blue pen

class HighDpiTest : public WindowsTest {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("QT_SCALE_FACTOR") != QLatin1String("2"))
            GTEST_SKIP() << "runs at QT_SCALE_FACTOR=2 only";
        WindowsTest::SetUp();
        openGraph(Group::Coefficients, "1", "-5", "6");
        click(graf->curveBox);
        ASSERT_TRUE(graf->curveBox->isChecked());
        ASSERT_EQ(graf->devicePixelRatioF(), 2.0);
    }

    // The image control as the screen shows it, in device pixels.
    QImage shown() const { return graf->pictureView->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The logical picture with every pixel made a 2 x 2 block.
    QImage scaledUp() const
    {
        const QImage& logical = graf->surface().image();
        return logical.scaled(logical.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .convertToFormat(QImage::Format_RGB32);
    }
};

// A picture out of line with the logical one misses by thousands.
constexpr int fewPixels = 8;

struct BlockCount {
    int uniform = 0, mixed = 0;
};

// The 2 x 2-aligned blocks that hold some pixel of the curve, by whether
// all four pixels are the curve's.
BlockCount curveBlocks(const QImage& image)
{
    BlockCount count;
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const int curve = (image.pixel(x, y) == curveColour) + (image.pixel(x + 1, y) == curveColour)
                              + (image.pixel(x, y + 1) == curveColour) + (image.pixel(x + 1, y + 1) == curveColour);
            if (curve == 4)
                ++count.uniform;
            else if (curve > 0)
                ++count.mixed;
        }
    }
    return count;
}

// How many curve pixels of `image` have no curve pixel of `other` within two
// device pixels: one logical pixel of rounding at either resolution. Not at
// the image's edges, where the curve leaves it at a different pixel. A few
// remain where the finer curve peeks out beside a label's opaque box.
int curvePixelsAwayFrom(const QImage& image, const QImage& other)
{
    constexpr int edge = 4;
    int away = 0;
    for (int y = edge; y < image.height() - edge; ++y) {
        for (int x = edge; x < image.width() - edge; ++x) {
            if (image.pixel(x, y) != curveColour)
                continue;
            bool found = false;
            for (int ny = std::max(y - 2, 0); ny <= std::min(y + 2, other.height() - 1) && !found; ++ny)
                for (int nx = std::max(x - 2, 0); nx <= std::min(x + 2, other.width() - 1) && !found; ++nx)
                    found = other.pixel(nx, ny) == curveColour;
            away += !found;
        }
    }
    return away;
}

TEST_F(HighDpiTest, CurveIsDrawnInDevicePixelsWhereTheLogicalOneIs)
{
    const QImage sharp = shown();
    ASSERT_EQ(sharp.size(), QSize(2004, 1282));
    // A scaled-up picture is all 2 x 2 blocks; drawn at the ratio, the
    // curve's edges step by single device pixels.
    const BlockCount blocky = curveBlocks(scaledUp());
    EXPECT_EQ(blocky.mixed, 0);
    const BlockCount blocks = curveBlocks(sharp);
    EXPECT_GT(blocks.mixed, blocks.uniform / 2);
    EXPECT_GT(blocks.uniform + blocks.mixed, blocky.uniform) << "as thick as the logical curve";
    EXPECT_LE(curvePixelsAwayFrom(sharp, scaledUp()), fewPixels);
    EXPECT_LE(curvePixelsAwayFrom(scaledUp(), sharp), fewPixels);
    // What leaves the program stays the logical picture.
    EXPECT_EQ(graf->picture().size(), QSize(1002, 641));
    EXPECT_EQ(errors.messages, QStringList());
}

TEST_F(HighDpiTest, EveryRedrawReachesTheScreen)
{
    const QImage before = shown();
    clickArrow(graf->xScaleStepper, parabola::ui::Stepper::Arrow::Up);
    const QImage after = shown();
    EXPECT_NE(after, before);
    EXPECT_LE(curvePixelsAwayFrom(after, scaledUp()), fewPixels);
    EXPECT_LE(curvePixelsAwayFrom(scaledUp(), after), fewPixels);

    // The curve switched off: gone from the screen too.
    click(graf->curveBox);
    EXPECT_EQ(curveBlocks(shown()).uniform + curveBlocks(shown()).mixed, 0);
}

// Redraws go straight to the picture at the screen's ratio; the picture at
// ratio 1 that copy, save and print use is drawn from the last redraw when
// asked for, and is then the picture a redraw at ratio 1 draws, also after
// a fault half-way.
TEST_F(HighDpiTest, TheLogicalPictureIsDrawnWhenAskedForAndMatchesTheLastRedraw)
{
    using parabola::ui::QtSurface;
    const auto drawnAgain = [this](const QtSurface::PixelRatio& ratio) {
        QtSurface fresh(1002, 641, ratio);
        parabola::session::draw(program.driver().session().model(), fresh);
        return fresh.image().convertToFormat(QImage::Format_RGB32);
    };
    for (int step = 0; step < 3; ++step)
        clickArrow(graf->xScaleStepper, parabola::ui::Stepper::Arrow::Up);
    click(graf->vertexBox);
    EXPECT_EQ(shown(), drawnAgain(QtSurface::PixelRatio{2}));
    EXPECT_EQ(graf->surface().image().convertToFormat(QImage::Format_RGB32), drawnAgain(QtSurface::PixelRatio{1}));
    EXPECT_EQ(graf->picture().size(), QSize(1002, 641));
}

}  // namespace
