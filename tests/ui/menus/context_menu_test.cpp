// The context menu rendered offscreen: the triggers of each mouse button (a right click opens
// the secondary items, a left click nothing, a long press only where a trigger says so), the
// payloads of "select" and "dismiss", a second right click while a menu is open, an empty list,
// the "open" method with and without positions, and the required content.

#include "menu_fixture.h"

#include "controls/menus/context_menu_item.h"
#include "models/control.h"

namespace {

// Every helper here addresses the context menu by id 20, so a test that builds its own tree must
// also give the menu that id, or item(), payload() and invoke() find nothing.
class ContextMenuTest : public MenuTest {
protected:
    // A context menu (id 20) around a 200 × 100 box at the top left of a stack, with secondary
    // items 31 "Copy", 32 "Paste", and `extra` properties.
    void showMenu(const std::string &extra = "")
    {
        // The `extra` text is spliced in right after "on_dismiss", so it must start with a comma,
        // as in `, "secondary_trigger": "disabled"`. The tree also holds primary, tertiary and
        // plain "items" lists, so the tests can check that a right click shows only the secondary
        // ones and that the "open" method shows "items".
        column(R"({"_c": "ContextMenu", "_i": 20, "on_select": true, "on_dismiss": true)" + extra + R"(,
                   "content": {"_c": "Box", "_i": 21, "width": 200, "height": 100, "on_click": true},
                   "secondary_items": [{"_c": "PopupMenuItem", "_i": 31, "content": "Copy", "on_click": true},
                                       {"_c": "PopupMenuItem", "_i": 32, "content": "Paste"}],
                   "primary_items": [{"_c": "PopupMenuItem", "_i": 41, "content": "Primary"}],
                   "tertiary_items": [{"_c": "PopupMenuItem", "_i": 61, "content": "Tertiary"}],
                   "items": [{"_c": "PopupMenuItem", "_i": 51, "content": "By method"},
                             {"_c": "PopupMenuItem", "_i": 52, "content": "Second"}]})");
        // An ASSERT inside a void helper returns only from showMenu, not from the test, so the
        // calling test goes on after a failure here.
        ASSERT_NE(item(), nullptr);
    }
    ContextMenuItem *item() const { return elementAs<ContextMenuItem>(20); }
    // A copy: the events' data live in a list made for the call.
    ValueMap payload(const char *event, size_t index = 0) const
    {
        // sent() keeps only the events whose target is 20, in the order they were sent, so index 0
        // is the first such event.
        const std::vector<Value> data = sent(20, event);
        // An index past the end, or data that is not a map, gives an empty map, so a missing event
        // fails the value checks that follow instead of reading past the list.
        return index < data.size() && data[index].isMap() ? data[index].map() : ValueMap();
    }
    // The results go out through pointers because a function that uses ASSERT must return void.
    void invoke(const QString &method, const Value &args, QString *error, bool *ok)
    {
        bool done = false;
        // The callback writes through references to the locals of this call: ok is true when the
        // result carries no error, and error is the error text or an empty string.
        backend->findControl(20)->invokeMethod(method, args, 1000, [&](const MethodResult &r) {
            done = true;
            *ok = !r.error;
            *error = r.error.value_or(QString());
        });
        // qWaitFor runs the event loop for up to 2000 ms until the callback has run. On timeout
        // the assertion returns early and leaves *ok and *error as the caller set them.
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 2000));
        grab();
    }
};

TEST_F(ContextMenuTest, ARightClickOpensTheSecondaryItemsAtThePointerAndALeftClickDoesNot)
{
    showMenu();
    // This left click lands inside the 200 × 100 box. With the default triggers the primary button
    // opens nothing, but the box still gets its own "click".
    clickAt(QPointF(50, 40));
    EXPECT_TRUE(popups().empty());
    EXPECT_EQ(sent(21, "click").size(), 1u) << "the content keeps its own clicks";

    // Because the point is 60, 30 from the box's corner, the local position in the payload is (60,
    // 30) while the global one equals `at`.
    const QPointF at = geometryOf(21).topLeft() + QPointF(60, 30);
    clickAt(at, Qt::RightButton);
    MenuPopup *menu = topMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->rows().size(), 2u);
    EXPECT_EQ(menu->rows()[0]->entry().text, "Copy");
    // The window is 640 × 480, so there is room below and to the right, and the menu's corner sits
    // exactly on the pointer.
    EXPECT_EQ(sceneRect(menu).topLeft(), at);

    // Row 1 is "Paste", id 32, the second of the 2 secondary items. That is why the payload below
    // holds index 1 and count 2.
    clickItem(menu->rows()[1]);
    EXPECT_TRUE(popups().empty());
    // Binding a const reference to the returned map extends the temporary's life to the end of the
    // test body.
    const ValueMap &p = payload("select");
    EXPECT_EQ(p.value("b").stringView(), "secondary");
    EXPECT_EQ(p.value("tr").stringView(), "down");
    EXPECT_EQ(p.value("id").toInt(), 32);
    EXPECT_EQ(p.value("idx").toInt(), 1);
    EXPECT_EQ(p.value("ic").toInt(), 2);
    EXPECT_EQ(p.value("g").map().value("x").toDouble(), at.x());
    EXPECT_EQ(p.value("l").map().value("y").toDouble(), 30);
    // A choice closes the menu with "select" alone; no "dismiss" is sent alongside it.
    EXPECT_TRUE(sent(20, "dismiss").empty());
}

