// GestureDetector: synthesized mouse, touch and wheel sequences against the events they send, in
// order and with their payloads; only subscribed layers listen (a hover-only detector lets the
// tap through to an outer one); throttled updates carry the movement since the last sent one;
// multi-finger taps and the multi-long-press timer; allowed devices; the error without handlers.

#include "controls/gestures/gesture_detector_item.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QPointingDevice>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test here runs on the fake clock, so the time between moves, and with it throttling,
// intervals and double-tap pairing, follows clockMs rather than wall time.
class GestureDetectorTest : public RenderTest {
protected:
    // Set in the constructor so the flag is already on when SetUp calls start().
    GestureDetectorTest() { fakeClock = true; }

    void SetUp() override
    {
        start();
        // Parks the pointer at (390, 290), outside the 200 x 100 content at the corner, so the
        // first move onto the detector is a real entry.
        QTest::mouseMove(window.get(), QPoint(390, 290));
    }

    // A detector (id 10) subscribed to `events`, over a 200 x 100 Container at the window's
    // corner (one that takes no press of its own).
    void showDetector(const std::vector<std::string> &events, const std::string &extra = {})
    {
        // Each subscription becomes an `"on_<name>": true` key after `"_i": 10`; for {"tap",
        // "pan_end"} the tree begins {"_c": "GestureDetector", "_i": 10, "on_tap": true,
        // "on_pan_end": true. An empty list adds nothing, which is how the error test builds a
        // detector without handlers.
        std::string subs;
        for (const std::string &e : events)
            subs += R"(, "on_)" + e + R"(": true)";
        // `extra` is spliced in before the content key, so it must begin with a comma, as every
        // caller's does.
        show(sentTree(
            R"({"_c": "GestureDetector", "_i": 10)" + subs + extra +
            R"(, "content": {"_c": "Container", "_i": 11, "width": 200, "height": 100, "bgcolor": "#2060c0"}})"));
    }

public:
    // Public so the table's lambdas, which are not members, can reach the window.
    QQuickWindow *win() const { return window.get(); }

    // Keeps only the names, in the order events() gives them, so a whole sequence can be compared
    // with one EXPECT_EQ.
    std::vector<QString> names() const
    {
        std::vector<QString> out;
        for (const ControlEventBody &e : events())
            out.push_back(e.name);
        return out;
    }

    // Moves the mouse with its buttons held, one fake-clock millisecond after the last move.
    void moveTo(QPoint p, qint64 stepMs = 5)
    {
        // The clock moves before the move, so the move is stamped stepMs after the previous one;
        // with stepMs 0 two moves share a millisecond, which the interval-zero test relies on.
        clockMs += stepMs;
        QTest::mouseMove(window.get(), p);
    }

    QPointingDevice *touchScreen()
    {
        // A function-local static: the device is created on the first call and reused by every
        // later test in the process.
        static QPointingDevice *device = QTest::createTouchDevice();
        return device;
    }
};

// One row of the table: a trace name, the subscriptions for showDetector, the input to replay and
// the exact list of names it must send; an empty list means nothing may be sent.
struct Sequence {
    const char *name;
    std::vector<std::string> subscribed;
    std::function<void(GestureDetectorTest &)> input;
    std::vector<QString> expected;
};

} // namespace

// Each sequence of input against the events it sends, in order.
TEST_F(GestureDetectorTest, SequencesSendTheSubscribedEventsInOrder)
{
    const std::vector<Sequence> table{
        {"left click, taps subscribed",
         {"tap", "tap_down", "tap_up"},
         [](GestureDetectorTest &t) { QTest::mouseClick(t.win(), Qt::LeftButton, {}, QPoint(50, 50)); },
         {"tap_down", "tap_up", "tap"}},
        {"right click, secondary taps",
         {"tap", "secondary_tap", "secondary_tap_down", "secondary_tap_up"},
         [](GestureDetectorTest &t) { QTest::mouseClick(t.win(), Qt::RightButton, {}, QPoint(50, 50)); },
         {"secondary_tap_down", "secondary_tap_up", "secondary_tap"}},
        {"middle click, tertiary taps",
         {"tertiary_tap_down", "tertiary_tap_up", "tap"},
         [](GestureDetectorTest &t) { QTest::mouseClick(t.win(), Qt::MiddleButton, {}, QPoint(50, 50)); },
         {"tertiary_tap_down", "tertiary_tap_up"}},
        {"double click",
         {"tap", "double_tap", "double_tap_down"},
         [](GestureDetectorTest &t) {
             // The second click lands 2 px away with no clock advance between, so it pairs with
             // the first: the expected list has the first click's tap, then the double-tap events,
             // and no second tap.
             QTest::mouseClick(t.win(), Qt::LeftButton, {}, QPoint(50, 50));
             QTest::mouseClick(t.win(), Qt::LeftButton, {}, QPoint(52, 50));
         },
         {"tap", "double_tap_down", "double_tap"}},
        {"press moved away cancels the tap",
         {"tap", "tap_down", "tap_cancel"},
         [](GestureDetectorTest &t) {
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 50});
             // A 40 px move before the release ends the press with tap_cancel, and no tap follows.
             t.moveTo({90, 50});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {90, 50});
         },
         {"tap_down", "tap_cancel"}},
        {"horizontal drag",
         {"horizontal_drag_down", "horizontal_drag_start", "horizontal_drag_update", "horizontal_drag_end",
          "vertical_drag_start"},
         [](GestureDetectorTest &t) {
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 50});
             // Moves of 10 px and 20 px across with only 1 px down each keep vertical_drag_start
             // silent; each of the two moves yields one horizontal_drag_update.
             t.moveTo({60, 51});
             t.moveTo({80, 52});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {80, 52});
         },
         {"horizontal_drag_down", "horizontal_drag_start", "horizontal_drag_update", "horizontal_drag_update",
          "horizontal_drag_end"}},
        {"vertical drag beside a horizontal subscription",
         {"horizontal_drag_start", "vertical_drag_start", "vertical_drag_update", "vertical_drag_end"},
         [](GestureDetectorTest &t) {
             // A 20 px move down and 1 px across: the vertical subscription takes it although a
             // horizontal one exists, and horizontal_drag_start is not sent.
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 20});
             t.moveTo({51, 40});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {51, 40});
         },
         {"vertical_drag_start", "vertical_drag_update", "vertical_drag_end"}},
        {"pan with a tap subscribed",
         {"tap", "tap_cancel", "pan_down", "pan_start", "pan_update", "pan_end"},
         [](GestureDetectorTest &t) {
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 50});
             // A diagonal (20, 20) move; the expected order has tap_cancel between pan_down and
             // pan_start.
             t.moveTo({70, 70});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {70, 70});
         },
         {"pan_down", "tap_cancel", "pan_start", "pan_update", "pan_end"}},
        {"one-pointer scale",
         {"scale_start", "scale_update", "scale_end"},
         [](GestureDetectorTest &t) {
             // With one pointer the scale subscription still starts, updates and ends; only the
             // names are checked here.
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 50});
             t.moveTo({70, 60});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {70, 60});
         },
         {"scale_start", "scale_update", "scale_end"}},
        {"right-button pan",
         {"right_pan_start", "right_pan_update", "right_pan_end"},
         [](GestureDetectorTest &t) {
             QTest::mousePress(t.win(), Qt::RightButton, {}, {50, 50});
             // Two moves give two right_pan_update events.
             t.moveTo({60, 50});
             t.moveTo({70, 50});
             QTest::mouseRelease(t.win(), Qt::RightButton, {}, {70, 50});
         },
         {"right_pan_start", "right_pan_update", "right_pan_update", "right_pan_end"}},
        {"left drag is no right-button pan",
         {"right_pan_start", "right_pan_update", "right_pan_end"},
         [](GestureDetectorTest &t) {
             // The same kind of drag with the left button: the right_pan subscriptions get
             // nothing, so the expected list is empty.
             QTest::mousePress(t.win(), Qt::LeftButton, {}, {50, 50});
             t.moveTo({70, 50});
             QTest::mouseRelease(t.win(), Qt::LeftButton, {}, {70, 50});
         },
         {}},
        {"hover in, across and out",
         {"enter", "hover", "exit"},
         [](GestureDetectorTest &t) {
             // From the parked pointer the first move enters, the second is a hover, and the
             // third, at (300, 250), leaves the content.
             t.moveTo({50, 50});
             t.moveTo({60, 50});
             t.moveTo({300, 250});
         },
         {"enter", "hover", "exit"}},
        {"wheel",
         {"scroll"},
         [](GestureDetectorTest &t) {
             // An angle delta of -120 on y with no pixel delta, sent straight to the window.
             QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton, {},
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(t.win(), &wheel);
         },
         {"scroll"}},
    };
    for (const Sequence &s : table) {
        SCOPED_TRACE(s.name);
        // Each row gets a fresh window; the pointer is parked again and the clock moved on a
        // second, so no click from an earlier row can pair with this row's.
        TearDown();
        start();
        QTest::mouseMove(window.get(), QPoint(390, 290));
        clockMs += 1000;
        showDetector(s.subscribed);
        // Clears what showing the tree sent, so only the input's events are compared.
        script->sent.clear();
        s.input(*this);
        // Waits for at least as many events as expected, then one more turn of the event loop, so
        // late extra events also fail the exact comparison.
        EXPECT_TRUE(QTest::qWaitFor([&] { return names().size() >= s.expected.size(); }, 1000));
        QTest::qWait(0);
        EXPECT_EQ(names(), s.expected);
    }
}

