// The Material buttons rendered offscreen: size, shape, fill, side and label colors of each
// variant from the scheme in light and dark; state layers and elevation on hover, press and
// focus; disabled buttons; one "click" per press by mouse, Space and Enter; "long_press";
// "hover"; "url" opened before "click"; the icon and label errors; the adaptive Cupertino form;
// the "focus" method. Leaves a sheet with HARBOLT_TEST_IMAGES.

#include "button_fixture.h"

#include "controls/buttons/adaptive_button_item.h"
#include "kit/cupertino_press_opacity.h"

namespace {

using ::testing::Eq;

class MaterialButtons : public ButtonTest {};

TEST_F(MaterialButtons, VariantsTakeTheirSizeShapeAndColorsFromTheScheme)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "Button", "_i": 11, "content": "Elevated"},
        {"_c": "FilledButton", "_i": 12, "content": "Filled"},
        {"_c": "FilledTonalButton", "_i": 13, "content": "Tonal"},
        {"_c": "OutlinedButton", "_i": 14, "content": "Outlined"},
        {"_c": "TextButton", "_i": 15, "content": "Text"},
        {"_c": "FilledButton", "_i": 16, "content": "Disabled", "disabled": true},
        {"_c": "OutlinedButton", "_i": 17, "content": "Disabled", "disabled": true}
    ]})");
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        // The pointer the window last saw may lie on the first button once it is shown or laid
        // out again: looks at rest only.
        leave(11);
        const QImage image = grab();
        saveForReview(image, (std::string("material_buttons_") + mode).c_str());
        const ThemeObject *t = themeOf(10);
        ASSERT_EQ(t->isDark(), std::string(mode) == "dark");
        const QColor window = Qt::white;
        struct Case {
            int64_t id;
            QColor fill; // invalid: none
            QColor label;
            QColor side; // invalid: none
        };
        const QColor disabledContent = withAlpha(t->onSurface(), 0.38);
        const QColor disabledFill = withAlpha(t->onSurface(), 0.12);
        const Case cases[] = {
            {11, t->surfaceContainerLow(), t->primary(), {}},
            {12, t->primary(), t->onPrimary(), {}},
            {13, t->secondaryContainer(), t->onSecondaryContainer(), {}},
            {14, {}, t->primary(), t->outline()},
            {15, {}, t->primary(), {}},
            {16, disabledFill, disabledContent, {}},
            {17, {}, disabledContent, disabledFill},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.id);
            const QRectF r = geometryOf(c.id);
            // 40 high, at least 64 wide, the label centred with at least 24 at each side (12
            // for a text button).
            EXPECT_EQ(r.height(), 40);
            EXPECT_GE(r.width(), 64);
            ButtonItem *b = button(c.id);
            ASSERT_TRUE(b && b->labelSlot());
            const double pad = c.id == 15 ? 12 : 24;
            EXPECT_GE(b->labelSlot()->x(), pad);
            EXPECT_NEAR(b->labelSlot()->x() * 2 + b->labelSlot()->width(), r.width(), 1);
            EXPECT_EQ(b->labelSlot()->style().textStyle->color->rgba(), c.label.rgba());
            EXPECT_EQ(b->labelSlot()->style().textStyle->size, 14); // label large
            // A stadium: the corner is outside, the middle of the left end inside.
            const QPoint corner = (r.topLeft() + QPointF(1, 1)).toPoint();
            const QPoint inside = (r.topLeft() + QPointF(12, r.height() / 2)).toPoint();
            const QColor fill = c.fill.isValid() ? blend(c.fill, window) : window;
            EXPECT_THAT(pixelAt(image, inside), NearColor(fill, 3));
            EXPECT_FALSE(near(pixelAt(image, corner), fill, 1) && c.fill.isValid());
            const QPoint edge = (r.topLeft() + QPointF(r.width() / 2, 0)).toPoint();
            if (c.side.isValid()) {
                EXPECT_THAT(pixelAt(image, edge), NearColor(blend(c.side, window), 40));
            }
        }
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
}

