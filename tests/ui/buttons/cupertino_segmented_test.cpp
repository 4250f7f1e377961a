// The iOS segmented controls rendered offscreen: the two-segment error, the bordered and the
// sliding look in light and dark, selection by press, keyboard and thumb drag, the program's
// selection, proportional widths and disabled controls.

#include "button_fixture.h"

#include "controls/buttons/cupertino_segmented_item.h"
#include "kit/content_slot.h"
#include "kit/interaction.h"
#include "kit/kit_tokens.h"

namespace {

// Adds helpers over ButtonTest for the segmented item of a control. They give each segment's
// rectangle in window coordinates and the selection stored on the backend, so tests can compare
// the drawn item with the control's value.
class CupertinoSegmented : public ButtonTest {
protected:
    // Yields null when no widget exists for the id, or when its element is some other item type,
    // since qobject_cast then gives null; callers dereference it, so they rely on the control
    // having been shown without an error.
    CupertinoSegmentedItem *group(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<CupertinoSegmentedItem *>(w->element()) : nullptr;
    }
    // Maps the segment's local origin into the scene and keeps its size. For example, a 100 × 28
    // segment whose origin maps to (16, 40) gives QRectF(16, 40, 100, 28), whose centre (66, 54)
    // is where pressSegment clicks.
    QRectF segmentRect(int64_t id, int index) const
    {
        QQuickItem *s = group(id)->segment(index);
        return QRectF(s->mapToScene(QPointF(0, 0)), s->size());
    }
    // Clicks the segment's centre, then renders a frame so the checks that follow read the item
    // after the click has been handled.
    void pressSegment(int64_t id, int index)
    {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, segmentRect(id, index).center().toPoint());
        grab();
    }
    // Reads the backend's copy of the control, not the item. A value that is not an integer, such
    // as an absent or null one, gives nullopt, so a comparison with an index fails instead of
    // matching a default.
    std::optional<int64_t> selectedIndex(int64_t id) const
    {
        const Value &v = backend->findControl(id)->value("selected_index");
        return v.isInt() ? std::optional<int64_t>(v.toInt()) : std::nullopt;
    }
};

// `labels` as Text controls with ids from `firstId`; a label starting with '-' is invisible.
std::string texts(std::initializer_list<const char *> labels, int firstId)
{
    // Builds a JSON array. For example, {"A", "-B"} with firstId 110 gives [{"_c": "Text", "_i":
    // 110, "value": "A"},{"_c": "Text", "_i": 111, "value": "B", "visible": false}].
    std::string out;
    int id = firstId;
    for (const char *label : labels) {
        // The '-' only marks the label hidden; label + 1 leaves it out of the value.
        const bool hidden = label[0] == '-';
        // An empty string means no label has been written yet, so the first one opens the array
        // and each later one adds a comma.
        out += out.empty() ? "[" : ",";
        out += R"({"_c": "Text", "_i": )" + std::to_string(id) + R"(, "value": ")" + (hidden ? label + 1 : label) +
               "\"" + (hidden ? R"(, "visible": false)" : "") + "}";
        ++id;
    }
    // With no labels the loop never runs, and the result is the empty array instead of a lone
    // bracket.
    return out.empty() ? "[]" : out + "]";
}