TEST_F(GestureDetectorTest, PayloadsCarryTheKeysOfTheirEvents)
{
    showDetector({"tap", "pan_start", "pan_update", "pan_end", "scroll"});
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 40));
    ASSERT_TRUE(waitForEvent("tap"));
    // "tap" carries the tap-down details even without a "tap_down" subscription.
    const Value tap = events("tap").front().data;
    // With the content at the window's corner, "l" and "g" both give 30 here.
    EXPECT_EQ(tap["k"], "mouse");
    EXPECT_EQ(tap["l"]["x"].toDouble(), 30);
    EXPECT_EQ(tap["l"]["y"].toDouble(), 40);
    EXPECT_EQ(tap["g"]["x"].toDouble(), 30);

    script->sent.clear();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    // Steps of (10, 5) then (15, 0), 5 ms apart: each update's "ld" and "gd" carry its own step,
    // not the total from the press.
    moveTo({60, 55});
    moveTo({75, 55});
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(75, 55));
    ASSERT_TRUE(waitForEvent("pan_end"));
    const Value start = events("pan_start").front().data;
    EXPECT_EQ(start["k"], "mouse");
    EXPECT_EQ(start["l"]["x"].toDouble(), 50);
    EXPECT_FALSE(start["ts"].isNull());
    const std::vector<ControlEventBody> updates = events("pan_update");
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[0].data["ld"]["x"].toDouble(), 10);
    EXPECT_EQ(updates[0].data["ld"]["y"].toDouble(), 5);
    EXPECT_EQ(updates[1].data["ld"]["x"].toDouble(), 15);
    EXPECT_EQ(updates[1].data["gd"]["y"].toDouble(), 0);
    // A pan moves on both axes: no primary delta.
    EXPECT_TRUE(updates[0].data["pd"].isNull());
    const Value end = events("pan_end").front().data;
    // pan_end carries "v" but no "pv", as a pan has no primary axis.
    EXPECT_FALSE(end["v"].isNull());
    EXPECT_TRUE(end["pv"].isNull());

    script->sent.clear();
    // Pixel delta (0, 30) and angle delta (0, 120): the expected "sd" y of -30 comes from the
    // pixel delta with its sign flipped, not from the 120.
    QWheelEvent wheel(QPointF(20, 20), QPointF(20, 20), QPoint(0, 30), QPoint(0, 120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window.get(), &wheel);
    ASSERT_TRUE(waitForEvent("scroll"));
    const Value scroll = events("scroll").front().data;
    // Rolled away from the user: the content goes up, a negative delta.
    EXPECT_EQ(scroll["sd"]["y"].toDouble(), -30);
    EXPECT_EQ(scroll["l"]["x"].toDouble(), 20);
}

