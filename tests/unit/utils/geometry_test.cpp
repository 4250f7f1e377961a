// Alignments, insets, sizes, constraints, expansion, responsive numbers, offsets and transforms.

#include "utils/decode_error.h"
#include "utils/geometry.h"
#include "utils/responsive_number.h"
#include "utils/transforms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Tests for the geometry and transform parsers. These turn Value maps, lists and scalars into
// alignments, insets, sizes, constraints, flex counts, breakpoint numbers, offsets and 4 × 4
// matrices. Each parser is checked for the forms it accepts, for empty results on unusable input,
// and for DecodeError with exact messages on malformed input. The matrix tests map points through
// the results to fix the order in which scale, rotation, translation and recorded operations
// combine. kInf is the constraints' unbounded value, expected wherever no maximum is given.
constexpr double kInf = BoxConstraints::kInfinity;

// Compares points within 1e-3 on each axis, because trigonometric matrices leave small rounding
// errors.
void expectNear(QPointF got, QPointF want)
{
    EXPECT_NEAR(got.x(), want.x(), 1e-3);
    EXPECT_NEAR(got.y(), want.y(), 1e-3);
}

TEST(Geometry, Alignment)
{
    // A missing axis defaults to 0, and numeric strings such as "0.5" are read as numbers.
    EXPECT_EQ(parseAlignment(Value(ValueMap{{"x", 1}})), (Alignment{1, 0}));
    EXPECT_EQ(parseAlignment(Value(ValueMap{{"x", -1}, {"y", "0.5"}})), (Alignment{-1, 0.5}));
    // A non-map input returns the fallback passed as the second argument.
    EXPECT_EQ(parseAlignment(Value(5), Alignment::topLeft()), Alignment::topLeft());
    // Placing a 10 × 10 child in a 100 × 50 box, bottom-right puts the child's top-left corner at
    // (100 - 10, 50 - 10) = (90, 40).
    expectNear(Alignment::bottomRight().inscribe({10, 10}, {100, 50}), {90, 40});
}