TEST_F(MaterialButtons, StateLayersAndElevationFollowHoverPressAndFocus)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "FilledButton", "_i": 11, "content": "Filled"},
        {"_c": "Button", "_i": 12, "content": "Elevated"},
        {"_c": "TextButton", "_i": 13, "content": "Own overlay", "style": {"overlay_color": "#ff0000"}}
    ]})");
    focusWindow();
    const ThemeObject *t = themeOf(10);
    struct Case {
        int64_t id;
        QColor layer; // the state layer's color (hovered at 0.08)
        QColor fill;
        double rest, hovered; // elevation
    };
    const Case cases[] = {
        {11, t->onPrimary(), t->primary(), 0, 1},
        {12, t->primary(), t->surfaceContainerLow(), 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        const QRectF r = geometryOf(c.id);
        const QPoint inside = (r.topLeft() + QPointF(10, r.height() / 2)).toPoint();
        leave(c.id);
        EXPECT_EQ(button(c.id)->stateLook().elevation, c.rest);
        hover(c.id, inside);
        EXPECT_EQ(button(c.id)->stateLook().elevation, c.hovered);
        EXPECT_THAT(pixelAt(grab(), inside), NearColor(blend(withAlpha(c.layer, 0.08), blend(c.fill, Qt::white)), 3));
        EXPECT_NEAR(button(c.id)->surface()->stateLayerOpacity(), 0.08, 1e-9);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, inside);
        ASSERT_TRUE(QTest::qWaitFor([&] { return button(c.id)->pressed(); }, 2000));
        EXPECT_NEAR(button(c.id)->surface()->stateLayerOpacity(), 0.10, 1e-9);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, inside);
        leave(c.id);
    }
    // An explicit overlay color is drawn as it is.
    const QRectF r = geometryOf(13);
    const QPoint inside = (r.topLeft() + QPointF(6, r.height() / 2)).toPoint();
    hover(13, inside);
    EXPECT_THAT(pixelAt(grab(), inside), NearColor(QColor("#ff0000"), 2));
    leave(13);

    // Keyboard focus shows the focus layer and ring; a pointer press does not show the ring.
    button(11)->interaction()->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(11)->focusVisible(); }, 2000));
    EXPECT_TRUE(button(11)->surface()->focusVisible());
    EXPECT_NEAR(button(11)->surface()->stateLayerOpacity(), 0.10, 1e-9);
}

TEST_F(MaterialButtons, OneClickPerPressByMouseSpaceAndEnter)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "FilledButton", "_i": 11, "content": "Press", "on_click": true},
        {"_c": "FilledButton", "_i": 12, "content": "Disabled", "on_click": true, "on_hover": true,
         "on_long_press": true, "disabled": true, "url": "https://example.com/disabled"}
    ]})");
    focusWindow();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click", 1));
    button(11)->interaction()->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitForEvent("click", 2));
    QTest::keyClick(window.get(), Qt::Key_Return);
    ASSERT_TRUE(waitForEvent("click", 3));
    QTest::keyClick(window.get(), Qt::Key_Enter);
    ASSERT_TRUE(waitForEvent("click", 4));
    for (const ControlEventBody &e : events("click"))
        EXPECT_EQ(e.target, 11);

    // Disabled: no interaction, nothing sent, nothing opened, drawn disabled.
    EXPECT_EQ(button(12)->interaction(), nullptr);
    const QPoint disabled = geometryOf(12).center().toPoint();
    QTest::mouseMove(window.get(), disabled);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, disabled);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, disabled);
    QTest::qWait(0);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, disabled, 1000);
    grab();
    EXPECT_EQ(events().size(), 4u);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(button(12)->states().has(WidgetState::Disabled));

    // Enabling it again makes it take presses.
    patch(12, R"([[0], [0, 0, "disabled", false]])");
    ASSERT_NE(button(12)->interaction(), nullptr);
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, disabled);
    ASSERT_TRUE(waitForEvent("click", 5));
    EXPECT_EQ(events("click").back().target, 12);
}

TEST_F(MaterialButtons, LongPressHoverAndTheUrlBeforeTheClick)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Button", "_i": 11, "content": "Hold", "on_click": true, "on_long_press": true, "on_hover": true},
        {"_c": "TextButton", "_i": 12, "content": "Open", "on_click": true, "url": {"url": "https://example.com/x", "target": "_blank"}},
        {"_c": "OutlinedButton", "_i": 13, "content": "Icon", "icon": )" +
         iconJson() + R"(, "on_hover": true},
        {"_c": "OutlinedButton", "_i": 14, "content": "No icon", "on_hover": true}
    ]})");
    const QPoint hold = geometryOf(11).center().toPoint();
    hover(11, hold);
    ASSERT_TRUE(waitForEvent("hover", 1));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, hold);
    ASSERT_TRUE(waitForEvent("long_press", 1, 5000));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, hold);
    leave(11);
    ASSERT_TRUE(waitForEvent("hover", 2));
    const std::vector<ControlEventBody> hovers = events("hover");
    EXPECT_EQ(hovers[0].data, Value(true));
    EXPECT_EQ(hovers[1].data, Value(false));
    EXPECT_TRUE(events("click").empty()); // the long press claimed it

    // "url" opens, then "click" is sent.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(12).center().toPoint());
    ASSERT_TRUE(waitForEvent("click", 1));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, QStringLiteral("https://example.com/x"));
    EXPECT_EQ(opened[0].second, events().size() - 1); // before the click
    EXPECT_EQ(events("click").back().target, 12);

    // An outlined button with an icon sends no "hover"; without one it does.
    const size_t before = events("hover").size();
    hover(13, geometryOf(13).center().toPoint());
    leave(13);
    hover(14, geometryOf(14).center().toPoint());
    ASSERT_TRUE(waitForEvent("hover", before + 1));
    for (size_t i = before; i < events("hover").size(); ++i)
        EXPECT_EQ(events("hover")[i].target, 14);
}

