// The kit's Interaction, through the Containers that use it: nested controls share a press the
// inner one does not handle, a long hold clicks unless a long press is listened to, events go
// out only when subscribed, keyboard focus moves with Tab and Space/Enter activate, and the focus
// ring shows for keyboard focus only.

#include "controls/layout/container_item.h"
#include "kit/interaction.h"
#include "kit/surface.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include "utils/url_value.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace {

constexpr int kLongPressMs = 150;

class InteractionTest : public RenderTest {
protected:
    int savedHoldInterval = 0;

    void SetUp() override
    {
        RenderTest::SetUp();
        // A short long-press time keeps the holds of these tests short.
        savedHoldInterval = QGuiApplication::styleHints()->mousePressAndHoldInterval();
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(kLongPressMs);
    }
    void TearDown() override
    {
        QGuiApplication::styleHints()->setMousePressAndHoldInterval(savedHoldInterval);
        setUrlOpener([](const QUrl &url, UrlLaunchMode) { return QDesktopServices::openUrl(url); });
        RenderTest::TearDown();
    }

    Control *showSent(const std::string &tree) { return show(sentTree(tree)); }

    std::vector<int64_t> targetsOf(const QString &name) const
    {
        std::vector<int64_t> ids;
        for (const ControlEventBody &e : events(name))
            ids.push_back(e.target);
        return ids;
    }

    Interaction *interactionOf(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        auto *container = w ? qobject_cast<ContainerItem *>(w->element()) : nullptr;
        return container ? container->interaction() : nullptr;
    }

    // Holds the button down at `at` for longer than a long press (the hold is the gesture under
    // test, so its length is a wait by the clock).
    void hold(QPoint at)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
        QElapsedTimer held;
        held.start();
        (void)QTest::qWaitFor([&] { return held.elapsed() > 3 * kLongPressMs; }, 5000);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
        grab();
    }

    void focusWindow()
    {
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

// An outer container (id 10, 200 × 120, "click") around an inner one (id 20, 100 × 60 at
// (50, 30)) with `inner` events.
std::string nested(const std::string &inner)
{
    return R"({"_c": "Container", "_i": 10, "width": 200, "height": 120, "bgcolor": "#eeeeee", "on_click": true,
               "alignment": {"x": 0, "y": 0}, "content":
               {"_c": "Container", "_i": 20, "width": 100, "height": 60, "bgcolor": "#cccccc", )" +
           inner + "}}";
}

const QPoint kInner(100, 60), kOuterOnly(10, 10);

TEST_F(InteractionTest, AnInnerControlLeavesThePressItDoesNotHandleToTheOuterOne)
{
    struct Case {
        const char *inner;
        const char *innerEvent; // what the inner one sends for the tap
    };
    const Case cases[] = {
        {R"("on_hover": true)", "hover"},
        {R"("on_tap_down": true)", "tap_down"},
        {R"("on_long_press": true)", nullptr},
        {R"("on_hover": true, "on_tap_down": true, "on_long_press": true)", "tap_down"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.inner);
        showSent(nested(c.inner));
        script->sent.clear();
        QTest::mouseMove(window.get(), kInner);
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, kInner);
        ASSERT_TRUE(waitForEvent("click"));
        grab();
        EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{10});
        if (c.innerEvent) {
            EXPECT_EQ(targetsOf(c.innerEvent), std::vector<int64_t>{20});
        }
        EXPECT_TRUE(events("long_press").empty());
        QTest::mouseMove(window.get(), QPoint(300, 250));
        grab();
    }
    // An inner control that handles the click takes it: the outer one gets none.
    showSent(nested(R"("on_click": true)"));
    script->sent.clear();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, kInner);
    ASSERT_TRUE(waitForEvent("click"));
    grab();
    EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{20});
}

TEST_F(InteractionTest, HoverReachesEveryHoveredControlAndGoesOnLeaving)
{
    showSent(R"({"_c": "Container", "_i": 10, "width": 200, "height": 120, "on_hover": true,
                 "alignment": {"x": 0, "y": 0}, "content":
                 {"_c": "Container", "_i": 20, "width": 100, "height": 60, "on_hover": true}})");
    QTest::mouseMove(window.get(), kOuterOnly);
    ASSERT_TRUE(waitForEvent("hover"));
    QTest::mouseMove(window.get(), kInner);
    ASSERT_TRUE(waitForEvent("hover", 2));
    QTest::mouseMove(window.get(), QPoint(300, 250));
    ASSERT_TRUE(waitForEvent("hover", 4));
    grab();
    // Entering the inner one keeps the outer one hovered; leaving both ends both.
    std::vector<std::pair<int64_t, bool>> seen;
    for (const ControlEventBody &e : events("hover"))
        seen.emplace_back(e.target, e.data.toBool());
    ASSERT_EQ(seen.size(), 4u);
    const std::vector<std::pair<int64_t, bool>> entered{{10, true}, {20, true}};
    EXPECT_EQ(std::vector(seen.begin(), seen.begin() + 2), entered);
    std::vector<std::pair<int64_t, bool>> left(seen.begin() + 2, seen.end());
    std::sort(left.begin(), left.end());
    const std::vector<std::pair<int64_t, bool>> bothLeft{{10, false}, {20, false}};
    EXPECT_EQ(left, bothLeft);
}

