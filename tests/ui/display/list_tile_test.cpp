// List tiles rendered offscreen: heights by lines and density, the styles their parts give the
// controls inside (and again after a theme change), selected and disabled colors, the state
// layer cut to the shape, the order of a tap's actions with "toggle_inputs" and "url", keyboard
// focus and activation, and the iOS-style tile's pressed background. Leaves a sheet of tiles in
// light and dark with HARBOLT_TEST_IMAGES.

#include "controls/display/list_tile_item.h"
#include "kit/content_slot.h"
#include "kit/kit_tokens.h"
#include "render/control_widget.h"
#include "render/list_tile_clicks.h"
#include "support/render_fixture.h"
#include "utils/icons.h"
#include "utils/url_value.h"

#include <QElapsedTimer>
#include <QGuiApplication>

namespace {

// "TestToggle" (tests/ui/qml/TestToggle.qml): an input that follows the tile's click scope.
class ToggleExtension : public MivoExtension {
public:
    // Gives an element spec only for controls of type "TestToggle" and returns nullopt for every
    // other type.
    std::optional<ElementSpec> createWidget(const ElementKey &key, const Control &control) const override
    {
        // Built once on the first call and kept in static storage, because the returned spec holds
        // a pointer to it that must stay valid after this call returns.
        static const ElementType toggle{"TestToggle", HARBOLT_TEST_QML("TestToggle.qml"), KeyRule::Plain,
                                        WrapperKind::Layout};
        if (control.type() == "TestToggle")
            return ElementSpec{&toggle, key};
        return std::nullopt;
    }
};

// Each test renders a control tree from JSON, then reads geometry, pixels, element properties and
// sent events through RenderTest helpers.
class ListTileRender : public RenderTest {
protected:
    // What the URL opener was asked, with the number of events sent before it was.
    std::vector<std::pair<QString, size_t>> opened;

    // The toggle extension has to be in the options given to start, so TestToggle controls can be
    // built. The opener records each URL together with the number of events already sent, which
    // lets the tap test place the opening between the toggle's change and the tile's click.
    void SetUp() override
    {
        start([](MivoAppOptions &o) { o.extensions.push_back(std::make_shared<ToggleExtension>()); });
        ASSERT_TRUE(registerIconFonts());
        setUrlOpener([this](const QUrl &url, UrlLaunchMode) {
            opened.emplace_back(url.toString(), events().size());
            // Returning true reports the URL as opened.
            return true;
        });
    }
    void TearDown() override
    {
        // The opener set in SetUp captures `this`. Swapping in one that captures nothing, before
        // the base teardown, means no later call can reach a fixture that is being destroyed.
        setUrlOpener([](const QUrl &, UrlLaunchMode) { return false; });
        RenderTest::TearDown();
    }

    // Null when no widget has that id, or when its element is not a TileItem.
    TileItem *tile(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<TileItem *>(w->element()) : nullptr;
    }
    // The color a Text control draws in, and its font.
    QColor textColor(int64_t id) const { return widgetOf(id)->element()->property("color").value<QColor>(); }
    // The font comes from the element's "font" property, the same way textColor reads "color".
    QFont textFont(int64_t id) const { return widgetOf(id)->element()->property("font").value<QFont>(); }
    // The color an Icon control draws its glyph in.
    QColor iconColor(int64_t id) const
    {
        // Takes the first child item. With no children the result is an invalid QColor, so the
        // comparison fails instead of dereferencing nothing.
        const QList<QQuickItem *> children = widgetOf(id)->element()->childItems();
        return children.isEmpty() ? QColor() : children.front()->property("color").value<QColor>();
    }
    // Every test here gives id 10 to its outermost control, so this is the theme in force for the
    // whole tree.
    ThemeObject *theme() const { return widgetOf(10)->theme(); }

    void focusWindow()
    {
        // Key events only reach an active window. The assert stops the test if activation does not
        // happen.
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// The icon's code as a decimal string, so it can be spliced into the JSON as a number.
std::string icon()
{
    return std::to_string(iconCode(IconSet::Material, 4));
}

// Scales the existing alpha instead of replacing it. An opaque color with 0.38 ends with alpha
// 0.38; a color already at 0.5 would end at 0.19.
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(c.alphaF() * alpha));
    return c;
}

// `top` over opaque `bottom`.
QColor blend(const QColor &top, const QColor &bottom)
{
    // Source-over compositing onto an opaque color. For on-surface at 8 % over white, each channel
    // is c·0.08 + 1·0.92, and the result is opaque.
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + bottom.redF() * (1 - a)),
                            float(top.greenF() * a + bottom.greenF() * (1 - a)),
                            float(top.blueF() * a + bottom.blueF() * (1 - a)));
}

