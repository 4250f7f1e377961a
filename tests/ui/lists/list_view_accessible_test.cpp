// A ListView as assistive technologies see it: a list in the accessible tree whose item count
// (the row count of its table interface) is "semantic_child_count" where the list takes it, else
// its shown rows, and whose cells are the built rows.

#include "list_fixture.h"

#include <QAccessible>

namespace {

using ListAccessibility = ListFixture;

QAccessibleInterface *accessibleOf(QQuickItem *item)
{
    return item ? QAccessible::queryAccessibleInterface(item) : nullptr;
}

TEST_F(ListAccessibility, ItemCountFollowsSemanticChildCount)
{
    struct Case {
        const char *name;
        std::string props; // of the list
        std::string boxes;
        int count;
    };
    const Case cases[] = {
        {"the rows", "", rows(3, 11, 40), 3},
        {"named", R"(, "semantic_child_count": 7)", rows(3, 11, 40), 7},
        {"named, with an item extent", R"(, "semantic_child_count": 2, "item_extent": 20)", rows(3, 11, 40), 2},
        {"not taken when separated", R"(, "semantic_child_count": 7, "spacing": 10)", rows(3, 11, 40), 3},
        {"not taken all at once", R"(, "semantic_child_count": 7, "build_controls_on_demand": false)", rows(3, 11, 40),
         3},
        {"hidden rows are no items", "", rows(2, 11, 40) + R"(, {"_c": "Box", "_i": 13, "visible": false})", 2},
        {"a long list", "", rows(100000, 100, 30), 100000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(R"({"_c": "ListView", "_i": 10)" + c.props + R"(, "controls": [)" + c.boxes + "]}");
        QAccessibleInterface *iface = accessibleOf(list(10));
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::List);
        QAccessibleTableInterface *table = iface->tableInterface();
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rowCount(), c.count);
        EXPECT_EQ(table->columnCount(), 1);
    }
}

TEST_F(ListAccessibility, ChangingTheCountIsSeen)
{
    show(R"({"_c": "ListView", "_i": 10, "semantic_child_count": 5, "controls": [)" + rows(3, 11, 40) + "]}");
    patch(10, R"([[0], [0, 0, "semantic_child_count", 9]])");
    EXPECT_EQ(accessibleOf(list(10))->tableInterface()->rowCount(), 9);
}

TEST_F(ListAccessibility, BuiltRowsAreItsCellsAndChildren)
{
    // Rows are "Semantics" nodes with a label each; 100 000 of them, 30 high.
    show(R"({"_c": "ListView", "_i": 10, "controls": [)" + [] {
        std::ostringstream out;
        for (int i = 0; i < 100000; ++i)
            out << (i ? "," : "") << R"({"_c": "Semantics", "_i": )" << 100 + i << R"(, "label": "row )" << i
                << R"(", "content": {"_c": "Box", "_i": )" << 200000 + i << R"(, "box_height": 30}})";
        return out.str();
    }() + "]}");
    QAccessibleInterface *iface = accessibleOf(list(10));
    ASSERT_TRUE(iface);

    // Found from the window down.
    std::function<bool(QAccessibleInterface *)> finds = [&](QAccessibleInterface *node) {
        if (node->object() == list(10))
            return true;
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface *child = node->child(i); child && finds(child))
                return true;
        return false;
    };
    EXPECT_TRUE(finds(QAccessible::queryAccessibleInterface(window.get())));

    QAccessibleTableInterface *table = iface->tableInterface();
    const std::pair<int, const char *> cells[] = {{0, "row 0"}, {5, "row 5"}, {99999, nullptr}};
    for (const auto &[row, label] : cells) {
        SCOPED_TRACE(row);
        QAccessibleInterface *cell = table->cellAt(row, 0);
        if (!label) {
            EXPECT_EQ(cell, nullptr) << "a row that is not built";
            continue;
        }
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->text(QAccessible::Name), label);
        EXPECT_EQ(cell->parent()->object(), list(10));
    }
    // Only the built rows are children, far fewer than the items.
    EXPECT_GE(iface->childCount(), 300 / 30);
    EXPECT_LE(iface->childCount(), (300 + 250) / 30 + 3);
    EXPECT_EQ(table->rowCount(), 100000);
}

} // namespace
