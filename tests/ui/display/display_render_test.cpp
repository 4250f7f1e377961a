// The display controls rendered offscreen: colors from the scheme, sizes and geometry of the
// Material components, list tile clicks, and a sheet of every control in light and dark.

#include "kit/surface.h"
#include "render/control_widget.h"
#include "support/render_fixture.h"
#include "utils/icons.h"

namespace {

class DisplayRender : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        ASSERT_TRUE(registerIconFonts());
    }
};

std::string sheet(const char *themeMode)
{
    const std::string icon = std::to_string(iconCode(IconSet::Material, 4));
    return std::string(R"({"_c": "TestColumn", "_i": 10, "theme_mode": ")") + themeMode +
           R"(", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "Text", "_i": 11, "value": "Display small", "theme_style": "displaySmall"},
        {"_c": "Text", "_i": 12, "value": "Body medium text in the default style", "width": 380},
        {"_c": "Icon", "_i": 13, "icon": )" +
           icon + R"(},
        {"_c": "Card", "_i": 14, "width": 380, "content": {"_c": "Text", "_i": 15, "value": "Elevated card", "margin": 16}},
        {"_c": "Card", "_i": 16, "width": 380, "variant": "outlined", "content": {"_c": "Text", "_i": 17, "value": "Outlined card", "margin": 16}},
        {"_c": "Divider", "_i": 18, "width": 380},
        {"_c": "ProgressBar", "_i": 19, "value": 0.4, "width": 380},
        {"_c": "TestRow", "_i": 20, "controls": [
            {"_c": "ProgressRing", "_i": 21, "value": 0.7},
            {"_c": "CupertinoActivityIndicator", "_i": 22, "progress": 0.75, "margin": 8},
            {"_c": "CircleAvatar", "_i": 23, "content": "AB", "margin": 4},
            {"_c": "Placeholder", "_i": 24, "width": 60, "height": 36}
        ]},
        {"_c": "ListTile", "_i": 25, "width": 380, "leading": )" +
           icon + R"(, "title": "One-line tile", "trailing": )" + icon + R"(},
        {"_c": "ListTile", "_i": 26, "width": 380, "leading": )" +
           icon + R"(, "title": "Two-line tile", "subtitle": "Supporting text", "selected": true},
        {"_c": "CupertinoListTile", "_i": 27, "width": 380, "title": "Cupertino tile", "additional_info": "Info", "leading": )" +
           icon + R"(}
    ]})";
}

TEST_F(DisplayRender, SheetOfEveryControlInLightAndDark)
{
    window->resize(400, 720);
    view->setSize(QSizeF(400, 720));
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        show(sheet(mode));
        const QImage image = grab();
        saveForReview(image, (std::string("display_sheet_") + mode).c_str());
        for (int64_t id = 11; id <= 27; ++id) {
            ControlWidget *w = widgetOf(id);
            ASSERT_TRUE(w) << id;
            EXPECT_FALSE(w->hasError()) << id;
        }
        ThemeObject *theme = widgetOf(10)->theme();
        EXPECT_EQ(theme->isDark(), std::string(mode) == "dark");
        // The elevated card's surface, the outlined card on the plain surface.
        const QRectF card = geometryOf(14);
        EXPECT_EQ(pixelAt(image, (card.topLeft() + QPointF(10, card.height() - 8)).toPoint()),
                  theme->surfaceContainerLow());
        EXPECT_EQ(pixelAt(image, (geometryOf(16).topLeft() + QPointF(4, 20)).toPoint()), theme->outlineVariant());
    }
}

