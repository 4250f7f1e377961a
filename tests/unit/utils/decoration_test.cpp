// Borders, radii, shapes, shadows, gradients, box decorations, images, filters and blur.

#include "utils/box_decoration.h"
#include "utils/decode_error.h"
#include "utils/shapes.h"

#include <gtest/gtest.h>

namespace {

// Tests for the decoration parsers. Most tests pass a loosely typed Value (a map, list or scalar)
// to a parse function, then check the struct it returns, an empty optional, or a thrown
// DecodeError. Parsers that accept colour names also take a ColorScheme pointer, which resolves
// role names such as "primary". scheme() builds a scheme whose Primary role is one fixed colour
// the tests compare against; calls that use no role names pass nullptr. The tests pin which inputs
// give an empty result and which malformed content throws.
ColorScheme scheme()
{
    ColorScheme s;
    s.set(ColorRole::Primary, QColor(0x12, 0x34, 0x56));
    return s;
}

TEST(Borders, SideDefaultsAndThemeColors)
{
    ColorScheme s = scheme();
    // An empty map gives every default: black, width 1, solid style and stroke_align -1.
    EXPECT_EQ(parseBorderSide(Value(ValueMap{}), &s), (BorderSide{Qt::black, 1.0, BorderStyle::Solid, -1.0}));
    // The style name "NONE" in upper case still maps to BorderStyle::None, and stroke_align 1 is
    // kept as given.
    auto side = parseBorderSide(Value(ValueMap{{"color", "primary"}, {"width", 2}, {"stroke_align", 1}, {"style", "NONE"}}), &s);
    EXPECT_EQ(side, (BorderSide{QColor(0x12, 0x34, 0x56), 2.0, BorderStyle::None, 1.0}));
    // An unknown colour name falls back to the third argument, here red, and the side still
    // parses.
    EXPECT_EQ(parseBorderSide(Value(ValueMap{{"color", "bogus"}}), &s, Qt::red)->color, QColor(Qt::red));
    // A scalar is not a side at all, so the result is an empty optional.
    EXPECT_FALSE(parseBorderSide(Value(2), &s));

    // Each side is its own optional: only top is given here, so left stays empty and takes no
    // default.
    auto border = parseBorder(Value(ValueMap{{"top", ValueMap{{"width", 3}}}}), &s);
    ASSERT_TRUE(border);
    EXPECT_EQ(border->top->width, 3.0);
    EXPECT_FALSE(border->left);
}

TEST(Borders, Radii)
{
    // A bare number rounds every corner alike, while a map sets only the corners it names and
    // leaves the rest at 0.
    EXPECT_EQ(parseBorderRadius(Value(8)), BorderRadius::all(8));
    EXPECT_EQ(parseBorderRadius(Value(ValueMap{{"top_left", 8}})), (BorderRadius{8, 0, 0, 0}));
    // The struct order is top_left, top_right, bottom_left, bottom_right, as the expected {0, 3,
    // 0, 2} shows. A numeric string such as "3" is accepted.
    EXPECT_EQ(parseBorderRadius(Value(ValueMap{{"bottom_right", 2}, {"top_right", "3"}})), (BorderRadius{0, 3, 0, 2}));
    // A non-numeric string gives no radius; it does not throw.
    EXPECT_FALSE(parseBorderRadius(Value("round")));
    EXPECT_EQ(parseRadius(Value(4)), 4.0);
}

TEST(Borders, StateDependentSide)
{
    const WidgetStates hovered{WidgetState::Hovered};
    // A side map with no state keys applies to every state, so resolving with no states and with
    // Hovered both give width 2.
    auto plain = parseWidgetStateBorderSide(Value(ValueMap{{"width", 2}}), nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->resolve({})->width, 2.0);
    EXPECT_EQ(plain->resolve(hovered)->width, 2.0);

    // With only a hovered entry there is no fallback, so a state set holding only Pressed resolves
    // to nothing.
    auto onHover = parseWidgetStateBorderSide(Value(ValueMap{{"hovered", ValueMap{{"width", 2}}}}), nullptr);
    EXPECT_EQ(onHover->resolve(hovered)->width, 2.0);
    EXPECT_FALSE(onHover->resolve({WidgetState::Pressed}));

    // The key " Pressed " matches the Pressed state despite its spaces and capital. With both
    // Hovered and Pressed set, the test expects the pressed entry, and "default" answers the empty
    // state set.
    auto ordered = parseWidgetStateBorderSide(
        Value(ValueMap{{" Pressed ", ValueMap{{"width", 1}}}, {"hovered", ValueMap{{"width", 2}}}, {"default", ValueMap{{"width", 3}}}}), nullptr);
    EXPECT_EQ(ordered->resolve({WidgetState::Hovered, WidgetState::Pressed})->width, 1.0);
    EXPECT_EQ(ordered->resolve({})->width, 3.0);
}

TEST(Shapes, Types)
{
    // A single radius number becomes an equal radius on all four corners. No side is set unless
    // one is given.
    auto rounded = parseOutlinedBorder(Value(ValueMap{{"_type", "RoundedRectangle"}, {"radius", 12}}), nullptr);
    ASSERT_TRUE(rounded);
    EXPECT_EQ(rounded->type, OutlinedBorder::Type::RoundedRectangle);
    EXPECT_EQ(rounded->radius, BorderRadius::all(12));
    EXPECT_FALSE(rounded->side);
    // An unknown type name gives no shape at all, not a default shape.
    EXPECT_FALSE(parseOutlinedBorder(Value(ValueMap{{"_type", "oval"}}), nullptr));
    // An empty side map still produces a side, which then takes the side defaults.
    auto circle = parseOutlinedBorder(Value(ValueMap{{"_type", "circle"}, {"side", ValueMap{}}}), nullptr);
    EXPECT_EQ(circle->type, OutlinedBorder::Type::Circle);
    EXPECT_TRUE(circle->side);

    // Paths: a stadium of 100×20 has round ends; radii larger than the box are scaled down.
    auto stadium = parseOutlinedBorder(Value(ValueMap{{"_type", "stadium"}}), nullptr)->path({0, 0, 100, 20});
    // The ends have radius 10, half the height of 20, so the corner point (0.5, 0.5) lies about
    // 13.4 from the end centre (10, 10) and falls outside.
    EXPECT_FALSE(stadium.contains(QPointF(0.5, 0.5)));
    EXPECT_TRUE(stadium.contains(QPointF(50, 10)));
    // The bounding box equals the rectangle exactly: a radius of 1000 on a 10 × 10 box neither
    // pushes the path outside the box nor empties it.
    EXPECT_EQ(roundedRectPath({0, 0, 10, 10}, BorderRadius::all(1000)).boundingRect(), QRectF(0, 0, 10, 10));
}

TEST(Shadows, OneOrMany)
{
    ColorScheme s = scheme();
    // A single map, not wrapped in a list, is accepted as one shadow. The offset list [1, 2]
    // becomes a QPointF, and an absent blur_style means Normal.
    auto one = parseBoxShadows(Value(ValueMap{{"color", "primary"}, {"offset", ValueList{1, 2}}, {"blur_radius", 4}}), &s);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].color, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(one[0].offset, QPointF(1, 2));
    EXPECT_EQ(one[0].blurRadius, 4.0);
    EXPECT_EQ(one[0].blurStyle, BlurStyle::Normal);
    // Entries that are not maps, such as 5, are skipped without failing the list, so three entries
    // give two shadows. An empty map equals a default BoxShadow.
    auto many = parseBoxShadows(Value(ValueList{ValueMap{}, 5, ValueMap{{"blur_style", "inner"}}}), &s);
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(many[0], BoxShadow{});
    EXPECT_EQ(many[1].blurStyle, BlurStyle::Inner);
}