// Only red, green and blue are compared, so alpha is ignored. The default tolerance of 2 per
// channel absorbs rounding between blend and the rendered pixel.
bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(ListTileRender, HeightsFollowLinesDenseAndDensity)
{
    struct Case {
        const char *theme; // the column's theme
        const char *tile;  // the tile's own properties
        // Expected heights of the one-line, two-line and three-line tile.
        double one, two, three;
    };
    // Standard density gives 56/72/88, and each step down removes 4 px. Precedence runs as
    // follows: the tile's own density beats list_tile_theme, which beats the theme's density.
    // "COMPACT" in capitals is still read as compact. Dense under standard gives 48/64/76, and
    // min_height 100 lifts all three heights.
    const Case cases[] = {
        {"{}", R"("visual_density": "standard")", 56, 72, 88},
        {"{}", R"("visual_density": "comfortable")", 52, 68, 84},
        {"{}", R"("visual_density": "compact")", 48, 64, 80},
        // The theme's default is the platform's density: compact on a desktop.
        {"{}", "", 48, 64, 80},
        {R"({"visual_density": "comfortable"})", "", 52, 68, 84},
        {R"({"visual_density": "compact", "list_tile_theme": {"visual_density": "standard"}})", "", 56, 72, 88},
        {R"({"list_tile_theme": {"visual_density": "standard"}})", R"("visual_density": "COMPACT")", 48, 64, 80},
        {R"({"list_tile_theme": {"visual_density": "standard", "dense": true}})", "", 48, 64, 76},
        {R"({"list_tile_theme": {"min_height": 100}})", R"("visual_density": "standard")", 100, 100, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + c.tile);
        // The comma is added only when the tile has properties of its own, so an empty string
        // leaves the JSON valid.
        const std::string own = *c.tile ? std::string(", ") + c.tile : std::string();
        // Each case renders a fresh column of three tiles that differ only in title, subtitle and
        // is_three_line.
        show(std::string(R"({"_c": "TestColumn", "_i": 10, "theme": )") + c.theme + R"(, "controls": [
            {"_c": "ListTile", "_i": 11, "width": 300, "title": "One")" +
             own + R"(},
            {"_c": "ListTile", "_i": 12, "width": 300, "title": "One", "subtitle": "Two")" +
             own + R"(},
            {"_c": "ListTile", "_i": 13, "width": 300, "title": "One", "subtitle": "Two", "is_three_line": true)" +
             own + R"(}]})");
        EXPECT_EQ(geometryOf(11).size(), QSizeF(300, c.one));
        EXPECT_EQ(geometryOf(12).size(), QSizeF(300, c.two));
        EXPECT_EQ(geometryOf(13).size(), QSizeF(300, c.three));
    }
}

