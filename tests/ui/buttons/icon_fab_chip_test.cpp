// Icon buttons, floating action buttons, the Cupertino buttons and chips rendered offscreen:
// sizes, shapes and colors per variant, toggles, the errors of each, "click" and the chip's
// "select" and "delete". Leaves a sheet with HARBOLT_TEST_IMAGES.

#include "button_fixture.h"

#include "controls/buttons/chip_item.h"
#include "controls/buttons/icon_button_item.h"
#include "kit/cupertino_press_opacity.h"
#include "kit/ink_splash.h"
#include "kit/kit_tokens.h"

namespace {

// This adds nothing to ButtonTest; its name groups the icon-button tests.
class IconButtons : public ButtonTest {};

TEST_F(IconButtons, VariantsSizesAndToggleColors)
{
    // iconJson gives the icon's code as a decimal string, spliced into the JSON as a bare number.
    // Index 300 gives id 15 a different selected icon.
    const std::string i = iconJson(), s = iconJson(300);
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "IconButton", "_i": 11, "icon": )" +
         i + R"(},
        {"_c": "FilledIconButton", "_i": 12, "icon": )" +
         i + R"(},
        {"_c": "FilledTonalIconButton", "_i": 13, "icon": )" +
         i + R"(},
        {"_c": "OutlinedIconButton", "_i": 14, "icon": )" +
         i + R"(},
        {"_c": "IconButton", "_i": 15, "icon": )" +
         i + R"(, "selected": true, "selected_icon": )" + s + R"(},
        {"_c": "FilledIconButton", "_i": 16, "icon": )" +
         i + R"(, "selected": false},
        {"_c": "OutlinedIconButton", "_i": 17, "icon": )" +
         i + R"(, "selected": true},
        {"_c": "IconButton", "_i": 18, "icon": )" +
         i + R"(, "disabled": true}
    ]})");
    // Each pass renders and checks one mode, then patches the column to dark for the next pass.
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        const QImage image = grab();
        saveForReview(image, (std::string("icon_buttons_") + mode).c_str());
        const ThemeObject *t = themeOf(10);
        // Gives the expected fill and icon color per id; a fully transparent fill means the
        // variant draws no background.
        struct Case {
            int64_t id;
            QColor fill, icon;
        };
        const QColor none(Qt::transparent);
        const Case cases[] = {
            {11, none, t->onSurfaceVariant()},
            {12, t->primary(), t->onPrimary()},
            {13, t->secondaryContainer(), t->onSecondaryContainer()},
            {14, none, t->onSurfaceVariant()},
            {15, none, t->primary()},
            {16, t->surfaceContainerHighest(), t->primary()},
            {17, t->inverseSurface(), t->onInverseSurface()},
            {18, none, withAlpha(t->onSurface(), 0.38)},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.id);
            // A 40 px circle with a 24 px icon.
            EXPECT_EQ(geometryOf(c.id).size(), QSizeF(40, 40));
            ButtonItem *b = button(c.id);
            ASSERT_TRUE(b->leadingSlot());
            EXPECT_EQ(b->leadingSlot()->size(), QSizeF(24, 24));
            // Comparing the packed ARGB values ignores differences in color spec, which QColor's
            // operator== would count.
            EXPECT_EQ(b->leadingSlot()->iconColor().rgba(), c.icon.rgba());
            EXPECT_EQ(b->stateLook().fill.rgba(), c.fill.rgba());
            const QRectF r = geometryOf(c.id);
            // The first sample is 3 px inside the left edge at mid height, inside the circle. The
            // point 1 px in from the corner lies outside the 40 px circle, so the fill must not
            // reach it.
            const QPoint edge = (r.topLeft() + QPointF(3, r.height() / 2)).toPoint();
            // Only opaque fills are sampled; transparent variants have nothing of their own to
            // draw there.
            if (c.fill.alpha() == 255) {
                EXPECT_THAT(pixelAt(image, edge), NearColor(c.fill, 3));
                EXPECT_THAT(pixelAt(image, (r.topLeft() + QPointF(1, 1)).toPoint()), NearColor(QColor(Qt::white), 3));
            }
        }
        // The selected icon shows while selected; "selected" absent is no toggle.
        EXPECT_TRUE(button(15)->checkable());
        EXPECT_FALSE(button(11)->checkable());
        // Both content items must exist before their "text" properties are read and compared.
        ASSERT_TRUE(button(15)->leadingSlot()->contentItem() && button(11)->leadingSlot()->contentItem());
        // Button 15 is selected and has "selected_icon", so its glyph differs from the plain
        // button's.
        EXPECT_NE(button(15)->leadingSlot()->contentItem()->property("text").toString(),
                  button(11)->leadingSlot()->contentItem()->property("text").toString())
            << button(15)->leadingSlot()->contentItem()->property("text").toString().toStdString();
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
}

