// Expansion tiles and expansion panel lists rendered offscreen: "expanded" kept in step both ways
// (the first state shown at once, the user's toggles written back and sent as "change" once, the
// program's played without a "change"), the error elements, and the panel list's toggles with
// their "change" data, the header taps and the one-open pattern.

#include "table_fixture.h"

#include "render/theme_object.h"

#include <QQuickItem>

namespace {

// Each tile has id 20 and two content boxes, 21 at 40 px and 22 at 60 px high, so a fully open
// tile is headerHeight + 100 tall.
class ExpansionTiles : public TableTest {
protected:
    // `extra` goes between the title and the controls, so it must start with a comma, or be empty
    // for the defaults. Returns the tile's element as an ExpansionTileItem, or null when the
    // widget is missing or the element has another type.
    ExpansionTileItem *tile(const std::string &extra)
    {
        column(R"({"_c": "ExpansionTile", "_i": 20, "title": "Fruit")" + extra +
               R"(, "controls": [{"_c": "Box", "_i": 21, "box_width": 100, "box_height": 40},
                                 {"_c": "Box", "_i": 22, "box_width": 100, "box_height": 60}]})");
        return item<ExpansionTileItem>(20);
    }
    // Gives the window point at the header's centre: half the width across and half of
    // headerHeight down. A click here lands on the header strip, never on the content below it.
    QPoint header(ExpansionTileItem *t) const { return at(t, QPointF(t->width() / 2, t->headerHeight() / 2)); }
};

// With expanded true the tile is open before any frame: openness is 1, the chevron is turned 180
// degrees and the height includes all 100 px of content. No "change" is sent, because the program
// supplied the state.
TEST_F(ExpansionTiles, ExpandedIsTheFirstStateShownAtOnce)
{
    ExpansionTileItem *t = tile(R"(, "expanded": true)");
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->isExpanded());
    EXPECT_DOUBLE_EQ(t->openness(), 1);
    EXPECT_DOUBLE_EQ(t->height(), t->headerHeight() + 100);
    EXPECT_NE(widgetOf(21), nullptr);
    ASSERT_NE(t->chevron(), nullptr);
    EXPECT_DOUBLE_EQ(t->chevron()->rotation(), 180);
    EXPECT_TRUE(events("change").empty());

    // Without "expanded" the tile starts closed, and its height is only the header.
    ExpansionTileItem *closed = tile("");
    ASSERT_TRUE(closed);
    EXPECT_DOUBLE_EQ(closed->height(), closed->headerHeight());
    // Collapsed content is not kept without "maintain_state".
    EXPECT_EQ(widgetOf(21), nullptr);
}

TEST_F(ExpansionTiles, HeaderOnTheListTileMetrics)
{
    // The theme's density on a desktop is compact: 56 less 8; a subtitle makes 72 less 8.
    ExpansionTileItem *t = tile(R"(, "visual_density": "standard")");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->headerHeight(), 56);
    t = tile(R"(, "visual_density": "standard", "subtitle": "Sub")");
    EXPECT_DOUBLE_EQ(t->headerHeight(), 72);
    // min_tile_height sets the header to 80 at the default density, where it would otherwise be
    // 48.
    t = tile(R"(, "min_tile_height": 80)");
    EXPECT_DOUBLE_EQ(t->headerHeight(), 80);
    // The chevron stands at the end (24 px icon in the 24 px end padding).
    t = tile(R"(, "visual_density": "standard")");
    EXPECT_NEAR(t->chevron()->x() + t->chevron()->width(), t->width() - 24, 0.5);
    // Leading affinity moves the chevron to the start, 16 px from the tile's left edge.
    t = tile(R"(, "affinity": "leading")");
    EXPECT_NEAR(t->chevron()->x(), 16, 0.5);
}

// One header click gives one "change" with true and one written "expanded" true. The backend's
// control already holds true while the opening animation is still running.
TEST_F(ExpansionTiles, AUserToggleIsWrittenBackAndSentOnce)
{
    ExpansionTileItem *t = tile("");
    ASSERT_TRUE(t);
    clickAt(header(t));
    EXPECT_TRUE(t->isExpanded());
    ASSERT_EQ(sent(20, "change").size(), 1u);
    EXPECT_EQ(sent(20, "change")[0], Value(true));
    ASSERT_EQ(written(20, "expanded").size(), 1u);
    EXPECT_EQ(written(20, "expanded")[0], Value(true));
    EXPECT_TRUE(backend->findControl(20)->value("expanded").toBool());
    // It opens with an animation, to the whole content.
    EXPECT_LT(t->openness(), 1);
    // QTRY_COMPARE polls until the animation finishes. The height is read after grab(), once
    // openness has reached 1.
    QTRY_COMPARE(t->openness(), 1.0);
    grab();
    EXPECT_DOUBLE_EQ(t->height(), t->headerHeight() + 100);
    QTRY_COMPARE(t->chevron()->rotation(), 180.0);

    // The second click closes the tile: a second "change" with false is added, and openness
    // animates back to 0.
    clickAt(header(t));
    EXPECT_FALSE(t->isExpanded());
    ASSERT_EQ(sent(20, "change").size(), 2u);
    EXPECT_EQ(sent(20, "change")[1], Value(false));
    QTRY_COMPARE(t->openness(), 0.0);
    grab();
    EXPECT_DOUBLE_EQ(t->height(), t->headerHeight());
}

