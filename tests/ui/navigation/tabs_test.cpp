// The tab set rendered offscreen: the controller's start (negative indexes count from the end),
// taps on tabs ("click", then "change" once with "selected_index" written back), disabled tabs,
// swipes of the tab view kept in step with the bar, the program's index, "move_to" and unknown
// methods, the tab bar's geometry and colors, and the errors outside a tab set.

#include "controls/navigation/tab_bar_item.h"
#include "controls/navigation/tab_bar_view_item.h"
#include "controls/navigation/tab_controller.h"
#include "controls/navigation/tabs_item.h"
#include "navigation_fixture.h"

#include "models/method_call.h"

namespace {

// Helpers for a single tab set: building it, reading its controller, sampling the visible page,
// calling its methods and dragging across its view.
class TabsTest : public NavigationTest {
protected:
    // A tab set (id 10) with a bar (11) of three tabs (21–23) over a view (12) of three pages
    // (31–33), in a column (9) 300 high.
    Control *tabSet(const std::string &tabsExtra = "", const std::string &barExtra = "",
                    const std::string &secondTab = "")
    {
        // The three extras go into the Tabs, the TabBar and tab 22, and each must begin with a
        // comma. host_expanded and the view's expand give the view the height left under the bar,
        // within the 300 px of the tab set. scrollable false makes the tabs share the 480 px
        // equally. The red, green and blue pages let viewColor tell which page is showing.
        return show(R"({"_c": "Tabs", "_i": 10, "length": 3, "on_change": true)" + tabsExtra +
                    R"(, "height": 300, "content": {"_c": "TestColumn", "_i": 9, "_internals": {"host_expanded": true},
                    "controls": [
            {"_c": "TabBar", "_i": 11, "on_click": true, "on_hover": true, "scrollable": false)" +
                    barExtra + R"(, "tabs": [
                {"_c": "Tab", "_i": 21, "label": "One"},
                {"_c": "Tab", "_i": 22, "label": "Two")" +
                    secondTab + R"(},
                {"_c": "Tab", "_i": 23, "label": "Three"}]},
            {"_c": "TabBarView", "_i": 12, "expand": true, "controls": [
                {"_c": "Box", "_i": 31, "bgcolor": "#ff0000"},
                {"_c": "Box", "_i": 32, "bgcolor": "#00ff00"},
                {"_c": "Box", "_i": 33, "bgcolor": "#0000ff"}]}]}})");
    }
    // Null until control 10 is built as a TabsItem.
    TabController *controller() const
    {
        auto *tabs = elementAs<TabsItem>(10);
        return tabs ? tabs->controller() : nullptr;
    }
    TabBarItem *bar() const { return elementAs<TabBarItem>(11); }
    // Waits until the controller has come to rest at `index`.
    bool restsAt(int index)
    {
        // A matching index alone is not enough: the controller must also have stopped changing,
        // with value() equal to the index. Each poll grabs a frame, which moves the animation
        // forward.
        return QTest::qWaitFor(
            [&] {
                grab();
                return controller() && controller()->index() == index && !controller()->changing() &&
                       controller()->value() == index;
            },
            3000);
    }
    // The centre pixel of the view tells which page shows: #ff0000 is page 31, #00ff00 page 32 and
    // #0000ff page 33.
    QColor viewColor()
    {
        const QRectF v = geometryOf(12);
        return grab().pixelColor(v.center().toPoint());
    }
    std::optional<InvokeMethodResponseBody> invoke(int64_t id, const QString &name, const std::string &args)
    {
        InvokeMethodRequestBody body;
        body.controlId = id;
        // The call id is built from the method name, for example "cmove_to"; the answer is found
        // by that id.
        body.callId = QStringLiteral("c") + name;
        body.name = name;
        body.args = json(args.c_str());
        script->current->deliver(Message{MessageAction::invokeControlMethod, body.toMap()});
        std::optional<InvokeMethodResponseBody> answer;
        (void)QTest::qWaitFor(
            [&] {
                // Scans every response sent so far and keeps the one whose call id matches.
                // Returns an empty optional if none arrives within 3 s.
                for (const Message &m : script->sentOf(MessageAction::invokeControlMethod)) {
                    auto r = InvokeMethodResponseBody::fromJson(m.payload);
                    if (r.callId == body.callId)
                        answer = r;
                }
                return answer.has_value();
            },
            3000);
        return answer;
    }
    void drag(QPointF from, QPointF to, int steps = 8)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from.toPoint());
        for (int i = 1; i <= steps; ++i) {
            // Step i of `steps` moves i/steps of the way. With the default 8, each move covers one
            // eighth of the distance.
            const QPointF at = from + (to - from) * (double(i) / steps);
            QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.get(), &move);
            // A zero wait lets each move be processed before the next one is sent.
            QTest::qWait(0);
        }
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, to.toPoint());
    }
};

