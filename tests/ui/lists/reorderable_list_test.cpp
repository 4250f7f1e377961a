// ReorderableListView: dragging rows by the default handles and by ReorderableDragHandle (the
// indices sent and the order shown at once), the program's answer replacing the order shown,
// header and footer geometry, the handle's error elements, building only the rows near the
// viewport, the drag scrolling the list near its edge, and moving a row by keys.

#include "list_fixture.h"

#include "controls/lists/reorderable_handle.h"
#include "controls/lists/reorderable_list_layout.h"

#include <QTest>

namespace {

// Switches on all three reorder events; the text has no leading or trailing comma, so every show()
// below puts it after a prefix ending in ", " and before props that start with ", ".
constexpr const char *kEvents = R"("on_reorder": true, "on_reorder_start": true, "on_reorder_end": true)";

class ReorderableListTest : public ListFixture {
protected:
    // Null when the control has no widget or its element is not a ReorderableListLayout; the
    // helpers below dereference the result unchecked, so call them only after show().
    ReorderableListLayout *reorderable(int64_t id) const
    {
        ControlWidget *w = widgetOf(id);
        return w ? qobject_cast<ReorderableListLayout *>(w->element()) : nullptr;
    }

    // The ids of the rows shown, first to last (the built ones).
    std::vector<int64_t> shownOrder(int64_t id) const
    {
        std::vector<int64_t> out;
        for (ControlWidget *w : reorderable(id)->builtWidgets())
            if (w && w->target())
                out.push_back(w->target()->id());
        return out;
    }

    // A press at `from`, moves in steps of at most 10 pixels by `by`, a release.
    void drag(QPoint from, QPoint by)
    {
        QTest::mousePress(window.get(), Qt::LeftButton, {}, from);
        const int steps = std::max(1, std::max(std::abs(by.x()), std::abs(by.y())) / 10);
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window.get(), from + by * i / steps);
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, from + by);
    }

    // Waits until no row slides any more.
    void settle(int64_t id)
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                grab();
                for (ControlWidget *w : reorderable(id)->builtWidgets()) {
                    const int row = reorderable(id)->indexOfRow(w);
                    // A row fails the check only if it is away from index × 40 and no drag is
                    // running.
                    if (w->y() != row * 40 && !reorderable(id)->dragging())
                        return false;
                }
                return true;
            },
            3000));
    }

    // The "reorder" events sent as (old_index, new_index), and the ends' new_index.
    std::vector<std::pair<int64_t, int64_t>> reorders() const
    {
        std::vector<std::pair<int64_t, int64_t>> out;
        for (const ControlEventBody &e : events("reorder"))
            out.emplace_back(e.data.map()["old_index"].toInt(), e.data.map()["new_index"].toInt());
        return out;
    }
};