TEST_F(ExpansionTiles, TheProgramsChangeAnimatesAfterTheFrameWithoutChange)
{
    ExpansionTileItem *t = tile("");
    ASSERT_TRUE(t);
    // deliverPatch sets "expanded" on control 20. isExpanded flips at once, but openness stays 0
    // until a frame has passed, unlike a click, where the opening is already under way.
    deliverPatch(20, R"([[0], [1, 0, "expanded", true]])");
    // Taken into the mirror at once, played after the frame.
    EXPECT_TRUE(t->isExpanded());
    EXPECT_DOUBLE_EQ(t->openness(), 0);
    QTRY_COMPARE(t->openness(), 1.0);
    grab();
    EXPECT_DOUBLE_EQ(t->height(), t->headerHeight() + 100);
    patch(20, R"([[0], [1, 0, "expanded", false]])");
    QTRY_COMPARE(t->openness(), 0.0);
    // Neither the opening nor the closing step sent "change" or wrote "expanded" back, since the
    // program set the value both times.
    EXPECT_TRUE(events("change").empty());
    EXPECT_TRUE(written(20, "expanded").empty());
}

TEST_F(ExpansionTiles, DisabledTilesDoNotTurn)
{
    // A disabled tile ignores the header click and stays closed.
    ExpansionTileItem *t = tile(R"(, "disabled": true)");
    ASSERT_TRUE(t);
    clickAt(header(t));
    EXPECT_FALSE(t->isExpanded());
    EXPECT_TRUE(events("change").empty());
}

TEST_F(ExpansionTiles, ErrorElements)
{
    struct Case {
        const char *tree;
        const char *message;
    };
    // A missing title and an invisible title control give the same message. The baseline
    // cross-axis alignment is refused even when a title is present.
    const Case cases[] = {
        {R"({"_c": "ExpansionTile", "_i": 20})", "ExpansionTile.title must be provided and visible"},
        {R"({"_c": "ExpansionTile", "_i": 20, "title": {"_c": "Box", "_i": 21, "visible": false}})",
         "ExpansionTile.title must be provided and visible"},
        {R"({"_c": "ExpansionTile", "_i": 20, "title": "T", "expanded_cross_axis_alignment": "baseline"})",
         "CrossAxisAlignment.BASELINE is not supported since the expanded controls are aligned in a column, not a "
         "row. Try aligning the controls differently."},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE adds the tree to any failure, so the failing case can be identified.
        SCOPED_TRACE(c.tree);
        column(c.tree);
        // The error is attached to the tile's own widget, id 20, not to the column.
        ControlWidget *w = widgetOf(20);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->hasError());
        EXPECT_EQ(w->errorElement()->property("message").toString(), QString::fromUtf8(c.message));
    }
}

// Panels get ids 30–32, their Text headers 40–42 and their Box contents 50–52. `extra` goes onto
// the list and `panelExtra` onto every panel, each starting with a comma.
class PanelLists : public TableTest {
protected:
    // Three panels with text headers (a header that takes taps itself, like the test box, keeps
    // them) and 80 px high contents.
    ExpansionPanelListItem *list(const std::string &extra, const std::string &panelExtra = "")
    {
        std::string body = R"({"_c": "ExpansionPanelList", "_i": 20)" + extra + R"(, "controls": [)";
        for (int i = 0; i < 3; ++i) {
            const std::string id = std::to_string(30 + i);
            // The separating comma comes before every panel except the first, which keeps the
            // controls array valid JSON.
            body += (i ? "," : "") + std::string(R"({"_c": "ExpansionPanel", "_i": )") + id + panelExtra +
                    R"(, "header": {"_c": "Text", "_i": )" + std::to_string(40 + i) + R"(, "value": "Panel )" +
                    std::to_string(i) + R"("}, "content": {"_c": "Box", "_i": )" + std::to_string(50 + i) +
                    R"(, "box_width": 200, "box_height": 80}})";
        }
        body += "]}";
        column(body);
        return item<ExpansionPanelListItem>(20);
    }
    // Gives the window point at the middle of panel i's iconRect, the spot that toggles a panel in
    // every configuration tested here.
    QPoint icon(ExpansionPanelListItem *l, size_t i) const
    {
        ExpansionPanelItem *p = l->panels()[i];
        return at(p, p->iconRect().center());
    }
    // A point 40 px in from the panel's left edge and halfway down its header. It lies on the
    // header, and the tests rely on it not being the icon.
    QPoint headerMiddle(ExpansionPanelListItem *l, size_t i) const
    {
        ExpansionPanelItem *p = l->panels()[i];
        return at(p, QPointF(40, p->headerHeight() / 2));
    }
};