TEST_F(IconButtons, ClicksHoverErrorsAndMethods)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "IconButton", "_i": 11, "icon": )" +
         iconJson() + R"(, "on_click": true, "on_hover": true,
         "url": "https://example.com/i"},
        {"_c": "IconButton", "_i": 12},
        {"_c": "IconButton", "_i": 13, "content": {"_c": "Text", "_i": 14, "value": "A"}},
        {"_c": "IconButton", "_i": 15, "icon": )" +
         iconJson() + R"(, "hover_color": "#ff0000"}
    ]})");
    const QPoint at = geometryOf(11).center().toPoint();
    // Hovering first records the "hover" event before the click, which the ordering check below
    // relies on.
    hover(11, at);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForEvent("click", 1));
    ASSERT_EQ(opened.size(), 1u);
    // The opener stores how many events had been sent when it ran. Here that is one fewer than
    // now, for example 1 (the hover) against 2: the URL opened before the last event was sent.
    EXPECT_EQ(opened[0].second, events().size() - 1);
    EXPECT_EQ(events("hover").front().data, Value(true));
    // Clearing the hover keeps it from affecting the later hover over button 15.
    leave(11);
    // Neither icon nor content: the error element in the button's place.
    ASSERT_TRUE(widgetOf(12)->hasError());
    EXPECT_EQ(widgetOf(12)->errorElement()->property("message").toString(),
              QStringLiteral("IconButton must have either icon or a visible content specified."));
    // A content control stands for the icon.
    EXPECT_FALSE(widgetOf(13)->hasError());
    // The Text control 14 is placed in the leading slot where the icon would go.
    EXPECT_EQ(button(13)->leadingSlot()->childWidget(), widgetOf(14));
    // An own hover color is drawn as it is.
    const QPoint own = (geometryOf(15).topLeft() + QPointF(4, 20)).toPoint();
    hover(15, own);
    EXPECT_THAT(pixelAt(grab(), own), NearColor(QColor("#ff0000"), 2));
    leave(15);
    // An unknown method returns an error naming the control type; "focus" is a known method and
    // returns no error.
    EXPECT_EQ(invoke(11, "blink").error, QStringLiteral("Unknown IconButton method: blink"));
    EXPECT_FALSE(invoke(11, "focus").error.has_value());
}

TEST_F(IconButtons, SplashRadiusAndFeedbackSettings)
{
    // "splash_radius" bounds the ripple to a disc of that radius around the button's centre; without
    // it the ripple grows from the press point to the farthest corner.
    show(R"({"_c": "TestColumn", "_i": 10, "theme": {"floating_action_button_theme": {"enable_feedback": false}},
        "controls": [
        {"_c": "IconButton", "_i": 11, "icon": )" +
         iconJson() + R"(, "on_click": true, "splash_radius": 10, "enable_feedback": false},
        {"_c": "IconButton", "_i": 12, "icon": )" +
         iconJson() + R"(, "on_click": true},
        {"_c": "FloatingActionButton", "_i": 13, "icon": )" +
         iconJson() + R"(},
        {"_c": "FloatingActionButton", "_i": 14, "icon": )" +
         iconJson() + R"(, "enable_feedback": true},
        {"_c": "Button", "_i": 15, "content": "Go", "style": {"enable_feedback": false}}
    ]})");
    // Button 11 sets "splash_radius" to 10 and button 12 sets none, so the same press shows both
    // ripple rules.
    for (int64_t id : {11, 12}) {
        SCOPED_TRACE(id);
        const QRectF r = geometryOf(id);
        // The press lands 6 px in from the top-left corner, away from the centre, so the two
        // centring rules give different points.
        const QPoint at = (r.topLeft() + QPointF(6, 6)).toPoint();
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        // The ripple appears only once the press has been handled, so its existence is polled
        // before it is read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return button(id)->surface()->ripple(); }, 2000));
        const InkSplash *ripple = button(id)->surface()->ripple();
        if (id == 11) {
            // Its coordinates are local to the button: for a 40 px button the centre is (20, 20),
            // whatever the press point.
            EXPECT_EQ(ripple->center(), QPointF(r.width() / 2, r.height() / 2));
            EXPECT_EQ(ripple->reach(), 10);
        } else {
            EXPECT_EQ(ripple->center(), QPointF(6, 6));
            // For a 40 × 40 button the farthest corner from (6, 6) is hypot(34, 34) ≈ 48.08 away.
            EXPECT_NEAR(ripple->reach(), std::hypot(r.width() - 6, r.height() - 6), 0.01);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        // The click count is cumulative, so the second pass waits for two.
        ASSERT_TRUE(waitForEvent("click", id == 11 ? 1 : 2));
    }
    // Feedback: the control's setting, else its theme's or its style's, on by default.
    EXPECT_FALSE(button(11)->enableFeedback());
    EXPECT_TRUE(button(12)->enableFeedback());
    // Button 13 has no own setting and takes the FAB theme's false; button 14's own true overrides
    // that theme, and button 15 takes its style's false.
    EXPECT_FALSE(button(13)->enableFeedback());
    EXPECT_TRUE(button(14)->enableFeedback());
    EXPECT_FALSE(button(15)->enableFeedback());
}

