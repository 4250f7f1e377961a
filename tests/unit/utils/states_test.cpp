// State maps, button styles, animations and curves, tooltips, badges, cursors, scrollbars and the
// assorted control enumerations.

#include "utils/badge.h"
#include "utils/button_style.h"
#include "utils/control_enums.h"
#include "utils/decode_error.h"
#include "utils/scrollbar.h"
#include "utils/tooltip.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Expected results for the names "red", "blue" and "green" used in the maps below.
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGreen(0x4C, 0xAF, 0x50);

TEST(StateMaps, Resolution)
{
    const WidgetStates none;
    const WidgetStates hovered{WidgetState::Hovered};
    const WidgetStates both{WidgetState::Hovered, WidgetState::Pressed};

    auto map = parseWidgetStateColor(Value(ValueMap{{"hovered", "red"}, {"default", "blue"}}), nullptr);
    // The "hovered" entry matches the Hovered state; with no state set, only the "default" entry
    // applies.
    EXPECT_EQ(map->resolve(hovered), kRed);
    EXPECT_EQ(map->resolve(none), kBlue);

    auto plain = parseWidgetStateColor(Value("blue"), nullptr);
    // A plain value is uniform: it gives the same color whatever states are set.
    EXPECT_EQ(plain->resolve(both), kBlue);
    EXPECT_TRUE(plain->isUniform());

    // The first matching key in the order received wins.
    auto pressedFirst = parseWidgetStateColor(Value(ValueMap{{"pressed", "red"}, {"hovered", "green"}}), nullptr);
    EXPECT_EQ(pressedFirst->resolve(both), kRed);
    auto hoveredFirst = parseWidgetStateColor(Value(ValueMap{{"hovered", "green"}, {"pressed", "red"}}), nullptr);
    EXPECT_EQ(hoveredFirst->resolve(both), kGreen);
    // No "default" entry and no matching state means resolve gives nothing.
    EXPECT_FALSE(hoveredFirst->resolve(none));

    auto scrolled = parseWidgetStateColor(Value(ValueMap{{"scrolledUnder", "grey"}, {"default", "white"}}), nullptr);
    // "grey" gives 0x9E9E9E; Selected has no entry of its own, so "default" (white) answers.
    EXPECT_EQ(scrolled->resolve({WidgetState::ScrolledUnder}), QColor(0x9E, 0x9E, 0x9E));
    EXPECT_EQ(scrolled->resolve({WidgetState::Selected}), QColor(Qt::white));

    // "" is the default; keys are trimmed and lower-cased once recognised.
    auto blank = parseWidgetStateDouble(Value(ValueMap{{"", 4}, {"disabled", 0}}));
    EXPECT_EQ(blank->resolve(none), 4.0);
    EXPECT_EQ(blank->resolve({WidgetState::Disabled}), 0.0);
    // A second argument to resolve does not replace a matching entry: Disabled still gives 0, not
    // 9.
    EXPECT_EQ(blank->resolve({WidgetState::Disabled}, 9.0), 0.0);
    // A null Value gives no map at all rather than an empty one.
    EXPECT_FALSE(parseWidgetStateColor(Value(), nullptr));
}

TEST(StateMaps, NonStateKeysMakeOnePlainValue)
{
    // {"hover": ...} is not a state map: the whole map is the value, and a map is not a color.
    EXPECT_THROW(parseWidgetStateColor(Value(ValueMap{{"hover", "red"}}), nullptr), DecodeError);
    // "hovered" is a state key, so the map is a state map, but 5 is not a color, so decoding
    // throws rather than dropping that entry.
    EXPECT_THROW(parseWidgetStateColor(Value(ValueMap{{"hovered", 5}}), nullptr), DecodeError);
    // "size" is not a state, so the whole map is read as one double, which a map cannot be.
    EXPECT_THROW(parseWidgetStateDouble(Value(ValueMap{{"size", 3}})), DecodeError);
    // A plain text-style map applies in every state.
    auto style = parseWidgetStateTextStyle(Value(ValueMap{{"size", 12}}), nullptr);
    EXPECT_EQ(style->resolve({WidgetState::Focused})->size, 12.0);
    auto padding = parseWidgetStatePadding(Value(ValueMap{{"left", 3}}));
    // Sides the map leaves out are 0; the first EdgeInsets field is the left side.
    EXPECT_EQ(padding->resolve({}), (EdgeInsets{3, 0, 0, 0}));
    // An empty map stands for itself.
    EXPECT_TRUE(parseWidgetStateEdgeInsets(Value(ValueMap{}))->resolve({}));
}

