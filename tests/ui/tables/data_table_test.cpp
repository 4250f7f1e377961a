// Data tables rendered offscreen: the heading and row heights, column widths and numeric
// alignment, the sort event and arrow, row selection and the select-all box in its three states,
// the cell events, the lines, and a change of one row touching that row alone.

#include "table_fixture.h"

#include <gmock/gmock.h>

namespace {

class DataTables : public TableTest {
protected:
    // A table (id 20) of `rows` rows with a text column (21) and a numeric column (22); row r is
    // id 100 + r with cells 1000 + 10 r and 1001 + 10 r. `rowExtra` goes into every row's map,
    // `tableExtra` into the table's.
    DataTableItem *table(int rows, const std::string &rowExtra = "", const std::string &tableExtra = "",
                         const std::string &cellExtra = "")
    {
        std::string body = R"({"_c": "DataTable", "_i": 20)" + tableExtra +
                           R"(, "columns": [{"_c": "DataColumn", "_i": 21, "label": "Name", "on_sort": true},
                                              {"_c": "DataColumn", "_i": 22, "label": "Qty", "numeric": true}],
                              "rows": [)";
        for (int r = 0; r < rows; ++r) {
            const std::string id = std::to_string(100 + r), c = std::to_string(1000 + 10 * r);
            const std::string c2 = std::to_string(1001 + 10 * r);
            body += (r ? "," : "") + std::string(R"({"_c": "DataRow", "_i": )") + id + rowExtra +
                    R"(, "cells": [{"_c": "DataCell", "_i": )" + c + cellExtra + R"(, "content": "Item )" +
                    std::to_string(r) + R"("}, {"_c": "DataCell", "_i": )" + c2 + R"(, "content": ")" +
                    std::to_string(r * 7) + R"("}]})";
        }
        body += "]}";
        column(body);
        DataTableItem *t = item<DataTableItem>(20);
        EXPECT_NE(t, nullptr);
        return t;
    }

    QRectF cellRect(DataTableRow *row, size_t cell) const
    {
        const ContentSlot *slot = row->cells()[cell].content;
        return QRectF(slot->mapToScene(QPointF(0, 0)), slot->size());
    }
    QPoint rowPoint(DataTableItem *t, size_t row, double x) const
    {
        DataTableRow *r = t->rows()[row];
        return at(r, QPointF(x, r->height() / 2));
    }
    QPoint cellCenter(DataTableItem *t, size_t row, size_t cell) const
    {
        DataTableRow *r = t->rows()[row];
        return at(r, QPointF(t->columnX(cell) + t->columnWidth(cell) / 2, r->height() / 2));
    }
};

TEST_F(DataTables, HeadingAndRowHeightsAndNumericCellsEndAligned)
{
    DataTableItem *t = table(3);
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->heading()->height(), 56);
    ASSERT_EQ(t->rows().size(), 3u);
    for (DataTableRow *row : t->rows())
        EXPECT_DOUBLE_EQ(row->height(), 52);
    EXPECT_DOUBLE_EQ(t->height(), 56 + 3 * 52);
    EXPECT_DOUBLE_EQ(t->rows()[1]->y(), 56 + 52);

    // The text column starts its cells after the margin; the numeric one ends them before its
    // end padding (the last column: the horizontal margin, 24).
    const QRectF tableRect(t->mapToScene(QPointF(0, 0)), t->size());
    for (size_t r = 0; r < 3; ++r) {
        EXPECT_NEAR(cellRect(t->rows()[r], 0).left(), tableRect.left() + 24, 0.5);
        EXPECT_NEAR(cellRect(t->rows()[r], 1).right(), tableRect.left() + t->columnX(1) + t->columnWidth(1) - 24, 0.5);
    }
    EXPECT_NEAR(tableRect.width(), t->columnX(1) + t->columnWidth(1), 0.5);
    // Cells of different widths in the numeric column share the right edge, not the left.
    EXPECT_NE(cellRect(t->rows()[0], 1).width(), cellRect(t->rows()[2], 1).width());
    EXPECT_NEAR(cellRect(t->rows()[0], 1).right(), cellRect(t->rows()[2], 1).right(), 0.5);
}

TEST_F(DataTables, HeightsFollowTheTableProperties)
{
    DataTableItem *t =
        table(2, "", R"(, "heading_row_height": 40, "data_row_min_height": 30, "data_row_max_height": 30)");
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->heading()->height(), 40);
    EXPECT_DOUBLE_EQ(t->rows()[0]->height(), 30);
    EXPECT_DOUBLE_EQ(t->height(), 100);
}

