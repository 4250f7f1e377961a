import QtQuick
import Harbolt

// "DataTable": DataTableItem (data_table_item.h) reads the table, its columns and rows and lays
// the cells out in C++; it paints each row's color, state layer and lines, and takes the
// decoration from the kit's box paint and the checkboxes from KitCheckbox.
DataTableItem {
}
