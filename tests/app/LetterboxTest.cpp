#include <gtest/gtest.h>

#include "app/desktop/Letterbox.h"

using desktop::Letterbox;

namespace {

struct FitCase {
    int windowW, windowH;
    Letterbox expected;
};

}  // namespace

TEST(Letterbox, FitsThePortraitScreenWithBarsOnTheSpareSides) {
    const FitCase cases[] = {
        {720, 1280, {0, 0, 720, 1280}},     // the screen's own size: no bars
        {360, 640, {0, 0, 360, 640}},       // half size, same shape
        {1280, 1280, {280, 0, 720, 1280}},  // wider than 9:16: bars left and right
        {720, 2000, {0, 360, 720, 1280}},   // taller: bars above and below
        {1000, 800, {275, 0, 450, 800}},    // a landscape window
    };
    for (const FitCase& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowW, c.windowH, 720, 1280);
        EXPECT_EQ(box.x, c.expected.x) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.y, c.expected.y) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.width, c.expected.width) << c.windowW << "x" << c.windowH;
        EXPECT_EQ(box.height, c.expected.height) << c.windowW << "x" << c.windowH;
    }
    // A window closed down to nothing gives an empty box, never a division by zero.
    EXPECT_EQ(Letterbox::fit(0, 500, 720, 1280).width, 0);
}

TEST(Letterbox, WindowPixelsBecomeScreenPointsFromTheLowerLeft) {
    const Letterbox box = Letterbox::fit(1280, 1280, 720, 1280);  // picture from x 280 to 1000
    // The window's top-left of the picture is the screen's top-left: y counts up from the bottom.
    EXPECT_FLOAT_EQ(box.toScreen(280, 0, 720, 1280).x, 0);
    EXPECT_FLOAT_EQ(box.toScreen(280, 0, 720, 1280).y, 1280);
    EXPECT_FLOAT_EQ(box.toScreen(640, 640, 720, 1280).x, 360);
    EXPECT_FLOAT_EQ(box.toScreen(640, 640, 720, 1280).y, 640);
    EXPECT_TRUE(box.contains(640, 640));
    EXPECT_FALSE(box.contains(100, 640)) << "the left bar";

    // A drag that leaves the picture ends on its nearest edge.
    const engine::Vec2 onBar = box.toScreen(100, 1500, 720, 1280);
    EXPECT_FLOAT_EQ(onBar.x, 0);
    EXPECT_FLOAT_EQ(onBar.y, 0);

    // A scaled window maps back to the screen's own pixels.
    const Letterbox half = Letterbox::fit(360, 640, 720, 1280);
    EXPECT_FLOAT_EQ(half.toScreen(180, 160, 720, 1280).x, 360);
    EXPECT_FLOAT_EQ(half.toScreen(180, 160, 720, 1280).y, 960);

    // And back: a screen point lies under the window pixel it came from (the text entry's place).
    for (const engine::Vec2 pixel : {engine::Vec2{280, 0}, engine::Vec2{640, 640}, engine::Vec2{999, 1279}}) {
        const engine::Vec2 there = box.toWindow(box.toScreen(pixel.x, pixel.y, 720, 1280), 720, 1280);
        EXPECT_FLOAT_EQ(there.x, pixel.x);
        EXPECT_FLOAT_EQ(there.y, pixel.y);
    }
}
