// Patches edit the rendered tree in place: one element per added control, elements that move
// with their controls (also between parents), keys, themes and inherited values.

#include "render/common_transform.h"
#include "render/theme_object.h"
#include "support/render_fixture.h"

#include <QSignalSpy>

#include <set>
#include <sstream>

namespace {

class TreeUpdates : public RenderTest {};

// Walks depth-first with an explicit stack, so a column of 10,000 children adds no recursion
// depth. It collects the element of every ControlWidget under root. The set counts each element
// once and lets two walks be compared by element identity.
std::set<QQuickItem *> elementsUnder(QQuickItem *root)
{
    std::set<QQuickItem *> out;
    std::vector<QQuickItem *> stack{root};
    while (!stack.empty()) {
        QQuickItem *item = stack.back();
        stack.pop_back();
        // Items that are not ControlWidgets, and widgets without an element, add nothing, but
        // their children are still walked.
        if (auto *w = qobject_cast<ControlWidget *>(item); w && w->element())
            out.insert(w->element());
        for (QQuickItem *c : item->childItems())
            stack.push_back(c);
    }
    return out;
}

TEST_F(TreeUpdates, AddingOneControlToTenThousandMakesOneElement)
{
    std::ostringstream tree;
    tree << R"({"_c": "TestColumn", "_i": 10, "controls": [)";
    for (int i = 0; i < 10000; ++i)
        tree << (i ? "," : "") << R"({"_c": "Box", "_i": )" << 100 + i << R"(, "box_height": 1})";
    tree << "]}";
    show(tree.str());
    const std::set<QQuickItem *> before = elementsUnder(view);
    // 10001 = 10000 boxes + the column's own element.
    ASSERT_EQ(before.size(), 10001u);

    // Inserts the new box at index 5000 of the column's controls.
    patch(10, R"([[0, {"controls": [1]}], [1, 1, 5000, {"_c": "Box", "_i": 99, "box_height": 7, "bgcolor": "#ff0000"}]])");
    const std::set<QQuickItem *> after = elementsUnder(view);
    ASSERT_EQ(after.size(), 10002u);
    std::vector<QQuickItem *> added;
    // set_difference needs sorted ranges, which std::set gives by pointer order. A single
    // difference shows that no existing element was rebuilt.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added.front(), widgetOf(99)->element());
    // In its place: after 5000 one-pixel boxes.
    EXPECT_EQ(geometryOf(99), QRectF(0, 5000, 40, 7));
    // Box 5100, which was at index 5000 before, is pushed down by the new box: 5000 + 7 = 5007.
    EXPECT_EQ(geometryOf(100 + 5000).top(), 5007);
}

TEST_F(TreeUpdates, AMoveBetweenParentsKeepsTheElementAndItsState)
{
    show(R"({"_c": "TestRow", "_i": 10, "controls": [
        {"_c": "TestColumn", "_i": 20, "controls": [{"_c": "Box", "_i": 21}, {"_c": "Box", "_i": 22, "bgcolor": "#ff0000"}]},
        {"_c": "TestColumn", "_i": 30, "controls": [{"_c": "Box", "_i": 31, "bgcolor": "#00ff00"}]},
        {"_c": "Frame", "_i": 40},
        {"_c": "Frame", "_i": 50, "content": {"_c": "Box", "_i": 51, "bgcolor": "#ffff00"}}]})");
    QQuickItem *element = widgetOf(22)->element();
    // This marker exists only on this element object, so it shows whether the move kept the
    // object.
    element->setProperty("__taps", 3);

    // From the first column to the second, behind its box.
    QImage image = patch(10, R"([[0, {"controls": [1, {"0": [2, {"controls": [3]}], "1": [4, {"controls": [5]}]}]}],
                                 [3, 3, 1, 5, 1]])");
    ASSERT_TRUE(widgetOf(22));
    EXPECT_EQ(widgetOf(22)->element(), element);
    EXPECT_EQ(element->property("__taps").toInt(), 3);
    // x = 40 is the second column, and y = 20 is below box 31.
    EXPECT_EQ(geometryOf(22), QRectF(40, 20, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(40, 20, 40, 20));

    // From one single-child property (shown by a ControlWidget declared in QML) to another.
    QQuickItem *inFrame = widgetOf(51)->element();
    inFrame->setProperty("__taps", 5);
    // Moves the "content" of frame 50 into the "content" of frame 40.
    image = patch(10, R"([[0, {"controls": [1, {"2": [2], "3": [3]}]}], [3, 3, "content", 2, "content"]])");
    ASSERT_TRUE(widgetOf(51));
    EXPECT_EQ(widgetOf(51)->element(), inFrame);
    EXPECT_EQ(inFrame->property("__taps").toInt(), 5);
    saveForReview(image, "moved_between_frames");
    // The first frame now holds the box (after the two 40-wide columns, inside its border).
    EXPECT_EQ(colorBounds(image, Qt::yellow), QRect(84, 4, 40, 20));

    // Nothing was left waiting for a new parent.
    QCoreApplication::processEvents();
    EXPECT_EQ(ElementPark::instance().size(), 0u);
}

