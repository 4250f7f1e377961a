// Dismissible: swipes by mouse (with the event times that make or do not make a fling) and by
// touch against the events they send and where the item ends; the direction names in any letter
// case and under right-to-left text; the thresholds map; the background shown behind the part the
// content uncovers; the confirmation round trip (yes, no, no answer) and the methods; the error
// without content.

#include "controls/gestures/dismissible_item.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"
#include "utils/dismiss_direction.h"

#include <QPointingDevice>

#include <optional>
#include <string>
#include <vector>

namespace {

class DismissibleTest : public RenderTest {
protected:
    void TearDown() override
    {
        DismissibleItem::setConfirmTimeoutForTesting(0);
        RenderTest::TearDown();
    }

    // A Dismissible (id 10) over a 200 x 50 blue Container at the window's corner, with a green
    // background and a red secondary one; short animations unless `extra` says otherwise.
    DismissibleItem *showDismissible(const std::string &extra = {}, const std::string &events = "update dismiss resize")
    {
        std::string subs;
        for (size_t at = 0; at < events.size();) {
            const size_t end = std::min(events.find(' ', at), events.size());
            subs += R"(, "on_)" + events.substr(at, end - at) + R"(": true)";
            at = end + 1;
        }
        show(sentTree(R"({"_c": "Dismissible", "_i": 10, "movement_duration": 20, "resize_duration": 30)" + subs +
                      extra + R"(,
            "content": {"_c": "Container", "_i": 11, "width": 200, "height": 50, "bgcolor": "#2060c0"},
            "background": {"_c": "Container", "_i": 12, "bgcolor": "#20c060"},
            "secondary_background": {"_c": "Container", "_i": 13, "bgcolor": "#c02020"}})"));
        script->sent.clear();
        return item();
    }

    DismissibleItem *item() const
    {
        ControlWidget *w = widgetOf(10);
        return w ? qobject_cast<DismissibleItem *>(w->element()) : nullptr;
    }

    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, at, window->mapToGlobal(at), button, buttons, Qt::NoModifier,
                      QPointingDevice::primaryPointingDevice());
        e.setTimestamp(ulong(stampMs));
        QCoreApplication::sendEvent(window.get(), &e);
    }

    // Presses at `from` and moves by `by` in ten steps `stepMs` apart (event times, not waits);
    // releases unless `hold`.
    void swipe(QPointF from, QPointF by, qint64 stepMs, bool hold = false)
    {
        stampMs += 1000;
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 10; ++i) {
            stampMs += stepMs;
            mouse(QEvent::MouseMove, from + by * (i / 10.0), Qt::NoButton, Qt::LeftButton);
        }
        if (hold)
            return;
        stampMs += 1;
        mouse(QEvent::MouseButtonRelease, from + by, Qt::LeftButton, Qt::NoButton);
    }
    void slowSwipe(QPointF by, bool hold = false) { swipe({100, 25}, by, 100, hold); }
    void fling(QPointF by) { swipe({100, 25}, by, 5); }

    // Waits until the item stands still: slid back, waiting for an answer, or collapsed.
    bool settled()
    {
        return QTest::qWaitFor(
            [this] {
                DismissibleItem *d = item();
                return d && (d->confirming() || (d->dismissed() && d->resizeFactor() == 0) ||
                             (!d->dismissed() && d->progress() == 0));
            },
            3000);
    }

    std::vector<QString> names(const QString &except = QString()) const
    {
        std::vector<QString> out;
        for (const ControlEventBody &e : events())
            if (e.name != except && (out.empty() || out.back() != e.name))
                out.push_back(e.name);
        return out;
    }

    MethodResult invoke(const QString &name, const std::string &args)
    {
        std::optional<MethodResult> result;
        backend->findControl(10)->invokeMethod(name, json(args.c_str()), 3000, [&](MethodResult r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 3000));
        return result.value_or(MethodResult::failure("no answer"));
    }

    qint64 stampMs = 0;
};

struct Swipe {
    const char *name;
    std::string extra;
    QPointF by;
    bool fast;
    // The dismissal's direction, or empty when the item stays.
    QString dismissed;
};

} // namespace