TEST_F(ListTileRender, ControlsInsideTakeTheStylesOfTheirParts)
{
    const std::string i = icon();
    // Both theme and dark_theme are set, so switching theme_mode to dark later has a dark theme to
    // use.
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 380, "leading": {"_c": "Icon", "_i": 12, "icon": )" +
         i + R"(},
         "title": {"_c": "Text", "_i": 13, "value": "Title"}, "subtitle": {"_c": "Text", "_i": 14, "value": "Subtitle"},
         "trailing": {"_c": "Text", "_i": 15, "value": "9+"}},
        {"_c": "ListTile", "_i": 21, "width": 380, "selected": true, "leading": {"_c": "Icon", "_i": 22, "icon": )" +
         i + R"(},
         "title": {"_c": "Text", "_i": 23, "value": "Selected"}},
        {"_c": "ListTile", "_i": 31, "width": 380, "disabled": true, "leading": {"_c": "Icon", "_i": 32, "icon": )" +
         i + R"(},
         "title": {"_c": "Text", "_i": 33, "value": "Disabled"}},
        {"_c": "ListTile", "_i": 41, "width": 380, "icon_color": "#ff0000", "text_color": "#0000ff",
         "title_text_style": {"size": 30}, "leading": {"_c": "Icon", "_i": 42, "icon": )" +
         i + R"(},
         "title": {"_c": "Text", "_i": 43, "value": "Own colors"}},
        {"_c": "ListTile", "_i": 51, "width": 380, "style": "drawer", "leading": {"_c": "Icon", "_i": 52, "icon": )" +
         i +
         R"(, "color": "#00ff00"}, "title": {"_c": "Text", "_i": 53, "value": "Drawer", "color": "#00ff00"}}
    ]})");
    saveForReview(grab(), "list_tile_children");
    // The patch at the end of the light pass switches the tree to dark. The patch after the dark
    // pass sets dark again and changes nothing.
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        const ThemeObject *t = theme();
        // Confirms the mode patch took effect before any color is compared against this theme.
        ASSERT_EQ(t->isDark(), std::string(mode) == "dark");
        // The parts' defaults: icons on-surface-variant, the title in body large on-surface, the
        // subtitle in body medium and the trailing text in label small, both on-surface-variant.
        EXPECT_EQ(iconColor(12), t->onSurfaceVariant());
        EXPECT_EQ(textColor(13), t->onSurface());
        // 16, 14 and 11 px are the body large, body medium and label small sizes named above.
        EXPECT_EQ(textFont(13).pixelSize(), 16);
        EXPECT_EQ(textColor(14), t->onSurfaceVariant());
        EXPECT_EQ(textFont(14).pixelSize(), 14);
        EXPECT_EQ(textColor(15), t->onSurfaceVariant());
        EXPECT_EQ(textFont(15).pixelSize(), 11);
        // Selected: primary; disabled: on-surface at 38 %.
        EXPECT_EQ(iconColor(22), t->primary());
        EXPECT_EQ(textColor(23), t->primary());
        // Compared as rgba so the 38 % alpha is checked too, not just the hue.
        EXPECT_EQ(iconColor(32).rgba(), withAlpha(t->onSurface(), 0.38).rgba());
        EXPECT_EQ(textColor(33).rgba(), withAlpha(t->onSurface(), 0.38).rgba());
        // The tile's own colors and style; a control's own color wins over its part's.
        EXPECT_EQ(iconColor(42), QColor("#ff0000"));
        EXPECT_EQ(textColor(43), QColor("#0000ff"));
        EXPECT_EQ(textFont(43).pixelSize(), 30);
        EXPECT_EQ(iconColor(52), QColor("#00ff00"));
        EXPECT_EQ(textColor(53), QColor("#00ff00"));
        // In drawer style the title is 14 px and medium weight, while its color comes from the
        // Text control's own color.
        EXPECT_EQ(textFont(53).pixelSize(), 14); // label large in drawers
        EXPECT_EQ(textFont(53).weight(), QFont::Medium);

        // Sets theme_mode of control 10 to dark for the next pass.
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
    saveForReview(grab(), "list_tile_children_dark");
}

// Texts given as strings and Text controls given as parts look the same, at first and after the
// brightness changes at run time, also for tiles added by a patch as a program adds them.
TEST_F(ListTileRender, StringAndControlPartsShareTheirStyleAcrossThemeChanges)
{
    // String parts come first, built when the tree is shown.
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "controls": [
        {"_c": "ListTile", "_i": 11, "width": 380, "title": "String title", "subtitle": "String subtitle"}]})");
    // The second tile, with Text controls as parts, arrives by a patch into the column rather than
    // in the first show.
    patch(10, R"([[0, {"controls": [1]}], [1, 1, 1, {"_c": "ListTile", "_i": 21, "width": 380,
        "title": {"_c": "Text", "_i": 22, "value": "Text title"},
        "subtitle": {"_c": "Text", "_i": 23, "value": "Text subtitle"}}]])");
    // String parts have no control id, so their items are reached through the tile's title or
    // subtitle slot. Null is returned at any missing step.
    auto label = [this](int64_t id, bool subtitle) {
        auto *t = qobject_cast<ListTileItem *>(tile(id));
        ContentSlot *slot = t ? (subtitle ? t->subtitleSlot() : t->titleSlot()) : nullptr;
        return slot ? slot->contentItem() : nullptr;
    };
    // Ending on light again checks that the restyle goes back as well as forward.
    for (const char *mode : {"light", "dark", "light"}) {
        SCOPED_TRACE(mode);
        // Mode is patched on every pass, including the first, where it is already light.
        patch(10, std::string(R"([[0], [0, 0, "theme_mode", ")") + mode + "\"]]");
        const ThemeObject *t = theme();
        ASSERT_EQ(t->isDark(), std::string(mode) == "dark");
        QQuickItem *title = label(11, false), *subtitle = label(11, true);
        ASSERT_TRUE(title && subtitle);
        // The string-made labels must match the same theme colors and sizes as the Text controls
        // below.
        EXPECT_EQ(title->property("color").value<QColor>(), t->onSurface());
        EXPECT_EQ(subtitle->property("color").value<QColor>(), t->onSurfaceVariant());
        EXPECT_EQ(textColor(22), t->onSurface());
        EXPECT_EQ(textColor(23), t->onSurfaceVariant());
        EXPECT_EQ(title->property("font").value<QFont>().pixelSize(), 16);
        EXPECT_EQ(textFont(22).pixelSize(), 16);
        EXPECT_EQ(subtitle->property("font").value<QFont>().pixelSize(), 14);
        EXPECT_EQ(textFont(23).pixelSize(), 14);
    }
}

