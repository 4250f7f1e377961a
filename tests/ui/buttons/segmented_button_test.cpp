// Segmented buttons rendered offscreen: the selection checks and their errors, the look of
// selected and unselected segments, and the selection rules of presses.

#include "button_fixture.h"

#include "controls/buttons/segmented_button_item.h"

namespace {

class SegmentedButtons : public ButtonTest {
protected:
    SegmentedButtonItem *group(int64_t id) const
    {
        return qobject_cast<SegmentedButtonItem *>(widgetOf(id)->element());
    }
    void pressSegment(int64_t id, size_t index)
    {
        SegmentItem *s = group(id)->segments().at(index);
        QTest::mouseClick(window.get(), Qt::LeftButton, {},
                          s->mapToScene(QPointF(s->width() / 2, s->height() / 2)).toPoint());
        grab();
    }
    QStringList selected(int64_t id) const
    {
        QStringList out;
        for (const Value &v : backend->findControl(id)->value("selected").list())
            out << v.toQString();
        return out;
    }
};

// `count` segments "a", "b", ... labelled "A", "B", ..., with ids from `firstId` (a control in a
// tree needs its id).
std::string segments(int count, int firstId)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i)
        out += std::string(i ? "," : "") + R"({"_c": "Segment", "_i": )" + std::to_string(firstId + i) +
               R"(, "value": ")" + char('a' + i) + R"(", "label": ")" + char('A' + i) + R"("})";
    return out + "]";
}

TEST_F(SegmentedButtons, TheSelectionIsCheckedInOrder)
{
    struct Case {
        std::string props;
        const char *error; // none: shown
    };
    const Case cases[] = {
        {R"("segments": [], "selected": ["a"])",
         "SegmentedButton.segments must be contain at least one visible segment"},
        {R"("segments": )" + segments(2, 110) + R"(, "selected": [])",
         "SegmentedButton.selected must contain at least one value because allow_empty_selection=False"},
        {R"("segments": )" + segments(2, 120) + R"(, "selected": ["a", "b"])",
         "SegmentedButton.selected must contain exactly one value because allow_multiple_selection=False"},
        {R"("segments": )" + segments(2, 130) + R"(, "selected": ["a", "b", "c"], "allow_multiple_selection": true)",
         "The length of SegmentedButton.selected must be less than or equal to the number of visible segments"},
        {R"("segments": )" + segments(2, 140) + R"(, "selected": ["a", "b"], "allow_empty_selection": true)", nullptr},
        {R"("segments": )" + segments(2, 150) + R"(, "selected": [], "allow_empty_selection": true)", nullptr},
        {R"("segments": )" + segments(3, 160) + R"(, "selected": ["b"])", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        show(R"({"_c": "TestColumn", "_i": 10, "controls": [{"_c": "SegmentedButton", "_i": 11, )" + c.props + "}]}");
        grab();
        if (c.error) {
            ASSERT_TRUE(widgetOf(11)->hasError());
            EXPECT_EQ(widgetOf(11)->errorElement()->property("message").toString(), QString::fromUtf8(c.error));
        } else {
            EXPECT_FALSE(widgetOf(11)->hasError());
        }
    }
}

TEST_F(SegmentedButtons, LookAndSelectionRules)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "SegmentedButton", "_i": 11, "on_change": true, "selected": ["b"], "segments": )" +
         segments(3, 170) + R"(},
        {"_c": "SegmentedButton", "_i": 12, "on_change": true, "selected": ["a"], "allow_multiple_selection": true,
         "segments": )" +
         segments(3, 180) + R"(},
        {"_c": "SegmentedButton", "_i": 13, "on_change": true, "selected": ["a"], "allow_empty_selection": true,
         "segments": )" +
         segments(2, 190) + R"(},
        {"_c": "SegmentedButton", "_i": 14, "on_change": true, "selected": ["a"], "disabled": true,
         "segments": )" +
         segments(2, 200) + R"(}
    ]})");
    for (const char *mode : {"light", "dark"}) {
        SCOPED_TRACE(mode);
        saveForReview(grab(), (std::string("segmented_") + mode).c_str());
        const ThemeObject *t = themeOf(10);
        EXPECT_EQ(geometryOf(11).height(), 40);
        const auto &segs = group(11)->segments();
        ASSERT_EQ(segs.size(), 3u);
        EXPECT_EQ(segs[0]->width(), segs[1]->width());
        // Selected: on secondary-container with a check mark; the others on-surface, no icon.
        EXPECT_EQ(segs[1]->stateLook().fill, t->secondaryContainer());
        EXPECT_EQ(segs[1]->stateLook().foreground, t->onSecondaryContainer());
        ASSERT_TRUE(segs[1]->leadingSlot());
        EXPECT_EQ(segs[0]->leadingSlot(), nullptr);
        EXPECT_EQ(segs[0]->stateLook().foreground, t->onSurface());
        EXPECT_EQ(segs[0]->stateLook().shape.side->color, t->outline());
        // The group's ends are rounded, the middle is not.
        EXPECT_GT(segs[0]->stateLook().shape.radius.topLeft, 0);
        EXPECT_EQ(segs[0]->stateLook().shape.radius.topRight, 0);
        EXPECT_EQ(segs[1]->stateLook().shape.radius, BorderRadius{});
        EXPECT_GT(segs[2]->stateLook().shape.radius.bottomRight, 0);
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
    // Single: a press selects that segment; pressing the selected one changes nothing.
    pressSegment(11, 2);
    ASSERT_TRUE(waitForEvent("change", 1));
    EXPECT_EQ(selected(11), QStringList{"c"});
    pressSegment(11, 2);
    EXPECT_EQ(events("change").size(), 1u);
    // Multiple: presses toggle, but the last one stays.
    pressSegment(12, 1);
    ASSERT_TRUE(waitForEvent("change", 2));
    EXPECT_EQ(selected(12), (QStringList{"a", "b"}));
    pressSegment(12, 0);
    ASSERT_TRUE(waitForEvent("change", 3));
    EXPECT_EQ(selected(12), QStringList{"b"});
    pressSegment(12, 1);
    EXPECT_EQ(events("change").size(), 3u);
    // Empty allowed: pressing the selected one empties the selection.
    pressSegment(13, 0);
    ASSERT_TRUE(waitForEvent("change", 4));
    EXPECT_TRUE(selected(13).isEmpty());
    EXPECT_EQ(events("change").back().data, Value(ValueList{}));
    // Disabled: nothing.
    pressSegment(14, 1);
    EXPECT_EQ(events("change").size(), 4u);
}