// Each swipe against whether it dismisses the item (and in which direction) or leaves it in place.
TEST_F(DismissibleTest, SwipesDismissInAllowedDirectionsPastTheThresholdOrByFling)
{
    const std::vector<Swipe> table{
        {"right past the threshold", "", {150, 0}, false, "startToEnd"},
        {"left past the threshold", "", {-150, 0}, false, "endToStart"},
        {"right short of the threshold slides back", "", {60, 0}, false, ""},
        {"a short fast swipe is a fling", "", {50, 0}, true, "startToEnd"},
        {"a fast swipe across the axis is no swipe", "", {5, 40}, true, ""},
        {"end to start only: right is not allowed", R"(, "dismiss_direction": "endToStart")", {150, 0}, false, ""},
        {"end to start only, any letter case",
         R"(, "dismiss_direction": "ENDTOSTART")",
         {-150, 0},
         false,
         "endToStart"},
        {"start to end only: a fling left is not allowed",
         R"(, "dismiss_direction": "startToEnd")",
         {-80, 0},
         true,
         ""},
        {"right to left text: start to end is a swipe left",
         R"(, "rtl": true, "dismiss_direction": "startToEnd")",
         {-150, 0},
         false,
         "startToEnd"},
        {"right to left text: a swipe right is end to start",
         R"(, "rtl": true, "dismiss_direction": "startToEnd")",
         {150, 0},
         false,
         ""},
        {"vertical: down past the threshold", R"(, "dismiss_direction": "vertical")", {0, 40}, false, "down"},
        {"vertical: a swipe along x is no swipe", R"(, "dismiss_direction": "vertical")", {150, 0}, false, ""},
        {"up only: down is not allowed", R"(, "dismiss_direction": "up")", {0, 40}, false, ""},
        {"none allows nothing", R"(, "dismiss_direction": "none")", {150, 0}, true, ""},
        {"a threshold of 1 is never reached, even by a fling",
         R"(, "dismiss_thresholds": {"startToEnd": 1})",
         {50, 0},
         true,
         ""},
    };
    for (const Swipe &s : table) {
        SCOPED_TRACE(s.name);
        TearDown();
        start();
        DismissibleItem *d = showDismissible(s.extra);
        ASSERT_TRUE(d);
        if (s.fast)
            fling(s.by);
        else
            slowSwipe(s.by);
        ASSERT_TRUE(settled());
        const std::vector<ControlEventBody> dismissals = events("dismiss");
        if (s.dismissed.isEmpty()) {
            EXPECT_FALSE(d->dismissed());
            EXPECT_EQ(d->progress(), 0);
            EXPECT_TRUE(dismissals.empty());
            EXPECT_TRUE(events("resize").empty());
            EXPECT_EQ(geometryOf(10).size(), QSizeF(200, 50));
        } else {
            ASSERT_EQ(dismissals.size(), 1u);
            EXPECT_EQ(dismissals.front().data["direction"].toStdString(), s.dismissed.toStdString());
            // Slid out, then "dismiss", then the collapse across the swipe's axis.
            EXPECT_EQ(names("update").front(), "dismiss");
            EXPECT_FALSE(events("resize").empty());
            grab();
            const QSizeF collapsed = s.dismissed == u"down" ? QSizeF(0, 50) : QSizeF(200, 0);
            EXPECT_EQ(geometryOf(10).size(), collapsed);
            const std::vector<ControlEventBody> updates = events("update");
            ASSERT_FALSE(updates.empty());
            EXPECT_EQ(updates.back().data["progress"].toDouble(), 1.0);
            EXPECT_EQ(updates.back().data["direction"].toStdString(), s.dismissed.toStdString());
        }
    }
}