TEST(StateMaps, OtherKinds)
{
    auto cursor = parseWidgetStateMouseCursor(Value(ValueMap{{"hovered", "click"}, {"default", "basic"}}));
    EXPECT_EQ(cursor->resolve({WidgetState::Hovered}), MouseCursor::Click);
    auto size = parseWidgetStateSize(Value(ValueMap{{"pressed", ValueMap{{"width", 1}, {"height", 2}}}}));
    EXPECT_EQ(size->resolve({WidgetState::Pressed}), QSizeF(1, 2));
    auto flag = parseWidgetStateBool(Value(ValueMap{{"selected", true}, {"default", false}}));
    EXPECT_EQ(flag->resolve({WidgetState::Selected}), true);
    auto icon = parseWidgetStateIcon(Value(ValueMap{{"selected", 65536 + 4}}));
    EXPECT_EQ(icon->resolve({WidgetState::Selected})->name, "ac_unit");
    // "_type" picks the border kind; with no state keys the same border applies in every state.
    auto shape = parseWidgetStateOutlinedBorder(Value(ValueMap{{"_type", "stadium"}}), nullptr);
    EXPECT_EQ(shape->resolve({})->type, OutlinedBorder::Type::Stadium);
}

TEST(ButtonStyle, EntriesAndFallbacks)
{
    ColorScheme scheme;
    scheme.set(ColorRole::Outline, QColor(7, 7, 7));
    ButtonStyleDefaults defaults;
    defaults.foregroundColor = QColor(1, 1, 1);
    defaults.elevation = 2.0;
    defaults.padding = EdgeInsets::all(8);
    // Entries given in the map replace only the states they name; unmatched states and absent
    // entries fall back to the defaults argument.
    auto style = parseButtonStyle(Value(ValueMap{
        {"bgcolor", ValueMap{{"hovered", "red"}}},
        {"elevation", ValueMap{{"pressed", 6}}},
        {"side", ValueMap{{"width", 2}}},
        {"text_style", ValueMap{{"size", 18}}},
        {"animation_duration", 250},
        {"visual_density", "COMPACT"},
        {"enable_feedback", false},
    }), &scheme, defaults);
    ASSERT_TRUE(style);
    // The map has no foreground entry, so the default color answers in every state.
    EXPECT_EQ(style->foregroundColor->resolve({}), QColor(1, 1, 1));
    EXPECT_EQ(style->iconColor->resolve({}), QColor(1, 1, 1)); // icons follow the foreground
    EXPECT_EQ(style->backgroundColor->resolve({WidgetState::Hovered}), kRed);
    // The defaults have no background, so the map's "hovered" entry alone decides and an empty
    // state set gives nothing.
    EXPECT_FALSE(style->backgroundColor->resolve({}));
    EXPECT_EQ(style->elevation->resolve({WidgetState::Pressed}), 6.0);
    // Pressed comes from the map; other states fall back to the default elevation 2.0.
    EXPECT_EQ(style->elevation->resolve({}), 2.0);
    EXPECT_EQ(style->padding->resolve({}), EdgeInsets::all(8));
    EXPECT_EQ(style->side->resolve({})->color, QColor(7, 7, 7)); // no color: the outline
    EXPECT_EQ(style->side->resolve({})->width, 2.0);
    EXPECT_EQ(style->textStyle->resolve({})->size, 18.0);
    // The integer 250 is read as milliseconds and stored as Micros.
    EXPECT_EQ(style->animationDuration, Micros(250ms));
    // Enum names are matched without regard to case: "COMPACT" gives Compact.
    EXPECT_EQ(style->visualDensity, VisualDensity::Compact);
    EXPECT_EQ(style->enableFeedback, false);
    // Neither the map nor the defaults set a shape, so it stays unset.
    EXPECT_FALSE(style->shape);
    // A plain string is not a style map, so the result is empty rather than an exception.
    EXPECT_FALSE(parseButtonStyle(Value("filled"), &scheme));
}

