"""Data tables, expansion tiles and expansion panels.

A ``DataTable`` is built from ``DataColumn``, ``DataRow`` and ``DataCell`` controls, which have no
look of their own: the table reads them. The table never changes ``selected``,
``sort_column_index`` or ``sort_ascending`` itself: the program sets them in answer to the
"select_change", "select_all" and "sort" events.

``ExpansionTile`` and ``ExpansionPanelList`` keep ``expanded`` in step both ways: the user's
toggles are written back (the property reads the user's state here) and sent as "change"; a
value the program sets is played, animated, without a "change".
"""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl, ScrollableMixin
from ..control import Control, EventProp, Prop
from ..enums import CrossAxisAlignment
from ..events import Event, Field, TapEvent

__all__: list[str] = [
    "DataTable",
    "DataColumn",
    "DataRow",
    "DataCell",
    "DataColumnSortEvent",
    "ExpansionTile",
    "ExpansionPanelList",
    "ExpansionPanel",
    "ExpansionPanelListChangeEvent",
]

_STATE_COLOR = kinds.AnyOf(kinds.COLOR, kinds.MAP)
_ICON_OR_CONTROL = kinds.AnyOf(kinds.CONTROL, kinds.ICON)
_MAIN_AXIS = kinds.OneOf("start", "end", "center", "spaceBetween", "spaceAround", "spaceEvenly")
_DENSITY = kinds.OneOf("adaptivePlatformDensity", "comfortable", "compact", "standard")
_CLIP = kinds.OneOf("none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer")


class DataColumnSortEvent(Event):
    """"sort" of a DataColumn: the column's index and the direction asked for."""

    column_index = Field("Index of the column whose heading was clicked.")
    ascending = Field("True for ascending: the other direction when the column is the sorted one, "
                      "else ascending.")

    def _read(self, data):
        d = data if isinstance(data, dict) else {}
        self.column_index = d.get("ci")
        self.ascending = d.get("asc")


class ExpansionPanelListChangeEvent(Event):
    """"change" of an ExpansionPanelList: which panel the user opened or closed."""

    index = Field("Index of the panel in the list's controls.")
    expanded = Field("The panel's new state.")

    def _read(self, data):
        d = data if isinstance(data, dict) else {}
        self.index = d.get("index")
        self.expanded = d.get("expanded")


# ---- data table ----------------------------------------------------------------------------------


class DataColumn(Control):
    """A column of a DataTable: its heading label and how its cells align.

    The column is sortable when ``on_sort`` is set: a click on its heading sends "sort" with the
    column index and the direction. The arrow beside the heading follows the table's
    ``sort_column_index`` and ``sort_ascending``, which the program sets."""

    TYPE = "DataColumn"
    POSITIONAL = ("label",)

    label = Prop(kinds.TEXT_OR_CONTROL, doc="Heading text or control (required).")
    tooltip = Prop(kinds.ANY, doc="Tooltip of the heading (its message text).")
    numeric = Prop(kinds.BOOL, False, "A column of numbers: cells and heading are end-aligned.")
    heading_row_alignment = Prop(_MAIN_AXIS, doc="Alignment of the heading label in the column.")

    on_sort = EventProp(DataColumnSortEvent, "The user clicked the heading (data: {'ci', 'asc'}).")


class DataCell(Control):
    """A cell of a DataRow: a text or a control, and its own taps."""

    TYPE = "DataCell"
    POSITIONAL = ("content",)

    content = Prop(kinds.TEXT_OR_CONTROL, doc="The text or control shown (required).")
    placeholder = Prop(kinds.BOOL, False, "The content is a placeholder: drawn in a fainter color.")
    show_edit_icon = Prop(kinds.BOOL, False, "Shows an edit icon after the content.")

    on_tap = EventProp(Event, "A tap on the cell (held back while a double tap may follow, when "
                              "on_double_tap is set).")
    on_double_tap = EventProp(Event, "Two taps in quick succession.")
    on_long_press = EventProp(Event, "A press held on the cell.")
    on_tap_down = EventProp(TapEvent, "A press began on the cell (position in the cell).")
    on_tap_cancel = EventProp(Event, "A press on the cell ended elsewhere.")