TEST_F(ListTileRender, SelectedTilesAndTheirColors)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "Plain", "bgcolor": "#00ff00", "selected_tile_color": "#ff0000"},
        {"_c": "ListTile", "_i": 12, "width": 300, "title": "Selected", "selected": true, "bgcolor": "#00ff00",
         "selected_tile_color": "#ff0000", "selected_color": "#0000ff"}
    ]})");
    const QImage image = grab();
    // A point 4 px inside the top-right corner is clear of the title. The unselected tile shows
    // its bgcolor; the selected tile shows selected_tile_color in place of bgcolor.
    EXPECT_EQ(pixelAt(image, (geometryOf(11).topRight() + QPoint(-4, 4)).toPoint()), QColor("#00ff00"));
    EXPECT_EQ(pixelAt(image, (geometryOf(12).topRight() + QPoint(-4, 4)).toPoint()), QColor("#ff0000"));
    // The selected color tints the title.
    EXPECT_TRUE(geometryOf(12).contains(colorBounds(image, QColor("#0000ff"), 40)));
    EXPECT_TRUE(colorBounds(image, QColor("#0000ff"), 40).isValid());

    // Selecting and unselecting restyles the same element.
    QQuickItem *element = widgetOf(11)->element();
    patch(11, R"([[0], [0, 0, "selected", true]])");
    EXPECT_EQ(widgetOf(11)->element(), element);
    EXPECT_EQ(pixelAt(grab(), (geometryOf(11).topRight() + QPoint(-4, 4)).toPoint()), QColor("#ff0000"));
    auto *title = qobject_cast<ListTileItem *>(element)->titleSlot();
    ASSERT_TRUE(title);
    // Tile 11 sets no selected_color, so its title falls back to the theme's primary.
    EXPECT_EQ(title->style().textStyle->color, theme()->primary());
}

TEST_F(ListTileRender, TheStateLayerIsCutToTheShape)
{
    // A rounded rectangle of radius 24, and a stadium, both with clicks so a hover layer is drawn.
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "Rounded", "on_click": true,
         "shape": {"_type": "roundedRectangle", "radius": 24}},
        {"_c": "ListTile", "_i": 12, "width": 300, "title": "Own hover color", "on_click": true, "hover_color": "#ff0000",
         "shape": {"_type": "stadium"}}
    ]})");
    for (int64_t id : {11, 12}) {
        SCOPED_TRACE(id);
        QQuickItem *element = widgetOf(id)->element();
        // The element's rectangle in scene coordinates, which match window pixels in grab.
        const QRectF r(element->mapToScene(QPointF(0, 0)), element->size());
        // 40 px in from the right edge at mid-height: clear of the title on the left and of the
        // rounded ends.
        const QPoint inside = (r.topRight() + QPointF(-40, r.height() / 2)).toPoint();
        // 1 px inside the top-left corner, outside either rounded shape, so it must stay white
        // even while the tile is hovered.
        const QPoint corner = (r.topLeft() + QPointF(1, 1)).toPoint();
        // A point away from both 300-wide tiles, so neither starts out hovered.
        QTest::mouseMove(window.get(), QPoint(390, 290));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile(id)->hovered(); }, 2000));
        // With no bgcolor the tile shows the white behind it until hovered.
        EXPECT_EQ(pixelAt(grab(), inside), QColor(Qt::white));
        QTest::mouseMove(window.get(), inside);
        ASSERT_TRUE(QTest::qWaitFor([&] { return tile(id)->hovered(); }, 2000));
        const QImage hovered = grab();
        saveForReview(hovered, ("list_tile_hovered_" + std::to_string(id)).c_str());
        // Tile 11 gets the default layer, on-surface at 8 % over white. Tile 12's own hover_color
        // is drawn as given.
        const QColor expected = id == 11 ? blend(withAlpha(theme()->onSurface(), 0.08), Qt::white) : QColor("#ff0000");
        // Near, not equal, because the blend is computed in floats and the render rounds. The
        // message prints the actual color.
        EXPECT_TRUE(near(pixelAt(hovered, inside), expected)) << pixelAt(hovered, inside).name().toStdString();
        // Still white at the corner, so the layer is clipped to the shape rather than filling the
        // bounding box.
        EXPECT_EQ(pixelAt(hovered, corner), QColor(Qt::white));
        // Moving away clears hover, so the next tile starts from an unhovered window.
        QTest::mouseMove(window.get(), QPoint(390, 290));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tile(id)->hovered(); }, 2000));
    }
}