TEST_F(MaterialButtons, IconsLabelsAndTheirErrors)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "FilledButton", "_i": 11, "content": "Add", "icon": )" +
         iconJson() + R"(, "icon_color": "#ff0000"},
        {"_c": "Button", "_i": 12, "icon": )" +
         iconJson() + R"(},
        {"_c": "TextButton", "_i": 13},
        {"_c": "TextButton", "_i": 14, "content": {"_c": "Text", "_i": 15, "value": "Inside"}}
    ]})");
    // The icon form: 18 px icon at 16 from the start, 8 before the label, 24 after it.
    ButtonItem *b = button(11);
    ASSERT_TRUE(b->leadingSlot() && b->labelSlot());
    EXPECT_EQ(b->leadingSlot()->x(), 16);
    EXPECT_EQ(b->leadingSlot()->width(), 18);
    EXPECT_EQ(b->leadingSlot()->iconColor(), QColor("#ff0000"));
    EXPECT_EQ(b->labelSlot()->x(), 16 + 18 + 8);
    EXPECT_EQ(geometryOf(11).width(), b->labelSlot()->x() + b->labelSlot()->width() + 24);
    // An icon without a label: the error element in the label's place.
    QQuickItem *error = nullptr;
    for (QQuickItem *child : button(12)->childItems())
        if (child->property("message").toString() == u"Error displaying Button")
            error = child;
    ASSERT_TRUE(error);
    EXPECT_EQ(error->property("details").toString(),
              QStringLiteral("\"icon\" must be specified together with \"content\""));
    EXPECT_FALSE(widgetOf(12)->hasError()); // the button itself still shows
    // A text button without a label is an empty text button; a Text inside takes the label style.
    EXPECT_EQ(geometryOf(13).size(), QSizeF(64, 40));
    EXPECT_EQ(widgetOf(15)->element()->property("color").value<QColor>(), themeOf(10)->primary());
    // Giving the label drops the error.
    patch(12, R"([[0], [0, 0, "content", "Now"]])");
    bool stillThere = false;
    for (QQuickItem *child : button(12)->childItems())
        stillThere |= child->property("message").toString() == u"Error displaying Button" && child->isVisible() &&
                      child->parentItem();
    EXPECT_FALSE(stillThere);
}

TEST_F(MaterialButtons, StylesAndComponentThemesLayerOverTheDefaults)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme": {"filled_button_theme": {"style": {"bgcolor": "#00ff00"}},
        "text_button_theme": {"style": {"color": {"hovered": "#0000ff", "default": "#123456"}}}}, "controls": [
        {"_c": "FilledButton", "_i": 11, "content": "Themed"},
        {"_c": "FilledButton", "_i": 12, "content": "Own", "bgcolor": "#ff0000"},
        {"_c": "FilledButton", "_i": 13, "content": "Style", "bgcolor": "#ff0000", "style": {"bgcolor": "#0000ff",
          "shape": {"_type": "roundedRectangle", "radius": 0}, "padding": 4, "text_style": {"size": 20}}},
        {"_c": "TextButton", "_i": 14, "content": "Text"},
        {"_c": "FilledButton", "_i": 15, "content": "Disabled", "bgcolor": "#ff0000", "disabled": true}
    ]})");
    const QImage image = grab();
    auto fillOf = [&](int64_t id) {
        const QRectF r = geometryOf(id);
        return pixelAt(image, (r.topLeft() + QPointF(3, r.height() / 2)).toPoint());
    };
    EXPECT_THAT(fillOf(11), NearColor(QColor("#00ff00"), 2));
    EXPECT_THAT(fillOf(12), NearColor(QColor("#ff0000"), 2));
    EXPECT_THAT(fillOf(13), NearColor(QColor("#0000ff"), 2));
    // A square shape fills the corner; the style's padding and text size.
    const QRectF r = geometryOf(13);
    EXPECT_THAT(pixelAt(image, (r.topLeft() + QPointF(0.5, 0.5)).toPoint()), NearColor(QColor("#0000ff"), 2));
    EXPECT_EQ(button(13)->stateLook().padding, EdgeInsets::all(4));
    EXPECT_EQ(button(13)->labelSlot()->style().textStyle->size, 20);
    EXPECT_EQ(button(13)->labelSlot()->style().textStyle->weight, button(11)->labelSlot()->style().textStyle->weight);
    EXPECT_EQ(button(14)->stateLook().foreground, QColor("#123456"));
    // A plain color of the control does not hold when disabled.
    EXPECT_EQ(button(15)->stateLook().fill.rgba(), withAlpha(themeOf(10)->onSurface(), 0.12).rgba());
}