TEST_F(GestureDetectorTest, ThrottledUpdatesCarryTheMovementSinceTheLastSentOne)
{
    // drag_interval 100 lets at most one update out per 100 ms of fake clock.
    showDetector({"pan_update", "horizontal_drag_update"}, R"(, "drag_interval": 100)");
    script->sent.clear();
    clockMs += 1000;
    // Press at x 10; the loop after it gives x 11, 11, 12, 12 … 60 and y 51, 50 in turn (i = 1
    // gives (11, 51), i = 100 gives (60, 50)), so the drag stays horizontal while x grows by 50.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(10, 50));
    // A pan of one second, a move every 10 ms: about one update per 100 ms.
    for (int i = 1; i <= 100; ++i)
        moveTo({10 + (i + 1) / 2, 50 + (i % 2)}, 10);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(60, 50));
    // A horizontal subscription claims the drag first.
    const std::vector<ControlEventBody> updates = events("horizontal_drag_update");
    EXPECT_TRUE(events("pan_update").empty());
    // 100 moves 10 ms apart span a second, so about ten updates at one per 100 ms; the bounds
    // allow one either way for where the intervals fall.
    ASSERT_GE(updates.size(), 9u);
    ASSERT_LE(updates.size(), 11u);
    double sum = 0;
    for (const ControlEventBody &u : updates) {
        sum += u.data["ld"]["x"].toDouble();
        // "pd" equals the x of "ld": the horizontal axis is this drag's primary one.
        EXPECT_EQ(u.data["pd"].toDouble(), u.data["ld"]["x"].toDouble());
    }
    // Nothing is lost between the sent updates: together they cover the way from the start to
    // the last sent position.
    const Value last = updates.back().data;
    EXPECT_DOUBLE_EQ(sum, last["l"]["x"].toDouble() - 10);
}