TEST_F(DataTables, SortSendsTheColumnAndTheNextDirectionAndTheArrowFollowsTheProgram)
{
    DataTableItem *t = table(2);
    ASSERT_TRUE(t);
    auto headingPoint = [&](size_t column) {
        return at(t->heading(), QPointF(t->columnX(column) + t->columnWidth(column) / 2, 28));
    };
    clickAt(headingPoint(0));
    ASSERT_EQ(sent(21, "sort").size(), 1u);
    EXPECT_EQ(sent(21, "sort")[0], Value(ValueMap{{"ci", Value(int64_t(0))}, {"asc", Value(true)}}));
    // The table changes nothing itself: no arrow until the program sets the sorted column.
    EXPECT_EQ(t->heading()->cells()[0].icon, nullptr);

    // A column without "sort" takes no click.
    clickAt(headingPoint(1));
    EXPECT_TRUE(sent(22, "sort").empty());

    patch(20, R"([[0], [1, 0, "sort_column_index", 0], [1, 0, "sort_ascending", true]])");
    ContentSlot *arrow = t->heading()->cells()[0].icon;
    ASSERT_NE(arrow, nullptr);
    EXPECT_DOUBLE_EQ(arrow->rotation(), 0);
    // The label stays left; the arrow follows it.
    EXPECT_GT(arrow->x(), t->heading()->cells()[0].content->x());

    // Clicking the sorted ascending column asks for descending.
    clickAt(headingPoint(0));
    ASSERT_EQ(sent(21, "sort").size(), 2u);
    EXPECT_EQ(sent(21, "sort")[1], Value(ValueMap{{"ci", Value(int64_t(0))}, {"asc", Value(false)}}));
    patch(20, R"([[0], [1, 0, "sort_ascending", false]])");
    EXPECT_DOUBLE_EQ(t->heading()->cells()[0].icon->rotation(), 180);
}

TEST_F(DataTables, SelectableRowsSendSelectChangeAndShowCheckboxes)
{
    DataTableItem *t = table(2, R"(, "on_select_change": true)", R"(, "show_checkbox_column": true)");
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->showsCheckboxes());
    ASSERT_NE(t->rows()[0]->checkbox(), nullptr);

    clickAt(rowPoint(t, 0, 20));  // on the checkbox
    clickAt(cellCenter(t, 1, 0)); // on a cell without taps of its own
    ASSERT_EQ(sent(100, "select_change").size(), 1u);
    EXPECT_EQ(sent(100, "select_change")[0], Value(true));
    ASSERT_EQ(sent(101, "select_change").size(), 1u);
    // The program selects row 0; a click now asks to deselect it.
    patch(100, R"([[0], [1, 0, "selected", true]])");
    EXPECT_TRUE(t->rows()[0]->checkbox()->property("on").toBool());
    clickAt(rowPoint(t, 0, 20));
    ASSERT_EQ(sent(100, "select_change").size(), 2u);
    EXPECT_EQ(sent(100, "select_change")[1], Value(false));
}

TEST_F(DataTables, ARowWithoutSelectChangeHasNoCheckboxAndTakesNoClick)
{
    column(R"({"_c": "DataTable", "_i": 20, "show_checkbox_column": true,
               "columns": [{"_c": "DataColumn", "_i": 21, "label": "A"}],
               "rows": [{"_c": "DataRow", "_i": 100, "on_select_change": true, "cells": [{"_c": "DataCell", "_i": 1000, "content": "x"}]},
                        {"_c": "DataRow", "_i": 101, "cells": [{"_c": "DataCell", "_i": 1010, "content": "y"}]}]})");
    DataTableItem *t = item<DataTableItem>(20);
    ASSERT_TRUE(t);
    EXPECT_NE(t->rows()[0]->checkbox(), nullptr);
    EXPECT_EQ(t->rows()[1]->checkbox(), nullptr);
    clickAt(rowPoint(t, 1, 20));
    EXPECT_TRUE(events("select_change").empty());

    // With no selectable row at all there is no checkbox column.
    column(R"({"_c": "DataTable", "_i": 30, "show_checkbox_column": true,
               "columns": [{"_c": "DataColumn", "_i": 31, "label": "A"}],
               "rows": [{"_c": "DataRow", "_i": 300, "cells": [{"_c": "DataCell", "_i": 3000, "content": "x"}]}]})");
    DataTableItem *plain = item<DataTableItem>(30);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->showsCheckboxes());
    EXPECT_EQ(plain->heading()->checkbox(), nullptr);
    EXPECT_NEAR(plain->rows()[0]->cells()[0].content->x(), 24, 0.5);
}