// "update" follows every move: direction, progress, and the threshold crossing with its previous
// state; a swipe that slides back ends at progress 0 with "reached" false.
TEST_F(DismissibleTest, UpdatesReportProgressAndTheThresholdCrossing)
{
    DismissibleItem *d = showDismissible();
    slowSwipe({100, 0}, /*hold=*/true);
    EXPECT_DOUBLE_EQ(d->progress(), 0.5);
    std::vector<ControlEventBody> updates = events("update");
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back().data["direction"], "startToEnd");
    EXPECT_DOUBLE_EQ(updates.back().data["progress"].toDouble(), 0.5);
    EXPECT_EQ(updates.back().data["reached"], true);
    // Exactly one update crossed the threshold of 0.4.
    int crossings = 0;
    for (const ControlEventBody &u : updates) {
        EXPECT_EQ(u.data["direction"], "startToEnd");
        crossings += u.data["reached"].toBool() && !u.data["previous_reached"].toBool();
    }
    EXPECT_EQ(crossings, 1);

    // Back below the threshold and let go: slides back to 0.
    stampMs += 100;
    mouse(QEvent::MouseMove, {120, 25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(d->progress(), 0.1);
    EXPECT_EQ(events("update").back().data["reached"], false);
    EXPECT_EQ(events("update").back().data["previous_reached"], true);
    stampMs += 100;
    mouse(QEvent::MouseButtonRelease, {120, 25}, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(settled());
    EXPECT_EQ(events("update").back().data["progress"].toDouble(), 0.0);
    EXPECT_TRUE(events("dismiss").empty());
}

// Without subscriptions nothing is sent, and the item still goes.
TEST_F(DismissibleTest, UnsubscribedEventsAreNotSent)
{
    DismissibleItem *d = showDismissible({}, "");
    slowSwipe({150, 0});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(d->dismissed());
    EXPECT_TRUE(events().empty());
}

TEST_F(DismissibleTest, ThresholdsMapPerDirection)
{
    // Table of parsed maps: directions in any case, unknown keys and "none" left out, values that
    // are not numbers 0.
    const Value parsed =
        json(R"({"startToEnd": 0.6, "foo": 1, "UP": 2, "none": 0.1, "down": "x", "vertical": 0.3, "endtostart": 0})");
    const DismissThresholds t = parseDismissThresholds(parsed);
    EXPECT_EQ(t.entry(DismissDirection::StartToEnd), 0.6);
    EXPECT_EQ(t.entry(DismissDirection::Up), 2.0);
    EXPECT_EQ(t.entry(DismissDirection::Down), 0.0);
    EXPECT_EQ(t.entry(DismissDirection::EndToStart), 0.0);
    EXPECT_EQ(t.entry(DismissDirection::None), std::nullopt);
    EXPECT_EQ(t.entry(DismissDirection::Horizontal), std::nullopt);
    EXPECT_EQ(t.of(DismissDirection::StartToEnd), 0.6);
    EXPECT_EQ(t.of(DismissDirection::Down), 0.0);
    // An axis entry stands for both of its directions; the default is 0.4.
    DismissThresholds axis = parseDismissThresholds(json(R"({"horizontal": 0.7})"));
    EXPECT_EQ(axis.of(DismissDirection::EndToStart), 0.7);
    EXPECT_EQ(axis.of(DismissDirection::Up), DismissThresholds::kDefault);
    EXPECT_EQ(parseDismissThresholds(json("[0.5]")), DismissThresholds());

    // {"startToEnd": 0.6, "foo": 1}: half way right is not enough, half way left is.
    DismissibleItem *d = showDismissible(R"(, "dismiss_thresholds": {"startToEnd": 0.6, "foo": 1})");
    slowSwipe({100, 0});
    ASSERT_TRUE(settled());
    EXPECT_FALSE(d->dismissed());
    slowSwipe({-100, 0});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(d->dismissed());
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss").front().data["direction"], "endToStart");
}

// The background of the swipe's direction shows where the content moved away from; the other
// stays hidden. A cross-axis end offset moves the content across as it goes.
TEST_F(DismissibleTest, BackgroundShowsBehindTheUncoveredPart)
{
    const QColor blue("#2060c0"), green("#20c060"), red("#c02020");
    showDismissible();
    slowSwipe({100, 0}, /*hold=*/true);
    QImage image = grab();
    saveForReview(image, "dismissible_right");
    EXPECT_EQ(colorBounds(image, green), QRect(0, 0, 100, 50));
    EXPECT_EQ(colorBounds(image, blue), QRect(100, 0, 200, 50));
    EXPECT_TRUE(colorBounds(image, red).isEmpty());
    stampMs += 100;
    mouse(QEvent::MouseMove, {40, 25}, Qt::NoButton, Qt::LeftButton);
    image = grab();
    saveForReview(image, "dismissible_left");
    EXPECT_EQ(colorBounds(image, red), QRect(140, 0, 60, 50));
    EXPECT_TRUE(colorBounds(image, green).isEmpty());
    EXPECT_EQ(colorBounds(image, blue), QRect(0, 0, 140, 50));
    stampMs += 100;
    mouse(QEvent::MouseButtonRelease, {40, 25}, Qt::LeftButton, Qt::NoButton);
    ASSERT_TRUE(settled());

    TearDown();
    start();
    showDismissible(R"(, "cross_axis_end_offset": 0.4)");
    slowSwipe({100, 0}, /*hold=*/true);
    image = grab();
    // Half way along: a fifth of the height (0.5 x 0.4 x 50) across.
    EXPECT_EQ(colorBounds(image, blue), QRect(100, 10, 200, 50));
}

// Touch drags swipe like the mouse.
TEST_F(DismissibleTest, TouchSwipesDismiss)
{
    DismissibleItem *d = showDismissible();
    static QPointingDevice *screen = QTest::createTouchDevice();
    QTest::touchEvent(window.get(), screen).press(0, QPoint(100, 25));
    for (int x = 110; x <= 260; x += 10)
        QTest::touchEvent(window.get(), screen).move(0, QPoint(x, 25));
    QTest::touchEvent(window.get(), screen).release(0, QPoint(260, 25));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(d->dismissed());
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss").front().data["direction"], "startToEnd");
}

// A tap on the content stays the content's, whether it takes the press (a clickable Container)
// or only watches it (a box with a tap handler); a swipe over it is the item's.
TEST_F(DismissibleTest, TapsOnTheContentStayTheContents)
{
    for (const char *content : {R"({"_c": "Container", "_i": 11, "width": 200, "height": 50, "on_click": true})",
                                R"({"_c": "Box", "_i": 11, "box_width": 200, "box_height": 50, "on_click": true})"}) {
        SCOPED_TRACE(content);
        TearDown();
        start();
        show(sentTree(R"({"_c": "Dismissible", "_i": 10, "on_dismiss": true, "movement_duration": 0,
            "resize_duration": 0, "content": )" +
                      std::string(content) + "}"));
        script->sent.clear();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(100, 25));
        ASSERT_TRUE(waitForEvent("click"));
        EXPECT_FALSE(item()->dismissed());
        slowSwipe({150, 0});
        ASSERT_TRUE(settled());
        EXPECT_TRUE(item()->dismissed());
        EXPECT_EQ(events("click").size(), 1u);
        EXPECT_EQ(events("dismiss").size(), 1u);
    }
}