// Each case shows a new list of five 40-pixel rows with 40-wide boxes. It drags from the point
// where that row's handle sits. In "first row after the third", y 20 + 95 = 115 falls in the third
// row (80–120), giving reorder (0, 2). Where a row moves later, reorder_end's new_index is
// expected one above the reorder pair's (3 against 2). Moving earlier, they match (1 and 1). A
// 12-pixel drag sends start and end events but no reorder.
TEST_F(ReorderableListTest, DraggingADefaultHandleMovesTheRow)
{
    struct Case {
        const char *name;
        std::string props;
        QPoint handle; // of the dragged row
        QPoint by;
        std::vector<std::pair<int64_t, int64_t>> reorder;
        int64_t start, end; // reorder_start's old_index, reorder_end's new_index
        std::vector<int64_t> order;
    };
    // Five rows of 40 in a list of 400 × 300; a handle's icon ends 8 from the trailing edge.
    const Case cases[] = {
        {"first row after the third", "", {380, 20}, {0, 95}, {{0, 2}}, 0, 3, {12, 13, 11, 14, 15}},
        {"fourth row before the second", "", {380, 140}, {0, -100}, {{3, 1}}, 3, 1, {11, 14, 12, 13, 15}},
        {"a short drag keeps the order", "", {380, 60}, {0, 12}, {}, 1, 1, {11, 12, 13, 14, 15}},
        {"reversed: up is later", R"(, "reverse": true)", {380, 280}, {0, -95}, {{0, 2}}, 0, 3, {12, 13, 11, 14, 15}},
        {"horizontal: the handle at the bottom",
         R"(, "horizontal": true)",
         {20, 280},
         {95, 0},
         {{0, 2}},
         0,
         3,
         {12, 13, 11, 14, 15}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears events from the previous case so that reorders() and the size checks see only
        // this drag.
        script->sent.clear();
        show(std::string(R"({"_c": "ReorderableListView", "_i": 10, "item_extent": 40, )") + kEvents + c.props +
             R"(, "controls": [)" + rows(5, 11, 40, [](int) { return R"(, "box_width": 40)"; }) + "]}");
        // Taken before the drag, so the loop below can check that each control keeps the same
        // element after the move.
        const std::vector<ControlWidget *> before = reorderable(10)->builtWidgets();
        drag(c.handle, c.by);
        // The new order shows before the program answers, on the rows' own elements.
        EXPECT_EQ(shownOrder(10), c.order);
        for (ControlWidget *w : before)
            EXPECT_EQ(widgetOf(w->target()->id()), w);
        EXPECT_EQ(reorders(), c.reorder);
        ASSERT_EQ(events("reorder_start").size(), 1u);
        EXPECT_EQ(events("reorder_start")[0].data.map()["old_index"].toInt(), c.start);
        ASSERT_EQ(events("reorder_end").size(), 1u);
        EXPECT_EQ(events("reorder_end")[0].data.map()["new_index"].toInt(), c.end);
        // The drag has ended by the time the release returns.
        EXPECT_FALSE(reorderable(10)->dragging());
    }
}

// No item_extent here, so the 40-pixel heights come from the rows themselves. Before the geometry
// is read, settle() waits for the slide animation to finish.
TEST_F(ReorderableListTest, RowsSettleInTheirNewPlaces)
{
    show(std::string(R"({"_c": "ReorderableListView", "_i": 10, )") + kEvents + R"(, "controls": [)" + rows(5, 11, 40) +
         "]}");
    drag({380, 20}, {0, 95});
    settle(10);
    EXPECT_EQ(geometryOf(12), QRectF(0, 0, 400, 40));
    EXPECT_EQ(geometryOf(13), QRectF(0, 40, 400, 40));
    EXPECT_EQ(geometryOf(11), QRectF(0, 80, 400, 40));
    EXPECT_EQ(geometryOf(14), QRectF(0, 120, 400, 40));
}

// Each case repeats the user's drag, which leaves one move pending. It then patches the list with
// the same leading part plus the case's own change. After the patch, the shown order must be the
// program's and nothing may stay pending.
TEST_F(ReorderableListTest, TheProgramsNextUpdateReplacesTheOrderShown)
{
    struct Case {
        const char *name;
        std::string patch;
        std::vector<int64_t> order;
    };
    const Case cases[] = {
        // The same move as the user's: nothing changes on screen.
        {"the same move", R"([3, 1, 0, 1, 2])", {12, 13, 11, 14, 15}},
        // Another change of the list: the program's order, without the user's move.
        {"another property", R"([0, 0, "padding", 0])", {11, 12, 13, 14, 15}},
        {"a row added", R"([1, 1, 5, {"_c": "Box", "_i": 16, "box_height": 40}])", {11, 12, 13, 14, 15, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(std::string(R"({"_c": "ReorderableListView", "_i": 10, )") + kEvents + R"(, "controls": [)" +
             rows(5, 11, 40) + "]}");
        std::map<int64_t, ControlWidget *> before;
        for (ControlWidget *w : reorderable(10)->builtWidgets())
            before[w->target()->id()] = w;
        drag({380, 20}, {0, 95});
        // The drag must have reordered the rows locally before the patch arrives, or the
        // comparison after it would prove nothing.
        ASSERT_EQ(shownOrder(10), (std::vector<int64_t>{12, 13, 11, 14, 15}));
        EXPECT_EQ(reorderable(10)->pendingMoves(), 1);
        patch(10, R"([[0, {"controls": [1]}], )" + c.patch + "]");
        EXPECT_EQ(shownOrder(10), c.order);
        EXPECT_EQ(reorderable(10)->pendingMoves(), 0);
        for (const auto &[id, w] : before)
            EXPECT_EQ(widgetOf(id), w) << "control " << id << " keeps its element";
        settle(10);
    }
}

TEST_F(ReorderableListTest, ADragHandleInsideTheRowStartsTheDrag)
{
    // Rows are frames (a 4-pixel border) holding a handle around a 30 × 20 box, so a handle's
    // box lies at (4, 4) in its row; the third row's handle is disabled.
    const auto row = [](int i) {
        // Row i is Frame 11 + i, holding handle 21 + i around Box 31 + i. Only i == 2, the third
        // row, gets "disabled".
        return R"({"_c": "Frame", "_i": )" + std::to_string(11 + i) +
               R"(, "content": {"_c": "ReorderableDragHandle", "_i": )" + std::to_string(21 + i) +
               (i == 2 ? R"(, "disabled": true)" : "") + R"(, "content": {"_c": "Box", "_i": )" +
               std::to_string(31 + i) + R"(, "box_width": 30}}})";
    };
    std::string controls;
    // Joins the four rows with commas into one JSON array body.
    for (int i = 0; i < 4; ++i)
        controls += (i ? "," : "") + row(i);
    struct Case {
        const char *name;
        QPoint from, by;
        std::vector<std::pair<int64_t, int64_t>> reorder;
        std::vector<int64_t> order;
    };
    // (19, 14) is the middle of the first handle's box: x 4 + 15, y 4 + 10. The fourth row adds
    // 120 to y, giving 134, and the disabled third row adds 80, giving 94. A press at x 200 misses
    // the handle, so it starts no drag.
    const Case cases[] = {
        {"the handle", {19, 14}, {0, 95}, {{0, 2}}, {12, 13, 11, 14}},
        {"the fourth row's handle to the top", {19, 134}, {0, -130}, {{3, 0}}, {14, 11, 12, 13}},
        {"outside the handle", {200, 14}, {0, 95}, {}, {11, 12, 13, 14}},
        {"a disabled handle", {19, 94}, {0, -80}, {}, {11, 12, 13, 14}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script->sent.clear();
        show(std::string(R"({"_c": "ReorderableListView", "_i": 10, "item_extent": 40, )") + kEvents +
             R"(, "show_default_drag_handles": false, "controls": [)" + controls + "]}");
        // With default handles turned off, the list keeps no handles of its own; only the
        // ReorderableDragHandle controls can start a drag.
        EXPECT_TRUE(reorderable(10)->handles().empty());
        ASSERT_FALSE(widgetOf(21)->hasError());
        drag(c.from, c.by);
        EXPECT_EQ(reorders(), c.reorder);
        EXPECT_EQ(shownOrder(10), c.order);
    }
}

// Forward: padding 10, header 10–60, rows 60–180, footer 180–210. Width is 380, which is 400 minus
// padding on both sides. Reversed runs upward from 290. With anchor 0.5, the header starts at 160,
// which is the padding plus half the 300-pixel height. The footer then ends at 360, past the view.
TEST_F(ReorderableListTest, HeaderAndFooterFrameTheRows)
{
    struct Case {
        const char *name;
        std::string props;
        QRectF header, first, last, footer;
    };
    // Header 50, three rows of 40, footer 30, padding 10 all round, in 400 × 300.
    const Case cases[] = {
        {"forward", "", {10, 10, 380, 50}, {10, 60, 380, 40}, {10, 140, 380, 40}, {10, 180, 380, 30}},
        {"reversed",
         R"(, "reverse": true)",
         {10, 240, 380, 50},
         {10, 200, 380, 40},
         {10, 120, 380, 40},
         {10, 90, 380, 30}},
        {"anchored in the middle",
         R"(, "anchor": 0.5)",
         {10, 160, 380, 50},
         {10, 210, 380, 40},
         {10, 290, 380, 40},
         {10, 330, 380, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "ReorderableListView", "_i": 10, "padding": 10)" + c.props +
             R"(, "header": {"_c": "Box", "_i": 5, "box_height": 50},
                 "footer": {"_c": "Box", "_i": 6, "box_height": 30}, "controls": [)" +
             rows(3, 11, 40) + "]}");
        EXPECT_EQ(geometryOf(5), c.header);
        EXPECT_EQ(geometryOf(11), c.first);
        EXPECT_EQ(geometryOf(13), c.last);
        EXPECT_EQ(geometryOf(6), c.footer);
        // Header and footer have no handles: one for each row.
        EXPECT_EQ(reorderable(10)->handles().size(), 3u);
    }
}

TEST_F(ReorderableListTest, AHandleOutsideARowOrWithoutContentShowsAnError)
{
    struct Case {
        const char *name;
        std::string tree;
        const char *message;
    };
    // Shared by two cases: a handle on its own, and one in a header, where it is not a row.
    const char *outside = "ReorderableDragHandle must be placed inside ReorderableListView.";
    const Case cases[] = {
        {"on its own", R"({"_c": "ReorderableDragHandle", "_i": 20, "content": {"_c": "Box", "_i": 30}})", outside},
        {"in a list's header",
         R"({"_c": "ReorderableListView", "_i": 10, "header": {"_c": "ReorderableDragHandle", "_i": 20,
             "content": {"_c": "Box", "_i": 30}}, "controls": []})",
         outside},
        {"in a row without content",
         R"({"_c": "ReorderableListView", "_i": 10, "controls": [{"_c": "ReorderableDragHandle", "_i": 20}]})",
         "ReorderableDragHandle.content must be set and visible"},
        {"in a row with invisible content",
         R"({"_c": "ReorderableListView", "_i": 10, "controls": [{"_c": "ReorderableDragHandle", "_i": 20,
             "content": {"_c": "Box", "_i": 30, "visible": false}}]})",
         "ReorderableDragHandle.content must be set and visible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.tree);
        // Waits because the error element may appear only after layout. The message is then read
        // from that element.
        ASSERT_TRUE(QTest::qWaitFor([&] { return widgetOf(20) && widgetOf(20)->hasError(); }, 3000));
        EXPECT_EQ(widgetOf(20)->errorElement()->property("message").toString(), c.message);
    }
    // Inside a row, with content: no error.
    show(R"({"_c": "ReorderableListView", "_i": 10, "controls": [{"_c": "ReorderableDragHandle", "_i": 20,
             "content": {"_c": "Box", "_i": 30}}]})");
    // Lays the list out before the check, so a missing error means no error was raised during
    // layout either.
    grab();
    EXPECT_FALSE(widgetOf(20)->hasError());
}