TEST_F(ContextMenuTest, RightClickingAgainDismissesTheOpenMenuThenOpensAtTheNewPoint)
{
    showMenu();
    clickAt(QPointF(20, 20), Qt::RightButton);
    ASSERT_NE(topMenu(), nullptr);
    // Both points lie inside the box. The second right click closes the first menu, which sends
    // one "dismiss", and then opens a new menu where it landed.
    clickAt(QPointF(150, 80), Qt::RightButton);
    ASSERT_EQ(sent(20, "dismiss").size(), 1u);
    const ValueMap &dismissed = payload("dismiss");
    // Nothing was chosen, so "id" and "idx" are null. "g" still holds the position where the first
    // menu opened (x 20).
    EXPECT_TRUE(dismissed.value("id").isNull());
    EXPECT_TRUE(dismissed.value("idx").isNull());
    EXPECT_EQ(dismissed.value("g").map().value("x").toDouble(), 20);
    MenuPopup *menu = topMenu();
    ASSERT_NE(menu, nullptr);
    // Only one popup is open, so the old menu was closed rather than stacked under the new one.
    EXPECT_EQ(popups().size(), 1u);
    EXPECT_EQ(sceneRect(menu).topLeft(), QPointF(150, 80));
}

TEST_F(ContextMenuTest, TriggersDecideWhichButtonOpensAndHow)
{
    struct Case {
        const char *name;
        const char *props;
        Qt::MouseButton button;
        bool opensOnPress;
        bool opensOnLongPress;
    };
    const Case cases[] = {
        {"defaults: secondary down", "", Qt::RightButton, true, false},
        {"defaults: primary disabled", "", Qt::LeftButton, false, false},
        {"defaults: tertiary down", "", Qt::MiddleButton, true, false},
        {"secondary disabled", R"(, "secondary_trigger": "disabled")", Qt::RightButton, false, false},
        {"primary on long press", R"(, "primary_trigger": "longPress")", Qt::LeftButton, false, true},
        {"secondary on long press", R"(, "secondary_trigger": "longPress")", Qt::RightButton, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the recorded events makes the "dismiss" count below cover only this case.
        script->sent.clear();
        showMenu(c.props);
        const QPoint at(40, 40);
        // This is a press with no release yet, so a "down" trigger must open the menu on the press
        // itself. The release comes later.
        QTest::mousePress(window.get(), c.button, {}, at);
        grab();
        EXPECT_EQ(!popups().empty(), c.opensOnPress);
        // The long-press timer starts only for a "longPress" trigger. Default, down and disabled
        // triggers never start it.
        EXPECT_EQ(item()->longPress().pending(), c.opensOnLongPress);
        if (item()->longPress().pending()) {
            EXPECT_EQ(item()->longPress().delay(), ContextMenuItem::kLongPressMs);
            // fireNow runs the pending timer at once instead of waiting kLongPressMs, so the test
            // does not sleep.
            item()->longPress().fireNow();
            grab();
            EXPECT_FALSE(popups().empty());
        }
        // The release comes after the menu opened, and the check below shows that the release
        // leaves the menu open.
        QTest::mouseRelease(window.get(), c.button, {}, at);
        grab();
        if (!popups().empty()) {
            // Escape and then a click at (600, 450), outside the box, must together yield exactly
            // one "dismiss". Its "tr" reports how the menu was opened.
            key(Qt::Key_Escape);
            clickAt(QPointF(600, 450));
            ASSERT_TRUE(popups().empty());
            ASSERT_EQ(sent(20, "dismiss").size(), 1u);
            const ValueMap &p = payload("dismiss");
            EXPECT_EQ(p.value("tr").stringView(), c.opensOnPress ? "down" : "longPress");
        }
    }
}

TEST_F(ContextMenuTest, AMovedOrReleasedPressIsNoLongPress)
{
    showMenu(R"(, "primary_trigger": "longPress")");
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(item()->longPress().pending());
    // Moving 40 px while pressed cancels the pending long press.
    QTest::mouseMove(window.get(), QPoint(80, 40));
    EXPECT_FALSE(item()->longPress().pending());
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(80, 40));
    QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(40, 40));
    ASSERT_TRUE(item()->longPress().pending());
    // Releasing before the timer fires cancels it as well. Since the timer never fired, no popup
    // appears.
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(item()->longPress().pending());
    grab();
    EXPECT_TRUE(popups().empty());
}

