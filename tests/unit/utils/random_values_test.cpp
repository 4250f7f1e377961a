// Every decoder over a seeded corpus of random protocol values: each must return (a value or a
// DecodeError) without crashing, hanging or throwing anything else.

#include "utils/badge.h"
#include "utils/box_decoration.h"
#include "utils/button_style.h"
#include "utils/colors.h"
#include "utils/control_enums.h"
#include "utils/decode_error.h"
#include "utils/durations.h"
#include "utils/layout_enums.h"
#include "utils/locales.h"
#include "utils/responsive_number.h"
#include "utils/scrollbar.h"
#include "utils/seed_scheme.h"
#include "utils/spans.h"
#include "utils/text_selection.h"
#include "utils/theme.h"
#include "utils/tooltip.h"
#include "utils/transforms.h"
#include "utils/user_fonts.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

// Words that the decoders look for, so that random maps reach deep into them.
const char *const kWords[] = {
    "", "default", "hovered", "pressed", "selected", "scrolledUnder", "disabled", "error", "focused", "dragged",
    "_type", "_c", "_i", "x", "y", "left", "top", "right", "bottom", "width", "height", "color", "bgcolor",
    "colors", "stops", "linear", "radial", "sweep", "roundedrectangle", "circle", "stadium", "matrix", "ctor",
    "ops", "name", "args", "translate", "scale", "rotate_z", "set_entry", "multiply", "identity", "skew_x",
    "translation_values", "size", "weight", "w700", "W450", "bold", "decoration", "shadow", "offset", "blur_radius",
    "text", "spans", "url", "style", "on_click", "visible", "label", "mode", "auto", "hidden", "duration", "curve",
    "easeInOut", "days", "seconds", "milliseconds", "primary", "red100", "#f00", "blue,0.5", "0xff00ff00",
    "systemblue", "inf", "-1", "1e308", "nan", "color_scheme", "color_scheme_seed", "text_theme", "title_large",
    "page_transitions", "windows", "system_overlay_style", "visual_density", "compact", "side", "shape", "padding",
    "elevation", "text_style", "base_offset", "extent_offset", "language_code", "supported_locales", "sigma_x",
    "border_radius", "top_left", "gradient", "shadows", "image", "src", "blend_mode", "md", "xl", "message",
    "focal", "center", "radius", "start_angle", "font_family", "font_family_fallback", "alignment", "origin",
};

class RandomValues {
public:
    // The seed fixes the whole sequence, so two objects built with the same seed yield equal
    // values in the same order.
    explicit RandomValues(uint32_t seed) : rng_(seed) {}

    Value next(int depth = 0)
    {
        // Below depth 4 all twelve kinds can come up. From depth 4 only kinds 0 to 8 can, which
        // leaves out maps (9, 10) and lists (11). Containers therefore sit at depths 0 to 3 and
        // every tree ends in scalar leaves no deeper than depth 4.
        int kind = pick(depth >= 4 ? 9 : 12);
        switch (kind) {
        case 0: return Value();
        case 1: return Value(pick(2) == 0);
        // Reaches well past 32 bits: the first draw is at most 4294967295, while the second times
        // 4096 can reach about 1.76e13. Most results are large negatives.
        case 2: return Value(int64_t(rng_()) - int64_t(rng_()) * 4096);
        // Each integer kind has one slot in twelve. smallInt adds fixed edge values, including
        // both int64 extremes, so conversions meet overflow.
        case 3: return Value(smallInt());
        case 4: return Value(randomDouble());
        case 5:
        // Two slots out of twelve, so known words turn up twice as often as any single scalar
        // kind.
        case 6: return Value(word());
        case 7: return Value(randomText());
        // The same random text, wrapped as a byte value instead of a string.
        case 8: return Value::bytes(randomText());
        case 9:
        case 10: return Value(randomMap(depth));
        default: return Value(randomList(depth));
        }
    }

private:
    // Returns a value from 0 to n-1, so n must be positive.
    int pick(int n) { return int(rng_() % uint32_t(n)); }
    int64_t smallInt()
    {
        static const int64_t picks[] = {0, 1, -1, 2, 3, 7, 100, 65536, 65536 + 4, 2 * 65536, 3 * 65536, 0xFFFFFF, INT64_MAX, INT64_MIN};
        return picks[pick(std::size(picks))];
    }
    double randomDouble()
    {
        static const double picks[] = {0.0, -0.0, 0.5, -2.5, 1e308, -1e308, 3.14159, std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 9.3e18};
        // pick(3) is nonzero two times in three; then a value comes from the edge table (signed
        // zeros, ±1e308, both infinities, NaN, and 9.3e18, which is above the int64 maximum).
        // Otherwise the value is uniform in [-1e4, 1e4).
        return pick(3) ? picks[pick(std::size(picks))] : std::uniform_real_distribution<double>(-1e4, 1e4)(rng_);
    }
    std::string word() { return kWords[pick(std::size(kWords))]; }
    std::string randomText()
    {
        std::string s;
        // Length 0 to 11, so empty strings occur.
        int n = pick(12);
        for (int i = 0; i < n; ++i)
            s += char(pick(2) ? "#0123456789abcdefxXw,._-"[pick(24)] : char(pick(256)));
        return s;
    }
    ValueMap randomMap(int depth)
    {
        ValueMap map;
        // A map gets 0 to 5 entries, each nested one level deeper.
        int n = pick(6);
        for (int i = 0; i < n; ++i) {
            // One key in eight is an integer from 0 to 3 instead of a word, so decoders also meet
            // non-string keys.
            if (pick(8) == 0)
                map.insert(MapKey(int64_t(pick(4))), next(depth + 1));
            else
                map.insert(word(), next(depth + 1));
        }
        return map;
    }
    ValueList randomList(int depth)
    {
        ValueList list;
        // A list gets 0 to 4 items, each nested one level deeper.
        int n = pick(5);
        for (int i = 0; i < n; ++i)
            list.append(next(depth + 1));
        return list;
    }
    std::mt19937 rng_;
};