TEST_F(ListTileRender, ATapTogglesTheInputsThenOpensTheUrlThenSendsClick)
{
    // Tile 11 combines toggle_inputs, url and on_click. Tile 13 is the same but disabled. Tile 15
    // clicks without toggle_inputs.
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "Toggle, open, click", "toggle_inputs": true,
         "url": "https://example.com/a", "on_click": true, "leading": {"_c": "TestToggle", "_i": 12}},
        {"_c": "ListTile", "_i": 13, "width": 300, "title": "Disabled", "toggle_inputs": true, "disabled": true,
         "url": "https://example.com/b", "on_click": true, "leading": {"_c": "TestToggle", "_i": 14}},
        {"_c": "ListTile", "_i": 15, "width": 300, "title": "Without toggle_inputs", "on_click": true,
         "leading": {"_c": "TestToggle", "_i": 16}}
    ]})");
    // A disabled tile handles no tap, even with a URL; a tile without "toggle_inputs" toggles nothing.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(13).center().toPoint());
    // Tile 13 is clicked first. If it had sent a click, that click would be first in the list, so
    // checking the front target is 15 proves it sent none.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(15).center().toPoint());
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 15);
    // Neither toggle changed: the disabled tile handled nothing, and tile 15 gives its toggle no
    // click scope.
    EXPECT_TRUE(events("change").empty());
    EXPECT_TRUE(opened.empty());
    // A disabled tile has no interaction item at all.
    EXPECT_FALSE(tile(13)->interaction());
    EXPECT_FALSE(ListTileClicks::enclosing(widgetOf(16)));

    // Clears the events sent so far, so the next tap's events start at index 0.
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click"));
    const std::vector<ControlEventBody> sent = events();
    // Exactly two events: the toggle's change, then the tile's click.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, QStringLiteral("change"));
    EXPECT_EQ(sent[0].target, 12);
    EXPECT_EQ(sent[0].data, Value(true));
    EXPECT_EQ(sent[1].name, QStringLiteral("click"));
    EXPECT_EQ(sent[1].target, 11);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].first, QStringLiteral("https://example.com/a"));
    // One event, the change, had been sent when the opener was called, which places the opening
    // between the toggle and the click.
    EXPECT_EQ(opened[0].second, 1u); // after the toggle, before the click
    // Reads the toggle's pixel, so it shows that its drawing changed and not only that an event
    // was sent.
    EXPECT_EQ(pixelAt(grab(), geometryOf(12).center().toPoint()), QColor("#00ff00"));

    // Turning "toggle_inputs" off takes the scope away.
    patch(11, R"([[0], [0, 0, "toggle_inputs", false]])");
    EXPECT_FALSE(ListTileClicks::enclosing(widgetOf(12)));
}

TEST_F(ListTileRender, ClickScopesNest)
{
    // Stack items are destroyed in reverse order, leaf first, so children go before their parents.
    QQuickItem outer, inner, leaf;
    inner.setParentItem(&outer);
    leaf.setParentItem(&inner);
    EXPECT_FALSE(ListTileClicks::enclosing(&leaf));
    ListTileClicks *outerScope = ListTileClicks::install(&outer);
    // Installing on an item that already has a scope returns the existing one.
    EXPECT_EQ(ListTileClicks::install(&outer), outerScope);
    // The lookup walks up the ancestors to the nearest scope.
    EXPECT_EQ(ListTileClicks::enclosing(&leaf), outerScope);
    ListTileClicks *innerScope = ListTileClicks::install(&inner);
    // The inner scope is nearer to the leaf, so it shadows the outer one.
    EXPECT_EQ(ListTileClicks::enclosing(&leaf), innerScope);
    // An item's own scope counts for the item itself.
    EXPECT_EQ(ListTileClicks::enclosing(&outer), outerScope);
    ListTileClicks::remove(&inner);
    // After removal, the lookup falls through to the outer scope again.
    EXPECT_EQ(ListTileClicks::enclosing(&leaf), outerScope);
}