class DataRow(Control):
    """A row of a DataTable: one DataCell per column.

    The row is selectable when ``on_select_change`` is set: a click on the row (or its checkbox,
    with the table's ``show_checkbox_column``) sends "select_change" with the opposite of
    ``selected``; the program sets ``selected``."""

    TYPE = "DataRow"
    POSITIONAL = ("cells",)

    cells = Prop(kinds.CONTROLS, doc="The DataCell controls, one per column.")
    selected = Prop(kinds.BOOL, False, "The row is selected: its checkbox is checked and it takes the selected "
                                       "color.")
    color = Prop(_STATE_COLOR, doc="Row color, or per state (hovered, pressed, selected, ...).")

    on_select_change = EventProp(Event, "The user asked to select or deselect the row (data: the new state).")
    on_long_press = EventProp(Event, "A press held on the row.")


class DataTable(ConstrainedControl):
    """A Material data table: a 56 px heading row over 52 px data rows, columns as wide as their
    widest cell, 24 px margins at the ends and 56 px between columns; numeric columns end-aligned.

    Unset values come from the theme's "data_table_theme" (the same names, and "decoration"),
    then from the Material defaults. Lines between rows are "horizontal_lines" (a border side;
    a 1 px divider by default), between columns "vertical_lines"."""

    TYPE = "DataTable"
    POSITIONAL = ("columns", "rows")

    columns = Prop(kinds.CONTROLS, doc="The DataColumn controls.")
    rows = Prop(kinds.CONTROLS, doc="The DataRow controls.")
    bgcolor = Prop(kinds.COLOR, doc="Table color (over the theme's decoration).")
    border = Prop(kinds.MAP, doc="Border around the table.")
    border_radius = Prop(kinds.AnyOf(kinds.NUMBER, kinds.MAP), doc="Corner radius of the table.")
    gradient = Prop(kinds.MAP, doc="Gradient fill of the table.")
    horizontal_lines = Prop(kinds.MAP, doc="Border side of the lines between rows.")
    vertical_lines = Prop(kinds.MAP, doc="Border side of the lines between columns.")
    clip_behavior = Prop(_CLIP, "none", "Clips the content to the table's bounds.")
    checkbox_horizontal_margin = Prop(kinds.NUMBER, doc="Margin on each side of the checkboxes.")
    column_spacing = Prop(kinds.NUMBER, doc="Space between columns (default 56).")
    horizontal_margin = Prop(kinds.NUMBER, doc="Margin at the table's ends (default 24).")
    data_row_color = Prop(_STATE_COLOR, doc="Color of data rows, or per state.")
    heading_row_color = Prop(_STATE_COLOR, doc="Color of the heading row, or per state.")
    data_row_min_height = Prop(kinds.NUMBER, doc="Least data row height (default 52).")
    data_row_max_height = Prop(kinds.NUMBER, doc="Greatest data row height (default 52).")
    heading_row_height = Prop(kinds.NUMBER, doc="Heading row height (default 56).")
    divider_thickness = Prop(kinds.NUMBER, doc="Thickness of the default lines between rows (default 1).")
    data_text_style = Prop(kinds.TEXT_STYLE, doc="Text style of the cells.")
    heading_text_style = Prop(kinds.TEXT_STYLE, doc="Text style of the headings.")
    show_bottom_border = Prop(kinds.BOOL, False, "Draws the line under the last row too.")
    show_checkbox_column = Prop(kinds.BOOL, False, "Shows checkboxes for the selectable rows.")
    sort_column_index = Prop(kinds.INT, doc="Index of the sorted column (its heading shows the arrow).")
    sort_ascending = Prop(kinds.BOOL, False, "The sorted column's direction.")

    on_select_all = EventProp(Event, "The user clicked the heading's checkbox (data: True to select all). "
                                     "Without it, each selectable row whose state differs gets "
                                     "select_change.")


# ---- expanders -----------------------------------------------------------------------------------