TEST_F(TreeUpdates, AMovedControlKeepsItsCommonPropertiesOnce)
{
    show(R"({"_c": "TestRow", "_i": 10, "controls": [
        {"_c": "TestColumn", "_i": 20, "controls": [{"_c": "Box", "_i": 21, "opacity": 0.5, "rotate": 0.1, "tooltip": "t"}]},
        {"_c": "TestColumn", "_i": 30, "controls": []}]})");
    QQuickItem *element = widgetOf(21)->element();
    // Moves box 21 from column 20 to index 0 of column 30.
    patch(10, R"([[0, {"controls": [1, {"0": [2, {"controls": [3]}], "1": [4, {"controls": [5]}]}]}], [3, 3, 0, 5, 0]])");
    ASSERT_EQ(widgetOf(21)->element(), element);
    EXPECT_EQ(element->opacity(), 0.5);
    // Reapplying common properties after the move must not add a second transform or a second
    // tooltip to the kept element.
    EXPECT_EQ(element->findChildren<CommonTransform *>().size(), 1);
    int tooltips = 0;
    for (QQuickItem *child : element->childItems())
        tooltips += child->objectName() == u"mivoTooltip";
    EXPECT_EQ(tooltips, 1);
}

TEST_F(TreeUpdates, AMoveWithinAListKeepsEveryElement)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "bgcolor": "#ff0000"}, {"_c": "Box", "_i": 12}, {"_c": "Box", "_i": 13, "bgcolor": "#00ff00"}]})");
    const std::set<QQuickItem *> before = elementsUnder(view);
    // Moves the first control to index 2 within the same list, so the order becomes 12, 13, 11
    // (blue, green, red).
    const QImage image = patch(10, R"([[0, {"controls": [1]}], [3, 1, 0, 1, 2]])");
    EXPECT_EQ(elementsUnder(view), before);
    EXPECT_EQ(colorBounds(image, Qt::blue), QRect(0, 0, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(0, 20, 40, 20));
    EXPECT_EQ(colorBounds(image, Qt::red), QRect(0, 40, 40, 20));
}

TEST_F(TreeUpdates, ARemovedControlsElementGoesWithTheEvent)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [{"_c": "Box", "_i": 11}, {"_c": "Box", "_i": 12}]})");
    // A QPointer becomes null when the element is deleted, so the test can watch it without
    // keeping a dangling pointer.
    QPointer<QQuickItem> element = widgetOf(11)->element();
    patch(10, R"([[0, {"controls": [1]}], [2, 1, 0]])");
    // The element is not gone at once, so the test polls for up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return element.isNull(); }, 2000));
    // Box 12 moves up into the freed place.
    EXPECT_EQ(geometryOf(12).top(), 0);
}

TEST_F(TreeUpdates, ANewKeyMakesANewElement)
{
    show(R"({"_c": "Box", "_i": 10, "key": "a"})");
    QQuickItem *element = widgetOf(10)->element();
    patch(10, R"([[0], [0, 0, "bgcolor", "#ff0000"]])");
    // A change of another property keeps the element while the key stays the same.
    EXPECT_EQ(widgetOf(10)->element(), element);
    patch(10, R"([[0], [0, 0, "key", "b"]])");
    EXPECT_NE(widgetOf(10)->element(), element);
    EXPECT_EQ(widgetOf(10)->elementKey().value, Value("b"));
}

TEST_F(TreeUpdates, ScrollKeysRegisterTheLatestControlUnderTheirText)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "key": {"_type": "scroll", "value": 5}},
        {"_c": "Box", "_i": 12, "key": {"_type": "value", "value": "plain"}}]})");
    EXPECT_EQ(backend->scrollKeys().value("5"), widgetOf(11));
    // Only keys of type "scroll" are registered.
    EXPECT_FALSE(backend->scrollKeys().contains("plain"));
    // Box 13's key is the string "5", the same text as box 11's number 5, so box 13 takes over the
    // entry.
    patch(10, R"([[0, {"controls": [1]}], [1, 1, 2, {"_c": "Box", "_i": 13, "key": {"_type": "scroll", "value": "5"}}]])");
    EXPECT_EQ(backend->scrollKeys().value("5"), widgetOf(13));
}

