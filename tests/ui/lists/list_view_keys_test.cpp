// ListView and the keyboard: the arrows along the axis, Page Up and Page Down, Home and End
// scroll a focused list of 100 000 rows (a reversed one the way the screen shows it), clamped to
// its range; keys a focused row accepts stay with the row; a press or Tab focuses the list.

#include "list_fixture.h"

#include <QKeyEvent>

#include <cmath>

namespace {

using ListKeys = ListFixture;

// A focusable item that takes Up and Down, as a text field inside a row takes some keys.
class UpDownTaker : public QQuickItem {
public:
    // The test parents it to a row's widget, so it lives inside the row and can hold focus there.
    explicit UpDownTaker(QQuickItem *parent) : QQuickItem(parent) {}
    // Counts the Up and Down presses it accepted.
    int taken = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Accepting stops Up and Down here; every other key is ignored and so goes on to the
        // parent items, and from them to the list.
        if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
            ++taken;
            event->accept();
            return;
        }
        event->ignore();
    }
};

// One key and the scroll offset expected once the view has settled after it.
struct Press {
    Qt::Key key;
    double offset; // expected after the press
};

TEST_F(ListKeys, KeysScrollTheFocusedList)
{
    struct Case {
        const char *name;
        std::string props; // of the list
        std::vector<Press> presses;
    };
    // 100 000 rows of 30 × 30 in a list of 400 × 300: a line is a row, a page is 270 (370 across).
    const double maxV = 100000 * 30 - 300, maxH = 100000 * 30 - 400;
    // The vertical case traced: Down, Down gives 60, and Page Down adds a page of 270 for 330. The
    // Up presses at 0 and the Page Up at 0 stay at 0, clamped. Right does nothing on a vertical
    // axis. End gives maxV (2 999 700), and Down and Page Down there stay clamped. In the
    // horizontal cases Down is off axis, and a page is 370, so Page Down from 30 gives 400.
    const Case cases[] = {
        {"vertical",
         "",
         {{Qt::Key_Down, 30},
          {Qt::Key_Down, 60},
          {Qt::Key_PageDown, 330},
          {Qt::Key_Up, 300},
          {Qt::Key_PageUp, 30},
          {Qt::Key_Up, 0},
          {Qt::Key_Up, 0},
          {Qt::Key_PageUp, 0},
          {Qt::Key_Right, 0},
          {Qt::Key_End, maxV},
          {Qt::Key_Down, maxV},
          {Qt::Key_PageDown, maxV},
          {Qt::Key_PageUp, maxV - 270},
          {Qt::Key_Home, 0}}},
        {"reversed: Up shows what lies above",
         R"(, "reverse": true)",
         {{Qt::Key_Up, 30},
          {Qt::Key_Up, 60},
          {Qt::Key_Down, 30},
          {Qt::Key_PageUp, 300},
          {Qt::Key_PageDown, 30},
          {Qt::Key_Down, 0},
          {Qt::Key_Down, 0},
          {Qt::Key_End, maxV},
          {Qt::Key_Up, maxV},
          {Qt::Key_Down, maxV - 30},
          {Qt::Key_Home, 0}}},
        {"horizontal",
         R"(, "horizontal": true)",
         {{Qt::Key_Right, 30},
          {Qt::Key_Down, 30},
          {Qt::Key_PageDown, 400},
          {Qt::Key_Left, 370},
          {Qt::Key_End, maxH},
          {Qt::Key_Right, maxH},
          {Qt::Key_Home, 0},
          {Qt::Key_Left, 0}}},
        {"horizontal, reversed",
         R"(, "horizontal": true, "reverse": true)",
         {{Qt::Key_Left, 30}, {Qt::Key_Left, 60}, {Qt::Key_Right, 30}, {Qt::Key_End, maxH}, {Qt::Key_Home, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The per-row extra props make every row 30 wide too, so horizontal cases also move 30 per
        // arrow.
        show(R"({"_c": "ListView", "_i": 10)" + c.props + R"(, "controls": [)" +
             rows(100000, 100, 30, [](int) { return R"(, "box_width": 30)"; }) + "]}");
        ListViewLayout *l = list(10);
        ASSERT_NE(l, nullptr);
        // Key clicks go to the item with active focus, so the test waits for the focus before any
        // press.
        l->forceActiveFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return l->hasActiveFocus(); }, 3000));
        for (const Press &p : c.presses) {
            SCOPED_TRACE(QKeySequence(p.key).toString().toStdString());
            QTest::keyClick(window.get(), p.key);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    // grab() renders a frame on each poll so that pending layout and scrolling
                    // take effect between checks.
                    grab();
                    // A tolerance of half a pixel absorbs rounding in the scroller's offset.
                    return std::abs(l->scroller()->offset() - p.offset) < 0.5;
                },
                3000))
                << "offset " << l->scroller()->offset() << ", expected " << p.offset;
        }
    }
}