// In a scrolling list a swipe along the list's axis scrolls it and one across dismisses the row.
TEST_F(DismissibleTest, InAListSwipesAcrossDismissAndDragsAlongScroll)
{
    std::string rows;
    for (int i = 0; i < 20; ++i)
        rows += (i ? "," : "") + std::string(R"({"_c": "Dismissible", "_i": )") + std::to_string(100 + i) +
                R"(, "on_dismiss": true, "movement_duration": 0, "resize_duration": 0, "content": {"_c": "Container",
                "width": 200, "height": 50, "bgcolor": "#2060c0"}})";
    show(sentTree(R"({"_c": "ListView", "_i": 20, "height": 300, "controls": [)" + rows + "]}"));
    script->sent.clear();
    auto row = [this](int64_t id) { return qobject_cast<DismissibleItem *>(widgetOf(id)->element()); };
    ASSERT_TRUE(row(100) && row(101));

    // Across (the list stretches its rows to 400): the row under the pointer goes and collapses
    // at once.
    swipe({100, 75}, {250, 0}, 100);
    ASSERT_TRUE(waitForEvent("dismiss"));
    EXPECT_EQ(events("dismiss").front().target, 101);
    EXPECT_TRUE(row(101)->dismissed());
    EXPECT_FALSE(row(100)->dismissed());
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometryOf(102).top() == 50; }, 3000));

    // Up along the list: it scrolls, no row moves aside.
    swipe({100, 125}, {0, -100}, 50); // on row 103
    grab();
    ASSERT_TRUE(QTest::qWaitFor([&] { return geometryOf(100).top() < -50; }, 3000));
    EXPECT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(row(102)->progress(), 0);
    // Until the list has stopped moving (a press on a moving list only stops it).
    QQuickItem *flick = nullptr;
    for (QQuickItem *i = widgetOf(102); i && !flick; i = i->parentItem())
        if (i->inherits("QQuickFlickable"))
            flick = i;
    ASSERT_TRUE(flick);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !flick->property("moving").toBool(); }, 5000));
    grab();

    // Across again, on the scrolled list.
    const double top = geometryOf(104).top();
    swipe({100, top + 25}, {250, 0}, 100);
    ASSERT_TRUE(waitForEvent("dismiss", 2));
    EXPECT_EQ(events("dismiss").back().target, 104);
    EXPECT_TRUE(row(104)->dismissed());
    EXPECT_FALSE(row(103)->dismissed());
    EXPECT_FALSE(row(105)->dismissed());
}

