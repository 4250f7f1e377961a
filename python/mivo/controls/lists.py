"""List controls: ListView, a scrolling list that builds only the rows near its viewport."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl, ScrollableMixin
from ..control import Prop


class ListView(ScrollableMixin, ConstrainedControl):
    """A scrolling list of controls.

    Built on demand (the default), only the rows in or near the viewport have elements, so a list
    of 100 000 rows costs what its visible rows cost. With ``spacing`` the rows are separated by a
    gap of that size, a divider of ``divider_thickness`` when that is set; without it, every row
    may be given ``item_extent`` or the extent of a prototype row. Inside a control that does not
    bound it along its axis the list is as long as all its rows; a horizontal list needs a bounded
    height (``height``, ``expand``, or a parent that bounds it).

    The list always scrolls along its axis; ``scroll`` shapes its scrollbar.
    """

    TYPE = "ListView"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The rows, in order.")
    horizontal = Prop(kinds.BOOL, False, "Scroll and lay out the rows from left to right.")
    spacing = Prop(kinds.NUMBER, 0, "Gap between rows; with a gap, item_extent and the prototype are not used.")
    divider_thickness = Prop(kinds.NUMBER, 0, "A divider line of this thickness in the middle of each gap.")
    item_extent = Prop(kinds.NUMBER, doc="The extent every row gets along the axis (without spacing).")
    cache_extent = Prop(kinds.NUMBER, 250, "How far beyond the viewport rows are built ahead, in pixels.")
    padding = Prop(kinds.INSETS, doc="Space around the rows, inside the scrolling area.")
    reverse = Prop(kinds.BOOL, False,
                   "Start at the bottom (or, horizontal, the right) and grow upwards (leftwards); scroll "
                   "offsets still count from the first row, and the padding at that end comes first.")
    semantic_child_count = Prop(kinds.INT,
                                doc="The number of items screen readers announce for the list (\"item 3 of n\"); "
                                    "without it, the number of rows. Used only by a list built on demand "
                                    "without spacing.")
    clip_behavior = Prop(kinds.OneOf("none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"), "hardEdge",
                         "Cuts the rows off at the viewport's edges (\"none\": they may paint beyond it).")
    build_controls_on_demand = Prop(kinds.BOOL, True,
                                    "Build only the rows near the viewport; false builds every row at once.")
    first_item_prototype = Prop(kinds.BOOL, False, "Every row takes the extent of the first (without spacing).")
    prototype_item = Prop(kinds.CONTROL, doc="A control whose extent every row takes (without spacing); not shown.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []
