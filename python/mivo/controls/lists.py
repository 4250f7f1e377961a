"""List controls: ListView, a scrolling list that builds only the rows near its viewport; GridView,
its grid of tiles; PageView, pages scrolled one at a time."""

from __future__ import annotations

from .. import kinds
from ..common import ConstrainedControl, ScrollableMixin
from ..control import Control, EventProp, Prop
from ..events import Event, ReorderEvent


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
    horizontal = Prop(kinds.BOOL, False,
                      "Scroll and lay out the rows from left to right (from right to left under rtl).")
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
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge",
                         "Cuts the rows off at the viewport's edges (\"none\": they may paint beyond it).")
    build_controls_on_demand = Prop(kinds.BOOL, True,
                                    "Build only the rows near the viewport; false builds every row at once.")
    first_item_prototype = Prop(kinds.BOOL, False, "Every row takes the extent of the first (without spacing).")
    prototype_item = Prop(kinds.CONTROL, doc="A control whose extent every row takes (without spacing); not shown.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class GridView(ScrollableMixin, ConstrainedControl):
    """A scrolling grid of controls: rows of tiles of one size.

    Each row holds ``runs_count`` tiles, or, with ``max_extent``, as many as it takes to keep each
    tile within that extent across the axis; a tile is ``child_aspect_ratio`` times as wide as it
    is high (for a horizontal grid, as high as it is wide). Built on demand (the default), only
    the rows in or near the viewport have elements. Inside a control that does not bound it along
    its axis the grid is as long as all its rows; a horizontal grid needs a bounded height.
    """

    TYPE = "GridView"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The tiles, in order, row by row.")
    horizontal = Prop(kinds.BOOL, False, "Scroll from left to right; rows become columns.")
    runs_count = Prop(kinds.INT, 1, "Tiles across the axis (without max_extent).")
    max_extent = Prop(kinds.NUMBER, doc="The largest extent of a tile across the axis; as many tiles as fit.")
    spacing = Prop(kinds.NUMBER, 10, "Gap between rows of tiles, along the scroll axis.")
    run_spacing = Prop(kinds.NUMBER, 10, "Gap between the tiles of a row, across the scroll axis.")
    child_aspect_ratio = Prop(kinds.NUMBER, 1, "A tile's extent across the axis over its extent along it.")
    padding = Prop(kinds.INSETS, doc="Space around the tiles, inside the scrolling area.")
    reverse = Prop(kinds.BOOL, False,
                   "Start at the bottom (or, horizontal, the right); scroll offsets still count from the first row.")
    cache_extent = Prop(kinds.NUMBER, 250, "How far beyond the viewport tiles are built ahead, in pixels.")
    semantic_child_count = Prop(kinds.INT, doc="The number of items screen readers announce for the grid.")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge",
                         "Cuts the tiles off at the viewport's edges (\"none\": they may paint beyond it).")
    build_controls_on_demand = Prop(kinds.BOOL, True,
                                    "Build only the tiles near the viewport; false builds every tile at once.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class PageView(ConstrainedControl):
    """Pages side by side, scrolled one at a time.

    The page in view is ``selected_index``: setting it jumps there, and when the user (or a
    method) turns to another page the client writes it back and sends ``change`` with the new
    index as ``e.data``. With ``snap`` a drag settles on the nearest page, a flick turns one page
    and each notch of a mouse wheel turns a page. A horizontal page view needs a bounded height (a
    vertical one a bounded width): ``height``, ``expand``, or a parent that bounds it. The methods
    answer when their animation ends.
    """

    TYPE = "PageView"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The pages, in order.")
    horizontal = Prop(kinds.BOOL, True, "Pages side by side from left to right; false stacks them vertically.")
    selected_index = Prop(kinds.INT, 0, "The page in view; written back when the user turns the page.")
    keep_page = Prop(kinds.BOOL, True, "Keep the page position; changing it starts a new position at selected_index.")
    viewport_fraction = Prop(kinds.NUMBER, 1, "A page's extent as a share of the viewport; changing it starts a "
                                              "new position at selected_index.")
    reverse = Prop(kinds.BOOL, False, "The first page at the right (or the bottom).")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge",
                         "Cuts the pages off at the viewport's edges.")
    pad_ends = Prop(kinds.BOOL, True, "With a viewport_fraction below 1, the first and last pages can be centred.")
    implicit_scrolling = Prop(kinds.BOOL, False, "Also build the pages on either side of the one in view.")
    snap = Prop(kinds.BOOL, True, "Movements settle on a page (a flick or a wheel notch turns one); false: they "
                                  "end where they end.")
    animation_duration = Prop(kinds.DURATION, doc="Duration of the page methods' animations (default one second).")
    animation_curve = Prop(kinds.CURVE, doc="Curve of the page methods' animations, such as \"easeInOut\" "
                                          "(default \"ease\").")

    on_change = EventProp(Event, "The page in view changed; e.data is its index.")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []

    def _args(self, **args):
        return {k: v for k, v in args.items() if v is not None}

    def go_to_page(self, index: int, duration=None, curve: str | None = None):
        """Animates to the page; returns when there."""
        return self.invoke_method("go_to_page", self._args(index=index, duration=duration, curve=curve))

    def jump_to_page(self, index: int):
        """Shows the page at once."""
        return self.invoke_method("jump_to_page", {"index": index})

    def jump_to(self, value: float):
        """Jumps to a scroll offset in pixels."""
        return self.invoke_method("jump_to", {"value": value})

    def next_page(self, duration=None, curve: str | None = None):
        """Animates to the next page; returns when there."""
        return self.invoke_method("next_page", self._args(duration=duration, curve=curve))

    def previous_page(self, duration=None, curve: str | None = None):
        """Animates to the previous page; returns when there."""
        return self.invoke_method("previous_page", self._args(duration=duration, curve=curve))


