// Implicit animations of the common properties: a change of an animated step moves there over
// the animation and ends with "animation_end" naming the step (the size animation names none).

#include "render/layout_control.h"
#include "support/render_fixture.h"

#include <QElapsedTimer>

namespace {

// Fixture for the animation tests that are not driven by the step table.
class Animations : public RenderTest {};

// One row of the parameterised table: a box with the initial properties is shown inside the host,
// patched with the change, and after the single end event its blue pixels must lie within one
// pixel of blueAtEnd.
struct StepCase {
    const char *step;     // the "animation_end" data
    const char *host;     // "TestColumn" or "TestStack"
    const char *initial;  // the box's properties at first
    const char *change;   // a patch operation on the box
    QRect blueAtEnd;
};

// Lets GoogleTest name a failing case by its step instead of dumping the struct's bytes.
void PrintTo(const StepCase &c, std::ostream *os)
{
    *os << c.step;
}

class AnimatedStep : public RenderTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(AnimatedStep, AnimatesToTheNewValueAndReportsTheEnd)
{
    const StepCase &c = GetParam();
    // Only the stack host gets the "host_positioned" internal flag; the column gets none, so the
    // string is spliced in empty.
    const std::string internals = std::string(c.host) == "TestStack" ? R"("_internals": {"host_positioned": true}, )" : "";
    show(std::string(R"({"_c": ")") + c.host + R"(", "_i": 10, )" + internals + R"("controls": [
        {"_c": "Box", "_i": 11, "on_animation_end": true, )" + c.initial + "}]}");
    // The first values are taken at once.
    EXPECT_TRUE(events("animation_end").empty());

    // The clock starts before the patch, so the elapsed time spans the whole animation: with every
    // duration at 120 ms, an end reported in under 100 ms would mean the value jumped.
    QElapsedTimer clock;
    clock.start();
    const QImage before = grab();
    patch(11, std::string("[[0], ") + c.change + "]");
    ASSERT_TRUE(waitForEvent("animation_end")) << c.step;
    EXPECT_GE(clock.elapsed(), 100) << c.step;
    const auto ends = events("animation_end");
    // Exactly one end event per change, sent for the patched box.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends.front().target, 11);
    EXPECT_EQ(ends.front().data, Value(c.step));

    const QImage after = grab();
    saveForReview(after, c.step);
    const QRect got = colorBounds(after, Qt::blue, 40);
    EXPECT_NEAR(got.left(), c.blueAtEnd.left(), 1) << c.step;
    EXPECT_NEAR(got.top(), c.blueAtEnd.top(), 1) << c.step;
    EXPECT_NEAR(got.right(), c.blueAtEnd.right(), 1) << c.step;
    EXPECT_NEAR(got.bottom(), c.blueAtEnd.bottom(), 1) << c.step;
    EXPECT_NE(before, after);
}

// Worked rows: "margin": 30 puts the 40 × 20 box at (30, 30) with centre (50, 40); a quarter turn
// about it gives 20 × 40 at (40, 20), and scale 2 gives 80 × 40 at (10, 20). An offset of (1, 2)
// moves the box by its own size: 40 right and 40 down. Aligned right and top in the 400 wide root,
// x is 400 − 40 = 360.
const StepCase kSteps[] = {
    {"opacity", "TestColumn", R"("opacity": 0.2, "animate_opacity": 120)", R"([0, 0, "opacity", 1])", QRect(0, 0, 40, 20)},
    {"rotation", "TestColumn", R"("margin": 30, "animate_rotation": 120)", R"([0, 0, "rotate", 1.5707963267948966])", QRect(40, 20, 20, 40)},
    {"scale", "TestColumn", R"("margin": 30, "animate_scale": {"duration": 120, "curve": "easeInOut"})", R"([0, 0, "scale", 2])", QRect(10, 20, 80, 40)},
    {"offset", "TestColumn", R"("animate_offset": 120)", R"([0, 0, "offset", {"x": 1, "y": 2}])", QRect(40, 40, 40, 20)},
    {"align", "TestColumn", R"("align": {"x": -1, "y": -1}, "animate_align": 120)", R"([0, 0, "align", {"x": 1, "y": -1}])", QRect(360, 0, 40, 20)},
    {"margin", "TestColumn", R"("animate_margin": 120)", R"([0, 0, "margin", 25])", QRect(25, 25, 40, 20)},
    {"position", "TestStack", R"("left": 0, "top": 0, "animate_position": 120)", R"([0, 0, "left", 70])", QRect(70, 0, 40, 20)},
};

// The name generator makes each instance carry its step, such as
// Steps/AnimatedStep.AnimatesToTheNewValueAndReportsTheEnd/rotation.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatedStep, ::testing::ValuesIn(kSteps),
                         [](const auto &info) { return std::string(info.param.step); });

TEST_F(Animations, ValuesInBetweenAreShownWhileAnimating)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "animate_margin": 600}]})");
    patch(11, R"([[0], [0, 0, "margin", 100]])");
    // Somewhere on the way, the box is between its two places.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The geometry includes the margin on both sides, so width − 40 is twice the margin: it
        // runs from 0 to 200 as the margin goes to 100, and 20 < x < 180 means a margin strictly
        // between 10 and 90.
        const double x = geometryOf(11).width() - 40;
        return x > 20 && x < 180;
    }, 3000));
    // At the end the width is 40 + 2 × 100 = 240.
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometryOf(11).width() == 240; }, 3000));
}

TEST_F(Animations, AnimatedOpacityWithoutAValueIsFullyOpaque)
{
    show(R"({"_c": "Box", "_i": 11, "animate_opacity": true})");
    // With no opacity value given, animating it starts from 1.
    EXPECT_EQ(widgetOf(11)->element()->opacity(), 1.0);
    EXPECT_EQ(pixelAt(grab(), {20, 10}), QColor(Qt::blue));
}

TEST_F(Animations, NoEndEventWithoutASubscriptionOrForTheSize)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "animate_opacity": 50},
        {"_c": "Box", "_i": 12, "on_animation_end": true, "width": 40, "animate_size": 100}]})");
    patch(11, R"([[0], [0, 0, "opacity", 0.5]])");
    patch(12, R"([[0], [0, 0, "width", 100]])");
    // The size animates to its end; neither box sends anything.
    const bool done = QTest::qWaitFor([&] {
        // Each poll renders a frame before it reads the geometry and the opacity.
        grab();
        return geometryOf(12).width() == 100 && widgetOf(11)->element()->opacity() == 0.5;
    }, 3000);
    ASSERT_TRUE(done) << geometryOf(12).width() << " " << widgetOf(11)->element()->opacity();
    // Box 11 has no subscription, and box 12 subscribes but its animation is of the size, which
    // names no step.
    EXPECT_TRUE(events("animation_end").empty());
}

TEST_F(Animations, AnimatedSizeFollowsTheContentWithoutAFixedSize)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "animate_size": 300},
        {"_c": "Box", "_i": 12, "bgcolor": "#00ff00"}]})");
    patch(11, R"([[0], [0, 0, "box_height", 100]])");
    // The box below moves down over the animation, not at once.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grab();
        // Box 12 starts at top 20, under the 20 high box 11, and ends at 100; a top strictly
        // between 25 and 95 proves a frame in between.
        return geometryOf(12).top() > 25 && geometryOf(12).top() < 95;
    }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        grab();
        return geometryOf(12).top() == 100;
    }, 3000));
}

} // namespace
