// The Cupertino context menu rendered offscreen: a long press (driven without waiting) lifts
// the content and lists the actions; an action sends "click" and closes the menu; a press
// outside closes it; the required actions and content.

#include "menu_fixture.h"

#include "controls/menus/cupertino_context_menu_item.h"
#include "controls/menus/cupertino_menu_action_item.h"

namespace {

// The fixture builds a menu (id 20) around a 120 × 80 box, with action 31 "Copy" and action 32
// "Delete". Action 32 is destructive and disabled even though it has a click handler.
class CupertinoContextMenuTest : public MenuTest {
protected:
    void showMenu()
    {
        column(R"({"_c": "CupertinoContextMenu", "_i": 20,
                   "content": {"_c": "Box", "_i": 21, "width": 120, "height": 80},
                   "actions": [{"_c": "CupertinoContextMenuAction", "_i": 31, "content": "Copy", "on_click": true},
                               {"_c": "CupertinoContextMenuAction", "_i": 32, "content": "Delete",
                                "destructive": true, "on_click": true, "disabled": true}]})");
        // As in any void helper, this ASSERT returns only from showMenu.
        ASSERT_NE(item(), nullptr);
    }
    CupertinoContextMenuItem *item() const { return elementAs<CupertinoContextMenuItem>(20); }
};

TEST_F(CupertinoContextMenuTest, ALongPressLiftsTheContentAndAnActionClicksAndCloses)
{
    showMenu();
    const QPoint at = geometryOf(21).center().toPoint();
    QTest::mousePress(window.get(), Qt::LeftButton, {}, at);
    // The press only starts the long-press timer. Nothing shows until it fires.
    ASSERT_TRUE(item()->longPress().pending());
    EXPECT_TRUE(popups().empty());
    // The timer is fired at once instead of waited for. The release that follows leaves the lifted
    // menu open as its one popup.
    item()->longPress().fireNow();
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, at);
    grab();
    CupertinoMenuOverlay *overlay = item()->overlay();
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(popups().size(), 1u);
    // The actions stand under the lifted content.
    ControlWidget *copy = widgetOf(31);
    ASSERT_NE(copy, nullptr);
    EXPECT_GE(sceneRect(copy).top(), geometryOf(21).bottom());
    // Each action row is 44 px high and starts at or below the bottom of the content box.
    EXPECT_EQ(sceneRect(copy).height(), 44);

    // A disabled action does nothing.
    clickAt(sceneRect(widgetOf(32)).center());
    // The disabled action swallows the click: the menu stays open and 32 sends nothing.
    EXPECT_FALSE(popups().empty());
    EXPECT_TRUE(sent(32, "click").empty());

    clickAt(sceneRect(copy).center());
    EXPECT_EQ(sent(31, "click").size(), 1u);
    // The test polls for up to 2000 ms instead of checking right after the click, so a close that
    // finishes later still passes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return popups().empty(); }, 2000));
}

TEST_F(CupertinoContextMenuTest, APressOnTheScrimPutsTheContentBack)
{
    showMenu();
    // openMenu opens the menu directly, without the long-press path.
    item()->openMenu();
    grab();
    ASSERT_EQ(popups().size(), 1u);
    // (620, 20) lies far to the right of the 120-wide content at the top left. The press closes
    // the menu without any action sending "click".
    clickAt(QPointF(620, 20));
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(events("click").empty());
}

TEST_F(CupertinoContextMenuTest, ActionsAreCheckedBeforeContent)
{
    struct Case {
        const char *tree;
        const char *message;
    };
    // The first tree lacks both actions and content and reports the actions. The second has one
    // action and no content and reports the content, which shows the order of the checks.
    const Case cases[] = {
        {R"({"_c": "CupertinoContextMenu", "_i": 20, "actions": []})",
         "at least one action in CupertinoContextMenu.actions must be visible"},
        {R"({"_c": "CupertinoContextMenu", "_i": 20,
             "actions": [{"_c": "CupertinoContextMenuAction", "_i": 31, "content": "A"}]})",
         "CupertinoContextMenu.content must be visible"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        column(c.tree);
        ControlWidget *w = widgetOf(20);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->hasError());
        EXPECT_EQ(w->errorElement()->property("message").toString(), c.message);
    }
}

} // namespace