TEST_F(GestureDetectorTest, IntervalZeroSendsAtMostOneUpdatePerMillisecond)
{
    showDetector({"pan_update"});
    clockMs += 1000;
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(10, 50));
    // Cleared after the press, so only the updates are counted.
    script->sent.clear();
    moveTo({20, 50}, 0);
    moveTo({30, 50}, 0);
    moveTo({40, 50}, 1);
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(40, 50));
    // The second move came in the same millisecond as the first: the third covers both.
    const std::vector<ControlEventBody> updates = events("pan_update");
    ASSERT_EQ(updates.size(), 2u);
    // 10 from the first move; 20 from the third, which covers x 20 to 40 because the second was
    // held back.
    EXPECT_EQ(updates[0].data["ld"]["x"].toDouble(), 10);
    EXPECT_EQ(updates[1].data["ld"]["x"].toDouble(), 20);
}

TEST_F(GestureDetectorTest, HoverIsMeasuredFromTheEntryPoint)
{
    // hover_interval 50: a hover less than 50 ms after the last sent one is held back.
    showDetector({"hover"}, R"(, "hover_interval": 50)");
    script->sent.clear();
    clockMs += 1000;
    moveTo({40, 40});
    moveTo({45, 40}, 100);
    moveTo({50, 42}, 10); // within the interval: dropped
    moveTo({60, 44}, 100);
    const std::vector<ControlEventBody> hovers = events("hover");
    ASSERT_EQ(hovers.size(), 2u);
    // (45, 40) minus the entry point (40, 40) gives 5.
    EXPECT_EQ(hovers[0].data["ld"]["x"].toDouble(), 5);
    // (60, 44) minus the last sent hover (45, 40) gives 15 and 4, the held-back move to (50, 42)
    // folded in.
    EXPECT_EQ(hovers[1].data["ld"]["x"].toDouble(), 15);
    EXPECT_EQ(hovers[1].data["ld"]["y"].toDouble(), 4);
    EXPECT_EQ(hovers[1].data["k"], "mouse");
}

