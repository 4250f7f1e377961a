// WindowDragArea: a drag reports its start and end (the window system moves the window), a
// second press soon and near enough after a release maximizes or restores the window, and a
// missing content shows the error.

#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <string>

namespace {

class WindowDragAreaTest : public RenderTest {
protected:
    // Set in the constructor, before RenderTest's setup runs, so the gaps added to clockMs rather
    // than wall time separate the clicks.
    WindowDragAreaTest() { fakeClock = true; }

    void showArea(const std::string &extra = {})
    {
        // As with the spliced `extra` elsewhere, it must start with a comma; the 300 × 60 content
        // holds every click point at y 30.
        show(sentTree(R"({"_c": "WindowDragArea", "_i": 10, "on_drag_start": true, "on_drag_end": true,
                          "on_double_tap": true)" +
                      extra +
                      R"(, "content": {"_c": "Container", "width": 300, "height": 60, "bgcolor": "#404040"}})"));
    }

    // A click, then a press and release `gapMs` after it at `second`.
    void doubleClick(qint64 gapMs, QPoint second = QPoint(52, 30))
    {
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 30));
        // Only the clock moves between the two clicks, so `gapMs` alone decides whether they count
        // as one double click.
        clockMs += gapMs;
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, second);
        grab();
    }

    std::vector<std::string> doubleTaps() const
    {
        std::vector<std::string> out;
        // Each double_tap's data as a string, such as "maximize".
        for (const ControlEventBody &e : events("double_tap"))
            out.push_back(e.data.toStdString());
        return out;
    }
};

} // namespace

TEST_F(WindowDragAreaTest, DoubleClickMaximizesAndRestores)
{
    showArea();
    // A 250 ms gap with the second press 2 px away counts as a double click.
    doubleClick(250);
    EXPECT_EQ(doubleTaps(), std::vector<std::string>{"maximize"});
    EXPECT_TRUE(QTest::qWaitFor([this] { return bool(window->windowStates() & Qt::WindowMaximized); }, 2000));
    // A second of clock keeps the last click of one pair from pairing with the first of the next.
    clockMs += 1000;
    // The window is now maximized, so the same double click sends "unmaximize".
    doubleClick(100);
    EXPECT_EQ(doubleTaps(), (std::vector<std::string>{"maximize", "unmaximize"}));

    // Too slow, or too far from the release: nothing.
    script->sent.clear();
    clockMs += 1000;
    doubleClick(350);
    EXPECT_TRUE(doubleTaps().empty());
    clockMs += 1000;
    // A 100 ms gap, but the second press is 110 px from the first: no double tap.
    doubleClick(100, QPoint(160, 30));
    EXPECT_TRUE(doubleTaps().empty());
    EXPECT_FALSE(window->windowStates() & Qt::WindowMaximized);
}

TEST_F(WindowDragAreaTest, NotMaximizableTracksNoDoubleClick)
{
    showArea(R"(, "maximizable": false)");
    // A 50 ms gap would count if the area were maximizable.
    doubleClick(50);
    EXPECT_TRUE(doubleTaps().empty());
    EXPECT_FALSE(window->windowStates() & Qt::WindowMaximized);
}

TEST_F(WindowDragAreaTest, DragReportsItsStartAndEnd)
{
    showArea();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(50, 30));
    QTest::mouseMove(window.get(), QPoint(60, 30));
    QTest::mouseMove(window.get(), QPoint(90, 35));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(90, 35));
    ASSERT_TRUE(waitForEvent("drag_end"));
    std::vector<QString> names;
    for (const ControlEventBody &e : events())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<QString>{"drag_start", "drag_end"}));
    const Value start = events("drag_start").front().data;
    // The start reports the press point x 50, not a point the drag moved to.
    EXPECT_EQ(start["l"]["x"].toDouble(), 50);
    EXPECT_EQ(start["k"], "mouse");
}

TEST_F(WindowDragAreaTest, WithoutContentTheErrorShows)
{
    show(R"({"_c": "WindowDragArea", "_i": 10})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(),
              "WindowDragArea.content must be provided and visible");
}