TEST_F(DataTables, SelectAllIsTriStateAndAsksForAllUnlessAllAreSelected)
{
    DataTableItem *t =
        table(3, R"(, "on_select_change": true)", R"(, "show_checkbox_column": true, "on_select_all": true)");
    ASSERT_TRUE(t);
    QQuickItem *box = t->heading()->checkbox();
    ASSERT_NE(box, nullptr);
    auto state = [&] { return std::make_pair(box->property("on").toBool(), box->property("mixed").toBool()); };
    const QPoint boxPoint = at(t->heading(), QPointF(12 + 20, 28));

    EXPECT_EQ(state(), std::make_pair(false, false));
    clickAt(boxPoint);
    ASSERT_EQ(sent(20, "select_all").size(), 1u);
    EXPECT_EQ(sent(20, "select_all")[0], Value(true));

    patch(101, R"([[0], [1, 0, "selected", true]])");
    EXPECT_EQ(state(), std::make_pair(true, true)); // mixed
    clickAt(boxPoint);
    EXPECT_EQ(sent(20, "select_all")[1], Value(true));

    patch(100, R"([[0], [1, 0, "selected", true]])");
    patch(102, R"([[0], [1, 0, "selected", true]])");
    EXPECT_EQ(state(), std::make_pair(true, false));
    clickAt(boxPoint);
    EXPECT_EQ(sent(20, "select_all")[2], Value(false));
    // "select_all" answered the click: no row was asked.
    EXPECT_TRUE(events("select_change").empty());

    // A row taken out of the selection brings the mixed state back.
    patch(100, R"([[0], [1, 0, "selected", false]])");
    EXPECT_EQ(state(), std::make_pair(true, true));
}

TEST_F(DataTables, WithoutSelectAllTheBoxAsksEachRowThatDiffers)
{
    DataTableItem *t = table(3, R"(, "on_select_change": true)", R"(, "show_checkbox_column": true)");
    ASSERT_TRUE(t);
    patch(101, R"([[0], [1, 0, "selected", true]])");
    clickAt(at(t->heading(), QPointF(32, 28)));
    EXPECT_EQ(sent(100, "select_change"), std::vector<Value>{Value(true)});
    EXPECT_TRUE(sent(101, "select_change").empty());
    EXPECT_EQ(sent(102, "select_change"), std::vector<Value>{Value(true)});
}

TEST_F(DataTables, CellTapsWithTheirPayloads)
{
    DataTableItem *t =
        table(2, "", "", R"(, "on_tap": true, "on_tap_down": true, "on_tap_cancel": true, "on_long_press": true)");
    ASSERT_TRUE(t);
    clickAt(cellCenter(t, 0, 0));
    ASSERT_EQ(sent(1000, "tap").size(), 1u);
    const std::vector<Value> downs = sent(1000, "tap_down");
    ASSERT_EQ(downs.size(), 1u);
    // The position in the cell's column, and in the window.
    const ValueMap &down = downs[0].map();
    EXPECT_NEAR(down.value("l").map().value("x").toDouble(), t->columnWidth(0) / 2, 1);
    EXPECT_NEAR(down.value("l").map().value("y").toDouble(), 26, 1);
    EXPECT_NEAR(down.value("g").map().value("x").toDouble(), cellCenter(t, 0, 0).x(), 1);
    EXPECT_TRUE(sent(1000, "tap_cancel").empty());

    // A press that ends on another cell is cancelled.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, cellCenter(t, 1, 0));
    QTest::mouseMove(window.get(), cellCenter(t, 0, 0));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, cellCenter(t, 0, 0));
    grab();
    EXPECT_EQ(sent(1010, "tap_cancel").size(), 1u);
    EXPECT_TRUE(sent(1010, "tap").empty());

    // A held press is a long press, and no tap.
    QTest::mousePress(window.get(), Qt::LeftButton, {}, cellCenter(t, 1, 0));
    ASSERT_TRUE(waitForEvent("long_press"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, cellCenter(t, 1, 0));
    grab();
    EXPECT_EQ(sent(1010, "long_press").size(), 1u);
    EXPECT_TRUE(sent(1010, "tap").empty());
    EXPECT_EQ(sent(1010, "tap_cancel").size(), 1u);
}

TEST_F(DataTables, ADoubleTapIsNotTwoTaps)
{
    DataTableItem *t = table(1, "", "", R"(, "on_tap": true, "on_double_tap": true)");
    ASSERT_TRUE(t);
    const QPoint p = cellCenter(t, 0, 0);
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, p);
    grab();
    EXPECT_EQ(sent(1000, "double_tap").size(), 1u);
    EXPECT_TRUE(sent(1000, "tap").empty());
    // A single click is a tap once no second press can follow.
    clickAt(p);
    ASSERT_TRUE(waitForEvent("tap"));
    EXPECT_EQ(sent(1000, "tap").size(), 1u);
    EXPECT_EQ(sent(1000, "double_tap").size(), 1u);
}