TEST_F(InteractionTest, ALongHoldClicksUnlessALongPressIsListenedTo)
{
    struct Case {
        const char *props;
        const char *sent; // what the hold sends
    };
    const Case cases[] = {
        {R"("on_click": true)", "click"},
        {R"("on_click": true, "on_long_press": true)", "long_press"},
        {R"("on_long_press": true)", "long_press"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.props);
        showSent(std::string(R"({"_c": "Container", "_i": 10, "width": 100, "height": 60, )") + c.props + "}");
        script->sent.clear();
        hold(QPoint(50, 30));
        ASSERT_TRUE(waitForEvent(c.sent));
        EXPECT_EQ(events("click").size() + events("long_press").size(), 1u);
    }
    // Nested: the inner long press claims the hold, so the outer container does not click.
    showSent(nested(R"("on_long_press": true)"));
    script->sent.clear();
    hold(kInner);
    ASSERT_TRUE(waitForEvent("long_press"));
    EXPECT_EQ(targetsOf("long_press"), std::vector<int64_t>{20});
    EXPECT_TRUE(events("click").empty());
}

TEST_F(InteractionTest, EventsGoOutOnlyWhenSubscribed)
{
    // Clicks handled for the "url" alone: the URL opens, and pressing, hovering and clicking
    // send nothing.
    std::vector<QUrl> opened;
    setUrlOpener([&opened](const QUrl &url, UrlLaunchMode) {
        opened.push_back(url);
        return true;
    });
    showSent(R"({"_c": "Container", "_i": 10, "width": 100, "height": 60, "url": "https://example.org/x",
                 "on_hover": false, "on_tap_down": false})");
    Interaction *interaction = interactionOf(10);
    ASSERT_TRUE(interaction);
    EXPECT_TRUE(interaction->handlesClick());
    EXPECT_FALSE(interaction->handlesHover());
    QTest::mouseMove(window.get(), QPoint(50, 30));
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 30));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.empty(); }, 3000));
    EXPECT_EQ(opened, std::vector<QUrl>{QUrl("https://example.org/x")});
    grab();
    EXPECT_TRUE(events().empty());

    // Subscribed by a patch: now they go out, tap-down with its details.
    patch(10, R"([[0], [0, 0, "on_tap_down", true], [0, 0, "on_click", true]])");
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 20));
    ASSERT_TRUE(waitForEvent("click"));
    ASSERT_EQ(events("tap_down").size(), 1u);
    const Value data = events("tap_down").front().data;
    EXPECT_EQ(data["l"]["x"].toDouble(), 30);
    EXPECT_EQ(data["l"]["y"].toDouble(), 20);

    // A disabled container handles nothing.
    script->sent.clear();
    patch(10, R"([[0], [0, 0, "disabled", true]])");
    EXPECT_FALSE(interaction->handlesClick());
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(30, 20));
    grab();
    EXPECT_TRUE(events().empty());
}

TEST_F(InteractionTest, TabFocusesClickableControlsInOrderAndSpaceOrEnterActivates)
{
    focusWindow();
    showSent(R"({"_c": "Row", "_i": 9, "controls": [
                 {"_c": "Container", "_i": 10, "width": 60, "height": 40, "bgcolor": "#ff0000", "on_click": true},
                 {"_c": "Container", "_i": 11, "width": 60, "height": 40, "bgcolor": "#00ff00", "on_hover": true},
                 {"_c": "Container", "_i": 12, "width": 60, "height": 40, "bgcolor": "#0000ff", "on_click": true,
                  "on_focus": true, "on_blur": true}]})");
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interactionOf(10)->hasActiveFocus(); }, 3000));
    EXPECT_TRUE(interactionOf(10)->focusVisible());
    // Only controls that click take focus: the hover-only one is passed over.
    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interactionOf(12)->hasActiveFocus(); }, 3000));
    ASSERT_TRUE(waitForEvent("focus"));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        script->sent.clear();
        QTest::keyClick(window.get(), key);
        ASSERT_TRUE(waitForEvent("click")) << key;
        EXPECT_EQ(targetsOf("click"), std::vector<int64_t>{12});
        // The press shows for a moment, then goes.
        EXPECT_TRUE(interactionOf(12)->pressed());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !interactionOf(12)->pressed(); }, 3000));
    }
    // Back to the first one; the second loses focus and says so.
    QTest::keyClick(window.get(), Qt::Key_Backtab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interactionOf(10)->hasActiveFocus(); }, 3000));
    ASSERT_TRUE(waitForEvent("blur"));
    EXPECT_EQ(targetsOf("blur"), std::vector<int64_t>{12});
}

TEST_F(InteractionTest, FocusRingShowsAfterTabNotAfterAPointerPress)
{
    focusWindow();
    showSent(R"({"_c": "Container", "_i": 10, "margin": 20, "width": 100, "height": 50, "bgcolor": "#ffffff",
                 "border_radius": 8, "on_click": true})");
    // The ring runs round the box, kFocusRingOffset outside it: look below the middle.
    const QPoint onRing(70, 70 + 3);
    const QColor secondary = widgetOf(10)->theme()->secondary();
    EXPECT_EQ(pixelAt(grab(), onRing), QColor(Qt::white));

    QTest::keyClick(window.get(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return interactionOf(10)->focusVisible(); }, 3000));
    QImage image = grab();
    saveForReview(image, "interaction_focus_ring");
    const QColor ring = pixelAt(image, onRing);
    EXPECT_LT(std::abs(ring.red() - secondary.red()) + std::abs(ring.green() - secondary.green()) +
                  std::abs(ring.blue() - secondary.blue()),
              60);

    // A pointer press hides it, though the control keeps focus.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(70, 45));
    ASSERT_TRUE(waitForEvent("click"));
    EXPECT_FALSE(interactionOf(10)->focusVisible());
    EXPECT_EQ(pixelAt(grab(), onRing), QColor(Qt::white));
}

} // namespace