TEST_F(ListTileRender, TabFocusesWithARingAndSpaceOrEnterClick)
{
    // Sizes the window so all four tiles are laid out on screen.
    window->resize(400, 300);
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "First", "on_click": true},
        {"_c": "ListTile", "_i": 12, "width": 300, "title": "Second", "on_click": true, "on_focus": true, "on_blur": true},
        {"_c": "ListTile", "_i": 13, "width": 300, "title": "Not focusable"},
        {"_c": "CupertinoListTile", "_i": 14, "width": 300, "title": "iOS row", "on_click": true}
    ]})");
    focusWindow();
    // The first Tab reaches tile 11, the first tile that handles clicks.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile(11)->focusVisible(); }, 2000));
    // The ring lies outside the tile, in the theme's secondary color.
    const QRectF first = geometryOf(11);
    const QImage ring = grab();
    saveForReview(ring, "list_tile_focus");
    // 3 px right of the tile's edge at mid-height, outside the tile. Tolerance 40 allows for the
    // ring's anti-aliasing.
    EXPECT_TRUE(near(pixelAt(ring, QPoint(int(first.right()) + 3, int(first.center().y()))), theme()->secondary(), 40));
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").back().target, 11);

    // Tile 12 has on_focus, so gaining focus sends a focus event to wait for.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(waitForEvent("focus"));
    EXPECT_EQ(events("focus").back().target, 12);
    EXPECT_TRUE(tile(12)->focusVisible());
    EXPECT_FALSE(tile(11)->focusVisible());
    QTest::keyClick(window.get(), Qt::Key_Return);
    // The count of 2 waits for a second click rather than returning on the first one already seen.
    ASSERT_TRUE(waitForEvent("click", 2));
    EXPECT_EQ(events("click").back().target, 12);
    // Tile 13 handles no clicks and has no interaction item, so the next Tab skips it and lands on
    // tile 14.
    EXPECT_FALSE(tile(13)->interaction());

    // The iOS-style row takes focus and clicks the same way.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile(14)->focusVisible(); }, 2000));
    // Key_Enter is the keypad key, unlike the Return used on tile 12, so both keys are exercised.
    QTest::keyClick(window.get(), Qt::Key_Enter);
    ASSERT_TRUE(waitForEvent("click", 3));
    EXPECT_EQ(events("click").back().target, 14);
    // Only tile 12 asked for blur events. It lost focus once, when Tab moved on to tile 14.
    EXPECT_TRUE(events("blur").size() == 1 && events("blur").front().target == 12);
}

TEST_F(ListTileRender, AutofocusTakesTheFocusOfATileThatHandlesClicks)
{
    // The window is activated before the tiles exist, so autofocus can take active focus as the
    // tiles are built.
    focusWindow();
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "Not this one", "on_click": true},
        {"_c": "ListTile", "_i": 12, "width": 300, "title": "This one", "on_click": true, "autofocus": true}
    ]})");
    // Tile 12 comes second yet takes focus, so focus follows autofocus rather than order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile(12)->interaction()->hasActiveFocus(); }, 2000));
    EXPECT_FALSE(tile(11)->interaction()->hasActiveFocus());
    // Space with no Tab pressed clicks the autofocused tile.
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_EQ(events("click").front().target, 12);
}

TEST_F(ListTileRender, LeadingAndTrailingFollowTheTitleAlignment)
{
    // A 20 × 20 leading and trailing part in a 120-high tile (min_height), least vertical padding 8.
    struct Case {
        const char *alignment;
        bool threeLine;
        double y;
    };
    // With 20-px parts in a 120-px tile: top gives 8, the least padding; center gives (120 − 20) /
    // 2 = 50; bottom gives 120 − 8 − 20 = 92. threeLine acts as top for three-line tiles and as
    // center otherwise. titleHeight gives 16.
    const Case cases[] = {
        {"threeLine", true, 8}, {"threeLine", false, 50}, {"titleHeight", false, 16},
        {"top", false, 8},      {"center", true, 50},     {"bottom", false, 92},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.alignment) + (c.threeLine ? " three lines" : ""));
        show(std::string(R"({"_c": "ListTile", "_i": 10, "width": 300, "min_height": 120, "title": "Title",
                             "subtitle": "Subtitle", "title_alignment": ")") +
             c.alignment + R"(", "is_three_line": )" + (c.threeLine ? "true" : "false") + R"(,
                             "leading": {"_c": "TestToggle", "_i": 11}, "trailing": {"_c": "TestToggle", "_i": 12}})");
        EXPECT_EQ(geometryOf(10).height(), 120);
        EXPECT_EQ(geometryOf(11).top(), c.y);
        EXPECT_EQ(geometryOf(12).top(), c.y);
        // Horizontal places are the same in every case: leading starts at 16 and trailing ends 24
        // from the right edge.
        EXPECT_EQ(geometryOf(11).left(), 16);
        EXPECT_EQ(geometryOf(12).right(), 300 - 24);
    }
}

