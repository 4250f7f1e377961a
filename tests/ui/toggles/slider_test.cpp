// Sliders rendered offscreen: clamping of the program's value, presses and drags (written back,
// "change" with each type's payload, "change_start" and "change_end" around a drag), divisions,
// the value label, keyboard steps, the range slider's order, disabled sliders, and the value
// helpers as a table.

#include "toggle_fixture.h"

#include "controls/toggles/toggle_styles.h"

namespace {

class Sliders : public ToggleTest {
protected:
    // The window point of value fraction `f` along the track of slider `id`.
    QPointF at(int64_t id, double f) const
    {
        QQuickItem *e = element(id);
        // __left and __span are the track's start and length in element coordinates. With left 10
        // and span 200, f = 0.5 maps to x 110 at half the height.
        const double left = e->property("__left").toDouble();
        const double span = e->property("__span").toDouble();
        return e->mapToScene(QPointF(left + span * f, e->height() / 2));
    }
    void drag(int64_t id, double from, double to)
    {
        // Press at `from`, then send six evenly spaced moves with the left button held, then
        // release at `to`. The moves are sent straight to the window, so the slider sees a real
        // drag.
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at(id, from).toPoint());
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            const QPointF p = at(id, from + (to - from) * i / steps);
            QMouseEvent move(QEvent::MouseMove, p, window->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.get(), &move);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at(id, to).toPoint());
        grab();
    }
    // Defaults to __value; range sliders are read through "__start" or "__end".
    double value(int64_t id, const char *name = "__value") const { return element(id)->property(name).toDouble(); }
};

TEST(SliderValues, LabelsSnapsAndSteps)
{
    // Every "{value}" is replaced by the number at the given decimals. Text without the
    // placeholder is returned unchanged, and -1 decimals turns 2.4 into "2".
    EXPECT_EQ(toggles::valueLabel("{value}", 3.14159, 1), "3.1");
    EXPECT_EQ(toggles::valueLabel("Volume {value} of {value}", 7, 0), "Volume 7 of 7");
    EXPECT_EQ(toggles::valueLabel("Plain", 7, 2), "Plain");
    EXPECT_EQ(toggles::valueLabel("{value}", 2.4, -1), "2");

    struct Snap {
        double value, min, max;
        int divisions;
        double expected;
    };
    // Values above max clamp to 10 and values below min to 0. With no divisions 3.3 is kept. Five
    // divisions over 0..10 give steps of 2, so 3.3 snaps to 4. Four over 0..1 snap 0.74 to 0.75.
    // When min is equal to or above max, the result is the min, 10.
    const Snap snaps[] = {
        {15, 0, 10, 0, 10},    {-3, 0, 10, 0, 0},  {3.3, 0, 10, 0, 3.3}, {3.3, 0, 10, 5, 4},
        {0.74, 0, 1, 4, 0.75}, {5, 10, 10, 0, 10}, {5, 10, 0, 0, 10},
    };
    for (const Snap &s : snaps)
        EXPECT_DOUBLE_EQ(toggles::snapToRange(s.value, s.min, s.max, s.divisions), s.expected)
            << s.value << " in [" << s.min << ", " << s.max << "] / " << s.divisions;

    // A key step is one division, 10 / 5 = 2, or without divisions 1% of the range, 200 / 100 = 2.
    EXPECT_DOUBLE_EQ(toggles::keyStep(0, 10, 5), 2);
    EXPECT_DOUBLE_EQ(toggles::keyStep(0, 200, 0), 2);
}

TEST_F(Sliders, TheProgramsValueIsClampedAndDefaultsToMin)
{
    column(R"({"_c": "Slider", "_i": 11, "min": 0, "max": 10, "value": 15},
              {"_c": "CupertinoSlider", "_i": 12, "min": 2, "max": 4},
              {"_c": "Slider", "_i": 13, "min": 0, "max": 10, "value": -4})");
    // 15 clamps to max 10 and -4 to min 0. Slider 12 has no value and starts at its min, 2.
    EXPECT_DOUBLE_EQ(value(11), 10);
    EXPECT_DOUBLE_EQ(value(12), 2);
    EXPECT_DOUBLE_EQ(value(13), 0);
    patch(11, R"([[0], [1, 0, "value", 4]])");
    EXPECT_DOUBLE_EQ(value(11), 4);
}

TEST_F(Sliders, APressMovesTheValueAndSendsEachTypesPayload)
{
    struct Case {
        const char *type;
        bool dataSent;
    };
    const Case cases[] = {{"Slider", true}, {"AdaptiveSlider", true}, {"CupertinoSlider", false}};
    // Each type gets a fresh id, so events from earlier columns do not match.
    int id = 100;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ++id;
        script->sent.clear();
        column(
            R"({"_c": ")" + std::string(c.type) + R"(", "_i": )" + std::to_string(id) +
            R"(, "min": 0, "max": 100, "value": 0, "on_change": true, "on_change_start": true, "on_change_end": true})");
        // A click at half of 0..100 gives about 50: one write, one "change", and a single
        // change_start/change_end pair whose end carries the value. Only CupertinoSlider sends
        // null as its "change" data.
        clickAt(at(id, 0.5));
        EXPECT_NEAR(value(id), 50, 1);
        ASSERT_EQ(written(id).size(), 1u);
        EXPECT_NEAR(written(id)[0].toDouble(), 50, 1);
        ASSERT_EQ(sent(id, "change").size(), 1u);
        if (c.dataSent)
            EXPECT_NEAR(sent(id, "change")[0].toDouble(), 50, 1);
        else
            EXPECT_TRUE(sent(id, "change")[0].isNull());
        ASSERT_EQ(sent(id, "change_start").size(), 1u);
        ASSERT_EQ(sent(id, "change_end").size(), 1u);
        EXPECT_NEAR(sent(id, "change_end")[0].toDouble(), 50, 1);
    }
}

