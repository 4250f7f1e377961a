// Checkboxes and switches rendered offscreen: a click, a tap on the label or Space changes the
// value once (written back, then "change" with each type's payload), the tristate cycle, the
// program's value winning at the next build, disabled controls, focus events and the list tile's
// "toggle_inputs".

#include "toggle_fixture.h"

namespace {

// Adds nothing to ToggleTest; it only groups the click tests under one suite name.
class ToggleClicks : public ToggleTest {};

// One row of the loops over toggle types; when dataSent is false, the change event's data is
// expected to be null.
struct TypeCase {
    const char *type;
    bool dataSent; // "change" carries the new value
};

// The six types shared by the click test and the disabled test; CupertinoSwitch is the one row
// whose change data must be null.
const TypeCase kTypes[] = {
    {"Checkbox", true}, {"AdaptiveCheckbox", true}, {"CupertinoCheckbox", true},
    {"Switch", true},   {"AdaptiveSwitch", true},   {"CupertinoSwitch", false},
};

TEST_F(ToggleClicks, AClickFlipsTheValueOnceWritesItAndSendsChange)
{
    // Bumped before each use, so the six types get ids 101 to 106, and written and sent, which
    // filter by id, see only that pass's control.
    int id = 100;
    for (const TypeCase &c : kTypes) {
        SCOPED_TRACE(c.type);
        // Drops the messages recorded in earlier passes so the size checks below count only this
        // type's.
        script->sent.clear();
        ++id;
        // For example {"_c": "Checkbox", "_i": 101, "on_change": true}; no value is given, so the
        // control starts off.
        column(R"({"_c": ")" + std::string(c.type) + R"(", "_i": )" + std::to_string(id) + R"(, "on_change": true})");
        // Stops this type at once if the control failed to build, since every later check reads
        // its element.
        ASSERT_FALSE(widgetOf(id)->hasError());
        EXPECT_EQ(shown(id).toBool(), false);

        // One click must change three things together: the shown value, exactly one value written
        // back and exactly one change event.
        clickControl(id, 20);
        EXPECT_EQ(shown(id).toBool(), true);
        // ASSERT rather than EXPECT, so the index 0 on the next line stays in range.
        ASSERT_EQ(written(id).size(), 1u);
        EXPECT_TRUE(written(id)[0].toBool());
        EXPECT_TRUE(stored(id).toBool());
        ASSERT_EQ(sent(id, "change").size(), 1u);
        // jsonText renders the boolean data as "true"; the types without data send null instead.
        if (c.dataSent)
            EXPECT_EQ(jsonText(sent(id, "change")[0]), "true");
        else
            EXPECT_TRUE(sent(id, "change")[0].isNull());

        // A second click flips the value back, and the counts reach two, so each click is handled
        // once and none is replayed.
        clickControl(id, 20);
        EXPECT_EQ(shown(id).toBool(), false);
        ASSERT_EQ(written(id).size(), 2u);
        EXPECT_FALSE(written(id)[1].toBool());
        EXPECT_EQ(sent(id, "change").size(), 2u);
    }
}

TEST_F(ToggleClicks, TristateCyclesUncheckedCheckedMixed)
{
    // Starting from false, three clicks walk false, true, null (mixed), false, which is the order
    // checked below.
    column(R"({"_c": "Checkbox", "_i": 11, "tristate": true, "value": false, "on_change": true})");
    for (int i = 0; i < 3; ++i)
        clickControl(11, 20);
    const std::vector<Value> data = sent(11, "change");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(jsonText(data[0]), "true");
    EXPECT_EQ(jsonText(data[1]), "null");
    EXPECT_EQ(jsonText(data[2]), "false");
    // The second value written back is the mixed state, written as null rather than as a boolean.
    EXPECT_EQ(jsonText(written(11)[1]), "null");
    // After the full cycle the element is no longer flagged mixed.
    EXPECT_FALSE(element(11)->property("__mixed").toBool());

    // A tristate checkbox without a value is mixed.
    column(R"({"_c": "Checkbox", "_i": 12, "tristate": true})");
    EXPECT_TRUE(element(12)->property("__mixed").toBool());
}

TEST_F(ToggleClicks, TheLabelTogglesUnlessDisabled)
{
    struct Case {
        const char *type;
        bool disabled;
        const char *position;
    };
    // Covers both label sides and the disabled flag across Material and Cupertino types; the
    // disabled rows expect no change at all.
    const Case cases[] = {
        {"Checkbox", false, "right"}, {"Checkbox", true, "right"},        {"Checkbox", false, "left"},
        {"Switch", false, "right"},   {"CupertinoSwitch", true, "right"}, {"CupertinoCheckbox", false, "left"},
    };
    // The ids run from 201 to 206.
    int id = 200;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.disabled ? " disabled " : " ") + c.position);
        ++id;
        script->sent.clear();
        column(R"({"_c": ")" + std::string(c.type) + R"(", "_i": )" + std::to_string(id) +
               R"(, "label": "Remember me", "label_position": ")" + c.position + R"(", "disabled": )" +
               (c.disabled ? "true" : "false") + R"(, "on_change": true})");
        const QRectF r = geometryOf(id);
        // The row must be much wider than the bare control, so the point clicked 12 px from the
        // label's end lands on the label and not on the box.
        ASSERT_GT(r.width(), 90);
        // The label's side of the row.
        const bool left = std::string(c.position) == "left";
        // With the label on the right, the click is 12 px in from the right edge, otherwise 12 px
        // in from the left; a row from 0 to 150 is clicked at 138 or at 12.
        clickAt(QPointF(left ? r.left() + 12 : r.right() - 12, r.center().y()));
        // A disabled row expects no event and keeps its default false; an enabled row expects one
        // event and true.
        EXPECT_EQ(sent(id, "change").size(), c.disabled ? 0u : 1u);
        EXPECT_EQ(shown(id).toBool(), !c.disabled);
        // Space on a disabled control does nothing either (it takes no focus).
    }
}