TEST_F(ListTileRender, CupertinoTilesShowTheirPressedBackground)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoListTile", "_i": 11, "width": 300, "title": "Press me", "on_click": true},
        {"_c": "CupertinoListTile", "_i": 12, "width": 300, "title": "Own colors", "on_click": true,
         "bgcolor": "#00ff00", "bgcolor_activated": "#ff0000"},
        {"_c": "CupertinoListTile", "_i": 13, "width": 300, "title": "No taps", "bgcolor": "#00ff00"}
    ]})");
    // The gray a default tile is expected to show while pressed.
    const QColor gray4 = kit::cupertinoColor(kit::CupertinoColor::SystemGray4, false);
    struct Case {
        int64_t id;
        QColor idle, pressed;
    };
    // Tile 11 goes from white to gray4, and tile 12 from its bgcolor to bgcolor_activated. Tile 13
    // has no on_click, so pressing leaves it unchanged.
    const Case cases[] = {
        {11, Qt::white, gray4}, {12, QColor("#00ff00"), QColor("#ff0000")}, {13, QColor("#00ff00"), QColor("#00ff00")}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // 20 px in from the right and 10 down, clear of the title.
        const QPoint at = (geometryOf(c.id).topRight() + QPointF(-20, 10)).toPoint();
        EXPECT_EQ(pixelAt(grab(), at), c.idle);
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        // Grabbed between press and release, so the pressed state is still on screen.
        EXPECT_EQ(pixelAt(grab(), at), c.pressed);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        EXPECT_EQ(pixelAt(grab(), at), c.idle);
    }
    // Two clicks, from 11 and 12 in press order. Tile 13 sent none.
    ASSERT_TRUE(waitForEvent("click", 2));
    EXPECT_EQ(events("click")[0].target, 11);
    EXPECT_EQ(events("click")[1].target, 12);
}