TEST(Gradients, Forms)
{
    ColorScheme s = scheme();
    // The non-number "x" is dropped from the stops, leaving [0, 1], which pairs with the two
    // colours and so is kept. begin defaults to centerLeft and tile_mode to Clamp.
    auto linear = parseGradient(Value(ValueMap{{"_type", "linear"}, {"colors", ValueList{"red", "primary"}}, {"stops", ValueList{0, "x", 1}}}), &s);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->colors[1], QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(linear->stops, (std::vector<double>{0, 1}));
    EXPECT_EQ(linear->begin, Alignment::centerLeft());
    EXPECT_EQ(linear->tileMode, TileMode::Clamp);

    // A radial gradient with a single colour still parses, and focal stays empty when it is not
    // given.
    auto radial = parseGradient(Value(ValueMap{{"_type", "radial"}, {"colors", ValueList{"red"}}, {"radius", 1}}), &s);
    EXPECT_EQ(radial->radius, 1.0);
    EXPECT_FALSE(radial->focal);
    auto sweep = parseGradient(Value(ValueMap{{"_type", "sweep"}, {"colors", ValueList{"red", "blue"}}, {"tile_mode", "mirror"}}), &s);
    EXPECT_NEAR(sweep->endAngle, 6.283185307179586, 1e-12);
    EXPECT_EQ(sweep->tileMode, TileMode::Mirror);

    // Mismatched stops are dropped: the gradient is evenly spaced.
    auto uneven = parseGradient(Value(ValueMap{{"_type", "linear"}, {"colors", ValueList{"red", "blue", "green"}}, {"stops", ValueList{0, 1}}}), &s);
    EXPECT_TRUE(uneven->stops.empty());
    // effectiveStops() spreads the colours evenly across 0 to 1 when no stops are kept.
    EXPECT_EQ(uneven->effectiveStops(), (std::vector<double>{0, 0.5, 1}));

    // The gradient _type is compared exactly, so "Linear" with a capital gives no gradient, unlike
    // the shape types above.
    EXPECT_FALSE(parseGradient(Value(ValueMap{{"_type", "Linear"}, {"colors", ValueList{"red"}}}), &s));
    // Once the type is recognised, missing colours or an unknown colour name throw DecodeError
    // instead of giving an empty result.
    EXPECT_THROW(parseGradient(Value(ValueMap{{"_type", "linear"}}), &s), DecodeError);
    EXPECT_THROW(parseGradient(Value(ValueMap{{"_type", "linear"}, {"colors", ValueList{"red", "nope"}}}), &s), DecodeError);
}