_MOUSE_CURSOR_DOC = ('The cursor over the drag handles: "grab" by default, "grabbing" while dragging; a name such as '
                     '"move", "click" or "resizeUpDown".')


class ReorderableListView(ScrollableMixin, ConstrainedControl):
    """A scrolling list whose rows the user reorders by dragging.

    Like ``ListView`` it builds only the rows near its viewport. Each row is dragged by a handle:
    by default one at its trailing edge (``show_default_drag_handles``), or by a
    ``ReorderableDragHandle`` placed inside the row. While an item is dragged the other rows move
    aside to open a gap, and the list scrolls when the pointer nears its edges. With the keyboard,
    Ctrl+Shift+Up/Down (Left/Right when horizontal) moves the row that holds the focus (or the row
    last pressed) one place.

    On a drop the list shows the new order at once and sends "reorder" with ``old_index`` and
    ``new_index`` (the item's place after the move); the handler is expected to apply the same move
    to ``controls``: ``lv.controls.insert(e.new_index, lv.controls.pop(e.old_index))``, then
    ``update()``. The next update of the list replaces the order it shows.
    """

    TYPE = "ReorderableListView"
    POSITIONAL = ("controls",)

    controls = Prop(kinds.CONTROLS, doc="The rows, in order.")
    horizontal = Prop(kinds.BOOL, False, "Scroll and lay out the rows from left to right.")
    build_controls_on_demand = Prop(kinds.BOOL, True,
                                    "Build only the rows near the viewport; false builds every row at once.")
    item_extent = Prop(kinds.NUMBER, doc="The extent every row gets along the axis.")
    cache_extent = Prop(kinds.NUMBER, 250, "How far beyond the viewport rows are built ahead, in pixels.")
    first_item_prototype = Prop(kinds.BOOL, False, "Every row takes the extent of the first.")
    padding = Prop(kinds.INSETS, doc="Space around the header, the rows and the footer, inside the scrolling area.")
    reverse = Prop(kinds.BOOL, False,
                   "Start at the bottom (or, horizontal, the right) and grow upwards (leftwards).")
    show_default_drag_handles = Prop(kinds.BOOL, True,
                                     "A drag handle at each row's trailing edge; false when the rows bring their "
                                     "own ReorderableDragHandle.")
    anchor = Prop(kinds.NUMBER, 0,
                  "Where the list's start rests in the viewport, 0 (its start edge) to 1 (its end edge).")
    clip_behavior = Prop(kinds.CLIP_BEHAVIOR, "hardEdge",
                         "Cuts the rows off at the viewport's edges (\"none\": they may paint beyond it).")
    header = Prop(kinds.CONTROL, doc="A control before the rows, scrolled with them; not reorderable.")
    footer = Prop(kinds.CONTROL, doc="A control after the rows, scrolled with them; not reorderable.")
    auto_scroller_velocity_scalar = Prop(kinds.NUMBER,
                                         doc="How fast the list scrolls while an item is dragged near its edges "
                                             "(default 50).")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc=_MOUSE_CURSOR_DOC)

    on_reorder = EventProp(ReorderEvent, "An item was dropped at another place: old_index, new_index.")
    on_reorder_start = EventProp(ReorderEvent, "A drag began: old_index.")
    on_reorder_end = EventProp(ReorderEvent,
                               "A drag ended: new_index, the drop position counted while the item still held its "
                               "old place (one more than the reorder event's new_index when it moved down).")

    def __init__(self, *args, **props):
        super().__init__(*args, **props)
        if self._props.get("controls") is None:
            self.controls = []


class ReorderableDragHandle(Control):
    """Makes its ``content`` a place to start dragging the row it stands in, inside a
    ``ReorderableListView`` (usually with ``show_default_drag_handles=False``)."""

    TYPE = "ReorderableDragHandle"
    POSITIONAL = ("content",)

    content = Prop(kinds.CONTROL, doc="What the user grabs; required.")
    mouse_cursor = Prop(kinds.MOUSE_CURSOR, doc="The cursor over the content (default \"grab\").")
    disabled = Prop(kinds.BOOL, False, "Dragging by this handle is off.")
    visible = Prop(kinds.BOOL, True, "Whether the handle and its content are shown.")