TEST_F(ToggleClicks, TheProgramsValueWinsAtTheNextBuild)
{
    // The checkbox has no on_change, yet a click still flips its shown value.
    column(R"({"_c": "Switch", "_i": 11, "value": false, "on_change": true},
              {"_c": "Checkbox", "_i": 12, "value": false, "label": "A"})");
    clickControl(11, 20);
    clickControl(12, 20);
    ASSERT_TRUE(shown(11).toBool());
    ASSERT_TRUE(shown(12).toBool());

    // The program turns them off again; a later change of another property keeps its value.
    patch(11, R"([[0], [1, 0, "value", false]])");
    patch(12, R"([[0], [1, 0, "value", false]])");
    EXPECT_FALSE(shown(11).toBool());
    EXPECT_FALSE(shown(12).toBool());
    // A patch of the label alone must not bring back the value the user clicked earlier.
    patch(12, R"([[0], [1, 0, "label", "B"]])");
    EXPECT_FALSE(shown(12).toBool());

    // The user's change after an unrelated patch is not undone by it.
    clickControl(12, 20);
    // This patch carries no value, so the true set by the click stays shown.
    patch(12, R"([[0], [1, 0, "label", "C"]])");
    EXPECT_TRUE(shown(12).toBool());
}

TEST_F(ToggleClicks, SpaceTogglesAFocusedControlAndFocusIsReported)
{
    column(R"({"_c": "Checkbox", "_i": 11, "on_change": true, "on_focus": true, "on_blur": true},
              {"_c": "Switch", "_i": 12, "on_change": true, "on_focus": true})");
    tabTo(11);
    // The focus must arrive before Space is pressed, or the key goes nowhere.
    ASSERT_TRUE(waitForEvent("focus"));
    key(Qt::Key_Space);
    EXPECT_TRUE(shown(11).toBool());
    EXPECT_EQ(sent(11, "change").size(), 1u);

    tabTo(12);
    // Moving to control 12 takes the focus from 11, which asked for on_blur.
    EXPECT_TRUE(waitForEvent("blur"));
    key(Qt::Key_Space);
    EXPECT_TRUE(shown(12).toBool());
    EXPECT_TRUE(shown(11).toBool()); // the checkbox kept its value
}

TEST_F(ToggleClicks, AutofocusFocusesWhenShown)
{
    // The window is made active before the column is shown, so the autofocus can take effect when
    // the switch appears.
    focusWindow();
    column(R"({"_c": "Switch", "_i": 11, "autofocus": true, "on_focus": true})");
    EXPECT_TRUE(waitForEvent("focus"));
    // Space toggling the switch shows that the switch itself holds the focus, not only that a
    // focus event was sent.
    key(Qt::Key_Space);
    EXPECT_TRUE(shown(11).toBool());
}

TEST_F(ToggleClicks, DisabledTakesNoInput)
{
    // The ids run from 301 to 306.
    int id = 300;
    for (const TypeCase &c : kTypes) {
        SCOPED_TRACE(c.type);
        ++id;
        script->sent.clear();
        column(R"({"_c": ")" + std::string(c.type) + R"(", "_i": )" + std::to_string(id) +
               R"(, "disabled": true, "on_change": true})");
        // The click lands on the same spot as in the enabled test, so only the disabled flag
        // explains why nothing changes.
        clickControl(id, 20);
        EXPECT_FALSE(shown(id).toBool());
        EXPECT_TRUE(written(id).empty());
        EXPECT_TRUE(sent(id, "change").empty());
    }
}

TEST_F(ToggleClicks, AListTileClickTogglesTheInputInside)
{
    struct Case {
        const char *type;
        bool disabled;
    };
    const Case cases[] = {{"Checkbox", false},
                          {"Switch", false},
                          {"CupertinoSwitch", false},
                          {"CupertinoCheckbox", false},
                          {"Checkbox", true}};
    int id = 400;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.disabled ? " disabled" : ""));
        // Two ids per case: the tile gets id and its trailing control id + 1, giving 402 and 403,
        // then 404 and 405, and so on.
        id += 2;
        script->sent.clear();
        column(R"({"_c": "ListTile", "_i": )" + std::to_string(id) +
               R"(, "toggle_inputs": true, "title": "Wi-Fi", "trailing": {"_c": ")" + c.type + R"(", "_i": )" +
               std::to_string(id + 1) + R"(, "on_change": true)" + (c.disabled ? R"(, "disabled": true)" : "") + "}}");
        const QRectF tile = geometryOf(id);
        // The click is 30 px into the tile, near the title and away from the trailing control, so
        // a toggle can only come from the tile's toggle_inputs.
        clickAt(QPointF(tile.left() + 30, tile.center().y()));
        // A disabled trailing control stays false even though the tile around it is not disabled.
        EXPECT_EQ(shown(id + 1).toBool(), !c.disabled);
        EXPECT_EQ(sent(id + 1, "change").size(), c.disabled ? 0u : 1u);
    }
}

} // namespace