TEST(Animations, Forms)
{
    // true means one second linear; an integer is milliseconds with a linear curve; a map without
    // "duration" gets 0 ms; false, a double and an unknown string give no animation.
    struct Case { Value in; std::optional<ImplicitAnimation> want; };
    const Case cases[] = {
        {true, ImplicitAnimation{1s, Curve::Linear}},
        {300, ImplicitAnimation{300ms, Curve::Linear}},
        {ValueMap{{"duration", 500}, {"curve", "easeInOut"}}, ImplicitAnimation{500ms, Curve::EaseInOut}},
        {ValueMap{{"curve", "bounceOut"}}, ImplicitAnimation{0ms, Curve::BounceOut}},
        {false, std::nullopt},
        {2.5, std::nullopt},
        {"fast", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseAnimation(c.in), c.want) << c.in.toDebugString();
}

TEST(Animations, CurveNames)
{
    // Curve names are matched without regard to case.
    EXPECT_EQ(parseCurve(Value("EASEINOUTCUBICEMPHASIZED")), Curve::EaseInOutCubicEmphasized);
    EXPECT_EQ(parseCurve(Value("linear"), Curve::Ease), Curve::Ease);
    EXPECT_EQ(parseCurve(Value("ease_in"), Curve::Decelerate), Curve::Decelerate);
    // Every standard curve starts at 0 and ends at 1.
    for (size_t i = 0; i < EnumTraits<Curve>::names.size(); ++i) {
        QEasingCurve q = toEasingCurve(static_cast<Curve>(i));
        EXPECT_NEAR(q.valueForProgress(0.0), 0.0, 1e-3) << EnumTraits<Curve>::names[i];
        EXPECT_NEAR(q.valueForProgress(1.0), 1.0, 1e-3) << EnumTraits<Curve>::names[i];
    }
    // fastOutSlowIn is the standard (0.4, 0, 0.2, 1) curve: well past half way at the midpoint.
    EXPECT_GT(toEasingCurve(Curve::FastOutSlowIn).valueForProgress(0.5), 0.7);

    // Only the keys present are set: duration and reverseCurve stay empty, and reverse_duration
    // 100 becomes 100 ms.
    auto style = parseAnimationStyle(Value(ValueMap{{"curve", "ease"}, {"reverse_duration", 100}}));
    EXPECT_EQ(style->curve, Curve::Ease);
    EXPECT_FALSE(style->reverseCurve);
    EXPECT_FALSE(style->duration);
    EXPECT_EQ(style->reverseDuration, Micros(100ms));
}

TEST(Tooltip, Forms)
{
    // A plain string is the message alone, with an 800 ms wait and no background.
    auto text = parseTooltip(Value("Save"), nullptr, Brightness::Light);
    EXPECT_EQ(text->message, "Save");
    EXPECT_EQ(text->waitDuration, Micros(800ms));
    EXPECT_FALSE(text->decoration);

    auto map = parseTooltip(Value(ValueMap{{"message", "Save"}, {"trigger_mode", "longPress"}, {"tap_to_dismiss", false}}), nullptr, Brightness::Light);
    // The map form does not get the 800 ms wait of the string form.
    EXPECT_FALSE(map->waitDuration);
    EXPECT_EQ(map->triggerMode, TooltipTriggerMode::LongPress);
    EXPECT_FALSE(map->tapToDismiss);
    EXPECT_FALSE(map->decoration);

    // A background only when asked for: grey 700 at 90% in light themes, white at 90% in dark.
    auto light = parseTooltip(Value(ValueMap{{"bgcolor", "nope"}}), nullptr, Brightness::Light);
    // An unreadable bgcolor still asks for a background and gets the theme default; 0xE6 is 230,
    // about 90% of 255.
    EXPECT_EQ(light->decoration->color->rgba(), 0xE6616161u);
    EXPECT_EQ(light->decoration->borderRadius, BorderRadius::all(4));
    // A decoration without a color gets the dark default (white at 90%), and its border_radius 9
    // replaces the default 4.
    auto dark = parseTooltip(Value(ValueMap{{"decoration", ValueMap{{"border_radius", 9}}}}), nullptr, Brightness::Dark);
    EXPECT_EQ(dark->decoration->color->rgba(), 0xE6FFFFFFu);
    EXPECT_EQ(dark->decoration->borderRadius, BorderRadius::all(9));
    auto colored = parseTooltip(Value(ValueMap{{"bgcolor", "red"}, {"decoration", ValueMap{{"shape", "circle"}}}}), nullptr, Brightness::Light);
    EXPECT_EQ(colored->decoration->color, kRed);
    EXPECT_FALSE(colored->decoration->borderRadius); // a circle has no corners
    // A number is not a tooltip form, so nothing is parsed.
    EXPECT_FALSE(parseTooltip(Value(5), nullptr, Brightness::Light));
}

TEST(Badge, Forms)
{
    // A number label is turned into its text.
    EXPECT_EQ(parseBadge(Value(5), nullptr)->labelText, "5");
    EXPECT_EQ(parseBadge(Value("new"), nullptr)->labelText, "new");
    EXPECT_FALSE(parseBadge(Value(), nullptr));
    // The "_c"/"_i" control form: "_i" becomes controlId and the two-element offset list becomes a
    // point.
    auto control = parseBadge(Value(ValueMap{{"_c", "Badge"}, {"_i", 12}, {"label", "9+"}, {"label_visible", false},
                                             {"bgcolor", "red"}, {"offset", ValueList{1, 2}}, {"small_size", 6}}), nullptr);
    EXPECT_EQ(control->controlId, 12);
    EXPECT_EQ(control->labelText, "9+");
    EXPECT_FALSE(control->labelVisible);
    EXPECT_EQ(control->bgcolor, kRed);
    EXPECT_EQ(control->offset, QPointF(1, 2));
    EXPECT_EQ(control->smallSize, 6.0);
}

TEST(MouseCursors, Names)
{
    // Cursor names are matched without regard to case.
    EXPECT_EQ(parseMouseCursor(Value("RESIZEUPLEFTDOWNRIGHT")), MouseCursor::ResizeUpLeftDownRight);
    EXPECT_EQ(toCursorShape(MouseCursor::Click), Qt::PointingHandCursor);
    EXPECT_EQ(toCursorShape(MouseCursor::Text), Qt::IBeamCursor);
    EXPECT_FALSE(parseMouseCursor(Value("pointer")));
    // Unknown names, including prefixes of real ones such as "resize_up", give nothing.
    EXPECT_FALSE(parseMouseCursor(Value("resize_up")));
}

TEST(Scrollbars, ModesAndMaps)
{
    // "auto" leaves thumb visibility unset, while "always" and "adaptive" both set it true.
    EXPECT_FALSE(parseScrollbarConfiguration(Value("auto"))->thumbVisibility);
    EXPECT_EQ(parseScrollbarConfiguration(Value("always"))->thumbVisibility, true);
    EXPECT_EQ(parseScrollbarConfiguration(Value("adaptive"))->thumbVisibility, true);
    // The "hidden" string sets thickness to 0.
    EXPECT_EQ(parseScrollbarConfiguration(Value("hidden"))->thickness, 0.0);
    // An unknown mode name gives no configuration at all.
    EXPECT_FALSE(parseScrollbarConfiguration(Value("sometimes")));
    // The radius: a number for every corner, or a map of corners (missing ones 0).
    EXPECT_EQ(parseScrollbarConfiguration(Value(ValueMap{{"radius", 3}}))->radius, BorderRadius::all(3));
    // Corners missing from the map are 0; the first BorderRadius field is top-left and the last
    // bottom-right.
    EXPECT_EQ(parseScrollbarConfiguration(Value(ValueMap{{"radius", ValueMap{{"top_left", 2}, {"bottom_right", 5}}}}))
                  ->radius,
              (BorderRadius{2, 0, 0, 5}));
    // In the map form an explicit thickness (4) wins over the 0 that "hidden" gives on its own.
    auto map = parseScrollbarConfiguration(Value(ValueMap{{"mode", "hidden"}, {"thickness", 4}, {"orientation", "left"}, {"interactive", false}}));
    EXPECT_EQ(map->mode, ScrollMode::Hidden);
    EXPECT_EQ(map->thickness, 4.0);
    EXPECT_EQ(map->orientation, ScrollbarOrientation::Left);
    EXPECT_EQ(map->interactive, false);
}

TEST(FloatingActionButton, Locations)
{
    // A two-number list is an x, y offset; a map with no "y" uses 0.
    EXPECT_EQ(parseFloatingActionButtonLocation(Value(ValueList{100, 200})), FabPlacement(QPointF(100, 200)));
    EXPECT_EQ(parseFloatingActionButtonLocation(Value(ValueMap{{"x", 5}})), FabPlacement(QPointF(5, 0)));
    // Location names are matched without regard to case.
    EXPECT_EQ(parseFloatingActionButtonLocation(Value("CenterDocked")), FabPlacement(FabLocation::CenterDocked));
    // An unknown name and an absent value both fall back to EndFloat.
    EXPECT_EQ(parseFloatingActionButtonLocation(Value("middle")), FabPlacement(FabLocation::EndFloat));
    EXPECT_EQ(parseFloatingActionButtonLocation(Value()), FabPlacement(FabLocation::EndFloat));
}

TEST(NotchedShape, Forms)
{
    auto circular = parseNotchedShape(Value(ValueMap{{"_type", "circular"}, {"inverted", true}}), nullptr);
    EXPECT_EQ(circular->type, NotchedShape::Type::Circular);
    EXPECT_TRUE(circular->inverted);
    // An "auto" notch gets a ContinuousRectangle host when none is given, and its guest is parsed
    // from the "guest" map.
    auto automatic = parseNotchedShape(Value(ValueMap{{"_type", "auto"}, {"guest", ValueMap{{"_type", "circle"}}}}), nullptr);
    EXPECT_EQ(automatic->host.type, OutlinedBorder::Type::ContinuousRectangle);
    EXPECT_EQ(automatic->guest->type, OutlinedBorder::Type::Circle);
    // An unknown "_type" gives no shape.
    EXPECT_FALSE(parseNotchedShape(Value(ValueMap{{"_type", "wavy"}}), nullptr));
}

TEST(ControlEnums, Defaults)
{
    // Each named parser has its own default for absent or unknown input, e.g. Miter, Elevated,
    // Right, Large.
    EXPECT_EQ(parseStrokeJoin(Value()), StrokeJoin::Miter);
    EXPECT_EQ(parseAssertiveness(Value("ASSERTIVE")), Assertiveness::Assertive);
    EXPECT_EQ(parseCardVariant(Value("bogus")), CardVariant::Elevated);
    EXPECT_EQ(parseStackFit(Value("passthrough")), StackFit::Passthrough);
    EXPECT_EQ(parseLabelPosition(Value()), LabelPosition::Right);
    EXPECT_EQ(parseCupertinoButtonSize(Value()), CupertinoButtonSize::Large);
    EXPECT_EQ(parseEnum<ClipBehavior>(Value("antiAliasWithSaveLayer")), ClipBehavior::AntiAliasWithSaveLayer);
    EXPECT_EQ(parseEnum<PointerDeviceKind>(Value("invertedStylus")), PointerDeviceKind::InvertedStylus);
    // parseEnum has no default, so an absent value gives nothing.
    EXPECT_FALSE(parseEnum<StrokeCap>(Value()));
    // Matching ignores case, so "onlyshowselected" still finds OnlyShowSelected.
    EXPECT_EQ(parseEnum<NavigationDestinationLabelBehavior>(Value("onlyshowselected")), NavigationDestinationLabelBehavior::OnlyShowSelected);
}

} // namespace
