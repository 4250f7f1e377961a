// State styles: a control's value, the component theme's and the default, each possibly a state
// map, resolved for a set of current states.

#include "kit/state_style.h"
#include "support/json_value.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kit::StateLayer;
using kit::StateStyle;

const QColor kRed(0xF4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kGrey(0x9E, 0x9E, 0x9E);

std::optional<StateMap<QColor>> map(const char *text)
{
    return text ? parseWidgetStateColor(json(text), nullptr) : std::nullopt;
}

StateLayer<QColor> layer(const char *text)
{
    return kit::layerOf(map(text));
}

std::string describe(WidgetStates states)
{
    std::string out;
    for (int i = 0; i <= int(WidgetState::Error); ++i)
        if (states.has(WidgetState(i)))
            out += std::string(out.empty() ? "" : "+") + std::string(widgetStateName(WidgetState(i)));
    return out.empty() ? "none" : out;
}

TEST(StateStyles, TheFirstLayerThatResolvesWins)
{
    const WidgetStates none;
    const WidgetStates hovered{WidgetState::Hovered};
    const WidgetStates pressed{WidgetState::Pressed};
    const WidgetStates hoveredAndPressed{WidgetState::Hovered, WidgetState::Pressed};
    const WidgetStates disabled{WidgetState::Disabled};
    struct Case {
        const char *control, *theme, *defaults;
        WidgetStates states;
        std::optional<QColor> expected;
    };
    const Case cases[] = {
        // A plain value at the top applies in every state.
        {R"("red")", R"("blue")", R"("green")", hoveredAndPressed, kRed},
        // A control's state map with a default: its entry, else its default.
        {R"({"hovered": "red", "default": "blue"})", R"("green")", nullptr, hovered, kRed},
        {R"({"hovered": "red", "default": "blue"})", R"("green")", nullptr, pressed, kBlue},
        // Without a default the control's map answers only in its states; the theme answers the rest.
        {R"({"pressed": "red"})", R"("green")", nullptr, pressed, kRed},
        {R"({"pressed": "red"})", R"("green")", nullptr, hovered, kGreen},
        // The first key received that names a current state wins.
        {R"({"pressed": "red", "hovered": "green"})", nullptr, nullptr, hoveredAndPressed, kRed},
        {R"({"hovered": "green", "pressed": "red"})", nullptr, nullptr, hoveredAndPressed, kGreen},
        // Down to the default, itself a state map.
        {nullptr, R"({"hovered": "blue"})", R"({"disabled": "grey", "default": "green"})", disabled, kGrey},
        {nullptr, R"({"hovered": "blue"})", R"({"disabled": "grey", "default": "green"})", hovered, kBlue},
        {nullptr, nullptr, R"({"disabled": "grey", "default": "green"})", none, kGreen},
        // "" is the default.
        {R"({"": "blue", "pressed": "red"})", nullptr, nullptr, pressed, kRed},
        {R"({"": "blue", "pressed": "red"})", nullptr, nullptr, none, kBlue},
        // Nothing resolves: no value.
        {R"({"pressed": "red"})", nullptr, R"({"disabled": "grey"})", hovered, std::nullopt},
        {nullptr, nullptr, nullptr, none, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control ? c.control : "-") + " | " + (c.theme ? c.theme : "-") + " | " +
                     (c.defaults ? c.defaults : "-") + " in " + describe(c.states));
        const StateStyle<QColor> style(layer(c.control), layer(c.theme), layer(c.defaults));
        EXPECT_EQ(style.resolve(c.states), c.expected);
        EXPECT_EQ(style.resolve(c.states, Qt::black), c.expected.value_or(Qt::black));
    }
}

TEST(StateStyles, DependsOnStateOnlyWhereALayerThatCountsHasStateEntries)
{
    struct Case {
        const char *control, *theme, *defaults;
        bool depends;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, false},
        {R"("red")", nullptr, R"({"disabled": "grey", "default": "green"})", false}, // the control answers always
        {nullptr, R"("red")", R"({"disabled": "grey"})", false},
        {R"({"hovered": "red"})", R"("blue")", nullptr, true},
        {nullptr, nullptr, R"({"disabled": "grey", "default": "green"})", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.control ? c.control : "-") + " | " + (c.theme ? c.theme : "-") + " | " +
                     (c.defaults ? c.defaults : "-"));
        EXPECT_EQ(StateStyle<QColor>(layer(c.control), layer(c.theme), layer(c.defaults)).dependsOnState(), c.depends);
    }
}

TEST(StateStyles, SelectableLayersFallThroughWhereTheyGiveNothing)
{
    const WidgetStates none;
    const WidgetStates selected{WidgetState::Selected};
    const WidgetStates disabledAndSelected{WidgetState::Disabled, WidgetState::Selected};
    const StateLayer<QColor> defaults = layer(R"({"disabled": "grey", "selected": "blue", "default": "green"})");
    struct Case {
        const char *value;
        std::optional<QColor> selectedColor;
        WidgetStates states;
        QColor expected;
    };
    const Case cases[] = {
        // A plain value applies unless the tile is selected (then its selected color, or the
        // default's) or disabled (the disabled color).
        {R"("red")", std::nullopt, none, kRed},
        {R"("red")", std::nullopt, selected, kBlue},
        {R"("red")", kGreen, selected, kGreen},
        {R"("red")", kGreen, disabledAndSelected, kGrey},
        // Only a selected color: the rest comes from below.
        {nullptr, kRed, selected, kRed},
        {nullptr, kRed, none, kGreen},
        // A state map is taken as it is, in every state it names or through its default.
        {R"({"selected": "red", "default": "green"})", kBlue, disabledAndSelected, kRed},
        {R"({"hovered": "red"})", kGreen, selected, kBlue},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "-") + " in " + describe(c.states));
        const StateLayer<QColor> top =
            kit::selectableLayer(map(c.value), c.selectedColor, std::optional<QColor>(kGrey));
        EXPECT_EQ(kit::resolveStateLayers<QColor>(c.states, {&top, &defaults}), c.expected);
    }
    EXPECT_FALSE(kit::selectableLayer<QColor>(std::nullopt, std::nullopt, std::nullopt));

    // Without a disabled color of its own, a disabled control takes the next layer's.
    const StateLayer<QColor> plain = kit::selectableLayer<QColor>(map(R"("red")"), std::nullopt, std::nullopt);
    EXPECT_EQ(kit::resolveStateLayers<QColor>({WidgetState::Disabled}, {&plain, &defaults}), kGrey);
}

TEST(StateStyles, FlagsNameTheirStates)
{
    kit::StateFlags flags;
    EXPECT_TRUE(flags.states().empty());
    flags.pressed = flags.selected = flags.error = true;
    EXPECT_EQ(flags.states(), (WidgetStates{WidgetState::Pressed, WidgetState::Selected, WidgetState::Error}));
    flags = {};
    flags.hovered = flags.focused = flags.dragged = flags.scrolledUnder = flags.disabled = true;
    EXPECT_EQ(flags.states(), (WidgetStates{WidgetState::Hovered, WidgetState::Focused, WidgetState::Dragged,
                                            WidgetState::ScrolledUnder, WidgetState::Disabled}));
}

} // namespace