TEST_F(SegmentedButtons, CheckMarksFollowTheSelection)
{
    // Three multiple-selection groups: the default check mark, none, and segments with their own
    // icons (the second segment disabled).
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "SegmentedButton", "_i": 11, "on_change": true, "selected": ["a", "c"],
         "allow_multiple_selection": true, "segments": )" +
         segments(3, 300) + R"(},
        {"_c": "SegmentedButton", "_i": 12, "selected": ["a"], "show_selected_icon": false, "segments": )" +
         segments(2, 310) + R"(},
        {"_c": "SegmentedButton", "_i": 13, "on_change": true, "selected": ["a"], "segments": [
            {"_c": "Segment", "_i": 320, "value": "a", "icon": )" +
         iconJson(5) + R"(},
            {"_c": "Segment", "_i": 321, "value": "b", "label": "B", "disabled": true, "icon": )" +
         iconJson(6) + R"(}]}
    ]})");
    auto checks = [&](int64_t id) {
        std::vector<bool> out;
        for (SegmentItem *s : group(id)->segments())
            out.push_back(s->leadingSlot() != nullptr);
        return out;
    };
    EXPECT_EQ(checks(11), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(checks(12), (std::vector<bool>{false, false}));
    EXPECT_EQ(checks(13), (std::vector<bool>{true, true}));

    // The program's selection moves the marks; the user's press does too.
    patch(11, R"([[0], [0, 0, "selected", ["b"]]])");
    EXPECT_EQ(checks(11), (std::vector<bool>{false, true, false}));
    pressSegment(11, 0);
    ASSERT_TRUE(waitForEvent("change", 1));
    EXPECT_EQ(selected(11), (QStringList{"b", "a"}));
    EXPECT_EQ(checks(11), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(events("change").back().data, json(R"(["b", "a"])"));

    // A segment's tooltip, none while disabled.
    patch(320, R"([[0], [0, 0, "tooltip", "List"]])");
    patch(321, R"([[0], [0, 0, "tooltip", "Grid"]])");
    ASSERT_TRUE(group(13)->segments().at(0)->tooltip());
    EXPECT_EQ(group(13)->segments().at(0)->tooltip()->property("settings").toMap().value("message"), "List");
    EXPECT_EQ(group(13)->segments().at(1)->tooltip(), nullptr);

    // A disabled segment looks disabled and takes no press; its neighbour still does.
    const ThemeObject *t = themeOf(13);
    SegmentItem *off = group(13)->segments().at(1);
    EXPECT_EQ(off->interaction(), nullptr);
    EXPECT_EQ(off->stateLook().foreground, withAlpha(t->onSurface(), 0.38));
    pressSegment(13, 1);
    EXPECT_EQ(selected(13), QStringList{"a"});
    EXPECT_EQ(events("change").size(), 1u);
}

TEST_F(SegmentedButtons, PaddingExpandsTheGroupInsideItsInsets)
{
    // The column allows 400 px across: the padded group takes all of it, its segments inset; a
    // vertical group expands along its own axis only where its host bounds it (here it cannot).
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "SegmentedButton", "_i": 11, "selected": ["a"], "segments": )" +
         segments(2, 400) + R"(},
        {"_c": "SegmentedButton", "_i": 12, "selected": ["a"],
         "padding": {"left": 10, "top": 4, "right": 20, "bottom": 6}, "segments": )" +
         segments(2, 410) + R"(},
        {"_c": "SegmentedButton", "_i": 13, "selected": ["a"], "direction": "vertical",
         "padding": {"left": 5, "top": 5, "right": 5, "bottom": 5}, "segments": )" +
         segments(2, 420) + R"(}
    ]})");
    grab();
    EXPECT_LT(geometryOf(11).width(), 300);
    EXPECT_EQ(geometryOf(12).width(), 400);
    EXPECT_EQ(geometryOf(12).height(), geometryOf(11).height() + 10);
    const auto &segs = group(12)->segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0]->position(), QPointF(10, 4));
    EXPECT_EQ(segs[0]->height(), geometryOf(11).height());
    // The segments share the 370 px between the insets, to 20 px from the right.
    EXPECT_EQ(segs[1]->x() + segs[1]->width(), 380);
    const auto &column = group(13)->segments();
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0]->position(), QPointF(5, 5));
    EXPECT_EQ(geometryOf(13).height(), column[1]->y() + column[1]->height() + 5);
}

} // namespace
