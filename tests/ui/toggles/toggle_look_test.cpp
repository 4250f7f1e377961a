// The looks of the toggles from the theme's scheme, light and dark: the checkbox's 18 px box, the
// radio's 20 px ring, the switch's 52 × 32 track and its handle's sizes, the slider's designs; the
// checkbox theme's per-state fill; errors of values of the wrong kind.

#include "toggle_fixture.h"

namespace {

// Adds nothing to ToggleTest; it only groups the look tests under one suite name.
class ToggleLooks : public ToggleTest {};

TEST_F(ToggleLooks, CheckboxRadioAndSwitchColorsComeFromTheScheme)
{
    // The same checks run twice, once with theme_mode light and once with dark.
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": ")" + std::string(mode) + R"(", "controls": [
                   {"_c": "Checkbox", "_i": 11, "value": true},
                   {"_c": "Checkbox", "_i": 12, "value": false},
                   {"_c": "RadioGroup", "_i": 13, "value": "a", "content": {"_c": "Radio", "_i": 14, "value": "a"}},
                   {"_c": "Switch", "_i": 15, "value": true},
                   {"_c": "Switch", "_i": 16, "value": false}]})");
        // The radio's dot grows in once the radio has found its group.
        const QPointF dot = geometryOf(14).center();
        // Polls for up to 2000 ms until the dot's centre shows primary, and only then grabs the
        // image used by all the pixel checks.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return near(grab().pixelColor(dot.toPoint()), themeOf(14)->primary()); }, 2000));
        const QImage image = grab();
        // The image is saved as toggles_light or toggles_dark.
        saveForReview(image, (std::string("toggles_") + mode).c_str());
        ThemeObject *t = themeOf(11);
        // Confirms that the mode reached the theme, so the colours below are read from the right
        // scheme.
        ASSERT_EQ(t->isDark(), std::string(mode) == "dark");

        // Checkbox: an 18 px box centred in its 40 px area.
        const QRectF on = geometryOf(11);
        EXPECT_EQ(on.size(), QSizeF(40, 40));
        // The 18 px box centred in 40 px spans 11 to 29, so the point at 13, 13 is inside the
        // checked box's fill.
        EXPECT_THAT(pixel(image, on.topLeft() + QPointF(13, 13)), NearColor(t->primary()));
        const QRectF off = geometryOf(12);
        // The point at x 11.5 lies just inside the unchecked box's left edge at 11, where its
        // outline is drawn.
        EXPECT_THAT(pixel(image, off.topLeft() + QPointF(11.5, 20)), NearColor(t->onSurfaceVariant()));
        // At x 9, two pixels left of the box, the test expects white in both modes.
        EXPECT_THAT(pixel(image, off.topLeft() + QPointF(9, 20)), NearColor(QColor(Qt::white)));

        // Radio: the dot in primary.
        const QRectF radio = geometryOf(14);
        EXPECT_THAT(pixel(image, radio.center()), NearColor(t->primary()));

        // Switch: 52 × 32 track; on: primary with a 24 px handle, off: surface-container-highest
        // with a 16 px handle.
        EXPECT_DOUBLE_EQ(element(15)->property("__handle").toDouble(), 24);
        EXPECT_DOUBLE_EQ(element(16)->property("__handle").toDouble(), 16);
        const QRectF sw = geometryOf(15);
        // The switch is 60 wide: the 52 px track plus 4 px on each side, which is why the x
        // offsets below start at left + 4.
        EXPECT_EQ(sw.width(), 60);
        // This point is 10 px into the on switch's track, on the side away from its handle.
        EXPECT_THAT(pixel(image, QPointF(sw.left() + 4 + 10, sw.center().y())), NearColor(t->primary()));
        const QRectF sw2 = geometryOf(16);
        // This point is 40 px into the off switch's track, past its handle, so the track colour
        // shows.
        EXPECT_THAT(pixel(image, QPointF(sw2.left() + 4 + 40, sw2.center().y())),
                    NearColor(t->surfaceContainerHighest()));
    }
}

TEST_F(ToggleLooks, TheCheckboxThemesFillFollowsTheState)
{
    show(R"({"_c": "TestColumn", "_i": 10,
             "theme": {"checkbox_theme": {"fill_color": {"selected": "green", "default": "grey"}}},
             "controls": [{"_c": "Checkbox", "_i": 11, "value": true}, {"_c": "Checkbox", "_i": 12, "value": false},
                          {"_c": "Checkbox", "_i": 13, "value": true, "fill_color": "red"}]})");
    ThemeObject *t = themeOf(11);
    // A checked box takes the theme's selected fill and an unchecked one takes default, while the
    // control's own fill_color wins over the theme even when the box is checked.
    EXPECT_EQ(element(11)->property("__fill").value<QColor>(), t->color("green"));
    EXPECT_EQ(element(12)->property("__fill").value<QColor>(), t->color("grey"));
    EXPECT_EQ(element(13)->property("__fill").value<QColor>(), t->color("red"));
    // Guards against both names resolving to one colour, which would let the first two checks pass
    // without telling the states apart.
    EXPECT_NE(t->color("green"), t->color("grey"));
}