class Fabs : public ButtonTest {};

TEST_F(Fabs, RegularSmallAndExtendedForms)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "FloatingActionButton", "_i": 11, "icon": )" +
         iconJson() + R"(, "on_click": true},
        {"_c": "FloatingActionButton", "_i": 12, "icon": )" +
         iconJson() + R"(, "mini": true},
        {"_c": "FloatingActionButton", "_i": 13, "icon": )" +
         iconJson() + R"(, "content": "Compose"},
        {"_c": "FloatingActionButton", "_i": 14},
        {"_c": "FloatingActionButton", "_i": 15, "content": "Go", "disabled": true, "on_click": true}
    ]})");
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        const QImage image = grab();
        saveForReview(image, (std::string("fabs_") + mode).c_str());
        const ThemeObject *t = themeOf(10);
        // A regular FAB is 56 px square and a mini one 40 px. The extended one keeps the 56 px
        // height and grows to at least 80 px wide for its label.
        EXPECT_EQ(geometryOf(11).size(), QSizeF(56, 56));
        EXPECT_EQ(geometryOf(12).size(), QSizeF(40, 40));
        EXPECT_EQ(geometryOf(13).height(), 56);
        EXPECT_GE(geometryOf(13).width(), 80);
        EXPECT_EQ(button(11)->stateLook().shape.radius, BorderRadius::all(16));
        EXPECT_EQ(button(12)->stateLook().shape.radius, BorderRadius::all(12));
        EXPECT_EQ(button(11)->stateLook().fill, t->primaryContainer());
        EXPECT_EQ(button(11)->leadingSlot()->iconColor(), t->onPrimaryContainer());
        EXPECT_EQ(button(11)->stateLook().elevation, 6);
        // In the extended form the icon sits 16 px in, and the label follows the 24 px icon after
        // an 8 px gap, at 48.
        EXPECT_EQ(button(13)->leadingSlot()->x(), 16);
        EXPECT_EQ(button(13)->labelSlot()->x(), 16 + 24 + 8);
        const QRectF r = geometryOf(11);
        // The sample is 4 px in at half height (28 of 56), inside the fill and clear of the icon.
        EXPECT_THAT(pixelAt(image, (r.topLeft() + QPointF(4, 28)).toPoint()), NearColor(t->primaryContainer(), 3));
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
    ASSERT_TRUE(widgetOf(14)->hasError());
    EXPECT_EQ(
        widgetOf(14)->errorElement()->property("message").toString(),
        QStringLiteral("FloatingActionButton has nothing to display. Provide at minimum one of these: icon, content"));
    // The disabled button is clicked first. Exactly one "click", targeted at 11, shows that the
    // disabled one sent nothing.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(15).center().toPoint());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click", 1));
    EXPECT_EQ(events("click").size(), 1u);
    EXPECT_EQ(events("click").front().target, 11);
}

class CupertinoButtons : public ButtonTest {};