// Every case replaces the column with a control of id 11. Only visible controls count: {"A", "-B",
// "C"} has two and renders, while {"A", "-B"} has one and shows the error.
TEST_F(CupertinoSegmented, FewerThanTwoVisibleControlsIsAnError)
{
    // A null error means the control must render two segments without an error element.
    struct Case {
        const char *type;
        std::string controls;
        const char *error; // none: shown
    };
    const Case cases[] = {
        {"CupertinoSegmentedButton", texts({"A"}, 100),
         "CupertinoSegmentedButton must have at minimum two visible controls"},
        {"CupertinoSegmentedButton", texts({"A", "-B"}, 110),
         "CupertinoSegmentedButton must have at minimum two visible controls"},
        {"CupertinoSlidingSegmentedButton", texts({"A", "-B"}, 120),
         "CupertinoSlidingSegmentedButton must have at minimum two visible controls"},
        {"CupertinoSlidingSegmentedButton", "[]",
         "CupertinoSlidingSegmentedButton must have at minimum two visible controls"},
        {"CupertinoSegmentedButton", texts({"A", "-B", "C"}, 130), nullptr},
        {"CupertinoSlidingSegmentedButton", texts({"A", "B"}, 140), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.controls);
        // The case's type is spliced into the control JSON, and its children go under "controls".
        show(R"({"_c": "TestColumn", "_i": 10, "controls": [{"_c": ")" + std::string(c.type) +
             R"(", "_i": 11, "controls": )" + c.controls + "}]}");
        if (c.error) {
            ASSERT_TRUE(widgetOf(11)->hasError());
            EXPECT_EQ(widgetOf(11)->errorElement()->property("message").toString(), QString::fromUtf8(c.error));
        } else {
            ASSERT_FALSE(widgetOf(11)->hasError());
            // The hidden "B" gives no segment, so three labels with one hidden still yield a count
            // of 2.
            EXPECT_EQ(group(11)->count(), 2);
        }
    }
    // The error goes once a second control shows, and comes back when one hides.
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [{"_c": "CupertinoSlidingSegmentedButton", "_i": 11,
        "controls": )" +
         texts({"A", "-B"}, 150) + "}]}");
    ASSERT_TRUE(widgetOf(11)->hasError());
    // Ids start at 150, so 151 is the hidden "B". Making it visible brings the count to two, so
    // the error must clear without showing the control again.
    patch(151, R"([[0], [0, 0, "visible", true]])");
    ASSERT_FALSE(widgetOf(11)->hasError());
    EXPECT_EQ(group(11)->count(), 2);
    // Hiding "A" (150) leaves one visible control, so the same widget must show the error again.
    patch(150, R"([[0], [0, 0, "visible", false]])");
    EXPECT_TRUE(widgetOf(11)->hasError());
}

TEST_F(CupertinoSegmented, BorderedLookInLightAndDark)
{
    // Empty themes leave every color to the defaults. The loop checks light first, then patches
    // the mode to dark for its second pass.
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "CupertinoSegmentedButton", "_i": 11, "selected_index": 1, "controls": )" +
         texts({"One", "Two", "Three"}, 100) + R"(},
        {"_c": "CupertinoSegmentedButton", "_i": 12, "padding": 0, "border_color": "#ff0000",
         "selected_color": "#00ff00", "unselected_color": "#ffff00", "controls": )" +
         texts({"A", "B"}, 110) + R"(}
    ]})");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QImage image = grab();
        saveForReview(image, dark ? "cupertino_segmented_dark" : "cupertino_segmented_light");
        const ThemeObject *t = themeOf(10);
        CupertinoSegmentedItem *g = group(11);
        ASSERT_EQ(g->count(), 3);
        // 16 at the sides, 28 high, equal widths sharing their 1 px sides.
        EXPECT_EQ(segmentRect(11, 0).left() - geometryOf(11).left(), 16);
        EXPECT_EQ(geometryOf(11).height(), 28);
        EXPECT_EQ(segmentRect(11, 0).width(), segmentRect(11, 2).width());
        EXPECT_EQ(segmentRect(11, 1).left(), segmentRect(11, 0).right() - 1);
        // The selected segment in the primary color, labelled in the background's; the others
        // the other way round, all in a primary outline.
        const QColor background = kit::cupertinoColor(kit::CupertinoColor::SystemBackground, dark);
        EXPECT_EQ(g->segmentSurface(1)->color(), t->primary());
        EXPECT_EQ(g->segmentSurface(0)->color(), background);
        EXPECT_EQ(g->label(1)->style().textStyle->color, background);
        EXPECT_EQ(g->label(0)->style().textStyle->color, t->primary());
        EXPECT_EQ(g->look().border, t->primary());
        // The sample sits 4 px inside the selected segment's top-left, away from the outline at
        // its edge; the tolerance of 8 allows for smoothing.
        EXPECT_THAT(pixelAt(image, segmentRect(11, 1).topLeft().toPoint() + QPoint(4, 4)), NearColor(t->primary(), 8));
        // The control's colors replace them; no selected index selects nothing.
        CupertinoSegmentedItem *own = group(12);
        // Control 12 gives no "selected_index", so no segment is selected.
        EXPECT_EQ(own->selectedIndex(), -1);
        EXPECT_EQ(own->segmentSurface(0)->color(), QColor("#ffff00"));
        EXPECT_EQ(own->look().border, QColor("#ff0000"));
        EXPECT_EQ(own->label(0)->style().textStyle->color, QColor("#00ff00"));
        // With "padding": 0 the first segment starts at the control's left edge, where control 11
        // starts 16 px in.
        EXPECT_EQ(segmentRect(12, 0).left(), geometryOf(12).left());
        // Patching the column's mode makes the next pass's grab render the dark look with the same
        // items.
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
}