TEST_F(ReorderableListTest, OnlyRowsNearTheViewportHaveElementsAndHandles)
{
    // 10000 rows with ids 100 to 10099, each 40 tall, in a 300-pixel view.
    show(R"({"_c": "ReorderableListView", "_i": 10, "controls": [)" + rows(10000, 100, 40) + "]}");
    const size_t built = reorderable(10)->builtWidgets().size();
    // At the top, at most (300 + 250) / 40 + 2 = 15 rows are built.
    EXPECT_LE(built, size_t((300 + 250) / 40 + 2));
    EXPECT_EQ(reorderable(10)->handles().size(), built);
    // 200000 / 40 = 5000, so row index 5000 (id 5100) lands at y 0 and the first row loses its
    // element. Rows can now be built on both sides of the view, so handles are bounded by (300 +
    // 500) / 40 + 2 = 22.
    invoke(10, "scroll_to", R"({"offset": 200000})");
    EXPECT_EQ(geometryOf(100 + 5000).y(), 0);
    EXPECT_EQ(widgetOf(100), nullptr);
    EXPECT_LE(reorderable(10)->handles().size(), size_t((300 + 2 * 250) / 40 + 2));
}

TEST_F(ReorderableListTest, DraggingNearTheEdgeScrollsTheList)
{
    show(std::string(R"({"_c": "ReorderableListView", "_i": 10, )") + kEvents + R"(, "controls": [)" +
         rows(100, 11, 40) + "]}");
    // The press is on the first row's handle. The moves in 10-pixel steps carry the drag down to
    // 298, just inside the bottom edge of the 300-pixel view.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, {380, 20});
    for (int y = 30; y <= 295; y += 10)
        QTest::mouseMove(window.get(), {380, y});
    QTest::mouseMove(window.get(), {380, 298});
    // Held near the bottom edge, the list scrolls on by itself.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reorderable(10)->scroller()->offset() > 200; }, 5000));
    // The release comes only after the list has scrolled, so the drop lands on a row that was not
    // on screen at first.
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, {380, 298});
    const auto sent = reorders();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 0);
    EXPECT_GT(sent[0].second, 6) << "dropped beyond the rows first on screen";
}

TEST_F(ReorderableListTest, KeysMoveTheRowLastPressed)
{
    show(std::string(R"({"_c": "ReorderableListView", "_i": 10, )") + kEvents + R"(, "controls": [)" + rows(5, 11, 40) +
         "]}");
    // Activates the window so the key clicks below reach it.
    window->requestActivate();
    // y 60 lies in the second row (40–80), id 12, which becomes the row the keys move.
    QTest::mouseClick(window.get(), Qt::LeftButton, {}, {200, 60});
    QTest::keyClick(window.get(), Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownOrder(10), (std::vector<int64_t>{11, 13, 12, 14, 15}));
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(window.get(), Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(shownOrder(10), (std::vector<int64_t>{12, 11, 13, 14, 15}));
    // Down moves index 1 to 2. The first Up moves it back from 2 to 1, and the second from 1 to 0,
    // leaving id 12 at the top.
    EXPECT_EQ(reorders(), (std::vector<std::pair<int64_t, int64_t>>{{1, 2}, {2, 1}, {1, 0}}));
}

} // namespace