TEST_F(CupertinoButtons, StylesSizesAndThePressFade)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoButton", "_i": 11, "content": "Plain", "on_click": true, "on_long_press": true},
        {"_c": "CupertinoFilledButton", "_i": 12, "content": "Filled", "size": "small"},
        {"_c": "CupertinoTintedButton", "_i": 13, "content": "Tinted", "size": "medium", "opacity_on_click": 0.2},
        {"_c": "CupertinoFilledButton", "_i": 14, "content": "Off", "disabled": true},
        {"_c": "CupertinoButton", "_i": 15, "icon": )" +
         iconJson() + R"(, "content": "Both", "color": "#ff0000",
         "border_radius": 0, "bgcolor": "#00ff00"},
        {"_c": "CupertinoButton", "_i": 16}
    ]})");
    saveForReview(grab(), "cupertino_buttons");
    const ThemeObject *t = themeOf(10);
    // The default size is at least 44 px high, "small" lies between 28 and 44, and "medium" is at
    // least 32.
    EXPECT_GE(geometryOf(11).height(), 44);
    EXPECT_GE(geometryOf(12).height(), 28);
    EXPECT_LT(geometryOf(12).height(), 44);
    EXPECT_GE(geometryOf(13).height(), 32);
    EXPECT_EQ(button(12)->stateLook().fill, t->primary());
    EXPECT_EQ(button(12)->stateLook().foreground, t->onPrimary());
    EXPECT_EQ(button(14)->stateLook().fill, kit::cupertinoColor(kit::CupertinoColor::TertiarySystemFill, false));
    EXPECT_EQ(button(11)->stateLook().shape.radius, BorderRadius::all(8));
    EXPECT_EQ(button(15)->stateLook().foreground, QColor("#ff0000"));
    EXPECT_EQ(button(15)->stateLook().shape.radius, BorderRadius::all(0));
    // The gap between the icon's right edge and the label's left edge is 8 px.
    EXPECT_EQ(button(15)->labelSlot()->x() - (button(15)->leadingSlot()->x() + button(15)->leadingSlot()->width()), 8);
    // Both absent: an empty text.
    ASSERT_TRUE(button(16)->labelSlot());
    EXPECT_FALSE(widgetOf(16)->hasError());
    // Pressed: the fade; "opacity_on_click" sets its depth.
    EXPECT_NEAR(button(13)->pressFade()->pressedOpacity(), 0.2, 1e-9);
    const QPoint at = geometryOf(11).center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(11)->pressed(); }, 2000));
    // Button 11 sets no opacity of its own, so a press fades it toward 0.4.
    EXPECT_NEAR(button(11)->pressFade()->targetOpacity(), 0.4, 1e-9);
    // The button is held until "long_press" arrives, waiting up to 5000 ms.
    ASSERT_TRUE(waitForEvent("long_press", 1, 5000));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    // A separate full click after the long press produces the "click" event.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForEvent("click", 1));
    EXPECT_EQ(invoke(11, "blink").error, QStringLiteral("Unknown CupertinoButton method: blink"));
}

class Chips : public ButtonTest {};