TEST_F(MaterialButtons, FocusMethodAndUnknownMethods)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Button", "_i": 11, "content": "Focus me", "on_focus": true, "on_blur": true},
        {"_c": "Button", "_i": 12, "content": "Other"}
    ]})");
    focusWindow();
    EXPECT_FALSE(invoke(11, "focus").error.has_value());
    ASSERT_TRUE(waitForEvent("focus", 1));
    EXPECT_TRUE(button(11)->interaction()->hasActiveFocus());
    EXPECT_EQ(invoke(11, "shake").error, QStringLiteral("Unknown Button method: shake"));
    invoke(12, "focus");
    ASSERT_TRUE(waitForEvent("blur", 1));
    EXPECT_EQ(events("blur").front().target, 11);
}

TEST_F(MaterialButtons, AutofocusTakesFocusWhenShown)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Button", "_i": 11, "content": "One"},
        {"_c": "Button", "_i": 12, "content": "Auto", "autofocus": true, "on_focus": true}
    ]})");
    focusWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(12)->interaction()->hasActiveFocus(); }, 2000));
}

TEST_F(MaterialButtons, AdaptiveButtonsTakeTheCupertinoFormOnApplePlatforms)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "AdaptiveButton", "_i": 11, "content": "Adaptive", "adaptive": true, "on_click": true},
        {"_c": "FilledButton", "_i": 12, "content": "Filled", "adaptive": true},
        {"_c": "FilledTonalButton", "_i": 13, "content": "Tinted", "adaptive": true},
        {"_c": "Button", "_i": 14, "content": "Not adaptive"}
    ]})");
    auto cupertino = [&](int64_t id) { return qobject_cast<AdaptiveButtonItem *>(button(id))->isCupertino(); };
    for (int64_t id : {11, 12, 13, 14})
        EXPECT_FALSE(cupertino(id));
    deliverPatch(1, R"([[0], [0, 0, "platform", "macos"]])");
    grab();
    EXPECT_TRUE(cupertino(11));
    EXPECT_TRUE(cupertino(12));
    EXPECT_TRUE(cupertino(13));
    EXPECT_FALSE(cupertino(14));
    const ThemeObject *t = themeOf(10);
    // Filled: on-primary on primary; tinted: primary on a primary tint; plain: primary on nothing.
    EXPECT_EQ(button(12)->stateLook().fill, t->primary());
    EXPECT_EQ(button(12)->stateLook().foreground, t->onPrimary());
    EXPECT_EQ(button(13)->stateLook().fill.rgb(), t->primary().rgb());
    EXPECT_LT(button(13)->stateLook().fill.alphaF(), 0.5);
    EXPECT_EQ(button(11)->stateLook().fill.alpha(), 0);
    EXPECT_GE(geometryOf(11).height(), 44); // the large size
    // Pressed, it fades instead of showing a state layer; it still clicks.
    ASSERT_TRUE(button(11)->pressFade());
    const QPoint at = geometryOf(11).center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button(11)->pressed(); }, 2000));
    EXPECT_NEAR(button(11)->pressFade()->targetOpacity(), 0.4, 1e-9);
    EXPECT_EQ(button(11)->surface()->stateLayerOpacity(), 0);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForEvent("click", 1));
    EXPECT_EQ(invoke(11, "shake").error, QStringLiteral("Unknown CupertinoButton method: shake"));
    // Back on Linux, the Material form again.
    deliverPatch(1, R"([[0], [0, 0, "platform", "linux"]])");
    grab();
    EXPECT_FALSE(cupertino(11));
    EXPECT_EQ(button(11)->pressFade(), nullptr);
}

} // namespace