TEST_F(TabsTest, ANegativeIndexCountsFromTheEnd)
{
    // -1 with length 3 counts back from the end to index 2, the blue page.
    tabSet(R"(, "selected_index": -1)");
    ASSERT_TRUE(controller());
    EXPECT_EQ(controller()->index(), 2);
    EXPECT_EQ(viewColor(), QColor("#0000ff"));
    // Out of range: clamped.
    show(R"({"_c": "Tabs", "_i": 40, "length": 3, "selected_index": 7, "content": {"_c": "Box", "_i": 41}})");
    EXPECT_EQ(elementAs<TabsItem>(40)->controller()->index(), 2);
}

TEST_F(TabsTest, ATapOnATabClicksAndChangesOnceAndTheViewFollows)
{
    tabSet();
    EXPECT_EQ(viewColor(), QColor("#ff0000"));
    clickItem(bar()->buttons()[1]);
    ASSERT_TRUE(restsAt(1));
    // "click" goes to the bar (11) and "change" to the tab set (10), each with index 1.
    EXPECT_EQ(sentIndexes(11, "click"), std::vector<int64_t>{1});
    EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{1});
    ASSERT_EQ(written(10, "selected_index").size(), 1u);
    EXPECT_EQ(written(10, "selected_index")[0].toInt(), 1);
    EXPECT_EQ(viewColor(), QColor("#00ff00"));
    // The indicator lies under the second tab.
    const QRectF tab = sceneRect(bar()->buttons()[1]);
    const QRectF indicator = sceneRect(bar()->indicator());
    EXPECT_GE(indicator.left(), tab.left());
    EXPECT_LE(indicator.right(), tab.right());
    // Tapping the selected tab again clicks but changes nothing.
    clickItem(bar()->buttons()[1]);
    EXPECT_EQ(sentIndexes(11, "click").size(), 2u);
    EXPECT_EQ(sentIndexes(10, "change").size(), 1u);
}

TEST_F(TabsTest, ATapOnADisabledTabKeepsTheSelectionAndSendsNothing)
{
    // Tab 22 is disabled and the set starts at 2, so restsAt(2) shows the tap moved nothing.
    tabSet(R"(, "selected_index": 2)", "", R"(, "disabled": true)");
    clickItem(bar()->buttons()[1]);
    ASSERT_TRUE(restsAt(2));
    EXPECT_TRUE(sent(11, "click").empty());
    EXPECT_TRUE(sent(10, "change").empty());
    EXPECT_EQ(viewColor(), QColor("#0000ff"));
}

TEST_F(TabsTest, ASwipeTurnsThePageMovesTheBarAndChangesOnce)
{
    tabSet();
    const QRectF v = geometryOf(12);
    // Drags leftward from near the view's right edge to near its left, which turns to the next
    // page (index 1).
    drag(QPointF(v.right() - 20, v.center().y()), QPointF(v.left() + 40, v.center().y()));
    ASSERT_TRUE(restsAt(1));
    EXPECT_EQ(viewColor(), QColor("#00ff00"));
    EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{1});
    // A swipe changes the page without a bar click.
    EXPECT_TRUE(sent(11, "click").empty());
    const QRectF tab = sceneRect(bar()->buttons()[1]);
    // The indicator follows the swipe and is centred, within 1 px, under the second tab.
    EXPECT_NEAR(sceneRect(bar()->indicator()).center().x(), tab.center().x(), 1);
    // A short slow drag springs back: no change.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, v.center().toPoint());
    // Four 10 px moves, 60 ms apart, cover only 40 px at a slow speed, so the view springs back to
    // page 1 and no second change is sent.
    for (int i = 1; i <= 4; ++i) {
        QTest::qWait(60);
        const QPointF at = v.center() + QPointF(-10.0 * i, 0);
        QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window.get(), &move);
    }
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, (v.center() + QPointF(-40, 0)).toPoint());
    ASSERT_TRUE(restsAt(1));
    EXPECT_EQ(sentIndexes(10, "change").size(), 1u);
}

TEST_F(TabsTest, ADisabledViewCannotBeSwiped)
{
    tabSet();
    // A disabled view ignores the drag, so the controller stays at 0.
    patch(12, R"([[0], [0, 0, "disabled", true]])");
    const QRectF v = geometryOf(12);
    drag(QPointF(v.right() - 20, v.center().y()), QPointF(v.left() + 40, v.center().y()));
    ASSERT_TRUE(restsAt(0));
    EXPECT_TRUE(sent(10, "change").empty());
}

TEST_F(TabsTest, TheProgramsIndexAnimatesThereAndIsReported)
{
    tabSet();
    patch(10, R"([[0], [0, 0, "selected_index", 2]])");
    ASSERT_TRUE(restsAt(2));
    EXPECT_EQ(viewColor(), QColor("#0000ff"));
    // The program's own index is reported as "change", here with index 2.
    EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{2});
}

TEST_F(TabsTest, MoveToAnimatesAndOtherMethodsFail)
{
    tabSet();
    auto answer = invoke(10, "move_to", R"({"index": 2, "duration": 50})");
    ASSERT_TRUE(answer);
    // An absent or empty error counts as success.
    EXPECT_FALSE(answer->error.has_value() && !answer->error->isEmpty());
    ASSERT_TRUE(restsAt(2));
    EXPECT_EQ(sentIndexes(10, "change"), std::vector<int64_t>{2});

    // A non-integer index is rejected with a non-empty error.
    answer = invoke(10, "move_to", R"({"index": "two"})");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->error.has_value() && !answer->error->isEmpty());
    answer = invoke(10, "jump", "{}");
    ASSERT_TRUE(answer);
    // An unknown method name gives this exact message.
    EXPECT_EQ(answer->error.value_or(""), "Unknown Tabs method: jump");
}