TEST_F(GestureDetectorTest, HoverOnlyDetectorLetsTheOuterTapThrough)
{
    show(sentTree(R"({"_c": "GestureDetector", "_i": 10, "on_tap": true, "content":
             {"_c": "GestureDetector", "_i": 20, "on_hover": true, "on_enter": true, "mouse_cursor": "click",
              "content": {"_c": "Container", "_i": 21, "width": 200, "height": 100, "bgcolor": "#2060c0"}}})"));
    script->sent.clear();
    // Moving onto the content first gives the inner detector its enter before the click.
    QTest::mouseMove(window.get(), QPoint(50, 50));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(waitForEvent("tap"));
    // The tap goes to the outer detector, 10, as the inner one subscribes to no tap.
    EXPECT_EQ(events("tap").front().target, 10);
    ASSERT_FALSE(events("enter").empty());
    EXPECT_EQ(events("enter").front().target, 20);
    auto *inner = qobject_cast<GestureDetectorItem *>(widgetOf(20)->element());
    ASSERT_NE(inner, nullptr);
    // mouse_cursor "click" shows as Qt::PointingHandCursor on the inner item.
    EXPECT_EQ(inner->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(GestureDetectorTest, LongPressStartsAfterTheHoldAndFollowsTheMove)
{
    showDetector({"tap", "tap_cancel", "long_press_down", "long_press_start", "long_press", "long_press_move_update",
                  "long_press_end", "long_press_up"});
    script->sent.clear();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    // The button stays down while waitForEvent runs the event loop until long_press arrives.
    ASSERT_TRUE(waitForEvent("long_press"));
    moveTo({55, 53});
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(55, 53));
    // tap_cancel comes once the hold is recognised, after long_press_down and before
    // long_press_start.
    EXPECT_EQ(names(), (std::vector<QString>{"long_press_down", "tap_cancel", "long_press_start", "long_press",
                                             "long_press_move_update", "long_press_end", "long_press_up"}));
    const Value update = events("long_press_move_update").front().data;
    // 5 and 3 are the (5, 3) move from the press at (50, 50).
    EXPECT_EQ(update["ofo"]["x"].toDouble(), 5);
    EXPECT_EQ(update["lofo"]["y"].toDouble(), 3);
    EXPECT_EQ(events("long_press_down").front().data["k"], "mouse");
}

TEST_F(GestureDetectorTest, TouchTapsAndDevicesTheDetectorAllows)
{
    // An unknown name in the list does not stop "mouse" from being honoured.
    showDetector({"tap"}, R"(, "allowed_devices": ["mouse", "no such device"])");
    script->sent.clear();
    // The touch tap comes first and is dropped; only the mouse click after it counts.
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(50, 50));
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(50, 50));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(waitForEvent("tap"));
    // Only the mouse's tap is reported.
    ASSERT_EQ(events("tap").size(), 1u);
    EXPECT_EQ(events("tap").front().data["k"], "mouse");

    // Sets allowed_devices to null on control 10; after that a touch tap is reported with "k"
    // "touch".
    patch(10, R"([[0], [0, 0, "allowed_devices", null]])");
    script->sent.clear();
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(50, 50));
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(50, 50));
    ASSERT_TRUE(waitForEvent("tap"));
    EXPECT_EQ(events("tap").front().data["k"], "touch");
}