TEST_F(DisplayRender, ColorsAndSizesComeFromTheScheme)
{
    const std::string icon = std::to_string(iconCode(IconSet::Material, 4));
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Divider", "_i": 11, "width": 200},
        {"_c": "Divider", "_i": 12, "width": 200, "height": 20, "thickness": 4, "color": "#ff0000", "leading_indent": 10},
        {"_c": "ProgressBar", "_i": 13, "value": 0.25, "width": 200, "color": "#00ff00"},
        {"_c": "Icon", "_i": 14, "icon": )" +
         icon + R"(, "size": 40},
        {"_c": "Icon", "_i": 15, "icon": )" +
         icon + R"(, "color": "#0000ff"},
        {"_c": "Card", "_i": 16, "variant": "filled", "content": {"_c": "Placeholder", "_i": 17, "width": 40, "height": 40, "color": "#ff00ff"}},
        {"_c": "Icon", "_i": 18, "icon": 262144, "size": 30}
    ]})");
    const QImage image = grab();
    saveForReview(image, "display_colors");
    ThemeObject *theme = view->scopeTheme();

    // Divider: a 16-pixel band across the width with a 1-pixel outline-variant line in the
    // middle. Its "width" and "height" are not the common size.
    const QRectF d = geometryOf(11);
    EXPECT_EQ(d.size(), QSizeF(400, 16));
    EXPECT_EQ(pixelAt(image, QPoint(100, int(d.top()) + 8)), theme->outlineVariant());
    EXPECT_EQ(pixelAt(image, QPoint(100, int(d.top()) + 6)), QColor(Qt::white));
    EXPECT_EQ(geometryOf(12).size(), QSizeF(400, 20));
    const QRect line = colorBounds(image, Qt::red);
    EXPECT_EQ(line, QRect(10, int(geometryOf(12).top()) + 8, 390, 4));

    // Progress bar: 4 high, the value's fraction of the width in the bar's color.
    const QRectF bar = geometryOf(13);
    EXPECT_EQ(bar.size(), QSizeF(200, 4));
    // (The stop dot at the track's end has the bar's color too: look before it.)
    const QRect filled = colorBounds(image.copy(0, int(bar.top()), 190, 4), Qt::green, 30);
    EXPECT_NEAR(filled.width(), 50, 1);
    EXPECT_EQ(filled.left(), 0);
    EXPECT_EQ(pixelAt(image, QPoint(150, int(bar.top()) + 2)), theme->secondaryContainer());

    // Icons: their size, on-surface by default, their own color when given.
    EXPECT_EQ(geometryOf(14).size(), QSizeF(40, 40));
    EXPECT_TRUE(geometryOf(14).contains(colorBounds(image, theme->onSurface(), 10)));
    EXPECT_TRUE(colorBounds(image, theme->onSurface(), 10).isValid());
    EXPECT_TRUE(geometryOf(15).contains(colorBounds(image, Qt::blue, 40)));
    EXPECT_EQ(geometryOf(15).size(), QSizeF(24, 24));
    // An unknown icon set draws an empty icon of its size.
    EXPECT_EQ(geometryOf(18).size(), QSizeF(30, 30));

    // Filled card: its content inside the 4-pixel margin on surface-container-highest.
    EXPECT_EQ(geometryOf(16).size(), QSizeF(48, 48));
    EXPECT_EQ(colorBounds(image, QColor("#ff00ff")).topLeft(), (geometryOf(16).topLeft() + QPointF(4, 4)).toPoint());
    EXPECT_EQ(pixelAt(image, (geometryOf(16).topLeft() + QPointF(14, 24)).toPoint()), theme->surfaceContainerHighest());
}

// Cards: a 120 × 60 card (id 11) with `props` at (20, 20) of a stack (id 10, with `stackProps`),
// over the white window.
std::string cardAt(const std::string &props, const std::string &stackProps = "")
{
    return R"({"_c": "Stack", "_i": 10, "width": 400, "height": 300, "_internals": {"host_positioned": true}, )" +
           stackProps +
           R"( "controls": [{"_c": "Card", "_i": 11, "left": 20, "top": 20, "width": 120, "height": 60, )" + props +
           "}]}";
}

int grayAt(const QImage &image, QPointF p)
{
    return qGray(pixelAt(image, p.toPoint()).rgb());
}