TEST_F(ListTileRender, CupertinoPartsGiveTheirIosStyles)
{
    const std::string i = icon();
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoListTile", "_i": 11, "width": 380, "title": {"_c": "Text", "_i": 12, "value": "Title"},
         "subtitle": {"_c": "Text", "_i": 13, "value": "Subtitle"}, "additional_info": {"_c": "Text", "_i": 14, "value": "Info"},
         "leading": {"_c": "Icon", "_i": 15, "icon": )" +
         i + R"(}, "trailing": {"_c": "Icon", "_i": 16, "icon": )" + i + R"(}},
        {"_c": "CupertinoListTile", "_i": 21, "width": 380, "title": "Notched", "notched": true, "leading": )" +
         i + R"(},
        {"_c": "CupertinoListTile", "_i": 22, "width": 380, "title": "Plain", "leading": )" +
         i + R"(,
         "leading_size": 40, "leading_to_title": 4, "content_padding": {"left": 2, "right": 2}}
    ]})");
    saveForReview(grab(), "cupertino_list_tile_parts");
    using kit::CupertinoColor;
    EXPECT_EQ(textColor(12), kit::cupertinoColor(CupertinoColor::Label, false));
    // The title is 17 px and the subtitle 12 px. The additional info shares the subtitle's color.
    EXPECT_EQ(textFont(12).pixelSize(), 17);
    EXPECT_EQ(textColor(13), kit::cupertinoColor(CupertinoColor::SecondaryLabel, false));
    EXPECT_EQ(textFont(13).pixelSize(), 12);
    EXPECT_EQ(textColor(14), kit::cupertinoColor(CupertinoColor::SecondaryLabel, false));
    // The leading icon takes the theme's primary, while the trailing icon takes the tertiary label
    // color.
    EXPECT_EQ(iconColor(15), theme()->primary());
    EXPECT_EQ(iconColor(16), kit::cupertinoColor(CupertinoColor::TertiaryLabel, false));
    // Leading parts: centered in a square of "leading_size" after the padding, the title
    // "leading_to_title" after it.
    auto *notched = qobject_cast<TileItem *>(widgetOf(21)->element());
    auto *plain = qobject_cast<TileItem *>(widgetOf(22)->element());
    ASSERT_TRUE(notched && plain);
    // Collects the tile's direct ContentSlot children in child order. The asserts below read the
    // leading part first and the title second.
    auto slots = [](TileItem *t) {
        std::vector<ContentSlot *> out;
        for (QQuickItem *c : t->childItems())
            if (auto *s = qobject_cast<ContentSlot *>(c))
                out.push_back(s);
        return out;
    };
    const std::vector<ContentSlot *> n = slots(notched), p = slots(plain);
    // Each tile has just a leading part and a title, so two slots each.
    ASSERT_EQ(n.size(), 2u);
    ASSERT_EQ(p.size(), 2u);
    // Notched: padding 14, a 30 square, 12 to the title.
    EXPECT_DOUBLE_EQ(n[0]->x() + n[0]->width() / 2, 14 + 15);
    EXPECT_DOUBLE_EQ(n[1]->x(), 14 + 30 + 12);
    // The plain tile's own values give 2 + 40 / 2 = 22 for the center and 2 + 40 + 4 = 46 for the
    // title.
    EXPECT_DOUBLE_EQ(p[0]->x() + p[0]->width() / 2, 2 + 20);
    EXPECT_DOUBLE_EQ(p[1]->x(), 2 + 40 + 4);
    EXPECT_EQ(geometryOf(21).height(), 54);
}

TEST_F(ListTileRender, SheetOfTilesInLightAndDark)
{
    // Both the window and the view are resized, so all eight tiles fit in the image.
    window->resize(400, 720);
    view->setSize(QSizeF(400, 720));
    const std::string i = icon();
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        // Each pass shows a new tree in the given mode, with a surface background behind the
        // tiles.
        show(std::string(R"({"_c": "Container", "_i": 10, "theme_mode": ")") + mode +
             R"(", "theme": {}, "dark_theme": {},
            "bgcolor": "surface", "content": {"_c": "TestColumn", "_i": 20, "controls": [
            {"_c": "ListTile", "_i": 21, "width": 400, "leading": )" +
             i + R"(, "title": "One-line tile", "trailing": )" + i + R"(, "on_click": true},
            {"_c": "ListTile", "_i": 22, "width": 400, "leading": )" +
             i + R"(, "title": "Selected tile", "subtitle": "Supporting text", "selected": true},
            {"_c": "ListTile", "_i": 23, "width": 400, "leading": )" +
             i + R"(, "title": "Disabled tile", "subtitle": "Supporting text", "disabled": true},
            {"_c": "ListTile", "_i": 24, "width": 400, "leading": )" +
             i + R"(, "title": "Three-line tile", "is_three_line": true,
             "subtitle": "Supporting text that runs over two lines because it is long enough to wrap here", "trailing": {"_c": "Text", "_i": 25, "value": "9+"}},
            {"_c": "ListTile", "_i": 26, "width": 400, "title": "Drawer tile", "style": "drawer", "selected": true,
             "selected_tile_color": "secondaryContainer", "shape": {"_type": "stadium"}, "leading": )" +
             i + R"(},
            {"_c": "CupertinoListTile", "_i": 27, "width": 400, "title": "Cupertino tile", "subtitle": "Subtitle", "additional_info": "Info", "leading": )" +
             i + R"(, "trailing": )" + i + R"(},
            {"_c": "CupertinoListTile", "_i": 28, "width": 400, "title": "Notched tile", "notched": true, "additional_info": "Info", "leading": )" +
             i + R"(}
        ]}})");
        // The bottom-right corner lies outside every tile, so no hover layer appears in the saved
        // image.
        QTest::mouseMove(window.get(), QPoint(399, 719)); // nothing hovered
        const QImage image = grab();
        saveForReview(image, (std::string("list_tile_sheet_") + mode).c_str());
        // Every id from 21 to 28, including the trailing Text 25, must have built without an
        // error.
        for (int64_t id = 21; id <= 28; ++id)
            EXPECT_FALSE(widgetOf(id)->hasError()) << id;
    }
}

} // namespace