TEST_F(Chips, LookSelectionAndDeletion)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "Chip", "_i": 11, "label": "Plain", "on_click": true},
        {"_c": "Chip", "_i": 12, "label": "Filter", "on_select": true},
        {"_c": "Chip", "_i": 13, "label": "Input", "on_delete": true},
        {"_c": "Chip", "_i": 14, "label": "Selected", "selected": true, "leading": {"_c": "Icon", "_i": 15, "icon": )" +
         iconJson() + R"(}},
        {"_c": "Chip", "_i": 16},
        {"_c": "Chip", "_i": 17, "label": "Both", "on_select": true, "on_click": true},
        {"_c": "Chip", "_i": 18, "label": "Off", "disabled": true, "on_select": true, "on_delete": true}
    ]})");
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        saveForReview(grab(), (std::string("chips_") + mode).c_str());
        const ThemeObject *t = themeOf(10);
        // Chips 16 and 17 show errors and 15 is an Icon, so only the chips that render are
        // measured.
        for (int64_t id : {11, 12, 13, 14, 18}) {
            SCOPED_TRACE(id);
            // The theme's platform density is compact on a desktop: 32 px less two steps.
            EXPECT_EQ(geometryOf(id).height(), 24);
            EXPECT_EQ(button(id)->stateLook().shape.radius, BorderRadius::all(8));
        }
        EXPECT_EQ(button(11)->stateLook().shape.side->color, t->outlineVariant());
        EXPECT_EQ(button(11)->labelSlot()->style().textStyle->color, t->onSurfaceVariant());
        EXPECT_EQ(button(14)->stateLook().fill, t->secondaryContainer());
        // A selected chip swaps its outline for the secondaryContainer fill.
        EXPECT_FALSE(button(14)->stateLook().shape.side.has_value());
        EXPECT_EQ(button(14)->leadingSlot()->childWidget(), nullptr); // the check mark in the icon's place
        // The label style's color is optional, hence the dereference before rgba().
        EXPECT_EQ(button(18)->labelSlot()->style().textStyle->color->rgba(), withAlpha(t->onSurface(), 0.38).rgba());
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
    EXPECT_EQ(widgetOf(16)->errorElement()->property("message").toString(),
              QStringLiteral("Chip.label must be provided and visible"));
    EXPECT_EQ(widgetOf(17)->errorElement()->property("message").toString(),
              QStringLiteral("Chip cannot have both on_select and on_click events specified"));

    // A press clicks a plain chip and toggles a selectable one: "selected" written, then "select".
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click", 1));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(12).center().toPoint());
    ASSERT_TRUE(waitForEvent("select", 1));
    EXPECT_EQ(events("select").back().data, Value(true));
    // A press on a selectable chip writes "selected" into the backend's control and sends an
    // updateControl message before the "select" event.
    EXPECT_EQ(backend->findControl(12)->value("selected"), Value(true));
    ASSERT_FALSE(script->sentOf(MessageAction::updateControl).empty());
    // A frame is rendered so the item reflects the new selection before its fill is read.
    grab();
    EXPECT_TRUE(button(12)->selected());
    EXPECT_EQ(button(12)->stateLook().fill, themeOf(10)->secondaryContainer());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(12).center().toPoint());
    ASSERT_TRUE(waitForEvent("select", 2));
    EXPECT_EQ(events("select").back().data, Value(false));
    // The Python side selects it again: the chip follows.
    patch(12, R"([[0], [0, 0, "selected", true]])");
    EXPECT_TRUE(button(12)->selected());

    // The delete icon sends "delete", the rest of the chip does not.
    auto *chip = qobject_cast<ChipItem *>(button(13));
    ASSERT_TRUE(chip->deleteTap());
    // This is the delete tap's centre in scene coordinates, so the click misses the rest of the
    // chip.
    const QPointF del =
        chip->deleteTap()->mapToScene(QPointF(chip->deleteTap()->width() / 2, chip->deleteTap()->height() / 2));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, del.toPoint());
    ASSERT_TRUE(waitForEvent("delete", 1));
    EXPECT_EQ(events("delete").front().target, 13);
    // Disabled: nothing.
    EXPECT_EQ(qobject_cast<ChipItem *>(button(18))->deleteTap(), nullptr);
    // The count is taken before the click, so any event from the disabled chip would show as
    // growth.
    const size_t before = events().size();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(18).center().toPoint());
    grab();
    EXPECT_EQ(events().size(), before);
}