// With "confirm_dismiss" subscribed the item waits where it was let go; the program's answer
// decides. The pending answer lives in the control's "_completer", which never reaches Python.
TEST_F(DismissibleTest, ConfirmationYesDismissesAndNoSlidesBack)
{
    DismissibleItem *d = showDismissible({}, "confirm_dismiss dismiss");
    Control *c = backend->findControl(10);
    slowSwipe({150, 0});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(d->confirming());
    ASSERT_EQ(events("confirm_dismiss").size(), 1u);
    EXPECT_EQ(events("confirm_dismiss").front().data["direction"], "startToEnd");
    EXPECT_DOUBLE_EQ(d->progress(), 0.75);
    EXPECT_FALSE(c->value("_completer").isNull());
    EXPECT_TRUE(script->sentOf(MessageAction::updateControl).empty());

    // No: back to where it was, nothing pending any more.
    EXPECT_FALSE(invoke(QStringLiteral("confirm_dismiss"), R"({"dismiss": false})").error);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(d->dismissed());
    EXPECT_EQ(d->progress(), 0);
    EXPECT_TRUE(c->value("_completer").isNull());
    EXPECT_TRUE(events("dismiss").empty());

    // Yes: out, "dismiss", collapsed.
    slowSwipe({-150, 0});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(d->confirming());
    EXPECT_FALSE(invoke(QStringLiteral("confirm_dismiss"), R"({"dismiss": true})").error);
    ASSERT_TRUE(settled());
    EXPECT_TRUE(d->dismissed());
    ASSERT_EQ(events("dismiss").size(), 1u);
    EXPECT_EQ(events("dismiss").front().data["direction"], "endToStart");
    EXPECT_TRUE(c->value("_completer").isNull());
    EXPECT_TRUE(script->sentOf(MessageAction::updateControl).empty());

    // An answer with nothing pending does nothing.
    EXPECT_FALSE(invoke(QStringLiteral("confirm_dismiss"), R"({"dismiss": false})").error);
    EXPECT_TRUE(d->dismissed());
    EXPECT_EQ(events("dismiss").size(), 1u);
}

TEST_F(DismissibleTest, UnansweredConfirmationSlidesBack)
{
    DismissibleItem::setConfirmTimeoutForTesting(100);
    DismissibleItem *d = showDismissible({}, "confirm_dismiss dismiss");
    slowSwipe({150, 0});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(d->confirming());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !d->confirming() && d->progress() == 0; }, 3000));
    EXPECT_FALSE(d->dismissed());
    EXPECT_TRUE(backend->findControl(10)->value("_completer").isNull());
    EXPECT_TRUE(events("dismiss").empty());
    // A late answer finds nothing to answer.
    EXPECT_FALSE(invoke(QStringLiteral("confirm_dismiss"), R"({"dismiss": true})").error);
    EXPECT_FALSE(d->dismissed());
}

TEST_F(DismissibleTest, UnknownMethodsFail)
{
    showDismissible();
    const MethodResult r = invoke(QStringLiteral("dismiss"), "{}");
    ASSERT_TRUE(r.error);
    EXPECT_EQ(*r.error, QStringLiteral("Unknown Dismissible method: dismiss"));
}

TEST_F(DismissibleTest, ContentIsRequired)
{
    show(R"({"_c": "Dismissible", "_i": 10, "background": {"_c": "Box", "_i": 12}})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              QStringLiteral("Dismissible.content must be visible"));
}
