// Reading the common properties: which ones each wrapper reads, skip rules, expansion, scale,
// animations.

#include "models/control.h"
#include "render/common_properties.h"
#include "support/json_value.h"
#include "utils/decode_error.h"

#include <gtest/gtest.h>

namespace {

// Builds a parentless control from JSON and reads its common properties for the given wrapper
// kind; an empty optional means no wrapper state. The default kind is Layout.
std::optional<CommonProperties> read(const char *json, WrapperKind kind = WrapperKind::Layout)
{
    ControlPtr c = Control::fromMap(jsonMap(json), nullptr);
    return readCommonProperties(*c, kind);
}

TEST(CommonProperties, NoneSetMeansNoWrapperState)
{
    // A property set to null counts as unset, and skip_properties alone does not make wrapper
    // state.
    EXPECT_FALSE(read(R"({"_c": "Text", "_i": 1, "value": "x", "opacity": null})"));
    EXPECT_FALSE(read(R"({"_c": "Text", "_i": 1, "_internals": {"skip_properties": ["width"]}})"));
    // The reduced list does not read the size; the full one does.
    EXPECT_FALSE(read(R"({"_c": "Divider", "_i": 1, "width": 10})", WrapperKind::Base));
    EXPECT_TRUE(read(R"({"_c": "Text", "_i": 1, "width": 10})"));
    // The None kind reads nothing, so even opacity yields no state.
    EXPECT_FALSE(read(R"({"_c": "SnackBar", "_i": 1, "opacity": 0.5})", WrapperKind::None));
}

TEST(CommonProperties, SkipPropertiesLeaveStepsToTheElement)
{
    // Either size name skips both.
    auto p = read(R"({"_c": "Container", "_i": 1, "width": 100, "height": 50, "margin": 5, "badge": "1",
                      "tooltip": "t", "_internals": {"skip_properties": ["height", "margin"]}})");
    ASSERT_TRUE(p);
    // A skipped step is absent from the result, while badge and tooltip are still read.
    EXPECT_FALSE(p->width);
    EXPECT_FALSE(p->height);
    EXPECT_FALSE(p->margin);
    EXPECT_EQ(p->badge, Value("1"));
    EXPECT_EQ(p->tooltip, Value("t"));
}

TEST(CommonProperties, ExpandReadsBooleansAndIntegers)
{
    struct Case {
        const char *json;
        std::optional<int64_t> weight;
    } cases[] = {
        {R"({"_c": "X", "_i": 1, "expand": true})", 1}, {R"({"_c": "X", "_i": 1, "expand": false})", 0},
        {R"({"_c": "X", "_i": 1, "expand": 3})", 3},    {R"({"_c": "X", "_i": 1, "expand": "2"})", 2},
        {R"({"_c": "X", "_i": 1, "expand": 2.7})", 2},  {R"({"_c": "X", "_i": 1, "expand": "much"})", std::nullopt},
        {R"({"_c": "X", "_i": 1, "expand": -4})", 0},
    };
    // A boolean gives weight 1 or 0, numbers and numeric strings are truncated to integers,
    // negatives clamp to 0, and text that is not a number gives no weight.
    for (const Case &c : cases) {
        auto p = read(c.json, WrapperKind::Base);
        ASSERT_TRUE(p) << c.json;
        EXPECT_EQ(p->expand, c.weight) << c.json;
    }
}

TEST(CommonProperties, AnimationsAndTransforms)
{
    auto p = read(R"({"_c": "X", "_i": 1, "animate_opacity": true, "animate_scale": 300,
                      "animate_margin": {"duration": 50, "curve": "easeIn"}, "animate_align": false,
                      "scale": {"scale": 2, "scale_x": 3}, "left": 4, "on_size_change": true})");
    ASSERT_TRUE(p);
    // true means the default animation, one second and linear. A number means milliseconds, a map
    // gives duration and curve, and false means none.
    EXPECT_EQ(p->animateOpacity, (ImplicitAnimation{std::chrono::seconds(1), Curve::Linear}));
    EXPECT_EQ(p->transforms().animateScale, (ImplicitAnimation{std::chrono::milliseconds(300), Curve::Linear}));
    EXPECT_EQ(p->animateMargin, (ImplicitAnimation{std::chrono::milliseconds(50), Curve::EaseIn}));
    EXPECT_FALSE(p->animateAlign);
    // scale_x is 3 but the effective x is 2, so the plain scale value wins over scale_x here.
    EXPECT_EQ(p->transforms().scale->effectiveX(), 2.0);
    EXPECT_EQ(p->position.left, 4.0);
    // Setting left alone is enough to ask for positioning.
    EXPECT_TRUE(p->wantsPosition());
    EXPECT_TRUE(p->sizeChange);
    // on_size_change true gives an interval of 10.
    EXPECT_EQ(p->sizeChangeInterval, 10);
}

TEST(CommonProperties, ValuesOfTheWrongKindFailTheControl)
{
    // Values of the wrong kind throw DecodeError rather than being ignored. This covers a bare
    // number for offset and an aspect ratio of 0.
    EXPECT_THROW(read(R"({"_c": "X", "_i": 1, "width": "wide"})"), DecodeError);
    EXPECT_THROW(read(R"({"_c": "X", "_i": 1, "offset": 5})"), DecodeError);
    EXPECT_THROW(read(R"({"_c": "X", "_i": 1, "rtl": "yes"})", WrapperKind::Base), DecodeError);
    EXPECT_THROW(read(R"({"_c": "X", "_i": 1, "aspect_ratio": 0})"), DecodeError);
    // The reduced list does not read what it does not apply.
    EXPECT_NO_THROW(read(R"({"_c": "X", "_i": 1, "width": "wide", "opacity": 1})", WrapperKind::Base));
}

TEST(CommonProperties, ChangesThatConcernEachWrapper)
{
    // Decides which changed property names concern each wrapper: Base covers opacity and internals
    // but not margin, Layout adds margin and on_size_change, and None covers neither opacity nor
    // margin.
    EXPECT_TRUE(isCommonProperty(u"opacity", WrapperKind::Base));
    EXPECT_TRUE(isCommonProperty(u"_internals", WrapperKind::Base));
    EXPECT_FALSE(isCommonProperty(u"margin", WrapperKind::Base));
    EXPECT_TRUE(isCommonProperty(u"margin", WrapperKind::Layout));
    EXPECT_TRUE(isCommonProperty(u"on_size_change", WrapperKind::Layout));
    EXPECT_FALSE(isCommonProperty(u"value", WrapperKind::Layout));
    EXPECT_FALSE(isCommonProperty(u"opacity", WrapperKind::None));
}

} // namespace
