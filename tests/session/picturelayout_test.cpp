// Where a vector picture (SVG, print, the page) puts the caption and the
// panel: the window's places at its size, smaller with a narrower picture,
// and in another corner where they would cover a text the engine drew.
#include "picturelayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace parabola;
using namespace parabola::session;

namespace {

// Every character half as wide as it is high; a line three pixels higher.
graph::Size fixedExtent(const PictureLabelStyle&, int characterHeight, const std::string& text)
{
    return {static_cast<int>(text.size()) * characterHeight / 2, characterHeight + 3};
}

GraphWindowState captionAndPanel()
{
    GraphWindowState graph;
    graph.caption = {"y = x", "2", " - 5 x + 6", {100, 120}};
    graph.panel = {"D =", "1", "√", "D = ", "1"};
    return graph;
}

graph::Rect boxOf(const std::vector<VectorLabel>& labels, PictureLabel first, PictureLabel last)
{
    int left = 1 << 30, top = 1 << 30, right = -(1 << 30), bottom = -(1 << 30);
    for (const VectorLabel& label : labels) {
        if (label.label < first || label.label > last)
            continue;
        left = std::min(left, label.box.left);
        top = std::min(top, label.box.top);
        right = std::max(right, label.box.right());
        bottom = std::max(bottom, label.box.bottom());
    }
    return {left, top, right - left, bottom - top};
}
graph::Rect captionBox(const std::vector<VectorLabel>& labels)
{
    return boxOf(labels, PictureLabel::CaptionLead, PictureLabel::CaptionTail);
}
graph::Rect panelBox(const std::vector<VectorLabel>& labels)
{
    return boxOf(labels, PictureLabel::PanelName, PictureLabel::PanelRoot);
}

TEST(VectorLabels, AtTheWindowsSizeStandWhereTheWindowShowsThem)
{
    const GraphWindowState graph = captionAndPanel();
    const std::vector<VectorLabel> labels = vectorLabels(graph, graph::windowPictureSize, {}, fixedExtent);
    // The program's name is the window's; every other label, in the order painted.
    ASSERT_EQ(labels.size(), pictureLabels.size() - 1);
    for (std::size_t index = 0; index < labels.size(); ++index) {
        const VectorLabel& label = labels[index];
        EXPECT_EQ(label.label, pictureLabels[index]);
        EXPECT_EQ(label.text, pictureLabelText(graph, label.label));
        EXPECT_EQ((graph::Point{label.box.left, label.box.top}), pictureLabelPlace(graph, label.label));
        EXPECT_EQ(label.characterHeight, pictureLabelStyle(label.label).characterHeight);
    }
    EXPECT_EQ(labels[1].box.left, 100) << "the raised 2 where the state puts it";
}

TEST(VectorLabels, OnlyLabelsWithATextAreCarried)
{
    GraphWindowState graph = captionAndPanel();
    graph.panel = {};
    graph.caption.exponent.clear();
    const std::vector<VectorLabel> labels = vectorLabels(graph, graph::windowPictureSize, {}, fixedExtent);
    std::vector<PictureLabel> carried;
    for (const VectorLabel& label : labels)
        carried.push_back(label.label);
    EXPECT_EQ(carried, (std::vector{PictureLabel::CaptionLead, PictureLabel::CaptionTail}));
    EXPECT_TRUE(vectorLabels(GraphWindowState{}, {400, 300}, {}, fixedExtent).empty());
}

// Narrower than the window the caption shrinks with the width, but no text
// of it below the axis numbers' size; wider, it keeps the window's size. The
// panel keeps its distance from the bottom.
TEST(VectorLabels, ScaleWithTheWidthDownToTheAxisNumbersSize)
{
    const GraphWindowState graph = captionAndPanel();
    struct Case {
        graph::Size picture;
        int leadHeight, exponentHeight, leadLeft, tailLeft;
    };
    const Case cases[] = {
        {{2004, 1282}, 32, 23, 16, 120},
        {{1002, 641}, 32, 23, 16, 120},
        {{751, 600}, 24, 17, 12, 90},  // three quarters
        {{601, 600}, 19, 16, 10, 72},  // the raised 2 stops shrinking first
        {{453, 453}, 16, 16, 8, 60},   // a phone: half the window's sizes
        {{200, 200}, 16, 16, 8, 60},
    };
    for (const Case& row : cases) {
        const std::vector<VectorLabel> labels = vectorLabels(graph, row.picture, {}, fixedExtent);
        ASSERT_EQ(labels.size(), 8u);
        EXPECT_EQ(labels[0].characterHeight, row.leadHeight) << row.picture.width;
        EXPECT_EQ(labels[1].characterHeight, row.exponentHeight) << row.picture.width;
        EXPECT_EQ(labels[0].box.left, row.leadLeft) << row.picture.width;
        EXPECT_EQ(labels[2].box.left, row.tailLeft) << row.picture.width;
        for (const VectorLabel& label : labels)
            EXPECT_GE(label.characterHeight, smallestCharacterHeight);
        EXPECT_EQ(labels[3].box.top, row.picture.height - 25) << "the panel from the bottom";
        EXPECT_EQ(labels[3].characterHeight, 16);
    }
}

// The caption takes the first corner, in the order top left, top right,
// bottom right, bottom left, where it covers no text the engine drew, at the
// window's distances from that corner's edges; where every corner covers
// one, the corner that covers the fewest.
TEST(VectorLabels, CaptionMovesToACornerClearOfTheEnginesTexts)
{
    const GraphWindowState graph = captionAndPanel();
    const graph::Size picture{800, 600};
    const graph::Rect home = captionBox(vectorLabels(graph, picture, {}, fixedExtent));
    const int width = home.width, height = home.height;
    const graph::Rect topLeft = home;
    const graph::Rect topRight{picture.width - home.right(), home.top, width, height};
    const graph::Rect bottomRight{topRight.left, picture.height - home.bottom(), width, height};
    const graph::Rect bottomLeft{home.left, bottomRight.top, width, height};
    // An axis number inside each corner's box.
    const auto numberIn = [](const graph::Rect& corner) { return graph::Rect{corner.left + 4, corner.top + 2, 9, 19}; };
    struct Case {
        const char* name;
        std::vector<graph::Rect> taken;
        graph::Rect expected;
    };
    const Case cases[] = {
        {"nothing covered", {}, topLeft},
        {"a number beside, not under it", {{home.right(), home.top, 9, 19}}, topLeft},
        {"the top number near the left", {numberIn(topLeft)}, topRight},
        {"both top corners", {numberIn(topLeft), numberIn(topRight)}, bottomRight},
        {"all but the last", {numberIn(topLeft), numberIn(topRight), numberIn(bottomRight)}, bottomLeft},
        {"every corner: the first of the fewest",
         {numberIn(topLeft), {topLeft.left + 30, topLeft.top, 9, 19}, numberIn(topRight),
          {topRight.left + 30, topRight.top, 9, 19}, numberIn(bottomRight), numberIn(bottomLeft)},
         bottomRight},
    };
    for (const Case& row : cases) {
        const std::vector<VectorLabel> labels = vectorLabels(graph, picture, row.taken, fixedExtent);
        EXPECT_EQ(captionBox(labels), row.expected) << row.name;
        // The caption's texts move as one: the tail 96 and the lead 13 from the left, at 800/1002.
        EXPECT_EQ(labels[2].box.left - labels[0].box.left, 96 - 13) << row.name;
    }
}

TEST(VectorLabels, PanelKeepsClearOfTheCaptionAndTheEnginesTexts)
{
    const GraphWindowState graph = captionAndPanel();
    // A picture so low that the caption and the panel's home meet.
    const graph::Size picture{1002, 60};
    const std::vector<VectorLabel> labels = vectorLabels(graph, picture, {}, fixedExtent);
    const graph::Rect caption = captionBox(labels);
    const graph::Rect panel = panelBox(labels);
    EXPECT_EQ(caption.left, 16);
    EXPECT_FALSE(panel.intersects(caption));
    EXPECT_EQ(panel.right(), picture.width - 102) << "mirrored to the bottom right";

    // At the window's size, a number under the panel sends it to the right.
    const graph::Rect number{110, 618, 9, 19};
    const graph::Rect moved = panelBox(vectorLabels(graph, graph::windowPictureSize, {number}, fixedExtent));
    EXPECT_EQ(moved.right(), graph::windowPictureSize.width - 102);
    EXPECT_EQ(moved.top, 616);
}

}  // namespace