// The list's "change" data holds the panel index, the new state and a "data" value, which here
// equals the index, 1. The written "expanded" goes to panel 31 itself, not to the list.
TEST_F(PanelLists, ToggleWritesThePanelAndSendsIndexExpandedAndData)
{
    ExpansionPanelListItem *l = list("");
    ASSERT_TRUE(l);
    ASSERT_EQ(l->panels().size(), 3u);
    const double closedHeight = l->height();
    clickAt(icon(l, 1));
    const std::vector<Value> changes = sent(20, "change");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0],
              Value(ValueMap{{"index", Value(int64_t(1))}, {"expanded", Value(true)}, {"data", Value(int64_t(1))}}));
    ASSERT_EQ(written(31, "expanded").size(), 1u);
    EXPECT_EQ(written(31, "expanded")[0], Value(true));
    EXPECT_TRUE(l->panels()[1]->isExpanded());
    QTRY_COMPARE(l->panels()[1]->openness(), 1.0);
    grab();
    // The content shows, and the open panel stands apart from both neighbours.
    EXPECT_NEAR(l->height(), closedHeight + 80 + 2 * 16 + 2 * 16, 0.5);
    EXPECT_NEAR(l->panels()[1]->y() - (l->panels()[0]->y() + l->panels()[0]->height()), 16, 0.5);

    clickAt(icon(l, 1));
    EXPECT_EQ(sent(20, "change")[1],
              Value(ValueMap{{"index", Value(int64_t(1))}, {"expanded", Value(false)}, {"data", Value(int64_t(1))}}));
    QTRY_COMPARE(l->panels()[1]->openness(), 0.0);
}

// By default a tap on the header text toggles nothing. With can_tap_header on every panel, the
// same point sends one "change".
TEST_F(PanelLists, OnlyTheIconTogglesUnlessTheHeaderMayBeTapped)
{
    ExpansionPanelListItem *l = list("");
    ASSERT_TRUE(l);
    clickAt(headerMiddle(l, 0));
    EXPECT_TRUE(events("change").empty());

    l = list("", R"(, "can_tap_header": true)");
    ASSERT_TRUE(l);
    clickAt(headerMiddle(l, 0));
    EXPECT_EQ(sent(20, "change").size(), 1u);
}

// Both clicks send "change". Panel 0 closes only through the program's patch on control 30, and
// panel 1, never clicked, stays closed.
TEST_F(PanelLists, OneOpenAtATimeWhenTheProgramClosesTheOthers)
{
    ExpansionPanelListItem *l = list("");
    ASSERT_TRUE(l);
    clickAt(icon(l, 0));
    QTRY_COMPARE(l->panels()[0]->openness(), 1.0);
    clickAt(icon(l, 2));
    ASSERT_EQ(sent(20, "change").size(), 2u);
    // The program answers the second "change" by closing the first panel.
    patch(30, R"([[0], [1, 0, "expanded", false]])");
    QTRY_COMPARE(l->panels()[0]->openness(), 0.0);
    QTRY_COMPARE(l->panels()[2]->openness(), 1.0);
    EXPECT_FALSE(l->panels()[0]->isExpanded());
    EXPECT_TRUE(l->panels()[2]->isExpanded());
    EXPECT_FALSE(l->panels()[1]->isExpanded());
}

TEST_F(PanelLists, ADisabledListTakesNoToggle)
{
    // Disabling the list blocks the icon click on its panels: nothing opens and nothing is sent.
    ExpansionPanelListItem *l = list(R"(, "disabled": true)");
    ASSERT_TRUE(l);
    clickAt(icon(l, 0));
    EXPECT_TRUE(events("change").empty());
    EXPECT_FALSE(l->panels()[0]->isExpanded());
}

// A panel with neither header nor content shows placeholder items. The test finds them by their
// text.
TEST_F(PanelLists, PanelsWithoutHeaderOrContentShowPlaceholders)
{
    column(
        R"({"_c": "ExpansionPanelList", "_i": 20, "controls": [{"_c": "ExpansionPanel", "_i": 30, "expanded": true}]})");
    ExpansionPanelListItem *l = item<ExpansionPanelListItem>(20);
    ASSERT_TRUE(l);
    QStringList texts;
    // An explicit stack walks every descendant of the list once: each popped item's children are
    // pushed. Every non-empty "text" property is collected.
    std::vector<QQuickItem *> stack{l};
    while (!stack.empty()) {
        QQuickItem *i = stack.back();
        stack.pop_back();
        const QVariant text = i->property("text");
        if (text.isValid() && !text.toString().isEmpty())
            texts << text.toString();
        for (QQuickItem *c : i->childItems())
            stack.push_back(c);
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Header Placeholder")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Body Placeholder")));
}

} // namespace
