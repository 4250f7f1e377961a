#pragma once

// The look of a "DataTable", read from the table control, its theme's "data_table_theme" and the
// Material 3 defaults (the control's value first, then the theme's, then the default):
//   - decoration: the theme's "decoration" (a plain rectangle when it has none) with the table's
//     "bgcolor", "border", "border_radius" and "gradient" over it where set; the theme's as it is
//     when the table sets none of them;
//   - inner lines: "horizontal_lines" between rows and "vertical_lines" between columns; without
//     "horizontal_lines" the rows are divided by a 1 px line in outline variant (the thickness
//     "divider_thickness") as the toolkit's table is, unless "vertical_lines" alone is given,
//     which then draws the lines between columns only;
//   - metrics: heading 56 px, data rows 52 px (between "data_row_min_height" and
//     "data_row_max_height"), margins 24 at the ends, 56 between columns, the checkbox column's
//     margin half the horizontal margin;
//   - text: the heading in title small, the data in body medium, in on-surface; the styles given
//     merged over them;
//   - row colors by state: the row's "color", the table's "data_row_color", the theme's, then a
//     selected row in primary at 8 %; the heading's "heading_row_color". Rows that take taps
//     also show the on-surface state layer for hover and press.
// Values of the wrong kind throw DecodeError.

#include "kit/state_style.h"
#include "utils/borders.h"
#include "utils/box_decoration.h"
#include "utils/text_style.h"

#include <QColor>

#include <optional>

class Control;
class ThemeObject;

struct DataTableLook {
    std::optional<BoxDecoration> decoration;
    // The lines between rows (none: none drawn) and between columns.
    std::optional<BorderSide> rowLine, columnLine;

    double horizontalMargin = 24;
    double columnSpacing = 56;
    double checkboxMargin = 12;
    bool checkboxMarginGiven = false;
    double headingHeight = 56;
    double rowMinHeight = 52, rowMaxHeight = 52;

    TextStyle headingText, dataText;
    kit::StateStyle<QColor> headingColor, rowColor;
    QColor stateLayer;  // on-surface: hover and press over rows that take taps
    QColor iconColor;   // the sort arrow and the edit icon
    QColor checkOn;     // checkbox fill
    QColor checkMark;   // checkbox check
    QColor checkBorder; // checkbox outline while unchecked
    QColor placeholder; // the text color of placeholder cells

    bool showBottomBorder = false;
    bool showCheckboxColumn = false;
    std::optional<int64_t> sortColumn;
    bool sortAscending = false;
    bool clips = false;
};

DataTableLook readDataTableLook(const Control &table, const ThemeObject &theme);

// The layer of a row's own "color" (a state map or one color) for the row colors.
kit::StateLayer<QColor> readRowColor(const Control &row, const ThemeObject &theme);

// The row's color in `states` with its own layer over the table's.
QColor rowColor(const DataTableLook &look, const kit::StateLayer<QColor> &own, WidgetStates states);