TEST_F(ToggleLooks, TheSwitchHandleGrowsWhilePressedAndShowsItsIcon)
{
    column(R"({"_c": "Switch", "_i": 11, "value": false, "thumb_icon": {"selected": 65540, "default": 65541}})");
    // An icon makes the off handle 24.
    EXPECT_DOUBLE_EQ(element(11)->property("__handle").toDouble(), 24);
    EXPECT_TRUE(element(11)->property("__hasIcon").toBool());
    const QRectF r = geometryOf(11);
    // While the button is held, the handle grows from 24 to 28, and it returns to 24 on release;
    // each grab renders a frame before the size is read.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, r.center().toPoint());
    grab();
    EXPECT_DOUBLE_EQ(element(11)->property("__handle").toDouble(), 28);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, r.center().toPoint());
    grab();
    EXPECT_DOUBLE_EQ(element(11)->property("__handle").toDouble(), 24);
}

TEST_F(ToggleLooks, SliderDesigns)
{
    column(R"({"_c": "Slider", "_i": 11, "value": 0.5},
              {"_c": "Slider", "_i": 12, "value": 0.5, "year_2023": true},
              {"_c": "CupertinoSlider", "_i": 13, "value": 0.5})");
    // The default design has a 16 px track and a 4 by 44 thumb.
    EXPECT_DOUBLE_EQ(element(11)->property("__trackHeight").toDouble(), 16);
    EXPECT_DOUBLE_EQ(element(11)->property("__thumbWidth").toDouble(), 4);
    EXPECT_DOUBLE_EQ(element(11)->property("__thumbHeight").toDouble(), 44);
    // The year_2023 design has a 4 px track and a 20 px thumb.
    EXPECT_DOUBLE_EQ(element(12)->property("__trackHeight").toDouble(), 4);
    EXPECT_DOUBLE_EQ(element(12)->property("__thumbHeight").toDouble(), 20);
    EXPECT_DOUBLE_EQ(element(13)->property("__thumbHeight").toDouble(), 28);
    // Sliders fill the width they are given.
    EXPECT_EQ(geometryOf(11).width(), geometryOf(10).width());

    const QImage image = grab();
    ThemeObject *t = themeOf(11);
    const QRectF r = geometryOf(11);
    // At value 0.5, a point 40 px from the left is on the active part of the track, and a point 60
    // px from the right is on the inactive part.
    EXPECT_THAT(pixel(image, QPointF(r.left() + 40, r.center().y())), NearColor(t->primary()));
    EXPECT_THAT(pixel(image, QPointF(r.right() - 60, r.center().y())), NearColor(t->secondaryContainer()));
    const QRectF old = geometryOf(12);
    // The year_2023 slider's inactive track uses surfaceContainerHighest rather than
    // secondaryContainer.
    EXPECT_THAT(pixel(image, QPointF(old.right() - 60, old.center().y())), NearColor(t->surfaceContainerHighest()));
}

TEST_F(ToggleLooks, AStateColorOfTheWrongKindFailsTheControl)
{
    // The selected state holds a number where a colour is expected, so the control reports an
    // error instead.
    column(R"({"_c": "Checkbox", "_i": 11, "fill_color": {"selected": 5}})");
    EXPECT_TRUE(widgetOf(11)->hasError());
}

} // namespace

namespace {

TEST_F(ToggleLooks, WidthOrHeightScalesACheckboxOrSwitchWithItsLabel)
{
    // An 80 by 80 checkbox is twice the plain 40 px size; the switch is given only a height.
    column(R"({"_c": "Checkbox", "_i": 11, "value": true, "width": 80, "height": 80},
              {"_c": "Switch", "_i": 12, "value": true, "height": 96})");
    EXPECT_EQ(geometryOf(11).size(), QSizeF(80, 80));
    const QImage image = grab();
    // The 18 px box doubled: primary well inside where the plain box would have ended.
    const QRectF box = geometryOf(11);
    // A 40 px checkbox's box would end at 29; doubled, the box spans 22 to 58, so 26, 26 falls
    // inside the enlarged box.
    EXPECT_THAT(pixel(image, box.topLeft() + QPointF(26, 26)), NearColor(themeOf(11)->primary()));
    // The switch takes the full 96 px height it was given.
    EXPECT_DOUBLE_EQ(geometryOf(12).height(), 96);
}

} // namespace