TEST(Gradients, QtGradientEndsFollowTheAlignments)
{
    auto g = parseGradient(Value(ValueMap{{"_type", "linear"}, {"colors", ValueList{"red", "blue"}},
                                          {"begin", ValueMap{{"x", 0}, {"y", -1}}}, {"end", ValueMap{{"x", 0}, {"y", 1}}}}), nullptr);
    // Alignments span the rectangle from -1 to 1. For {10, 20, 100, 50}, x 0 gives 10 + 100 × (0 +
    // 1) / 2 = 60, y -1 gives the top edge 20, and y 1 gives 20 + 50 = 70.
    QGradient q = g->toQGradient({10, 20, 100, 50});
    ASSERT_EQ(q.type(), QGradient::LinearGradient);
    auto &l = static_cast<QLinearGradient &>(q);
    EXPECT_EQ(l.start(), QPointF(60, 20));
    EXPECT_EQ(l.finalStop(), QPointF(60, 70));
    EXPECT_EQ(q.stops().size(), 2);
}

TEST(BoxDecoration, Rules)
{
    // A circle shape discards border_radius.
    auto circle = parseBoxDecoration(Value(ValueMap{{"shape", "circle"}, {"border_radius", 10}, {"bgcolor", "red"}}), nullptr);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->shape, BoxShape::Circle);
    EXPECT_FALSE(circle->borderRadius);
    // blend_mode is kept only when bgcolor is also set; without it the mode is dropped.
    auto noFill = parseBoxDecoration(Value(ValueMap{{"blend_mode", "multiply"}}), nullptr);
    EXPECT_FALSE(noFill->blendMode);
    auto filled = parseBoxDecoration(Value(ValueMap{{"blend_mode", "multiply"}, {"bgcolor", "red"}, {"border_radius", 4}}), nullptr);
    EXPECT_EQ(filled->blendMode, BlendMode::Multiply);
    EXPECT_EQ(filled->borderRadius, BorderRadius::all(4));

    // boxDecorationFromDetails applies the same rules to a struct built in code: the circle drops
    // the radius, and with no bgcolor the blend mode is dropped.
    BoxDecoration details;
    details.shape = BoxShape::Circle;
    details.borderRadius = BorderRadius::all(3);
    details.blendMode = BlendMode::Screen;
    BoxDecoration built = boxDecorationFromDetails(details);
    EXPECT_FALSE(built.borderRadius);
    EXPECT_FALSE(built.blendMode);
}