TEST_F(GestureDetectorTest, TwoFingersScaleAndRotate)
{
    showDetector({"scale_start", "scale_update", "scale_end"});
    script->sent.clear();
    // Two fingers 40 px apart with their midpoint at x 100, which "lfp" reports below.
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(80, 50)).press(1, QPoint(120, 50));
    // Touch moves wait for the next frame (the window delivers only the latest of them).
    QTest::touchEvent(window.get(), touchScreen()).move(0, QPoint(60, 50)).move(1, QPoint(140, 50));
    // Spread to 60 and 140: 80 px apart, twice the start, so "s" is 2 and "rot" 0.
    ASSERT_TRUE(waitForEvent("scale_update"));
    // (100, 10) and (100, 90): still 80 px apart, now vertical, a quarter turn from the horizontal
    // start.
    QTest::touchEvent(window.get(), touchScreen()).move(0, QPoint(100, 10)).move(1, QPoint(100, 90));
    ASSERT_TRUE(waitForEvent("scale_update", 2));
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(100, 10)).release(1, QPoint(100, 90));
    ASSERT_TRUE(waitForEvent("scale_end"));
    EXPECT_EQ(names(), (std::vector<QString>{"scale_start", "scale_update", "scale_update", "scale_end"}));
    const Value start = events("scale_start").front().data;
    EXPECT_EQ(start["pc"].toInt(), 2);
    EXPECT_EQ(start["lfp"]["x"].toDouble(), 100);
    const std::vector<ControlEventBody> updates = events("scale_update");
    EXPECT_DOUBLE_EQ(updates[0].data["s"].toDouble(), 2);
    EXPECT_DOUBLE_EQ(updates[0].data["rot"].toDouble(), 0);
    // Turned a quarter clockwise, the fingers as far apart as at the start.
    EXPECT_DOUBLE_EQ(updates[1].data["s"].toDouble(), 2);
    EXPECT_NEAR(updates[1].data["rot"].toDouble(), M_PI / 2, 1e-9);
}

TEST_F(GestureDetectorTest, MultiTapAndMultiLongPress)
{
    showDetector({"multi_tap", "multi_long_press"}, R"(, "multi_tap_touches": 3)");
    script->sent.clear();
    // Fingers land one by one, the earlier ones held stationary, until the third of
    // multi_tap_touches arrives.
    QTest::touchEvent(window.get(), touchScreen()).press(0, QPoint(20, 50));
    QTest::touchEvent(window.get(), touchScreen()).stationary(0).press(1, QPoint(60, 50));
    QTest::touchEvent(window.get(), touchScreen()).stationary(0).stationary(1).press(2, QPoint(100, 50));
    ASSERT_TRUE(waitForEvent("multi_tap"));
    // "ct" is true as the third finger lands.
    EXPECT_EQ(events("multi_tap").front().data["ct"], Value(true));
    // Held for a second: the long press comes.
    ASSERT_TRUE(waitForEvent("multi_long_press", 1, 3000));
    // Lifting one of the three sends multi_tap again with "ct" false.
    QTest::touchEvent(window.get(), touchScreen()).release(0, QPoint(20, 50)).stationary(1).stationary(2);
    ASSERT_TRUE(waitForEvent("multi_tap", 2));
    EXPECT_EQ(events("multi_tap").back().data["ct"], Value(false));
    QTest::touchEvent(window.get(), touchScreen()).release(1, QPoint(60, 50)).release(2, QPoint(100, 50));

    // Lifted before the second: no long press.
    script->sent.clear();
    // All three fingers in one event this time, lifted together before the timer runs out.
    QTest::touchEvent(window.get(), touchScreen())
        .press(0, QPoint(20, 50))
        .press(1, QPoint(60, 50))
        .press(2, QPoint(100, 50));
    ASSERT_TRUE(waitForEvent("multi_tap"));
    QTest::touchEvent(window.get(), touchScreen())
        .release(0, QPoint(20, 50))
        .release(1, QPoint(60, 50))
        .release(2, QPoint(100, 50));
    // Waiting kMultiLongPressMs plus 200 ms shows the lift stopped the timer.
    QTest::qWait(GestureDetectorItem::kMultiLongPressMs + 200);
    EXPECT_TRUE(events("multi_long_press").empty());
}

TEST_F(GestureDetectorTest, WithoutHandlersOrCursorTheErrorShows)
{
    showDetector({});
    // Waited for rather than checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "GestureDetector should have at least one event handler defined");
    // A cursor alone is enough.
    TearDown();
    start();
    showDetector({}, R"(, "mouse_cursor": "move")");
    // Renders a frame first, so the error, if there were one, had the chance to show.
    grab();
    EXPECT_FALSE(widgetOf(10)->hasError());
}