class ExpansionTile(ConstrainedControl):
    """A list tile that opens to show its ``controls`` under it, turning its chevron.

    The header has the list tile's look and sizes; unset colors and sizes come from the theme's
    "expansion_tile_theme", then the Material defaults (texts on-surface, the icon primary when
    open and on-surface-variant when closed). Without a ``shape`` an open tile shows a divider
    above and below."""

    TYPE = "ExpansionTile"
    POSITIONAL = ("title", "controls")

    title = Prop(kinds.TEXT_OR_CONTROL, doc="Title text or control (required).")
    subtitle = Prop(kinds.TEXT_OR_CONTROL, doc="Text or control under the title.")
    leading = Prop(_ICON_OR_CONTROL, doc="Icon or control at the start.")
    trailing = Prop(_ICON_OR_CONTROL, doc="Icon or control at the end, in place of the chevron.")
    controls = Prop(kinds.CONTROLS, doc="The content shown while open.")
    expanded = Prop(kinds.BOOL, False, "Open: the first state, and set by the program to open or close with "
                                       "animation. Reads the user's state after a change.")
    maintain_state = Prop(kinds.BOOL, False, "Keeps the content alive while closed.")
    show_trailing_icon = Prop(kinds.BOOL, True, "Shows the chevron (and the trailing part).")
    affinity = Prop(kinds.OneOf("leading", "trailing", "platform"), doc="Side of the chevron.")
    expanded_alignment = Prop(kinds.ALIGNMENT, doc="Alignment of the content (default the centre).")
    expanded_cross_axis_alignment = Prop(kinds.enumeration(CrossAxisAlignment), "center",
                                         "Cross alignment of the content's controls (not baseline).")
    controls_padding = Prop(kinds.INSETS, doc="Padding around the content.")
    tile_padding = Prop(kinds.INSETS, doc="Padding of the header (default 16 at the start, 24 at the end).")
    bgcolor = Prop(kinds.COLOR, doc="Tile color while open.")
    collapsed_bgcolor = Prop(kinds.COLOR, doc="Tile color while closed.")
    icon_color = Prop(kinds.COLOR, doc="Icon color while open.")
    collapsed_icon_color = Prop(kinds.COLOR, doc="Icon color while closed.")
    text_color = Prop(kinds.COLOR, doc="Text color while open.")
    collapsed_text_color = Prop(kinds.COLOR, doc="Text color while closed.")
    shape = Prop(kinds.MAP, doc="Outline of the tile while open.")
    collapsed_shape = Prop(kinds.MAP, doc="Outline of the tile while closed.")
    clip_behavior = Prop(_CLIP, doc="Clips the tile to its shape.")
    visual_density = Prop(_DENSITY, doc="Header density (the theme's by default; compact on a desktop).")
    dense = Prop(kinds.BOOL, doc="A denser header with smaller texts.")
    min_tile_height = Prop(kinds.NUMBER, doc="Least header height.")
    enable_feedback = Prop(kinds.BOOL, True, "Acoustic and haptic feedback where the platform has it.")
    animation_style = Prop(kinds.MAP, doc="Duration and curve of opening and closing (default 200 ms).")

    on_change = EventProp(Event, "The user opened or closed the tile (data: the new state).")


class ExpansionPanel(Control):
    """A panel of an ExpansionPanelList: a header and the content shown while open."""

    TYPE = "ExpansionPanel"
    POSITIONAL = ("header", "content")

    header = Prop(kinds.CONTROL, doc='Header control (default a list tile "Header Placeholder").')
    content = Prop(kinds.CONTROL, doc='Content shown while open (default a list tile "Body Placeholder").')
    expanded = Prop(kinds.BOOL, False, "Open. Reads the user's state after a change.")
    can_tap_header = Prop(kinds.BOOL, False, "A tap anywhere on the header toggles, not only on the icon.")
    bgcolor = Prop(kinds.COLOR, doc="Panel color.")
    highlight_color = Prop(kinds.COLOR, doc="Color of the header's state layer.")
    splash_color = Prop(kinds.COLOR, doc="Color of the header's ripple.")


class ExpansionPanelList(ScrollableMixin, ConstrainedControl):
    """Panels on one elevated surface, each opened and closed by its expand icon (or its header);
    open panels stand apart by ``spacing``. The opening takes 200 ms.

    To keep one panel open at a time, close the others in ``on_change``."""

    TYPE = "ExpansionPanelList"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The ExpansionPanel controls.")
    elevation = Prop(kinds.NUMBER, 2.0, "Elevation of the panels' surface.")
    spacing = Prop(kinds.NUMBER, 16.0, "Gap around open panels.")
    divider_color = Prop(kinds.COLOR, doc="Line between closed panels.")
    expand_icon_color = Prop(kinds.COLOR, doc="Color of the expand icons.")
    expanded_header_padding = Prop(kinds.INSETS, doc="Padding of an open panel's header (default 16 above and "
                                                     "below).")

    on_change = EventProp(ExpansionPanelListChangeEvent, "The user opened or closed a panel (data: "
                                                         "{'index', 'expanded', 'data'}).")