TEST_F(DisplayRender, CardVariantsTakeTheirColorsElevationAndOutline)
{
    struct Case {
        const char *variant;
        QColor (ThemeObject::*fill)() const;
        bool shadow, outline;
    };
    const Case cases[] = {
        {"elevated", &ThemeObject::surfaceContainerLow, true, false},
        {"filled", &ThemeObject::surfaceContainerHighest, false, false},
        {"outlined", &ThemeObject::surface, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variant);
        show(cardAt(std::string(R"("variant": ")") + c.variant + R"(")"));
        const QImage image = grab();
        ThemeObject *theme = widgetOf(10)->theme();
        // The margin of 4 around a box of 112 × 52 at (24, 24).
        const QRectF box = geometryOf(11).adjusted(4, 4, -4, -4);
        EXPECT_EQ(pixelAt(image, box.center().toPoint()), (theme->*c.fill)());
        // Rounded by 12: the box's corner is not filled (at most the shadow's edge lies there).
        EXPECT_GE(grayAt(image, box.topLeft() + QPointF(1, 1)), 245);
        // The rows 2 pixels above and below the box.
        const QPointF above(box.center().x(), box.top() - 3), below(box.center().x(), box.bottom() + 2);
        EXPECT_EQ(grayAt(image, below) < grayAt(image, above), c.shadow)
            << grayAt(image, below) << " " << grayAt(image, above);
        EXPECT_EQ(pixelAt(image, QPoint(int(box.center().x()), int(box.top()))) == theme->outlineVariant(), c.outline);
    }
}

TEST_F(DisplayRender, CardElevationIsTheKitSurfaceShadow)
{
    // A card and a kit Surface of the same shape, size and elevation cast the same shadow.
    show(cardAt(R"("elevation": 6, "margin": 0, "bgcolor": "#ffffff")"));
    auto *surface = new Surface(window->contentItem());
    surface->setPosition(QPointF(220, 20));
    surface->setSize(QSizeF(120, 60));
    surface->setColor(Qt::white);
    surface->setRadius(12);
    surface->setElevation(6);
    surface->setShadowColor(widgetOf(10)->theme()->shadow());
    const QImage image = grab();
    saveForReview(image, "card_elevation");
    for (int dy = -8; dy <= 14; dy += 2)
        for (const int dx : {-6, 10, 60, 126}) {
            const QPoint card(20 + dx, 80 + dy), kit(220 + dx, 80 + dy);
            EXPECT_EQ(pixelAt(image, card), pixelAt(image, kit)) << dx << "," << dy;
        }
    EXPECT_LT(grayAt(image, QPointF(80, 84)), 245);
}

TEST_F(DisplayRender, CardShapeMarginAndThemeAreReadWhole)
{
    struct Case {
        const char *props, *column;
        QRectF box;   // where the card's surface lies
        QColor fill;  // at its centre
        QPoint clear; // a pixel of the box outside the shape
        QPoint side;  // on the shape's side (red, 2 wide), if any
    };
    const Case cases[] = {
        // A stadium with a side: the whole outlined border, not just a radius.
        {R"("margin": 0, "bgcolor": "#00ff00", "shape": {"_type": "stadium", "side": {"color": "#ff0000", "width": 2}})",
         "",
         QRectF(20, 20, 120, 60),
         Qt::green,
         {26, 24},
         {80, 20}},
        // A beveled corner of 20.
        {R"("margin": 0, "bgcolor": "#00ff00", "shape": {"_type": "beveledRectangle", "radius": 20})",
         "",
         QRectF(20, 20, 120, 60),
         Qt::green,
         {25, 25},
         {}},
        // Insets per side, decoded in C++.
        {R"("margin": {"left": 10, "top": 6, "right": 0, "bottom": 0}, "bgcolor": "#00ff00", "shape": {"_type": "roundedRectangle", "radius": 0})",
         "",
         QRectF(30, 26, 110, 54),
         Qt::green,
         {28, 40},
         {}},
        // The card theme: color, margin and shape when the card gives none.
        {"",
         R"("theme": {"card_theme": {"color": "#0000ff", "margin": 8, "shape": {"_type": "roundedRectangle", "radius": 20}}},)",
         QRectF(28, 28, 104, 44),
         Qt::blue,
         {29, 29},
         {}},
        // The card's own values win over the theme's.
        {R"("bgcolor": "#00ff00", "margin": 2)",
         R"("theme": {"card_theme": {"color": "#0000ff", "margin": 8}},)",
         QRectF(22, 22, 116, 56),
         Qt::green,
         {23, 23},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.props) + c.column);
        show(cardAt(std::string(c.props) + (std::string(c.props).empty() ? R"("elevation": 0)" : R"(, "elevation": 0)"),
                    c.column));
        const QImage image = grab();
        saveForReview(image, "card_shape");
        EXPECT_EQ(pixelAt(image, c.box.center().toPoint()), c.fill);
        EXPECT_EQ(pixelAt(image, c.box.topLeft().toPoint() - QPoint(1, 1)), QColor(Qt::white));
        EXPECT_EQ(pixelAt(image, c.clear), QColor(Qt::white));
        if (!c.side.isNull()) {
            EXPECT_EQ(pixelAt(image, c.side), QColor(Qt::red));
        }
    }
}

TEST_F(DisplayRender, CardBorderOnTheForegroundCoversTheContent)
{
    // An outlined card whose content fills it: the outline shows over the content unless the
    // card says otherwise.
    for (const bool foreground : {true, false}) {
        SCOPED_TRACE(foreground);
        show(cardAt(std::string(R"("variant": "outlined", "margin": 0, "show_border_on_foreground": )") +
                    (foreground ? "true" : "false") +
                    R"(, "content": {"_c": "Container", "_i": 12, "bgcolor": "#ff0000"})"));
        const QImage image = grab();
        const QColor edge = pixelAt(image, QPoint(80, 20));
        EXPECT_EQ(edge == widgetOf(10)->theme()->outlineVariant(), foreground) << edge.name().toStdString();
        EXPECT_EQ(pixelAt(image, QPoint(80, 50)), QColor(Qt::red));
    }
}

TEST_F(DisplayRender, ListTileHeightsFollowTheirLines)
{
    struct Case {
        const char *props;
        double height;
    };
    const Case cases[] = {
        {R"("title": "One")", 56},
        {R"("title": "One", "subtitle": "Two")", 72},
        {R"("title": "One", "subtitle": "Two", "is_three_line": true)", 88},
        {R"("title": "One", "dense": true)", 48},
        {R"("title": "One", "subtitle": "Two", "dense": true)", 64},
        {R"("title": "One", "min_height": 100)", 100},
    };
    // At the standard density (list_tile_test.cpp has the others).
    std::string controls;
    int64_t id = 20;
    for (const Case &c : cases)
        controls += (controls.empty() ? "" : ",") + std::string(R"({"_c": "ListTile", "_i": )") + std::to_string(id++) +
                    R"(, "width": 300, "visual_density": "standard", )" + c.props + "}";
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [)" + controls + "]}");
    id = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        EXPECT_EQ(geometryOf(id++).size(), QSizeF(300, c.height));
    }
}

TEST_F(DisplayRender, ListTileClicksAndLongPresses)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ListTile", "_i": 11, "width": 300, "title": "Click me", "on_click": true, "on_long_press": true},
        {"_c": "ListTile", "_i": 12, "width": 300, "title": "Disabled", "on_click": true, "disabled": true},
        {"_c": "ListTile", "_i": 13, "width": 300, "title": "Not subscribed"}
    ]})");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(12).center().toPoint());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(13).center().toPoint());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, geometryOf(11).center().toPoint());
    ASSERT_TRUE(waitForEvent("click"));
    ASSERT_EQ(events("click").size(), 1u);
    EXPECT_EQ(events("click").front().target, 11);
    EXPECT_TRUE(events("click").front().data.isNull());

    const QPoint at = geometryOf(11).center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(waitForEvent("long_press"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    EXPECT_EQ(events("long_press").front().target, 11);
}

// Insets, radii and constraints reach the elements decoded in C++, in every form the wire allows;
// a value the decoder cannot read counts as not set.
TEST_F(DisplayRender, IndicatorAndDividerGeometryIsDecodedInEveryForm)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "ProgressRing", "_i": 11, "value": 0.5},
        {"_c": "ProgressRing", "_i": 12, "value": 0.5, "padding": 5},
        {"_c": "ProgressRing", "_i": 13, "value": 0.5, "padding": {"left": 10, "top": 2}},
        {"_c": "ProgressRing", "_i": 14, "value": 0.5, "size_constraints": {"min_width": 60, "min_height": 50}},
        {"_c": "ProgressRing", "_i": 15, "value": 0.5, "size_constraints": {"max_width": 20, "max_height": 20}},
        {"_c": "Divider", "_i": 16, "thickness": 8, "color": "#ff0000", "radius": {"top_left": 4, "bottom_right": 4}},
        {"_c": "ProgressBar", "_i": 17, "value": 0.5, "width": 100, "border_radius": 2},
        {"_c": "ProgressRing", "_i": 18, "value": 0.5, "padding": "wide"}
    ]})");
    const std::pair<int64_t, QSizeF> sizes[] = {
        {11, {36, 36}}, {12, {46, 46}}, {13, {46, 38}}, {14, {60, 50}}, {15, {20, 20}}, {18, {36, 36}},
    };
    for (const auto &[id, size] : sizes)
        EXPECT_EQ(geometryOf(id).size(), size) << id;
    EXPECT_FALSE(widgetOf(16)->hasError());
    EXPECT_FALSE(widgetOf(17)->hasError());
    // The rounded line: its corner pixel is not red, its middle is.
    const QImage image = grab();
    const QRect line = colorBounds(image, Qt::red, 40);
    ASSERT_TRUE(line.isValid());
    EXPECT_NE(pixelAt(image, line.topLeft()), QColor(Qt::red));
    EXPECT_EQ(pixelAt(image, line.center()), QColor(Qt::red));
}