TEST_F(DataTables, RowLongPress)
{
    DataTableItem *t = table(2, R"(, "on_long_press": true)");
    ASSERT_TRUE(t);
    QTest::mousePress(window.get(), Qt::LeftButton, {}, cellCenter(t, 1, 1));
    ASSERT_TRUE(waitForEvent("long_press"));
    QTest::mouseRelease(window.get(), Qt::LeftButton, {}, cellCenter(t, 1, 1));
    EXPECT_EQ(sent(101, "long_press").size(), 1u);
    EXPECT_TRUE(sent(100, "long_press").empty());
}

TEST_F(DataTables, VerticalLinesAloneDrawNoLinesBetweenRows)
{
    DataTableItem *t = table(2, "", R"(, "vertical_lines": {"color": "#ff0000", "width": 2})");
    ASSERT_TRUE(t);
    const QImage image = grab();
    const QPoint lineX = at(t->rows()[0], QPointF(t->columnX(1), 26));
    EXPECT_EQ(image.pixelColor(lineX).red(), 255);
    EXPECT_LT(image.pixelColor(lineX).green(), 40);
    // Where a row ends (its last pixel row, 51 of 52), inside a cell's column: white.
    const QPoint rowEnd = at(t->rows()[0], QPointF(t->columnX(0) + 4, 51));
    EXPECT_EQ(image.pixelColor(rowEnd), QColor(Qt::white));

    // The default table divides rows and draws no column lines.
    DataTableItem *plain = table(2);
    const QImage image2 = grab();
    EXPECT_NE(image2.pixelColor(at(plain->rows()[0], QPointF(plain->columnX(0) + 4, 51))), QColor(Qt::white));
    EXPECT_EQ(image2.pixelColor(at(plain->rows()[0], QPointF(plain->columnX(1), 10))), QColor(Qt::white));
}

TEST_F(DataTables, BgcolorAloneKeepsTheThemeDecorationsBorder)
{
    column(R"({"_c": "DataTable", "_i": 20, "bgcolor": "#00ff00",
               "theme": {"data_table_theme": {"decoration": {"bgcolor": "#0000ff", "border": {"top": {"color": "#ff0000", "width": 3}}}}},
               "columns": [{"_c": "DataColumn", "_i": 21, "label": "A"}], "rows": []})");
    DataTableItem *t = item<DataTableItem>(20);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->look().decoration);
    EXPECT_EQ(t->look().decoration->color, QColor("#00ff00"));
    ASSERT_TRUE(t->look().decoration->border);
    EXPECT_EQ(t->look().decoration->border->top->color, QColor("#ff0000"));
}

TEST_F(DataTables, AChangeToOneRowTouchesThatRowAlone)
{
    DataTableItem *t = table(200, R"(, "on_select_change": true)", R"(, "show_checkbox_column": true)");
    ASSERT_TRUE(t);
    std::vector<DataTableRow *> before = t->rows();
    std::vector<QQuickItem *> contents;
    for (DataTableRow *r : before)
        contents.push_back(r->cells()[0].content->contentItem());
    const QColor plain = t->rows()[50]->fillColor();

    patch(150, R"([[0], [1, 0, "selected", true]])");
    EXPECT_EQ(t->rows(), before);
    EXPECT_NE(t->rows()[50]->fillColor(), plain);
    EXPECT_EQ(t->rows()[51]->fillColor(), plain);
    for (size_t i = 0; i < before.size(); ++i)
        ASSERT_EQ(t->rows()[i]->cells()[0].content->contentItem(), contents[i]) << i;

    // A wider text in one cell widens its column for every row.
    const double width = t->columnWidth(0);
    patch(1500, R"([[0], [1, 0, "content", "A much, much longer item name"]])");
    EXPECT_GT(t->columnWidth(0), width);
    // Then narrower again: back to the widest of the others.
    patch(1500, R"([[0], [1, 0, "content", "x"]])");
    EXPECT_DOUBLE_EQ(t->columnWidth(0), width);
}

TEST_F(DataTables, RowsAddedRemovedAndMovedKeepTheirItems)
{
    DataTableItem *t = table(3);
    ASSERT_TRUE(t);
    DataTableRow *second = t->rows()[1];
    patch(
        20,
        R"([[0, {"rows": [1]}], [1, 1, 1, {"_c": "DataRow", "_i": 190, "cells": [{"_c": "DataCell", "_i": 1900, "content": "new"}, {"_c": "DataCell", "_i": 1901, "content": "1"}]}]])");
    ASSERT_EQ(t->rows().size(), 4u);
    EXPECT_EQ(t->rows()[2], second);
    EXPECT_DOUBLE_EQ(t->rows()[2]->y(), 56 + 2 * 52);
    patch(20, R"([[0, {"rows": [1]}], [2, 1, 0]])");
    ASSERT_EQ(t->rows().size(), 3u);
    EXPECT_EQ(t->rows()[1], second);
    EXPECT_DOUBLE_EQ(t->height(), 56 + 3 * 52);
}

} // namespace