TEST_F(Chips, DensityPaddingLimitsTooltipAndAnimations)
{
    // "%d" is a placeholder that the lambda below swaps for an id with a string replace; no printf
    // formatting is involved.
    const std::string icon = R"({"_c": "Icon", "_i": %d, "icon": )" + iconJson() + "}";
    auto leading = [&](int id) {
        std::string out = icon;
        // It replaces the first "%d", two characters long, with the decimal id.
        out.replace(out.find("%d"), 2, std::to_string(id));
        return out;
    };
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Chip", "_i": 11, "label": "Chip", "on_click": true, "visual_density": "standard"},
        {"_c": "Chip", "_i": 12, "label": "Chip", "on_click": true, "visual_density": "comfortable"},
        {"_c": "Chip", "_i": 13, "label": "Chip", "on_click": true, "visual_density": "COMPACT"},
        {"_c": "Chip", "_i": 14, "label": "Chip", "on_click": true, "visual_density": "standard",
         "label_padding": {"left": 10, "top": 0, "right": 10, "bottom": 0}},
        {"_c": "Chip", "_i": 15, "label": "Chip", "on_delete": true, "leading": )" +
         leading(20) + R"(, "delete_button_tooltip": "Remove",
         "leading_size_constraints": {"min_width": 40, "max_width": 40},
         "delete_icon_size_constraints": {"min_width": 30, "max_width": 30}},
        {"_c": "Chip", "_i": 16, "label": "Chip", "on_delete": true},
        {"_c": "Chip", "_i": 17, "label": "Chip", "on_select": true,
         "select_animation_style": {"duration": 400, "curve": "easeInOut", "reverse_duration": 0},
         "leading_drawer_animation_style": {"duration": 400}},
        {"_c": "Chip", "_i": 18, "label": "Chip", "on_click": true, "visual_density": "adaptivePlatformDensity"},
        {"_c": "Chip", "_i": 19, "label": "Chip", "on_click": true}
    ]})");
    // Each step of density: 4 px lower, 2 px less at each side.
    EXPECT_EQ(geometryOf(11).height(), 32);
    EXPECT_EQ(geometryOf(12).height(), 28);
    EXPECT_EQ(geometryOf(13).height(), 24);
    // The platform's density, given or the theme's default, is compact on this desktop host.
    EXPECT_EQ(geometryOf(18).height(), 24);
    // Chip 19 has no density and matches the compact chip 13 in width as well as height.
    EXPECT_EQ(geometryOf(19).height(), 24);
    EXPECT_EQ(geometryOf(19).width(), geometryOf(13).width());
    EXPECT_EQ(geometryOf(12).width(), geometryOf(11).width() - 4);
    // Each step takes 4 px off the width: comfortable is 4 px narrower than standard and
    // "COMPACT", in capitals, 8 px narrower.
    EXPECT_EQ(geometryOf(13).width(), geometryOf(11).width() - 8);
    // The label's padding widens the chip and insets the label.
    EXPECT_EQ(geometryOf(14).width(), geometryOf(11).width() + 20);
    EXPECT_EQ(button(14)->labelSlot()->x(), button(11)->labelSlot()->x() + 10);
    // The parts' limits.
    EXPECT_EQ(button(15)->leadingSlot()->width(), 40);
    EXPECT_EQ(button(15)->trailingSlot()->width(), 30);
    // The delete icon's tooltip: the control's text, "Delete" by default.
    auto tooltip = [&](int64_t id) {
        QQuickItem *tip = qobject_cast<ChipItem *>(button(id))->deleteTooltip();
        // The tooltip item keeps its text under "message" in its "settings" map; a chip without a
        // tooltip yields an empty string.
        return tip ? tip->property("settings").toMap().value("message").toString() : QString();
    };
    EXPECT_EQ(tooltip(15), QStringLiteral("Remove"));
    EXPECT_EQ(tooltip(16), QStringLiteral("Delete"));
    // Chip 11 has no "on_delete", so it has no delete tooltip.
    EXPECT_EQ(qobject_cast<ChipItem *>(button(11))->deleteTooltip(), nullptr);

    // Selecting moves the fill over the select style and fades the check mark in.
    const QColor before = button(17)->surface()->color();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(17).center().toPoint());
    ASSERT_TRUE(waitForEvent("select", 1));
    grab();
    const QColor target = button(17)->stateLook().fill;
    ASSERT_NE(before, target);
    // The 400 ms select style is still running after one frame, so the fill differs from the
    // target and the check mark is not yet fully opaque.
    EXPECT_NE(button(17)->surface()->color(), target); // still on its way
    ASSERT_TRUE(button(17)->leadingSlot());
    EXPECT_LT(button(17)->leadingSlot()->opacity(), 1.0);
    QTRY_COMPARE_WITH_TIMEOUT(button(17)->surface()->color(), target, 3000);
    QTRY_COMPARE_WITH_TIMEOUT(button(17)->leadingSlot()->opacity(), 1.0, 3000);
    // Deselecting runs the style backwards: its reverse duration (none here) and curve.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(17).center().toPoint());
    ASSERT_TRUE(waitForEvent("select", 2));
    grab();
    // A reverse duration of 0 makes deselection immediate, so one frame after the event the
    // surface already matches the unselected fill.
    EXPECT_EQ(button(17)->surface()->color(), button(17)->stateLook().fill);
}

} // namespace