TEST_F(DisplayRender, ProgressRingStrokeSitsInsideOnOrOutsideItsBox)
{
    // A full red ring, 4 wide, in a 36 × 36 box at (10, 10): how far past the box it is painted.
    show(R"({"_c": "ProgressRing", "_i": 10, "value": 1, "stroke_width": 4, "color": "#ff0000", "margin": 10})");
    const QRect box(10, 10, 36, 36);
    struct Case {
        const char *align;
        int beyond;
    };
    const Case cases[] = {{"-1", 0}, {"0", 2}, {"1", 4}, {"0.5", 3}, {"null", 0}, {"-3", -4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.align);
        const QImage image = patch(10, std::string(R"([[0], [0, 0, "stroke_align", )") + c.align + "]]");
        saveForReview(image, "progress_ring_align");
        EXPECT_EQ(geometryOf(10), QRectF(box).adjusted(-10, -10, 10, 10)); // the box keeps its size
        const QRect ring = colorBounds(image, Qt::red, 90);
        const QRect expected = box.adjusted(-c.beyond, -c.beyond, c.beyond, c.beyond);
        EXPECT_NEAR(ring.left(), expected.left(), 1);
        EXPECT_NEAR(ring.top(), expected.top(), 1);
        EXPECT_NEAR(ring.right(), expected.right(), 1);
        EXPECT_NEAR(ring.bottom(), expected.bottom(), 1);
    }
}

TEST_F(DisplayRender, RequiredContentShowsTheErrorElement)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoListTile", "_i": 11},
        {"_c": "SelectionArea", "_i": 12},
        {"_c": "Semantics", "_i": 13, "label": "x"}
    ]})");
    const std::pair<int64_t, const char *> cases[] = {
        {11, "CupertinoListTile.title must be provided and visible"},
        {12, "SelectionArea.content must be provided and visible"},
        {13, "Semantics.content must be provided and visible"},
    };
    for (const auto &[id, message] : cases) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(id)->hasError(); }, 2000)) << id;
        EXPECT_EQ(widgetOf(id)->errorElement()->property("message").toString(), message);
    }
}