using Decoder = std::function<void(const Value &)>;

// Runs one decoder call; a DecodeError is an answer too. Lets the calls after a failing one run.
template <typename F> void attempt(F f)
{
    // Only DecodeError is swallowed. Any other exception passes through to the test loop, which
    // reports it as a failure.
    try {
        f();
    } catch (const DecodeError &) {
    }
}

// `v` placed under `key` of a map, and of a map that already says which kind it is.
Value under(const char *key, const Value &v, const char *type = nullptr)
{
    ValueMap map;
    // With a type, `_type` is inserted before the key, so a decoder that dispatches on it reaches
    // that type's branch with `v` under `key`.
    if (type)
        map.insert("_type", Value(type));
    map.insert(key, v);
    return Value(map);
}

// Each entry pairs a group name with a lambda that calls several decoders on one value. A
// DecodeError from a call not wrapped in attempt ends the group for that value, so later calls in
// the group do not run for it.
std::vector<std::pair<const char *, Decoder>> decoders()
{
    // Both statics are built on the first call and reused. The lambdas capture `s`, a pointer to
    // the static scheme, so it stays valid after this function returns.
    static const ColorScheme scheme = seedColorScheme(QColor(0x21, 0x96, 0xF3), Brightness::Light);
    static const Theme theme = baseTheme(QColor(), Brightness::Light);
    const ColorScheme *s = &scheme;
    return {
        {"numbers", [](const Value &v) { parseDouble(v, 0); parseInt(v, 0); parseBool(v, false); valueText(v); }},
        {"enums", [](const Value &v) { parseEnum<MainAxisAlignment>(v); parseTargetPlatform(v); parseEnum<BlendMode>(v); }},
        {"duration", [](const Value &v) { parseDuration(v); parseDuration(v, DurationUnit::Days); parseDateTime(v); parseTimeOfDay(v); }},
        {"geometry", [](const Value &v) { parseAlignment(v); parseEdgeInsets(v); parseEdgeInsetsDirectional(v); parseSize(v); parseBoxConstraints(v); parseExpand(v, 0); }},
        {"responsive", [](const Value &v) {
             // The breakpoint lookup at width 800 runs only when the value decoded to a responsive
             // number.
             if (auto n = parseResponsiveNumber(v, std::nullopt))
                 getBreakpointNumber(*n, defaultBreakpoints(), 800);
         }},
        {"offsets", [](const Value &v) { parseOffsetList(v); parseOffsetDetails(v); parseOffset(v); }},
        {"transforms", [](const Value &v) {
             // Each wrapped call runs even if an earlier one fails. The last, unwrapped
             // parseMatrix4 is the one whose DecodeError reaches the test's failure count.
             attempt([&] { parseScale(v); });
             attempt([&] { parseRotationDetails(v); });
             attempt([&] { parseFlipDetails(v); });
             attempt([&] { parseTransformDetails(under("matrix", v)); });
             // The value becomes the only item of a list under "ops", so it is decoded as one
             // operation.
             attempt([&] { parseMatrix4(under("ops", Value(ValueList{v}))); });
             parseMatrix4(v);
         }},
        {"colors", [s](const Value &v) { parseColor(v, s); parseColor(v); parseDynamicColor(v.stringView(), s); }},
        {"borders", [s](const Value &v) { parseBorderSide(v, s); parseBorder(v, s); parseBorderRadius(v); parseRadius(v); parseWidgetStateBorderSide(v, s); }},
        {"shapes", [s](const Value &v) {
             // Building a path on a 10 by 10 rectangle drives the geometry made from the decoded
             // fields.
             if (auto shape = parseOutlinedBorder(v, s))
                 shape->path(QRectF(0, 0, 10, 10));
             parseNotchedShape(v, s);
         }},
        {"shadows", [s](const Value &v) { parseBoxShadows(v, s); }},
        {"gradients", [s](const Value &v) {
             // 3 gradient types times 6 keys gives 18 maps, each holding the random value under
             // one key.
             for (const char *type : {"linear", "radial", "sweep"}) {
                 for (const char *key : {"colors", "stops", "center", "focal", "radius", "start_angle"}) {
                     attempt([&] {
                         Value g = under(key, v, type);
                         // For keys other than "colors", a fixed two-color list is added, so the
                         // random value under `key` is checked alongside real colors.
                         if (std::string_view(key) != "colors")
                             g.mutableMap().insert("colors", Value(ValueList{"red", "blue"}));
                         if (auto gradient = parseGradient(g, s))
                             gradient->toQGradient(QRectF(0, 0, 10, 10));
                     });
                 }
             }
             // Finally the raw value itself, with no `_type` added.
             if (auto g = parseGradient(v, s))
                 g->toQGradient(QRectF(0, 0, 10, 10));
         }},
        {"box", [s](const Value &v) { parseBoxDecoration(v, s); parseDecorationImage(v, s); parseColorFilter(v, s); parseBlur(v); }},
        {"text style", [s](const Value &v) {
             if (auto t = parseTextStyle(v, s))
                 t->applyTo(QFont());
         }},
        {"spans", [s](const Value &v) { parseTextSpans(v, s); parseInlineSpan(v, s); parseUrl(v); }},
        {"selection", [](const Value &v) { parseTextSelection(v, 10); }},
        {"locales", [](const Value &v) {
             // A decoded locale is turned back into a value, which exercises the reverse
             // conversion.
             if (auto l = parseLocale(v))
                 localeToValue(*l);
             parseLocaleConfiguration(v);
             parseFonts(v);
         }},
        {"icons", [](const Value &v) { parseIconData(v); parseWidgetStateIcon(v); }},
        {"state maps", [s](const Value &v) {
             // Three state keys, including the empty word, each wrapping the random value.
             for (const char *state : {"hovered", "default", ""}) {
                 Value m = under(state, v);
                 // The color result is resolved for the hovered state, so the decoded map is
                 // actually read.
                 attempt([&] { parseWidgetStateColor(m, s)->resolve({WidgetState::Hovered}); });
                 attempt([&] { parseWidgetStateDouble(m); });
                 attempt([&] { parseWidgetStateBool(m); });
                 attempt([&] { parseWidgetStateEdgeInsets(m); });
                 attempt([&] { parseWidgetStateSize(m); });
                 attempt([&] { parseWidgetStateTextStyle(m, s); });
                 attempt([&] { parseWidgetStateOutlinedBorder(m, s); });
                 attempt([&] { parseWidgetStateMouseCursor(m); });
             }
             parseWidgetStateColor(v, s);
         }},
        {"button style", [s](const Value &v) {
             // Each of the 8 style keys is tried alone, with the random value under it.
             for (const char *key : {"color", "side", "shape", "padding", "text_style", "fixed_size", "elevation", "mouse_cursor"})
                 attempt([&] { parseButtonStyle(under(key, v), s); });
             attempt([&] { parseFloatingActionButtonLocation(v); });
             parseButtonStyle(v, s);
         }},
        {"animations", [](const Value &v) { parseAnimation(v); parseAnimationStyle(v); parseCurve(v); }},
        {"tooltip", [s](const Value &v) { parseTooltip(v, s, Brightness::Dark); parseBadge(v, s); }},
        {"scrollbar", [](const Value &v) { parseScrollbarConfiguration(v); parseMouseCursor(v); }},
        {"theme", [](const Value &v) {
             // Each of the 10 theme keys is tried alone under a map, for a light theme.
             for (const char *key : {"color_scheme", "text_theme", "primary_text_theme", "page_transitions", "system_overlay_style",
                                     "color_scheme_seed", "font_family", "visual_density", "canvas_color", "use_material3"})
                 attempt([&] { parseTheme(under(key, v), Brightness::Light); });
             parseTheme(v, Brightness::Light);
             // The dark theme here is decoded with the base theme passed in as well.
             parseTheme(v, Brightness::Dark, &theme);
             // These decoders get parts of the prebuilt theme as their starting values.
             parseColorScheme(v, theme.colorScheme);
             parseTextTheme(v, &theme.colorScheme, theme.textTheme);
             parseTextThemeStyle(v, theme.textTheme);
             parsePageTransitions(v, theme.pageTransitions);
             parseSystemUiOverlayStyle(v, &theme.colorScheme, Brightness::Light);
         }},
    };
}

TEST(RandomValues, EveryDecoderReturns)
{
    // 3000 values for each group. The same seed per group means every group sees the identical
    // sequence, whatever order the groups run in.
    constexpr int kValuesPerDecoder = 3000;
    for (const auto &[name, decode] : decoders()) {
        RandomValues values(0xC0FFEE);
        int failures = 0;
        for (int i = 0; i < kValuesPerDecoder; ++i) {
            Value v = values.next();
            try {
                decode(v);
            } catch (const DecodeError &) {
                // Counted, not failed: a DecodeError is an allowed outcome.
                ++failures; // a value of the wrong kind: the control shows its error element
            } catch (const std::exception &e) {
                // Any other std::exception fails the test with the group name and the value's
                // debug text. Crashes and hangs are not caught here; they end the run.
                ADD_FAILURE() << name << " threw " << e.what() << " for " << v.toDebugString();
            }
        }
        // The failure count is recorded in gtest's test output as a property named after the
        // group.
        RecordProperty(name, failures);
    }
}

} // namespace