TEST_F(Sliders, DraggingFollowsThePointerSnappedToDivisions)
{
    column(R"({"_c": "Slider", "_i": 11, "min": 0, "max": 10, "divisions": 5, "on_change": true,
               "on_change_start": true, "on_change_end": true})");
    // Five divisions over 0..10 mean steps of 2. 0.62 of the track is 6.2, which snaps to 6, and
    // every intermediate "change" is a multiple of 2.
    drag(11, 0, 0.62);
    EXPECT_DOUBLE_EQ(value(11), 6);
    for (const Value &v : sent(11, "change"))
        EXPECT_DOUBLE_EQ(std::fmod(v.toDouble(), 2.0), 0.0) << v.toDouble();
    EXPECT_EQ(sent(11, "change_start").size(), 1u);
    ASSERT_EQ(sent(11, "change_end").size(), 1u);
    EXPECT_DOUBLE_EQ(sent(11, "change_end")[0].toDouble(), 6);
    EXPECT_DOUBLE_EQ(stored(11).toDouble(), 6);
}

TEST_F(Sliders, TheValueLabelWritesTheValueWithRoundDecimals)
{
    column(R"({"_c": "Slider", "_i": 11, "min": 0, "max": 10, "label": "{value} km", "round": 1})");
    QQuickItem *e = element(11);
    // __move and __labelOf are invoked through the meta-object on thumb 0. 3.14159 with round 1 is
    // labelled "3.1 km".
    QMetaObject::invokeMethod(e, "__move", Q_ARG(QVariant, 0), Q_ARG(QVariant, 3.14159));
    QVariant label;
    QMetaObject::invokeMethod(e, "__labelOf", Q_RETURN_ARG(QVariant, label), Q_ARG(QVariant, 0));
    EXPECT_EQ(label.toString(), "3.1 km");
}

TEST_F(Sliders, ArrowKeysStepByADivisionOrOnePercent)
{
    column(R"({"_c": "Slider", "_i": 11, "min": 0, "max": 10, "divisions": 5, "value": 4, "on_change": true},
              {"_c": "Slider", "_i": 12, "min": 0, "max": 200, "value": 100, "on_change": true})");
    tabTo(11);
    // Right from 4 adds one division of 2, giving 6. Left and Down each subtract 2, giving 2, for
    // three "change"s in all.
    key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(value(11), 6);
    key(Qt::Key_Left);
    key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(value(11), 2);
    EXPECT_EQ(sent(11, "change").size(), 3u);
    tabTo(12);
    // Slider 12 has no divisions, so Up adds 1% of 200: 100 becomes 102.
    key(Qt::Key_Up);
    EXPECT_DOUBLE_EQ(value(12), 102);
}

TEST_F(Sliders, TheRangeSlidersStartNeverPassesItsEnd)
{
    column(R"({"_c": "RangeSlider", "_i": 11, "min": 0, "max": 10, "start_value": 2, "end_value": 6,
               "on_change": true, "on_change_start": true, "on_change_end": true})");
    // The start thumb is dragged from 2 toward 9 and stops at the end value, 6. The range slider's
    // "change" and change_end carry null, and both stored values become 6.
    drag(11, 0.2, 0.9);
    EXPECT_LE(value(11, "__start"), value(11, "__end"));
    EXPECT_DOUBLE_EQ(value(11, "__end"), 6);
    EXPECT_NEAR(value(11, "__start"), 6, 0.01);
    EXPECT_FALSE(sent(11, "change").empty());
    EXPECT_TRUE(sent(11, "change")[0].isNull());
    EXPECT_NEAR(stored(11, "start_value").toDouble(), 6, 0.01);
    EXPECT_DOUBLE_EQ(stored(11, "end_value").toDouble(), 6);
    ASSERT_EQ(sent(11, "change_start").size(), 1u);
    EXPECT_TRUE(sent(11, "change_end")[0].isNull());

    // A press nearer the end moves the end.
    clickAt(at(11, 0.95));
    // 0.95 of 0..10 is 9.5, and the value may differ from that by up to 0.2.
    EXPECT_NEAR(value(11, "__end"), 9.5, 0.2);
}

TEST_F(Sliders, DisabledSlidersTakeNoInput)
{
    column(R"({"_c": "Slider", "_i": 11, "value": 0.2, "disabled": true, "on_change": true},
              {"_c": "RangeSlider", "_i": 12, "end_value": 0.5, "disabled": true, "on_change": true})");
    // Neither the click on disabled slider 11 nor the drag on disabled range slider 12 moves a
    // value or sends "change".
    clickAt(at(11, 0.8));
    drag(12, 0.5, 0.9);
    EXPECT_DOUBLE_EQ(value(11), 0.2);
    EXPECT_DOUBLE_EQ(value(12, "__end"), 0.5);
    EXPECT_TRUE(events("change").empty());
}

} // namespace