TEST_F(DisplayRender, ActivityIndicatorWithProgressDoesNotTurn)
{
    show(R"({"_c": "CupertinoActivityIndicator", "_i": 10, "progress": 0.5, "animating": true})");
    QQuickItem *e = widgetOf(10)->element();
    EXPECT_EQ(geometryOf(10).size(), QSizeF(20, 20));
    const QImage first = grab();
    QTest::qWait(300);
    EXPECT_EQ(grab(), first);
    EXPECT_EQ(e->property("__step").toInt(), 0);
}

// A control as the content sits in the middle of the circle at every radius and takes the
// avatar's text style (title medium in on-primary-container) or icon color, as a string does.
TEST_F(DisplayRender, CircleAvatarCentresAControlContentInItsStyle)
{
    ASSERT_TRUE(registerIconFonts());
    const std::string icon = std::to_string(iconCode(IconSet::Material, 4));
    show(R"({"_c": "TestColumn", "_i": 10, "spacing": 0, "controls": [
        {"_c": "CircleAvatar", "_i": 11, "radius": 40, "content": {"_c": "Text", "_i": 12, "value": "AB"}},
        {"_c": "CircleAvatar", "_i": 13, "radius": 12, "content": {"_c": "Text", "_i": 14, "value": "C"}},
        {"_c": "CircleAvatar", "_i": 15, "radius": 30, "content": {"_c": "Icon", "_i": 16, "icon": )" +
         icon + R"(}},
        {"_c": "CircleAvatar", "_i": 17, "radius": 30, "color": "#ff0000",
         "content": {"_c": "Text", "_i": 18, "value": "D"}},
        {"_c": "CircleAvatar", "_i": 19, "radius": 30, "content": "EF"}]})");
    saveForReview(grab(), "circle_avatar_content");
    const ThemeObject *t = widgetOf(10)->theme();
    for (auto [avatar, content] : {std::pair{11, 12}, {13, 14}, {15, 16}, {17, 18}}) {
        SCOPED_TRACE(content);
        const QRectF box = geometryOf(avatar), inner = geometryOf(content);
        EXPECT_GT(inner.width(), 0);
        EXPECT_NEAR(inner.center().x(), box.center().x(), 0.5);
        EXPECT_NEAR(inner.center().y(), box.center().y(), 0.5);
    }
    for (int text : {12, 14}) {
        EXPECT_EQ(widgetOf(text)->element()->property("color").value<QColor>(), t->onPrimaryContainer());
        EXPECT_EQ(widgetOf(text)->element()->property("font").value<QFont>().pixelSize(), 16);
    }
    const QList<QQuickItem *> glyph = widgetOf(16)->element()->childItems();
    ASSERT_FALSE(glyph.isEmpty());
    EXPECT_EQ(glyph.front()->property("color").value<QColor>(), t->onPrimaryContainer());
    EXPECT_EQ(widgetOf(18)->element()->property("color").value<QColor>(), QColor("#ff0000"));
    // A string content is drawn in the same style, also centred.
    const QRect drawn = colorBounds(grab().copy(geometryOf(19).toRect()), t->onPrimaryContainer(), 60);
    ASSERT_TRUE(drawn.isValid());
    EXPECT_NEAR(drawn.center().x(), 30, 2);
    EXPECT_NEAR(drawn.center().y(), 30, 3);
}

