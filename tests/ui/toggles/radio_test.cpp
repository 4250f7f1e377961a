// Radios and their group rendered offscreen: the group's value selects one radio, a click hands
// the radio's value to the group (written, then "change"), toggleable radios clear, labels,
// disabled radios and groups, list tiles, and the errors of a radio outside a group and a group
// without content.

#include "toggle_fixture.h"

namespace {

class Radios : public ToggleTest {
protected:
    // A group (id 11) of three radios (ids 21–23, values "a", "b", "c").
    void group(const std::string &type, const std::string &groupExtra = "", const std::string &radioExtra = "")
    {
        // `radioExtra` is appended to each radio's JSON and `groupExtra` to the group's. Both must
        // begin with a comma or be empty.
        std::string radios;
        const char *values[] = {"a", "b", "c"};
        for (int i = 0; i < 3; ++i)
            radios += std::string(i ? "," : "") + R"({"_c": ")" + type + R"(", "_i": )" + std::to_string(21 + i) +
                      R"(, "value": ")" + values[i] + R"(", "label": "Option )" + values[i] + "\"" + radioExtra + "}";
        column(R"({"_c": "RadioGroup", "_i": 11, "on_change": true)" + groupExtra +
               R"(, "content": {"_c": "TestColumn", "_i": 12, "controls": [)" + radios + "]}}");
    }
    // Reads the radio element's __selected property, which is the shown state, not the group's
    // stored value.
    bool selected(int64_t id) const { return element(id)->property("__selected").toBool(); }
};

TEST_F(Radios, TheGroupsValueSelectsAndAClickChooses)
{
    for (const char *type : {"Radio", "AdaptiveRadio", "CupertinoRadio"}) {
        SCOPED_TRACE(type);
        // The sent messages are cleared for each type, so the write and "change" counts start at
        // zero in every loop.
        script->sent.clear();
        group(type, R"(, "value": "b")");
        ASSERT_FALSE(widgetOf(21)->hasError());
        EXPECT_FALSE(selected(21));
        EXPECT_TRUE(selected(22));
        EXPECT_FALSE(selected(23));

        // Clicking radio 21 writes "a" to group 11 once and sends one "change" with the same JSON
        // string.
        clickControl(21, 14);
        EXPECT_TRUE(selected(21));
        EXPECT_FALSE(selected(22));
        ASSERT_EQ(written(11).size(), 1u);
        EXPECT_EQ(jsonText(written(11)[0]), "\"a\"");
        ASSERT_EQ(sent(11, "change").size(), 1u);
        EXPECT_EQ(jsonText(sent(11, "change")[0]), "\"a\"");

        // The selected radio again: nothing changes; a label click chooses too.
        clickControl(21, 14);
        EXPECT_EQ(sent(11, "change").size(), 1u);
        const QRectF r = geometryOf(23);
        // A point 8 px inside the right edge of radio 23's box is on its label. This click selects
        // "c" and adds the second "change".
        clickAt(QPointF(r.right() - 8, r.center().y()));
        EXPECT_TRUE(selected(23));
        EXPECT_EQ(sent(11, "change").size(), 2u);

        // The program's value wins.
        patch(11, R"([[0], [1, 0, "value", "b"]])");
        EXPECT_TRUE(selected(22));
        EXPECT_FALSE(selected(23));
    }
}

TEST_F(Radios, AToggleableRadioClickedWhileSelectedClears)
{
    // The group starts at "a" and every radio is toggleable, so clicking the already selected
    // radio 21 clears the choice. Both the "change" data and the stored group value become null.
    group("Radio", R"(, "value": "a")", R"(, "toggleable": true)");
    clickControl(21, 14);
    EXPECT_FALSE(selected(21));
    ASSERT_EQ(sent(11, "change").size(), 1u);
    EXPECT_TRUE(sent(11, "change")[0].isNull());
    EXPECT_TRUE(stored(11).isNull());
}

TEST_F(Radios, DisabledRadiosAndGroupsTakeNoInput)
{
    // A disabled group ignores a click on radio 22 and keeps "a".
    group("Radio", R"(, "value": "a", "disabled": true)");
    clickControl(22, 14);
    EXPECT_TRUE(selected(21));
    EXPECT_TRUE(sent(11, "change").empty());

    column(R"({"_c": "RadioGroup", "_i": 31, "on_change": true, "content": {"_c": "TestColumn", "_i": 32,
               "controls": [{"_c": "Radio", "_i": 33, "value": "x", "label": "X", "disabled": true},
                            {"_c": "Radio", "_i": 34, "value": "y", "label": "Y"}]}})");
    // In the second group only radio 33 is disabled. Neither its label nor its circle selects it,
    // so the single "change" comes from radio 34.
    const QRectF label = geometryOf(33);
    clickAt(QPointF(label.right() - 4, label.center().y()));
    clickControl(33, 14);
    EXPECT_FALSE(selected(33));
    clickControl(34, 14);
    EXPECT_TRUE(selected(34));
    EXPECT_EQ(sent(31, "change").size(), 1u);
}

TEST_F(Radios, AListTileClickHandsTheRadiosValueToTheGroup)
{
    // With toggle_inputs, a click near a tile's right end hands its leading radio's value to the
    // group. The second radio is disabled, so only "first" is sent.
    column(R"({"_c": "RadioGroup", "_i": 11, "on_change": true, "content": {"_c": "TestColumn", "_i": 12,
               "controls": [{"_c": "ListTile", "_i": 13, "toggle_inputs": true, "title": "First",
                             "leading": {"_c": "Radio", "_i": 14, "value": "first"}},
                            {"_c": "ListTile", "_i": 15, "toggle_inputs": true, "title": "Second",
                             "leading": {"_c": "Radio", "_i": 16, "value": "second", "disabled": true}}]}})");
    const QRectF first = geometryOf(13);
    clickAt(QPointF(first.right() - 20, first.center().y()));
    EXPECT_TRUE(selected(14));
    const QRectF second = geometryOf(15);
    clickAt(QPointF(second.right() - 20, second.center().y()));
    EXPECT_FALSE(selected(16));
    ASSERT_EQ(sent(11, "change").size(), 1u);
    EXPECT_EQ(jsonText(sent(11, "change")[0]), "\"first\"");
}

TEST_F(Radios, ErrorsOfARadioOutsideAGroupAndAGroupWithoutContent)
{
    struct Case {
        std::string tree;
        int64_t id;
        const char *error;
    };
    // Radio and AdaptiveRadio report the same text, while CupertinoRadio names itself. The group
    // cases are checked on the group's id: a missing content and an invisible radio as content
    // both fail there.
    const Case cases[] = {
        {R"({"_c": "Radio", "_i": 41, "value": "a"})", 41, "Radio must be enclosed within RadioGroup"},
        {R"({"_c": "AdaptiveRadio", "_i": 42, "value": "a"})", 42, "Radio must be enclosed within RadioGroup"},
        {R"({"_c": "CupertinoRadio", "_i": 43, "value": "a"})", 43,
         "CupertinoRadio must be enclosed within RadioGroup"},
        {R"({"_c": "RadioGroup", "_i": 44})", 44, "RadioGroup.content must be provided and visible"},
        {R"({"_c": "RadioGroup", "_i": 45, "content": {"_c": "Radio", "_i": 46, "visible": false}})", 45,
         "RadioGroup.content must be provided and visible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        column(c.tree);
        ASSERT_TRUE(widgetOf(c.id)->hasError());
        EXPECT_EQ(widgetOf(c.id)->errorElement()->property("message").toString(), QString::fromUtf8(c.error));
    }
}

} // namespace