TEST(Geometry, EdgeInsets)
{
    struct Case { Value in; std::optional<EdgeInsets> want; };
    // EdgeInsets are ordered left, top, right, bottom, as {0, 1, 2, 3} for top 1, right 2 and
    // bottom 3 shows. A number applies to every side, and null or a string gives none.
    const Case cases[] = {
        {8, EdgeInsets{8, 8, 8, 8}},
        {2.5, EdgeInsets{2.5, 2.5, 2.5, 2.5}},
        {ValueMap{{"left", 4}}, EdgeInsets{4, 0, 0, 0}},
        {ValueMap{{"top", 1}, {"right", 2}, {"bottom", 3}}, EdgeInsets{0, 1, 2, 3}},
        {Value(), std::nullopt},
        {"wide", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseEdgeInsets(c.in), c.want) << c.in.toDebugString();
    // The directional form takes left 1 and right 2 as its expected {1, 0, 2, 0} shows.
    // resolve(true) swaps the horizontal sides, giving {2, 0, 1, 0}.
    auto d = parseEdgeInsetsDirectional(Value(ValueMap{{"left", 1}, {"right", 2}}));
    EXPECT_EQ(d, (EdgeInsetsDirectional{1, 0, 2, 0}));
    EXPECT_EQ(d->resolve(true), (EdgeInsets{2, 0, 1, 0}));
}

TEST(Geometry, SizeNeedsBothNumbers)
{
    // Width and height must both be plain numbers. Unlike most parsers here, the numeric string
    // "3" is rejected.
    EXPECT_EQ(parseSize(Value(ValueMap{{"width", 10}, {"height", 2.5}})), QSizeF(10, 2.5));
    EXPECT_FALSE(parseSize(Value(ValueMap{{"width", 10}})));
    EXPECT_FALSE(parseSize(Value(ValueMap{{"width", 10}, {"height", "3"}})));
}

TEST(Geometry, BoxConstraints)
{
    struct Case { Value in; BoxConstraints want; };
    // Unset maxima are unbounded. A max below its min is raised to the min, giving 50 and 50.
    // Negative, NaN and infinite values are discarded, leaving the defaults.
    const Case cases[] = {
        {ValueMap{}, {0, kInf, 0, kInf}},
        {ValueMap{{"min_width", 10}, {"max_height", 20}}, {10, kInf, 0, 20}},
        {ValueMap{{"min_width", 50}, {"max_width", 20}}, {50, 50, 0, kInf}}, // max below min
        {ValueMap{{"min_height", -5}, {"max_width", "nan"}}, {0, kInf, 0, kInf}},
        {ValueMap{{"min_width", "inf"}}, {0, kInf, 0, kInf}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseBoxConstraints(c.in), c.want) << c.in.toDebugString();
    // A non-map gives no constraints at all, not the unbounded default.
    EXPECT_FALSE(parseBoxConstraints(Value(3)));
}

TEST(Geometry, Expand)
{
    // true gives 1 and false gives 0, whatever the fallback. Integers and numeric strings pass
    // through, and anything else gives the second argument.
    EXPECT_EQ(parseExpand(Value(true), 0), 1);
    EXPECT_EQ(parseExpand(Value(false), 7), 0);
    EXPECT_EQ(parseExpand(Value(3), 0), 3);
    EXPECT_EQ(parseExpand(Value("2"), 0), 2);
    EXPECT_EQ(parseExpand(Value("x"), 9), 9);
}

TEST(ResponsiveNumber, BreakpointSelection)
{
    // The "" key holds the base value used below every breakpoint. "md" takes over from 768
    // upward, so 767.9 still gets 12 while 768 gets 6.
    auto numbers = parseResponsiveNumber(Value(ValueMap{{"", 12}, {"md", 6}}), 0.0);
    ASSERT_TRUE(numbers);
    struct Case { double width; double want; };
    for (auto c : {Case{0, 12}, Case{767.9, 12}, Case{768, 6}, Case{5000, 6}})
        EXPECT_EQ(getBreakpointNumber(*numbers, defaultBreakpoints(), c.width), c.want) << c.width;

    // A plain number sits under ""; a missing "" takes the default; unknown names are skipped.
    auto plain = parseResponsiveNumber(Value(4), 1.0);
    EXPECT_EQ(getBreakpointNumber(*plain, defaultBreakpoints(), 2000), 4);
    auto noBase = parseResponsiveNumber(Value(ValueMap{{"lg", 3}, {"huge", 1}}), 10.0);
    // At width 500 no listed breakpoint is reached, so the default 10 applies. At 1000 "lg" has
    // been reached and gives 3.
    EXPECT_EQ(getBreakpointNumber(*noBase, defaultBreakpoints(), 500), 10);
    EXPECT_EQ(getBreakpointNumber(*noBase, defaultBreakpoints(), 1000), 3);

    // Order matters: a smaller breakpoint listed later does not replace a larger one.
    auto order = parseResponsiveNumber(Value(ValueMap{{"xl", 1}, {"sm", 2}}), 0.0);
    EXPECT_EQ(getBreakpointNumber(*order, defaultBreakpoints(), 1300), 1);
    // Equal breakpoints: the later entry wins.
    Breakpoints twins{{"a", 100}, {"b", 100}};
    auto tie = parseResponsiveNumber(Value(ValueMap{{"a", 1}, {"b", 2}}), 0.0);
    EXPECT_EQ(getBreakpointNumber(*tie, twins, 100), 2);
}

TEST(ResponsiveNumber, NoValueFailsWithTheNumbersInTheMessage)
{
    // A nullopt default leaves the base empty. A width below every listed breakpoint then throws,
    // and the message lists the entries, with the empty base printed as ": null".
    auto numbers = parseResponsiveNumber(Value(ValueMap{{"md", 6}}), std::nullopt);
    try {
        getBreakpointNumber(*numbers, defaultBreakpoints(), 500);
        FAIL() << "expected a DecodeError";
    } catch (const DecodeError &e) {
        EXPECT_STREQ(e.what(), "Responsive number not found for width=500.0: {md: 6.0, : null}");
    }
}

TEST(Offsets, Forms)
{
    // A list uses its first two entries and ignores a third. A map defaults a missing axis to 0,
    // and null gives no offset.
    EXPECT_EQ(parseOffset(Value(ValueList{1, 2, 3})), QPointF(1, 2));
    EXPECT_EQ(parseOffset(Value(ValueMap{{"y", 4}})), QPointF(0, 4));
    EXPECT_FALSE(parseOffset(Value()));
    // A one-entry list or a string is malformed and throws, unlike null.
    EXPECT_THROW(parseOffset(Value(ValueList{1})), DecodeError);
    EXPECT_THROW(parseOffset(Value("1,2")), DecodeError);
    // In an offset list, bad entries (the number 5 and the empty list) are skipped without
    // throwing, so four entries give two points.
    auto list = parseOffsetList(Value(ValueList{ValueList{1, 2}, 5, ValueMap{{"x", 3}}, ValueList{}}));
    EXPECT_EQ(list, (std::vector<QPointF>{{1, 2}, {3, 0}}));

    // transform_hit_tests defaults to true; only the map form can change it, and the map also
    // carries filter_quality.
    auto listForm = parseOffsetDetails(Value(ValueList{0.5, 0}));
    EXPECT_TRUE(listForm->transformHitTests);
    auto mapForm = parseOffsetDetails(Value(ValueMap{{"x", 1}, {"transform_hit_tests", false}, {"filter_quality", "high"}}));
    EXPECT_FALSE(mapForm->transformHitTests);
    EXPECT_EQ(mapForm->filterQuality, FilterQuality::High);
}

TEST(Transforms, ScaleAndRotateAboutTheCentre)
{
    auto scale = parseScale(Value(2));
    ASSERT_TRUE(scale);
    // toMatrix scales about the centre of the given size. (50, 25) stays fixed, while (0, 0) moves
    // to (50 - 2 × 50, 25 - 2 × 25) = (-50, -25).
    QMatrix4x4 s = toMatrix(*scale, {100, 50});
    expectNear(s.map(QPointF(50, 25)), {50, 25});  // centre stays
    expectNear(s.map(QPointF(0, 0)), {-50, -25});  // corners move out

    // Per-axis scaling leaves the uniform scale empty. Alignment (-1, -1) makes the top-left
    // corner the pivot, so with scale_y left at 1, (10, 10) maps to (30, 10).
    auto axes = parseScale(Value(ValueMap{{"scale_x", 3}, {"alignment", ValueMap{{"x", -1}, {"y", -1}}}}));
    EXPECT_FALSE(axes->scale);
    expectNear(toMatrix(*axes, {10, 10}).map(QPointF(10, 10)), {30, 10});

    // Turning by about pi around the centre (50, 25) carries the corner (0, 0) to the opposite
    // corner (100, 50).
    auto rotate = parseRotationDetails(Value(3.14159));
    QMatrix4x4 r = toMatrix(*rotate, {100, 50});
    expectNear(r.map(QPointF(0, 0)), {100, 50}); // upside down
    // Positive angles turn clockwise on screen (y down): right of centre goes below it.
    auto quarter = parseRotationDetails(Value(ValueMap{{"angle", std::numbers::pi / 2}}));
    expectNear(toMatrix(*quarter, {2, 2}).map(QPointF(2, 1)), {1, 2});

    // flip_x mirrors across the vertical centre line: in a 10-wide box, x 0 becomes 10 and y is
    // unchanged.
    auto flip = parseFlipDetails(Value(ValueMap{{"flip_x", true}}));
    expectNear(toMatrix(*flip, {10, 10}).map(QPointF(0, 3)), {10, 3});
}

TEST(Transforms, MatrixRecordings)
{
    // call builds one recorded method call (a name plus its args), and rec builds a recording from
    // a constructor call and a list of later operations.
    auto call = [](const char *name, ValueList args) { return Value(ValueMap{{"name", name}, {"args", Value(args)}}); };
    auto rec = [](Value ctor, ValueList ops) { return Value(ValueMap{{"ctor", ctor}, {"ops", Value(ops)}}); };

    // With no ctor the matrix starts as identity. scale with two args scales only x and y, scale
    // with one arg scales all three axes, and scale with no args leaves identity.
    QMatrix4x4 m = parseMatrix4(Value(ValueMap{{"ops", ValueList{call("scale", {2, 3})}}}));
    EXPECT_EQ(m.map(QVector3D(1, 1, 1)), QVector3D(2, 3, 1));
    EXPECT_EQ(parseMatrix4(rec(Value(), {call("scale", {2})})).map(QVector3D(1, 1, 1)), QVector3D(2, 2, 2));
    EXPECT_EQ(parseMatrix4(rec(Value(), {call("scale", {})})), QMatrix4x4());

    // M = T × S: scale first, then translate.
    QMatrix4x4 ts = parseMatrix4(rec(call("translation_values", {10, 20}), {call("scale", {2, 2})}));
    // (1, 1) is scaled by 2 to (2, 2), then translated by (10, 20) to (12, 22).
    expectNear(ts.map(QPointF(1, 1)), {12, 22});
    QMatrix4x4 diag = parseMatrix4(rec(call("diagonal3_values", {2, 3, 4}), {}));
    EXPECT_EQ(diag.map(QVector3D(1, 1, 1)), QVector3D(2, 3, 4));
    // skew_x by pi / 4 adds tan(pi / 4) × y = 1 to x, so (0, 1) maps to (1, 1).
    QMatrix4x4 skew = parseMatrix4(rec(call("skew_x", {std::numbers::pi / 4}), {}));
    expectNear(skew.map(QPointF(0, 1)), {1, 1});
    QMatrix4x4 rz = parseMatrix4(rec(call("rotation_z", {std::numbers::pi / 2}), {}));
    expectNear(rz.map(QPointF(1, 0)), {0, 1});
    // set_entry(0, 3, 5) writes 5 into row 0, column 3, the x translation. The out-of-range entry
    // (9, 9) is skipped without an error.
    QMatrix4x4 entry = parseMatrix4(rec(Value(), {call("set_entry", {0, 3, 5.0}), call("set_entry", {9, 9, 1.0})}));
    expectNear(entry.map(QPointF(0, 0)), {5, 0});
    // Entries in ops that are not maps, such as 7, are skipped, and multiply decodes its nested
    // recording the same way as the outer one.
    QMatrix4x4 nested = parseMatrix4(rec(Value(), {Value(7), call("multiply", {rec(call("translation_values", {1, 1}), {})})}));
    expectNear(nested.map(QPointF(0, 0)), {1, 1});
}

TEST(Transforms, UnsupportedCallsFail)
{
    // Runs parseTransformDetails and expects a DecodeError carrying exactly the given message;
    // returning normally counts as a failure.
    auto failWith = [](const Value &v, const char *message) {
        try {
            parseTransformDetails(v);
            ADD_FAILURE() << "expected a DecodeError for " << v.toDebugString();
        } catch (const DecodeError &e) {
            EXPECT_STREQ(e.what(), message);
        }
    };
    failWith(Value(ValueMap{{"matrix", ValueMap{{"ctor", ValueMap{{"name", "perspective"}}}}}}), "Unsupported Matrix4 constructor: perspective");
    failWith(Value(ValueMap{{"matrix", ValueMap{{"ops", ValueList{ValueMap{{"name", "shear"}}}}}}}), "Unsupported Matrix4 operation: shear");
    failWith(Value(ValueMap{{"matrix", 3}}), "matrix must be a map");
    // An empty matrix map decodes to identity, and alignment stays unset when it is not given.
    auto plain = parseTransformDetails(Value(ValueMap{{"matrix", ValueMap{}}}));
    EXPECT_EQ(plain->matrix, QMatrix4x4());
    EXPECT_FALSE(plain->alignment);
}

} // namespace
