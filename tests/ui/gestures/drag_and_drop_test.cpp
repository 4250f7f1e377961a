// Draggable and DragTarget: mouse and touch drags against the events both sides send, in order
// and with their positions (the feedback's top-left corner, in the window and in the target);
// groups that match and groups that do not; moves; "drag_complete" only on an accepted drop;
// cancels by Escape and drops outside every target leave the targets; the feedback (a dimmed copy
// of the content or "content_feedback") above the page, along the axis when one is set;
// "content_when_dragging"; "max_simultaneous_drags"; cursors; missing contents.

#include "controls/gestures/draggable_item.h"
#include "support/render_fixture.h"
#include "support/sent_tree.h"

#include <QPointingDevice>

#include <string>
#include <vector>

namespace {

class DragAndDropTest : public RenderTest {
protected:
    // A draggable (10, group "a" unless `draggable` says otherwise) holding an 80 x 50 box (11) at
    // (10, 10); a target of group "a" (20) at (200, 10), 150 x 120; a target of group "b" (30) at
    // (200, 160), 150 x 100.
    void showBoard(const std::string &draggable = R"("group": "a")", const std::string &targetB = R"("group": "b")")
    {
        const std::string target = R"("on_will_accept": true, "on_accept": true, "on_move": true, "on_leave": true)";
        show(sentTree(
            R"({"_c": "Stack", "_i": 5, "width": 400, "height": 300, "_internals": {"host_positioned": true},
            "controls": [
              {"_c": "Container", "left": 10, "top": 10, "content":
                {"_c": "Draggable", "_i": 10, "on_drag_start": true, "on_drag_complete": true, )" +
            draggable +
            R"(, "content": {"_c": "Container", "_i": 11, "width": 80, "height": 50, "bgcolor": "#2060c0"}}},
              {"_c": "Container", "left": 200, "top": 10, "content":
                {"_c": "DragTarget", "_i": 20, "group": "a", )" +
            target + R"(, "content": {"_c": "Container", "_i": 21, "width": 150, "height": 120, "bgcolor": "#c0c0c0"}}},
              {"_c": "Container", "left": 200, "top": 160, "content":
                {"_c": "DragTarget", "_i": 30, )" +
            targetB + ", " + target +
            R"(, "content": {"_c": "Container", "_i": 31, "width": 150, "height": 100, "bgcolor": "#a0a0a0"}}}]})"));
        ASSERT_EQ(geometryOf(11), QRectF(10, 10, 80, 50));
        ASSERT_EQ(geometryOf(21), QRectF(200, 10, 150, 120));
        script->sent.clear();
    }

    // Presses the mouse at `from`, moves to each point and, unless told not to, releases at the
    // last one.
    void mouseDrag(QPoint from, const std::vector<QPoint> &path, bool release = true)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        for (QPoint p : path)
            QTest::mouseMove(window.get(), p);
        if (release)
            QTest::mouseRelease(window.get(), Qt::LeftButton, {}, path.back());
    }

    // "<target>:<name>" of every event sent, in order.
    std::vector<std::string> sequence() const
    {
        std::vector<std::string> out;
        for (const ControlEventBody &e : events())
            out.push_back(std::to_string(e.target) + ":" + e.name.toStdString());
        return out;
    }

    // The feedback layer above the page, if a drag shows one.
    QQuickItem *feedback() const
    {
        for (QQuickItem *item : window->contentItem()->childItems())
            if (item->z() >= 1e6 && item->isVisible())
                return item;
        return nullptr;
    }

    QPointingDevice *touchScreen()
    {
        static QPointingDevice *device = QTest::createTouchDevice();
        return device;
    }
};

QPointF pointOf(const Value &v)
{
    return {v["x"].toDouble(), v["y"].toDouble()};
}

} // namespace

TEST_F(DragAndDropTest, AMatchingDropIsAcceptedAndCompletesTheDrag)
{
    showBoard();
    // Grabbed 20, 15 into the box; dropped with the pointer at (250, 60).
    mouseDrag({30, 25}, {{40, 25}, {120, 40}, {230, 50}, {250, 60}});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(sequence(), (std::vector<std::string>{"10:drag_start", "20:will_accept", "20:move", "20:move",
                                                    "20:accept", "10:drag_complete"}));
    const Value willAccept = events("will_accept").front().data;
    EXPECT_EQ(willAccept["accept"], true);
    EXPECT_EQ(willAccept["src_id"].toInt(), 10);
    const Value accept = events("accept").front().data;
    EXPECT_EQ(accept["src_id"].toInt(), 10);
    // The feedback's top-left corner keeps the grab offset: in the window, and in the target.
    EXPECT_EQ(pointOf(accept["g"]), QPointF(230, 45));
    EXPECT_EQ(pointOf(accept["l"]), QPointF(30, 35));
    EXPECT_EQ(events("drag_complete").front().data, "a");
    EXPECT_EQ(feedback(), nullptr);
}

TEST_F(DragAndDropTest, AnotherGroupIsRejectedAndLeftWithoutAcceptOrComplete)
{
    showBoard();
    mouseDrag({30, 25}, {{60, 100}, {240, 200}, {260, 210}});
    ASSERT_TRUE(waitForEvent("leave"));
    QTest::qWait(0);
    EXPECT_EQ(sequence(), (std::vector<std::string>{"10:drag_start", "30:will_accept", "30:leave"}));
    EXPECT_EQ(events("will_accept").front().data["accept"], false);
    EXPECT_EQ(events("leave").front().data["src_id"].toInt(), 10);

    // Group names are compared as strings; unset is "default" on both sides.
    TearDown();
    start();
    showBoard(R"("group": null)", R"("group": "default")");
    mouseDrag({30, 25}, {{60, 100}, {240, 200}});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(events("drag_complete").front().data, "default");
}

TEST_F(DragAndDropTest, MovesReportTheFeedbackPositionAndLeavingReportsLeave)
{
    showBoard();
    mouseDrag({30, 25}, {{40, 25}, {220, 30}, {260, 70}, {300, 100}}, false);
    std::vector<QPointF> moved;
    for (const ControlEventBody &e : events("move"))
        moved.push_back(pointOf(e.data["g"]));
    EXPECT_EQ(moved, (std::vector<QPointF>{{200, 15}, {240, 55}, {280, 85}}));
    EXPECT_EQ(pointOf(events("move").back().data["l"]), QPointF(80, 75));
    // The feedback follows: a copy of the box at half opacity, over the page.
    const QImage image = grab();
    ASSERT_NE(feedback(), nullptr);
    EXPECT_EQ(feedback()->position(), QPointF(280, 85));
    EXPECT_EQ(feedback()->size(), QSizeF(80, 50));
    EXPECT_DOUBLE_EQ(feedback()->opacity(), 0.5);
    EXPECT_EQ(feedback()->cursor().shape(), Qt::ClosedHandCursor);
    // Half of #2060c0 over the target's gray.
    const QColor half = pixelAt(image, {300, 100});
    EXPECT_NEAR(half.red(), (0x20 + 0xc0) / 2, 6);
    EXPECT_NEAR(half.blue(), (0xc0 + 0xc0) / 2, 6);
    EXPECT_NEAR(half.green(), (0x60 + 0xc0) / 2, 6);
    // The content stays where it was.
    EXPECT_EQ(pixelAt(image, {20, 20}), QColor("#2060c0"));

    // Out of the target, then released over nothing: left once, nothing accepted.
    script->sent.clear();
    QTest::mouseMove(window.get(), {120, 250});
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {120, 250});
    QTest::qWait(0);
    EXPECT_EQ(sequence(), (std::vector<std::string>{"20:leave"}));
    EXPECT_EQ(feedback(), nullptr);
}

TEST_F(DragAndDropTest, NestedTargetsAreEnteredInnermostFirstUntilOneAccepts)
{
    // A target of group "b" (40) inside one of group "a" (20).
    const std::string target = R"("on_will_accept": true, "on_accept": true, "on_move": true, "on_leave": true)";
    show(sentTree(R"({"_c": "Stack", "_i": 5, "width": 400, "height": 300, "_internals": {"host_positioned": true},
        "controls": [
          {"_c": "Container", "left": 10, "top": 10, "content":
            {"_c": "Draggable", "_i": 10, "group": "a", "on_drag_complete": true,
             "content": {"_c": "Container", "width": 80, "height": 50, "bgcolor": "#2060c0"}}},
          {"_c": "Container", "left": 200, "top": 10, "content":
            {"_c": "DragTarget", "_i": 20, "group": "a", )" +
                  target + R"(, "content": {"_c": "Container", "width": 150, "height": 200, "bgcolor": "#c0c0c0",
                "padding": 25, "content": {"_c": "DragTarget", "_i": 40, "group": "b", )" +
                  target +
                  R"(, "content": {"_c": "Container", "width": 100, "height": 100, "bgcolor": "#a0a0a0"}}}}}]})"));
    script->sent.clear();
    // Over the outer target only, then over both, then dropped there.
    mouseDrag({30, 25}, {{40, 25}, {210, 20}, {250, 60}, {260, 70}});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(sequence(),
              (std::vector<std::string>{"20:will_accept", "20:move", "20:leave", "40:will_accept", "20:will_accept",
                                        "20:move", "20:move", "20:accept", "40:leave", "10:drag_complete"}));
}

TEST_F(DragAndDropTest, EscapeCancelsTheDrag)
{
    showBoard();
    mouseDrag({30, 25}, {{40, 25}, {240, 40}}, false);
    ASSERT_TRUE(waitForEvent("move"));
    script->sent.clear();
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(sequence(), (std::vector<std::string>{"20:leave"}));
    EXPECT_EQ(feedback(), nullptr);
    // The release after the cancel drops nothing.
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {240, 40});
    QTest::qWait(0);
    EXPECT_EQ(sequence(), (std::vector<std::string>{"20:leave"}));
}

TEST_F(DragAndDropTest, AxisKeepsTheFeedbackOnItsLine)
{
    showBoard(R"("group": "a", "axis": "horizontal")");
    // Along the line the pointer's height does not count: the drop lands on the "a" target.
    mouseDrag({30, 25}, {{60, 40}, {250, 230}});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(pointOf(events("accept").front().data["g"]), QPointF(230, 10));
    ASSERT_EQ(events("will_accept").size(), 1u);
    EXPECT_EQ(events("will_accept").front().target, 20);
}

TEST_F(DragAndDropTest, FeedbackAndContentWhenDragging)
{
    showBoard(
        R"("group": "a", "content_feedback": {"_c": "Container", "_i": 12, "width": 30, "height": 30, "bgcolor": "#e02020"},
                 "content_when_dragging": {"_c": "Container", "_i": 13, "width": 80, "height": 50, "bgcolor": "#20a020"})");
    mouseDrag({30, 25}, {{40, 25}, {100, 200}}, false);
    ASSERT_TRUE(waitForEvent("drag_start"));
    const QImage image = grab();
    // The draggable's place shows the stand-in; the feedback is the red square, grabbed at the
    // same offset as the content.
    EXPECT_EQ(pixelAt(image, {20, 20}), QColor("#20a020"));
    ASSERT_NE(feedback(), nullptr);
    EXPECT_EQ(feedback()->position(), QPointF(80, 185));
    EXPECT_EQ(feedback()->size(), QSizeF(30, 30));
    EXPECT_DOUBLE_EQ(feedback()->opacity(), 1.0);
    EXPECT_EQ(pixelAt(image, {95, 200}), QColor("#e02020"));

    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {100, 200});
    EXPECT_EQ(pixelAt(grab(), {20, 20}), QColor("#2060c0"));
    EXPECT_EQ(feedback(), nullptr);
}

TEST_F(DragAndDropTest, TouchDragsToo)
{
    showBoard();
    QTest::touchEvent(window.get(), touchScreen()).press(0, {30, 25});
    QTest::touchEvent(window.get(), touchScreen()).move(0, {60, 30});
    QTest::touchEvent(window.get(), touchScreen()).move(0, {150, 40});
    QTest::touchEvent(window.get(), touchScreen()).move(0, {250, 60});
    QTest::touchEvent(window.get(), touchScreen()).release(0, {250, 60});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(pointOf(events("accept").front().data["g"]), QPointF(230, 45));
}

TEST_F(DragAndDropTest, APressThatStaysPutOrExceedsTheLimitDragsNothing)
{
    showBoard();
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, {30, 25});
    QTest::qWait(0);
    EXPECT_TRUE(events().empty());

    TearDown();
    start();
    showBoard(R"("group": "a", "max_simultaneous_drags": 0)");
    mouseDrag({30, 25}, {{60, 40}, {250, 60}});
    QTest::qWait(0);
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(feedback(), nullptr);
}

TEST_F(DragAndDropTest, AffinityStartsDragsAlongItsAxisOnly)
{
    showBoard(R"("group": "a", "affinity": "horizontal")");
    // Across the axis first: the press is given up, later movement drags nothing.
    mouseDrag({30, 25}, {{31, 40}, {250, 60}});
    QTest::qWait(0);
    EXPECT_TRUE(events().empty());
    // Along it: a drag, which then moves freely.
    mouseDrag({30, 25}, {{40, 26}, {250, 60}});
    ASSERT_TRUE(waitForEvent("drag_complete"));
    EXPECT_EQ(pointOf(events("accept").front().data["g"]), QPointF(230, 45));
}

TEST_F(DragAndDropTest, ContentShowsTheGrabCursor)
{
    showBoard();
    EXPECT_EQ(widgetOf(10)->element()->cursor().shape(), Qt::OpenHandCursor);
}

TEST_F(DragAndDropTest, MissingContentShowsTheErrors)
{
    show(R"({"_c": "Column", "_i": 5, "controls": [{"_c": "Draggable", "_i": 10}, {"_c": "DragTarget", "_i": 20}]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(10)->hasError() && widgetOf(20)->hasError(); }, 2000));
    EXPECT_EQ(widgetOf(10)->errorElement()->property("message").toString(), "Draggable.content must be visible");
    EXPECT_EQ(widgetOf(20)->errorElement()->property("message").toString(), "DragTarget.content must be visible");
}
