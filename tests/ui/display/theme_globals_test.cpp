// The theme's global colors and its design generation, as the display controls show them.

#include "render/control_widget.h"
#include "support/render_fixture.h"

namespace {

using ThemeGlobals = RenderTest;

TEST_F(ThemeGlobals, CardsAndDividersTakeTheGlobalColorsAndTheOlderDesignsShape)
{
    // page builds one light column whose "theme" object is spliced in from the argument; the card
    // has no margin or elevation and holds a transparent 60×60 placeholder, so a sampled pixel
    // shows only the card's own background, and the 200-wide divider is the only other thing
    // drawn.
    const auto page = [](const char *theme) {
        return std::string(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": )") + theme +
               R"(, "controls": [
            {"_c": "Card", "_i": 11, "margin": 0, "elevation": 0, "content": {"_c": "Placeholder", "_i": 12, "width": 60, "height": 60, "color": "#00000000"}},
            {"_c": "Divider", "_i": 13, "width": 200, "thickness": 2}]})";
    };
    show(page(R"({"card_bgcolor": "#00ff00", "divider_color": "#ff0000"})"));
    QImage image = grab();
    const QRectF card = geometryOf(11);
    EXPECT_EQ(pixelAt(image, (card.center()).toPoint()), QColor("#00ff00"));
    // A point 1.5 px in from the top-left corner lies outside a 12 px rounding, so it must not
    // carry the card color.
    EXPECT_NE(pixelAt(image, (card.topLeft() + QPointF(1.5, 1.5)).toPoint()), QColor("#00ff00")) << "rounded by 12";
    EXPECT_EQ(pixelAt(image, QPoint(100, int(geometryOf(13).center().y()))), QColor("#ff0000"));

    // The older design: cards rounded by 4 on the surface color, dividers on-surface at 12%.
    show(page(R"({"use_material3": false})"));
    image = grab();
    ThemeObject *theme = view->scopeTheme();
    EXPECT_EQ(pixelAt(image, (geometryOf(11).center()).toPoint()), theme->surface());
    // With a 4 px rounding, 2.5 px in from the corner already lies inside the card.
    EXPECT_EQ(pixelAt(image, (geometryOf(11).topLeft() + QPointF(2.5, 2.5)).toPoint()), theme->surface());
    const QColor line = pixelAt(image, QPoint(100, int(geometryOf(13).center().y())));
    // The divider line is not the outline-variant color, yet darker than white, as a translucent
    // on-surface line over the light page would be.
    EXPECT_NE(line, theme->outlineVariant());
    EXPECT_LT(line.lightness(), QColor(Qt::white).lightness());
}

} // namespace