TEST(BoxDecoration, ImagesAndFilters)
{
    // filter_quality is not given, so the default Medium is expected. Enum values are written in
    // camel case, such as repeatX and srcIn.
    auto image = parseDecorationImage(Value(ValueMap{{"src", "a.png"}, {"fit", "cover"}, {"repeat", "repeatX"},
                                                      {"color_filter", ValueMap{{"color", "red"}, {"blend_mode", "srcIn"}}}}), nullptr);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->fit, BoxFit::Cover);
    EXPECT_EQ(image->repeat, ImageRepeat::RepeatX);
    EXPECT_EQ(image->filterQuality, FilterQuality::Medium);
    EXPECT_EQ(image->colorFilter->blendMode, BlendMode::SrcIn);
    // An empty or absent src gives no image, whatever else is set.
    EXPECT_FALSE(parseDecorationImage(Value(ValueMap{{"src", ""}}), nullptr));
    EXPECT_FALSE(parseDecorationImage(Value(ValueMap{{"fit", "cover"}}), nullptr));
    // A colour filter needs both a valid colour and a blend mode; if either is missing or
    // unparseable, the result is empty.
    EXPECT_FALSE(parseColorFilter(Value(ValueMap{{"color", "red"}}), nullptr));
    EXPECT_FALSE(parseColorFilter(Value(ValueMap{{"color", "nope"}, {"blend_mode", "srcIn"}}), nullptr));
}

TEST(Blur, Forms)
{
    // A number sets both sigmas, and so does a one-entry list. A longer list gives x then y and
    // ignores any extras. A map sets only the keys it names, leaving the other sigma at 0.
    // tile_mode stays empty unless given, and the non-numeric string "soft" gives a zero blur, not
    // an empty one.
    struct Case { Value in; Blur want; };
    const Case cases[] = {
        {4, {4, 4, std::nullopt}},
        {ValueList{4}, {4, 4, std::nullopt}},
        {ValueList{4, 2, 9}, {4, 2, std::nullopt}},
        {ValueMap{{"sigma_y", 3}, {"tile_mode", "decal"}}, {0, 3, TileMode::Decal}},
        {0, {0, 0, std::nullopt}},
        {"soft", {0, 0, std::nullopt}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseBlur(c.in), c.want) << c.in.toDebugString();
    // A null value means no blur, but an empty list throws.
    EXPECT_FALSE(parseBlur(Value()));
    EXPECT_THROW(parseBlur(Value(ValueList{})), DecodeError);
}

TEST(ImageEnums, NamesAndDefaults)
{
    // parseEnum ignores case ("SRCATOP" gives SrcATop) but not spelling style: the snake_case
    // "fit_width" fails while "fitWidth" parses.
    EXPECT_EQ(parseEnum<BlendMode>(Value("SRCATOP")), BlendMode::SrcATop);
    EXPECT_EQ(parseEnum<BlendMode>(Value("luminosity")), BlendMode::Luminosity);
    // toCompositionMode maps a blend mode onto the QPainter composition mode of the same name.
    EXPECT_EQ(toCompositionMode(BlendMode::Multiply), QPainter::CompositionMode_Multiply);
    // These dedicated parsers fall back to a default value instead of an empty one: an unknown
    // repeat gives NoRepeat and a null shape gives Rectangle.
    EXPECT_EQ(parseImageRepeat(Value("bogus")), ImageRepeat::NoRepeat);
    EXPECT_EQ(parseBoxShape(Value()), BoxShape::Rectangle);
    EXPECT_EQ(parseBlurStyle(Value("outer")), BlurStyle::Outer);
    EXPECT_FALSE(parseEnum<BoxFit>(Value("fit_width")));
    EXPECT_EQ(parseEnum<BoxFit>(Value("fitWidth")), BoxFit::FitWidth);
}

} // namespace