TEST_F(TreeUpdates, AnUnknownKeyTypeFailsThatControlOnly)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "Box", "_i": 11, "key": {"_type": "global", "value": 1}}, {"_c": "Box", "_i": 12}]})");
    // The unknown key type shows the error element for box 11, while its sibling still builds
    // normally.
    ASSERT_TRUE(widgetOf(11)->hasError());
    EXPECT_EQ(widgetOf(11)->errorElement()->property("details").toString(), "Unknown key type: global");
    EXPECT_FALSE(widgetOf(12)->hasError());
}

TEST_F(TreeUpdates, AControlsThemeColorsItsDescendants)
{
    // In light mode the "theme" map applies, and the box's bgcolor "primary" resolves to that
    // theme's green.
    show(R"({"_c": "TestColumn", "_i": 10, "theme_mode": "light",
             "theme": {"color_scheme": {"primary": "#00ff00"}}, "dark_theme": {"color_scheme": {"primary": "#ff0000"}},
             "controls": [{"_c": "Box", "_i": 11, "bgcolor": "primary"}]})");
    EXPECT_EQ(colorBounds(grab(), Qt::green), QRect(0, 0, 40, 20));
    EXPECT_EQ(widgetOf(11)->theme()->primary(), QColor(Qt::green));

    // Dark mode takes the dark theme; the box reads its color again.
    EXPECT_EQ(colorBounds(patch(10, R"([[0], [0, 0, "theme_mode", "dark"]])"), Qt::red), QRect(0, 0, 40, 20));
    EXPECT_TRUE(widgetOf(11)->theme()->isDark());

    // Without a theme, the root's theme applies again.
    const QColor rootPrimary = view->scopeTheme()->primary();
    // Removes all three theme properties in one patch.
    patch(10, R"([[0], [2, 0, "theme_mode"], [2, 0, "theme"], [2, 0, "dark_theme"]])");
    EXPECT_EQ(widgetOf(11)->theme()->primary(), rootPrimary);
}

TEST_F(TreeUpdates, ThemeWithoutModeFallsBackToTheEnclosingTheme)
{
    show(R"({"_c": "TestColumn", "_i": 10, "theme": {"color_scheme": {"primary": "#00ff00"}}, "controls": [
        {"_c": "TestColumn", "_i": 11, "theme": {"color_scheme": {"secondary": "#ff0000"}}, "controls": [
            {"_c": "Box", "_i": 12, "bgcolor": "primary"}]}]})");
    // The inner theme sets only "secondary"; "primary" comes from the outer one.
    EXPECT_EQ(widgetOf(12)->theme()->secondary(), QColor(Qt::red));
    // The green fill comes from the outer theme's primary, even though the box sits in the inner
    // column.
    EXPECT_EQ(colorBounds(grab(), Qt::green), QRect(0, 0, 40, 20));
}

TEST_F(TreeUpdates, DisabledIsInheritedAndFollowsChanges)
{
    show(R"({"_c": "TestColumn", "_i": 10, "disabled": true, "controls": [
        {"_c": "TestColumn", "_i": 11, "controls": [{"_c": "Box", "_i": 12, "disabled": false}]}]})");
    // The box sets disabled to false, yet it stays disabled because an ancestor is disabled.
    EXPECT_TRUE(widgetOf(12)->isDisabled());
    QSignalSpy changed(widgetOf(12), &ControlWidget::disabledChanged);
    patch(10, R"([[0], [0, 0, "disabled", false]])");
    EXPECT_FALSE(widgetOf(12)->isDisabled());
    // Exactly one change signal fires for the inherited change.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TreeUpdates, ComponentWrappersShowWhatTheyWrap)
{
    show(R"({"_c": "TestColumn", "_i": 10, "controls": [
        {"_c": "C", "_i": 20, "_b": {"_c": "Box", "_i": 21, "bgcolor": "#ff0000"}}]})");
    EXPECT_EQ(colorBounds(grab(), Qt::red), QRect(0, 0, 40, 20));
    // Replacing the wrapped control "_b" swaps what the wrapper shows.
    const QImage image = patch(20, R"([[0], [0, 0, "_b", {"_c": "Box", "_i": 22, "bgcolor": "#00ff00"}]])");
    EXPECT_EQ(colorBounds(image, Qt::green), QRect(0, 0, 40, 20));
    // No red is left, so the old wrapped box is no longer drawn.
    EXPECT_FALSE(colorBounds(image, Qt::red).isValid());
}

} // namespace