TEST_F(ListKeys, EndShowsTheLastRowWithoutBuildingTheOthers)
{
    for (const bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reversed" : "forward");
        show(R"({"_c": "ListView", "_i": 10, "reverse": )" + std::string(reverse ? "true" : "false") +
             R"(, "controls": [)" + rows(100000, 100, 30) + "]}");
        list(10)->forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_End);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                grab();
                // The last row is 30 high in a viewport of 300. Going forward, it ends at the
                // bottom edge (300 - 30 = 270); reversed, the end lies at the top, at 0.
                return geometryOf(100 + 99999).y() == (reverse ? 0 : 270);
            },
            3000))
            << "the last row at the far edge";
        // The first row's element has been dropped, so End did not build every row along the way.
        EXPECT_EQ(widgetOf(100), nullptr);
        // The bound (300 + 2 × 250) / 30 + 2 is 28 widgets: the viewport and a cache of 250 on
        // either side.
        EXPECT_LE(widgetsUnder(10), (300 + 2 * 250) / 30 + 2) << "only rows near the viewport";
        QTest::keyClick(window.get(), Qt::Key_Home);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                grab();
                // Home brings the first row back: at the top going forward, at the bottom edge
                // (270) when reversed.
                return geometryOf(100).y() == (reverse ? 270 : 0);
            },
            3000));
    }
}

TEST_F(ListKeys, EndReachesTheEndOfRowsLongerThanEstimated)
{
    // The rows near the start are 30, the estimate for the rest; the others turn out 50.
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" +
         rows(100000, 100, 30, [](int i) { return i >= 100 ? R"(, "box_height": 50)" : ""; }) + "]}");
    list(10)->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_End);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            grab();
            // Measured at 50, the last row must end at the bottom edge, 300 - 50 = 250, even
            // though the estimate counted 30 per row.
            return geometryOf(100 + 99999) == QRectF(0, 250, 400, 50);
        },
        3000))
        << "the last row at the bottom edge, at " << geometryOf(100 + 99999).y();
    // The offset matching maxExtent shows the range grew to take in the measured heights.
    EXPECT_NEAR(list(10)->scroller()->offset(), list(10)->scroller()->maxExtent(), 0.5);
}

TEST_F(ListKeys, AFocusedRowKeepsTheKeysItTakes)
{
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" + rows(1000, 100, 30) + "]}");
    ListViewLayout *l = list(10);
    // The taker goes inside the second row's widget (id 101) and takes the focus away from the
    // list.
    auto *taker = new UpDownTaker(widgetOf(101));
    taker->setSize({40, 20});
    taker->forceActiveFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return taker->hasActiveFocus(); }, 3000));

    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_EQ(taker->taken, 1);
    // The row accepted Down, so the list never saw it and did not scroll.
    EXPECT_DOUBLE_EQ(l->scroller()->offset(), 0) << "the row took Down";

    QTest::keyClick(window.get(), Qt::Key_PageDown);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            grab();
            // The taker ignored Page Down, so the list scrolled one page: 300 - 30 = 270.
            return std::abs(l->scroller()->offset() - 270) < 0.5;
        },
        3000))
        << "the row left Page Down to the list";
    // The list scrolled without taking the focus from the row.
    EXPECT_TRUE(taker->hasActiveFocus());
}

TEST_F(ListKeys, APressOrTabFocusesTheList)
{
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" + rows(1000, 100, 30) + "]}");
    ListViewLayout *l = list(10);
    // The list already accepts focus by Tab before anything has focused it.
    EXPECT_TRUE(l->activeFocusOnTab());
    EXPECT_FALSE(l->hasActiveFocus());

    // The point (200, 100) lies inside the 400 × 300 list.
    QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(200, 100));
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->hasActiveFocus(); }, 3000)) << "a press inside";

    // Clearing the focus first makes sure it is the Tab that brings the focus back.
    l->setFocus(false);
    ASSERT_FALSE(l->hasActiveFocus());
    QTest::keyClick(window.get(), Qt::Key_Tab);
    EXPECT_TRUE(QTest::qWaitFor([&] { return l->hasActiveFocus(); }, 3000)) << "Tab";

    QTest::keyClick(window.get(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            grab();
            // The focused list answers Down with one row, 30.
            return std::abs(l->scroller()->offset() - 30) < 0.5;
        },
        3000));
}

} // namespace