TEST_F(CupertinoSegmented, PressesAndKeysSelect)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoSegmentedButton", "_i": 11, "on_change": true, "controls": )" +
         texts({"A", "B", "C"}, 100) + R"(},
        {"_c": "CupertinoSegmentedButton", "_i": 12, "on_change": true, "disabled": true, "selected_index": 0,
         "disabled_color": "#808080", "disabled_text_color": "#ffffff", "controls": )" +
         texts({"A", "B"}, 110) + R"(}
    ]})");
    // A press selects, writes "selected_index" and sends "change"; a tap on the selected one sends
    // it again (every tap of the bordered kind is reported).
    pressSegment(11, 1);
    // The count is cumulative: each wait that follows asks for one more "change" than the last.
    ASSERT_TRUE(waitForEvent("change", 1));
    EXPECT_EQ(events("change").back().data, Value(int64_t(1)));
    EXPECT_EQ(selectedIndex(11), 1);
    EXPECT_EQ(group(11)->selectedIndex(), 1);
    EXPECT_EQ(group(11)->segmentSurface(1)->color(), themeOf(11)->primary());
    pressSegment(11, 1);
    ASSERT_TRUE(waitForEvent("change", 2));
    EXPECT_EQ(events("change").back().data, Value(int64_t(1)));
    EXPECT_EQ(selectedIndex(11), 1);

    // Keyboard: the arrows move the selection and the focus; Space on a focused segment selects it.
    focusWindow();
    // The window must be active first, because key clicks reach only the active window's focus
    // item; focusing segment 1's tap item puts the keyboard at the current selection.
    group(11)->tap(1)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(window.get(), Qt::Key_Right);
    ASSERT_TRUE(waitForEvent("change", 3));
    EXPECT_EQ(selectedIndex(11), 2);
    EXPECT_TRUE(group(11)->tap(2)->hasActiveFocus());
    // This sends nothing, and Backtab below sends nothing either. That accounts for the final
    // count of five: two presses plus Right, Left and Space.
    QTest::keyClick(window.get(), Qt::Key_Right); // at the end: stays, nothing sent
    QTest::keyClick(window.get(), Qt::Key_Left);
    ASSERT_TRUE(waitForEvent("change", 4));
    EXPECT_EQ(selectedIndex(11), 1);
    // Backtab moves focus only. The selection stays at 1 until Space selects segment 0.
    QTest::keyClick(window.get(), Qt::Key_Backtab);
    ASSERT_TRUE(group(11)->tap(0)->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Space);
    ASSERT_TRUE(waitForEvent("change", 5));
    EXPECT_EQ(selectedIndex(11), 0);
    EXPECT_EQ(events("change").size(), 5u);

    // Disabled: no input, the disabled colors, nothing sent.
    CupertinoSegmentedItem *off = group(12);
    // A disabled control gets no tap item, so no segment can take focus or a press.
    EXPECT_EQ(off->tap(1), nullptr);
    EXPECT_EQ(off->segmentSurface(1)->color(), QColor("#808080"));
    EXPECT_EQ(off->label(1)->style().textStyle->color, QColor("#ffffff"));
    // The press lands on a segment without input, so the stored index stays 0 and no sixth
    // "change" arrives.
    pressSegment(12, 1);
    EXPECT_EQ(selectedIndex(12), 0);
    EXPECT_EQ(events("change").size(), 5u);
}