TEST_F(DisplayRender, CircleAvatarImageIsRoundAndAMissingOneIsReported)
{
    QTemporaryDir dir;
    const QString file = writeSolidImage(dir, QSize(64, 32), Qt::blue);
    ASSERT_FALSE(file.isEmpty());
    show(R"({"_c": "TestColumn", "_i": 10, "spacing": 0, "controls": [
        {"_c": "CircleAvatar", "_i": 11, "radius": 30, "background_image_src": ")" +
         file.toStdString() + R"("},
        {"_c": "CircleAvatar", "_i": 12, "background_image_src": "/no/such/image.png", "on_image_error": true}]})");

    // The image arrives from a worker thread; it then covers the circle and only the circle.
    QImage image;
    ASSERT_TRUE(QTest::qWaitFor([&] { return pixelAt(image = grab(), {30, 30}) == QColor(Qt::blue); }, 3000));
    EXPECT_EQ(colorBounds(image, Qt::blue, 8), QRect(0, 0, 60, 60));
    EXPECT_NE(pixelAt(image, {3, 3}), QColor(Qt::blue));  // the box's corner lies outside the circle
    EXPECT_EQ(pixelAt(image, {30, 2}), QColor(Qt::blue)); // the circle's top edge is inside

    ASSERT_TRUE(waitForEvent(QStringLiteral("image_error")));
    EXPECT_EQ(events(QStringLiteral("image_error")).front().target, 12);
    EXPECT_EQ(events(QStringLiteral("image_error")).front().data, Value(QStringLiteral("background")));
}

} // namespace