TEST_F(TabsTest, ANewLengthKeepsTheCurrentTab)
{
    tabSet(R"(, "selected_index": 1)");
    TabController *before = controller();
    // A new length builds a new controller, which takes over the current index 1, so the green
    // page still shows.
    patch(10, R"([[0], [0, 0, "length", 5]])");
    ASSERT_TRUE(controller());
    EXPECT_NE(controller(), before);
    EXPECT_EQ(controller()->length(), 5);
    EXPECT_EQ(controller()->index(), 1);
    EXPECT_EQ(viewColor(), QColor("#00ff00"));
}

TEST_F(TabsTest, TheBarIs48HighWithItsIndicatorAndColors)
{
    tabSet("", R"(, "indicator_thickness": 2)");
    const QImage image = grab();
    ThemeObject *t = themeOf(11);
    // With indicator_thickness 2, the bar is 48 high.
    EXPECT_EQ(widgetOf(11)->height(), 48);
    const QRectF indicator = sceneRect(bar()->indicator());
    EXPECT_EQ(indicator.height(), 2);
    // The indicator sits on the bar's bottom edge.
    EXPECT_EQ(indicator.bottom(), geometryOf(11).bottom());
    EXPECT_THAT(image.pixelColor(indicator.center().toPoint()), NearColor(t->primary()));
    // Equal shares of the width without scrolling.
    EXPECT_NEAR(sceneRect(bar()->buttons()[0]).width(), 160, 0.5);
    // The thickness follows a patch.
    patch(11, R"([[0], [0, 0, "indicator_thickness", 4]])");
    EXPECT_EQ(sceneRect(bar()->indicator()).height(), 4);
    // The bar grows by the same 2 px as the thickness: 48 becomes 50.
    EXPECT_EQ(widgetOf(11)->height(), 50);
}

TEST_F(TabsTest, HoverOverATabIsSent)
{
    tabSet();
    // Only on_hover on the bar makes hover events be sent at all.
    const QPointF at = sceneRect(bar()->buttons()[2]).center();
    QTest::mouseMove(window.get(), at.toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sent(11, "hover").empty(); }, 3000));
    const Value first = sent(11, "hover")[0];
    EXPECT_TRUE(first["hovering"].toBool());
    // The event data names the tab under the pointer and whether it is hovered.
    EXPECT_EQ(first["index"].toInt(), 2);
}

TEST_F(TabsTest, BarsAndViewsOutsideATabSetShowTheirErrors)
{
    show(R"({"_c": "TestColumn", "_i": 9, "controls": [
        {"_c": "TabBar", "_i": 11, "tabs": [{"_c": "Tab", "_i": 21, "label": "One"}]},
        {"_c": "TabBarView", "_i": 12, "height": 100, "controls": []}]})");
    ASSERT_TRUE(widgetOf(11)->hasError());
    EXPECT_EQ(widgetOf(11)->errorElement()->property("message").toString(),
              "TabBar must be used within a Tabs control");
    ASSERT_TRUE(widgetOf(12)->hasError());
    EXPECT_EQ(widgetOf(12)->errorElement()->property("message").toString(),
              "TabBarView must be used within a Tabs control");
    // A tab set without content shows its own error.
    show(R"({"_c": "Tabs", "_i": 10, "length": 1})");
    ASSERT_TRUE(widgetOf(10)->hasError());
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "Tabs.content must be provided and visible");
}

TEST_F(TabsTest, AViewWithoutABoundedHeightShowsTheHeightError)
{
    // This column has no host_expanded and the view no expand, so the view gets no bounded height
    // and reports an error after layout.
    show(R"({"_c": "Tabs", "_i": 10, "length": 1, "content": {"_c": "TestColumn", "_i": 9, "controls": [
        {"_c": "TabBarView", "_i": 12, "controls": [{"_c": "Box", "_i": 31}]}]}})");
    ASSERT_TRUE(QTest::qWaitFor([this] { return widgetOf(12) && widgetOf(12)->hasError(); }, 3000));
    EXPECT_EQ(widgetOf(12)->errorElement()->property("message").toString(),
              "Error displaying TabBarView: height is unbounded.");
}

TEST_F(TabsTest, TabsWithAnIconAndALabelAreTaller)
{
    show(R"({"_c": "Tabs", "_i": 10, "length": 2, "content": {"_c": "TabBar", "_i": 11, "tabs": [
        {"_c": "Tab", "_i": 21, "label": "One", "icon": 65537}, {"_c": "Tab", "_i": 22, "label": "Two"}]}})");
    // A tab with both an icon and a label is 72 high. The bar ends 2 px lower, at 74.
    EXPECT_EQ(widgetOf(21)->height(), 72);
    EXPECT_EQ(widgetOf(11)->height(), 74);
}

} // namespace