TEST_F(CupertinoSegmented, SlidingThumbLookAndMotion)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light", "theme": {}, "dark_theme": {}, "controls": [
        {"_c": "CupertinoSlidingSegmentedButton", "_i": 11, "on_change": true, "controls": )" +
         texts({"Day", "Week", "Month"}, 100) + R"(},
        {"_c": "CupertinoSlidingSegmentedButton", "_i": 12, "proportional_width": true, "bgcolor": "#ffff00",
         "thumb_color": "#0000ff", "padding": 5, "controls": )" +
         texts({"I", "Wide label"}, 110) + R"(}
    ]})");
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QImage image = grab();
        saveForReview(image, dark ? "cupertino_sliding_dark" : "cupertino_sliding_light");
        CupertinoSegmentedItem *g = group(11);
        // Not set: the first segment is selected; the thumb stands on it inside the 3 × 2 padding.
        EXPECT_EQ(g->selectedIndex(), 0);
        ASSERT_TRUE(g->thumb()->isVisible());
        // Padding 3 across and 2 down puts the thumb's top-left at (3, 2), exactly over the first
        // segment.
        EXPECT_EQ(g->thumb()->position(), QPointF(3, 2));
        EXPECT_EQ(g->thumb()->size(), g->segment(0)->size());
        EXPECT_EQ(geometryOf(11).height(), 28);
        EXPECT_EQ(g->track()->color(), kit::cupertinoColor(kit::CupertinoColor::TertiarySystemFill, dark));
        EXPECT_EQ(g->look().thumb, dark ? QColor(0xFF636366u) : QColor(Qt::white));
        // The sample is taken 4 px in from the thumb's left edge at half its height, converted to
        // window coordinates.
        EXPECT_THAT(pixelAt(image, (g->thumb()->mapToScene(QPointF(4, g->thumb()->height() / 2))).toPoint()),
                    NearColor(g->look().thumb, 8));
        // The selected label is drawn at weight 500 and the others at 400.
        EXPECT_EQ(g->label(0)->style().textStyle->weight, 500);
        EXPECT_EQ(g->label(1)->style().textStyle->weight, 400);
        EXPECT_EQ(g->segment(0)->width(), g->segment(2)->width());
        CupertinoSegmentedItem *own = group(12);
        EXPECT_EQ(own->track()->color(), QColor("#ffff00"));
        EXPECT_EQ(own->look().thumb, QColor("#0000ff"));
        // Control 12's own padding of 5 on both axes moves the thumb to (5, 5).
        EXPECT_EQ(own->thumb()->position(), QPointF(5, 5));
        // "proportional_width" sizes segments by their labels, so "I" is narrower than "Wide
        // label"; control 11 keeps equal widths.
        EXPECT_LT(own->segment(0)->width(), own->segment(1)->width());
        patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])");
    }
    // A press moves the thumb there over the kit's motion.
    CupertinoSegmentedItem *g = group(11);
    pressSegment(11, 2);
    ASSERT_TRUE(waitForEvent("change", 1));
    EXPECT_EQ(events("change").back().data, Value(int64_t(2)));
    EXPECT_EQ(selectedIndex(11), 2);
    // thumbTarget jumps straight to the chosen segment, while the thumb's own position animates
    // toward it.
    EXPECT_EQ(g->thumbTarget().topLeft(), g->segment(2)->position());
    EXPECT_LT(g->thumb()->x(), g->segment(2)->x()); // on its way
    // The check polls for up to 3000 ms until the motion has ended exactly on segment 2.
    QTRY_COMPARE_WITH_TIMEOUT(g->thumb()->position(), g->segment(2)->position(), 3000);
    // The program's selection moves it too.
    patch(11, R"([[0], [0, 0, "selected_index", 1]])");
    QTRY_COMPARE_WITH_TIMEOUT(g->thumb()->position(), g->segment(1)->position(), 3000);
    EXPECT_EQ(events("change").size(), 1u);
}

TEST_F(CupertinoSegmented, DraggingTheThumbSelectsWhereItIsReleased)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "CupertinoSlidingSegmentedButton", "_i": 11, "on_change": true, "selected_index": 0, "controls": )" +
         texts({"A", "B", "C"}, 100) + R"(}
    ]})");
    CupertinoSegmentedItem *g = group(11);
    const QPoint from = segmentRect(11, 0).center().toPoint();
    const QPoint to = segmentRect(11, 2).center().toPoint();
    // Pressing on the selected segment starts a thumb drag instead of a tap.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
    // Four moves in quarters, with the last one landing exactly on `to`. For example, x 40 to 200
    // passes 80, 120, 160 and 200.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window.get(), from + (to - from) * step / 4);
    EXPECT_EQ(g->thumbTarget().topLeft(), g->segment(2)->position()); // follows the pointer
    // While the button is held, the selection and the events do not change; only the target
    // follows the pointer.
    EXPECT_TRUE(events("change").empty());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to);
    ASSERT_TRUE(waitForEvent("change", 1));
    // A frame is rendered after the release so the item and the backend both hold the final index.
    grab();
    EXPECT_EQ(selectedIndex(11), 2);
    EXPECT_EQ(events("change").size(), 1u);
    // A press on an unselected segment only taps it.
    pressSegment(11, 1);
    ASSERT_TRUE(waitForEvent("change", 2));
    EXPECT_EQ(selectedIndex(11), 1);
}

} // namespace