TEST_F(ContextMenuTest, AnEmptyListDismissesAtOnceWithNoItems)
{
    // This menu has no item lists and no "on_select". A right click with the default secondary
    // trigger therefore sends only "dismiss", with "ic" 0.
    column(R"({"_c": "ContextMenu", "_i": 20, "on_dismiss": true,
               "content": {"_c": "Box", "_i": 21, "width": 200, "height": 100}})");
    clickAt(QPointF(30, 30), Qt::RightButton);
    EXPECT_TRUE(popups().empty());
    ASSERT_EQ(sent(20, "dismiss").size(), 1u);
    const ValueMap &p = payload("dismiss");
    EXPECT_EQ(p.value("ic").toInt(), 0);
    EXPECT_EQ(p.value("b").stringView(), "secondary");
}

TEST_F(ContextMenuTest, TheOpenMethodDerivesTheMissingPosition)
{
    showMenu();
    // The box is 200 × 100. The cases derive the missing position from its corner: no arguments
    // give the centre (100, 50); a local (10, 20) gives the global corner + (10, 20); a global
    // (30, 25) gives the local (30, 25) − corner.
    const QRectF box = geometryOf(21);
    struct Case {
        const char *name;
        const char *args;
        QPointF global, local;
    };
    const Case cases[] = {
        {"none: the centre", "{}", box.topLeft() + QPointF(100, 50), {100, 50}},
        {"local only", R"({"local_position": {"x": 10, "y": 20}})", box.topLeft() + QPointF(10, 20), {10, 20}},
        {"global only", R"({"global_position": {"x": 30, "y": 25}})", {30, 25}, QPointF(30, 25) - box.topLeft()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        script->sent.clear();
        QString error;
        bool ok = false;
        // The method shows the plain "items" list ("By method", "Second"), not the secondary
        // items.
        invoke("open", json(c.args), &error, &ok);
        EXPECT_TRUE(ok) << error.toStdString();
        MenuPopup *menu = topMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->rows().size(), 2u);
        EXPECT_EQ(menu->rows()[0]->entry().text, "By method");
        key(Qt::Key_Escape);
        clickAt(QPointF(600, 450));
        ASSERT_EQ(sent(20, "dismiss").size(), 1u);
        const ValueMap &p = payload("dismiss");
        // Opened by the method rather than by a pointer, the dismiss payload has null "b" and
        // "tr".
        EXPECT_TRUE(p.value("b").isNull());
        EXPECT_TRUE(p.value("tr").isNull());
        EXPECT_EQ(p.value("g").map().value("x").toDouble(), c.global.x());
        EXPECT_EQ(p.value("g").map().value("y").toDouble(), c.global.y());
        EXPECT_EQ(p.value("l").map().value("x").toDouble(), c.local.x());
        EXPECT_EQ(p.value("l").map().value("y").toDouble(), c.local.y());
    }
    QString error;
    // ok starts true, so false afterwards shows that the callback itself reported the failure.
    bool ok = true;
    invoke("close", Value(), &error, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "Unsupported method: close");
}

TEST_F(ContextMenuTest, ASelectionWhoseItemLeftTheListHasNoIndex)
{
    showMenu();
    clickAt(QPointF(20, 20), Qt::RightButton);
    MenuPopup *menu = topMenu();
    ASSERT_NE(menu, nullptr);
    // The program drops "Copy" while the menu is open.
    patch(20, R"([[0, {"secondary_items": [1]}], [2, 1, 0]])");
    // The menu stays open after the patch.
    ASSERT_NE(topMenu(), nullptr);
    // `menu` was taken before the patch, so row 0 is still "Copy". Its id 31 is still reported,
    // but with no index, because it is no longer in the list.
    clickItem(menu->rows()[0]);
    const ValueMap &p = payload("select");
    EXPECT_EQ(p.value("id").toInt(), 31);
    EXPECT_TRUE(p.value("idx").isNull());
}

TEST_F(ContextMenuTest, WithoutContentTheErrorElementShows)
{
    // This tree has neither content nor any secondary item. The content check is the one whose
    // message shows.
    column(R"({"_c": "ContextMenu", "_i": 20, "secondary_items": []})");
    ControlWidget *w = widgetOf(20);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->hasError());
    EXPECT_EQ(w->errorElement()->property("message").toString(), "ContextMenu.content must be visible");
}

} // namespace
