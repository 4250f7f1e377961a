"""The controls harbolt renders so far, on one page, with a switch between light and dark.

    scripts/run.sh examples/gallery.py

Controls whose element has not landed yet show the client's "Unknown control" element in their
place; the rest of the page works.
"""

import mivo
from mivo import CupertinoIcons, Icons


def section(title: str, *controls: mivo.Control) -> mivo.Control:
    return mivo.Column([mivo.Text(title, theme_style="titleMedium"), *controls], spacing=6)


def layout_sections() -> list[mivo.Control]:
    """Containers, rows and columns, stacks, the responsive row and a scrolling column."""
    return [
        section("Containers",
                mivo.Row([
                    mivo.Container(mivo.Text("Filled"), bgcolor="primaryContainer", padding=12, border_radius=8),
                    mivo.Container(mivo.Text("Bordered"), border=mivo.border_all(1, "outline"), padding=12),
                    mivo.Container(width=48, height=48, bgcolor="tertiary", shape="circle"),
                    mivo.Container(mivo.Text("Half opaque"), bgcolor="secondary", padding=12, opacity=0.5),
                ], wrap=True)),
        section("Row, Column and expand",
                mivo.Row([mivo.Container(mivo.Text("1"), bgcolor="errorContainer", padding=8, expand=1),
                          mivo.Container(mivo.Text("2"), bgcolor="tertiaryContainer", padding=8, expand=2),
                          mivo.Container(mivo.Text("fixed"), bgcolor="secondaryContainer", padding=8)])),
        section("Stack",
                mivo.Stack([mivo.Container(width=160, height=80, bgcolor="surfaceContainerHighest"),
                            mivo.Container(mivo.Text("top left"), left=8, top=8),
                            mivo.Container(mivo.Text("bottom right"), right=8, bottom=8)],
                           width=160, height=80)),
        section("Responsive row",
                mivo.ResponsiveRow([mivo.Container(mivo.Text(f"col {i}"), bgcolor="surfaceContainerHighest", padding=8,
                                                   col={"sm": 6, "md": 3}) for i in range(4)])),
        section("Scrolling column",
                mivo.Container(mivo.Column([mivo.Text(f"Line {i}") for i in range(30)], scroll="always",
                                           spacing=4),
                               height=120, border=mivo.border_all(1, "outline"), padding=8)),
        section("Rotated box, shadow and gradient",
                mivo.Row([mivo.RotatedBox(mivo.Text("Turned"), quarter_turns=1),
                          mivo.Container(mivo.Text("Shadow"), bgcolor="surface", padding=12, border_radius=12,
                                         shadow=[{"blur_radius": 8, "color": "#40000000", "offset": {"x": 0, "y": 2}}]),
                          mivo.Container(mivo.Text("Gradient"), padding=12, border_radius=12,
                                         gradient={"type": "linear", "colors": ["primary", "tertiary"]})],
                         spacing=16)),
        section("Frosted glass (backdrop blur)",
                mivo.Stack([mivo.Row([mivo.Container(width=70, height=90, bgcolor=c)
                                      for c in ("primary", "tertiary", "secondary", "error")], spacing=0),
                            mivo.Container(mivo.Text("Blurred behind", weight="bold"), left=40, top=20,
                                           padding=12, border_radius=12, blur=8,
                                           bgcolor="#33ffffff", border=mivo.border_all(1, "#66ffffff"))])),
    ]


def display_sections() -> list[mivo.Control]:
    """Cards, dividers, progress indicators, avatars, list tiles and selection."""
    return [
        section("Cards",
                mivo.Card(mivo.Text("Elevated card", margin=16)),
                mivo.Card(mivo.Text("Filled card", margin=16), variant="filled"),
                mivo.Card(mivo.Text("Outlined card", margin=16), variant="outlined")),
        section("Dividers and progress",
                mivo.Divider(),
                mivo.ProgressBar(value=0.4),
                mivo.ProgressBar(),
                mivo.Row([mivo.ProgressRing(value=0.7), mivo.ProgressRing(),
                          mivo.CupertinoActivityIndicator(), mivo.CupertinoActivityIndicator(progress=0.6),
                          mivo.CircleAvatar("AB"), mivo.Placeholder(width=60, height=36)])),
        section("List tiles",
                mivo.ListTile(leading=mivo.Icon(Icons.HOME), title="One-line tile",
                              trailing=mivo.Icon(Icons.CHEVRON_RIGHT), on_click=lambda e: None),
                mivo.ListTile(leading=mivo.Icon(Icons.SETTINGS), title="Selected two-line tile",
                              subtitle="Supporting text", selected=True, on_click=lambda e: None),
                mivo.ListTile(leading=mivo.Icon(Icons.BLOCK), title="Disabled tile", subtitle="Supporting text",
                              disabled=True, on_click=lambda e: None),
                mivo.ListTile(leading=mivo.Icon(Icons.ARTICLE), title="Three-line tile",
                              subtitle="Supporting text that runs over two lines when the window is narrow",
                              is_three_line=True, trailing=mivo.Text("9+")),
                mivo.ListTile(leading=mivo.Icon(Icons.INBOX), title="Drawer tile", style="drawer", selected=True,
                              selected_tile_color="secondaryContainer", shape={"_type": "stadium"},
                              on_click=lambda e: None),
                mivo.CupertinoListTile(title="Cupertino tile", subtitle="Subtitle", additional_info="Info",
                                       leading=mivo.Icon(CupertinoIcons.HEART_FILL),
                                       trailing=mivo.Icon(CupertinoIcons.CHEVRON_RIGHT), on_click=lambda e: None),
                mivo.CupertinoListTile(title="Notched Cupertino tile", notched=True,
                                       leading=mivo.Icon(CupertinoIcons.STAR_FILL), on_click=lambda e: None)),
        section("Selection",
                mivo.SelectionArea(mivo.Text("Select any part of this text with the mouse")),
                mivo.Text("Rich text with a ", spans=[
                    mivo.TextSpan("clickable span", style={"color": "primary", "weight": "bold"},
                                  on_click=lambda e: None),
                    mivo.TextSpan(" after it")])),
    ]


CENTER = {"x": 0, "y": 0}  # a Container's alignment: the content in the middle
# Container colors of the theme and the text colors that go on them.
TILE_COLORS = (("primaryContainer", "onPrimaryContainer"), ("secondaryContainer", "onSecondaryContainer"),
               ("tertiaryContainer", "onTertiaryContainer"), ("errorContainer", "onErrorContainer"))


def list_sections() -> list[mivo.Control]:
    """A list of 100 000 rows that builds only what it shows, a separated horizontal one, a grid
    of 10 000 tiles and a page view."""
    return [
        section("List view: 100 000 rows",
                mivo.Container(mivo.ListView([mivo.ListTile(title=f"Row {i + 1:,}", subtitle="Built when shown",
                                                            leading=mivo.Icon(Icons.LABEL_OUTLINED))
                                              for i in range(100_000)], scroll="always"),
                               height=280, border=mivo.border_all(1, "outlineVariant"), border_radius=12,
                               clip_behavior="antiAlias")),
        section("Horizontal list with dividers",
                mivo.ListView([mivo.Container(mivo.Text(f"Item {i + 1}"), padding=12, alignment=CENTER)
                               for i in range(40)], horizontal=True, spacing=9, divider_thickness=1, height=48)),
        section("A grid of colored tiles",
                mivo.Container(mivo.GridView([mivo.Container(mivo.Text(f"{i + 1:,}", color=TILE_COLORS[i % 4][1]),
                                                             bgcolor=TILE_COLORS[i % 4][0], border_radius=8,
                                                             alignment=CENTER)
                                              for i in range(10_000)], max_extent=96, child_aspect_ratio=1.25,
                                             spacing=8, run_spacing=8, padding=8),
                               height=280, border=mivo.border_all(1, "outlineVariant"), border_radius=12,
                               clip_behavior="antiAlias")),
        section("A page view",
                mivo.PageView([mivo.Container(mivo.Column([mivo.Text(f"Page {i + 1}", theme_style="headlineSmall",
                                                                     color=TILE_COLORS[i % 4][1]),
                                                           mivo.Text("Drag, flick or use the arrow keys",
                                                                     color=TILE_COLORS[i % 4][1])],
                                                          alignment="center", horizontal_alignment="center"),
                                              bgcolor=TILE_COLORS[i % 4][0], border_radius=16, margin=6)
                               for i in range(6)], viewport_fraction=0.8, height=180)),
        *reorderable_sections(),
    ]


def reorderable_sections() -> list[mivo.Control]:
    """A reorderable list with the default handles, and one whose rows bring their own handle."""

    def reordered(e: mivo.ReorderEvent):
        e.control.controls.insert(e.new_index, e.control.controls.pop(e.old_index))
        e.control.update()

    chores = ["Water the plants", "Answer the mail", "Buy bread", "Call the garage", "Fix the bike", "Read a chapter"]
    frame = dict(border=mivo.border_all(1, "outlineVariant"), border_radius=12, clip_behavior="antiAlias")
    return [
        section("A reorderable list",
                mivo.Text("Drag a row by its handle, or press a row and move it with Ctrl+Shift+Up/Down.",
                          theme_style="bodySmall"),
                mivo.Container(mivo.ReorderableListView(
                    [mivo.ListTile(title=c, leading=mivo.Icon(Icons.CHECK_BOX_OUTLINE_BLANK)) for c in chores],
                    on_reorder=reordered), height=230, **frame),
                mivo.Container(mivo.ReorderableListView(
                    [mivo.Container(mivo.Row([mivo.ReorderableDragHandle(mivo.Icon(Icons.DRAG_INDICATOR)),
                                              mivo.Text(f"Track {i + 1}")]), padding=8) for i in range(5)],
                    show_default_drag_handles=False, header=mivo.Text("Playlist", theme_style="titleSmall"),
                    padding=8, on_reorder=reordered), height=200, **frame)),
    ]


def button_sections() -> list[mivo.Control]:
    """Material, icon, floating, chip, segmented and Cupertino buttons."""
    def pressed(e):
        return None

    row = lambda *controls: mivo.Row(list(controls), wrap=True, spacing=8)  # noqa: E731
    return [
        section("Buttons",
                row(mivo.Button("Elevated", on_click=pressed), mivo.FilledButton("Filled", on_click=pressed),
                    mivo.FilledTonalButton("Tonal", on_click=pressed),
                    mivo.OutlinedButton("Outlined", on_click=pressed), mivo.TextButton("Text", on_click=pressed)),
                row(mivo.Button("Add", icon=Icons.ADD, on_click=pressed),
                    mivo.FilledButton("Send", icon=Icons.SEND, on_click=pressed),
                    mivo.FilledTonalButton("Share", icon=Icons.SHARE, on_click=pressed),
                    mivo.OutlinedButton("Edit", icon=Icons.EDIT, on_click=pressed),
                    mivo.TextButton("Open", icon=Icons.OPEN_IN_NEW, url="https://example.com")),
                row(mivo.Button("Disabled", disabled=True), mivo.FilledButton("Disabled", disabled=True),
                    mivo.FilledTonalButton("Disabled", disabled=True), mivo.OutlinedButton("Disabled", disabled=True),
                    mivo.TextButton("Disabled", disabled=True))),
        section("Icon buttons",
                row(mivo.IconButton(Icons.FAVORITE_BORDER, on_click=pressed),
                    mivo.FilledIconButton(Icons.SETTINGS, on_click=pressed),
                    mivo.FilledTonalIconButton(Icons.BOOKMARK_BORDER, on_click=pressed),
                    mivo.OutlinedIconButton(Icons.SEARCH, on_click=pressed),
                    mivo.IconButton(Icons.FAVORITE_BORDER, selected_icon=Icons.FAVORITE, selected=True),
                    mivo.FilledIconButton(Icons.SETTINGS, selected=False),
                    mivo.FilledTonalIconButton(Icons.BOOKMARK_BORDER, selected_icon=Icons.BOOKMARK, selected=True),
                    mivo.OutlinedIconButton(Icons.SEARCH, selected=True),
                    mivo.IconButton(Icons.DELETE, disabled=True), mivo.FilledIconButton(Icons.DELETE, disabled=True),
                    mivo.IconButton(Icons.STAR, splash_radius=14, on_click=pressed))),
        section("Floating action buttons",
                row(mivo.FloatingActionButton(icon=Icons.ADD, on_click=pressed),
                    mivo.FloatingActionButton(icon=Icons.EDIT, mini=True, on_click=pressed),
                    mivo.FloatingActionButton("Compose", icon=Icons.CREATE, on_click=pressed),
                    mivo.FloatingActionButton(icon=Icons.BLOCK, disabled=True))),
        section("Chips",
                row(mivo.Chip("Assist", leading=mivo.Icon(Icons.EVENT), on_click=pressed),
                    mivo.Chip("Filter", on_select=pressed), mivo.Chip("Selected", selected=True, on_select=pressed),
                    mivo.Chip("Input", on_delete=pressed),
                    mivo.Chip("Disabled", disabled=True, on_select=pressed))),
        section("Cupertino buttons",
                row(mivo.CupertinoButton("Plain", on_click=pressed),
                    mivo.CupertinoFilledButton("Filled", on_click=pressed),
                    mivo.CupertinoTintedButton("Tinted", on_click=pressed),
                    mivo.CupertinoFilledButton("Small", size="small", on_click=pressed),
                    mivo.CupertinoButton("Icon", icon=CupertinoIcons.HEART_FILL, on_click=pressed),
                    mivo.CupertinoFilledButton("Disabled", disabled=True))),
        section("Segmented buttons",
                mivo.SegmentedButton(segments=[mivo.Segment("day", label="Day"), mivo.Segment("week", label="Week"),
                                               mivo.Segment("month", label="Month")],
                                     selected=["week"], on_change=pressed),
                mivo.SegmentedButton(segments=[mivo.Segment("s", label="S"), mivo.Segment("m", label="M"),
                                               mivo.Segment("l", label="L"), mivo.Segment("xl", label="XL")],
                                     selected=["m", "l"], allow_multiple_selection=True, on_change=pressed),
                mivo.SegmentedButton(segments=[mivo.Segment("list", icon=Icons.LIST),
                                               mivo.Segment("grid", icon=Icons.GRID_VIEW)],
                                     selected=["grid"], show_selected_icon=False, on_change=pressed),
                mivo.SegmentedButton(segments=[mivo.Segment("a", label="Expanded"), mivo.Segment("b", label="With"),
                                               mivo.Segment("c", label="Padding")],
                                     selected=["a"], padding={"left": 24, "top": 0, "right": 24, "bottom": 0},
                                     on_change=pressed)),
        section("Cupertino segmented controls",
                mivo.CupertinoSlidingSegmentedButton([mivo.Text("Day"), mivo.Text("Week"), mivo.Text("Month")],
                                                     selected_index=1, on_change=pressed),
                mivo.CupertinoSegmentedButton([mivo.Text("Inbox"), mivo.Text("Sent"), mivo.Text("Drafts")],
                                              selected_index=0, padding=0, on_change=pressed),
                mivo.CupertinoSlidingSegmentedButton([mivo.Text("Off"), mivo.Text("On")], disabled=True)),
    ]


def field_sections() -> list[mivo.Control]:
    """Text fields, the search bar and autocomplete."""
    echo = mivo.Text("Type in the first field")

    def changed(e):
        echo.value = f"You typed: {e.data}"
        echo.update()

    fruits = ["Apple", "Apricot", "Banana", "Blueberry", "Cherry", "Grape", "Lemon", "Mango", "Orange", "Peach"]
    return [
        section("Outlined and filled",
                mivo.TextField(label="Name", hint_text="Your full name", on_change=changed),
                echo,
                mivo.TextField(label="Filled", filled=True, value="Some text", border="underline"),
                mivo.TextField(label="With icons", prefix_icon=Icons.PERSON, suffix_icon=Icons.CLEAR,
                               border_radius=12)),
        section("Helper, counter and error",
                mivo.TextField(label="Username", helper="Letters and digits only",
                               input_filter={"regex_string": "^[A-Za-z0-9]*$"}, max_length=12),
                mivo.TextField(label="Bio", counter="{symbols_left} characters left", max_length=40,
                               value="Hello"),
                mivo.TextField(label="Email", value="not-an-email", error="Enter a valid address")),
        section("Password, multi-line and read-only",
                mivo.TextField(label="Password", password=True, can_reveal_password=True, value="secret"),
                mivo.TextField(label="Notes", multiline=True, min_lines=3, max_lines=5,
                               value="Several lines.\nEnter breaks the line."),
                mivo.TextField(label="Read-only", read_only=True, value="Select me, you can't change me"),
                mivo.TextField(label="Disabled", disabled=True, value="Disabled")),
        section("iOS style",
                mivo.CupertinoTextField(placeholder_text="Search", clear_button_visibility_mode="editing",
                                        border_radius=8, border_color="#c7c7cc")),
        section("Search bar",
                mivo.SearchBar([mivo.ListTile(title=f, on_click=lambda e: None) for f in fruits[:5]],
                               bar_hint_text="Search fruit", view_hint_text="Type a fruit"),
                mivo.SearchBar([mivo.ListTile(title=f, on_click=lambda e: None) for f in fruits],
                               bar_hint_text="Styled per state, every fruit (scrolls)",
                               bar_bgcolor={"hovered": "secondaryContainer", "default": "surfaceContainerLow"},
                               bar_elevation={"hovered": 3, "default": 1},
                               bar_shape={"_type": "roundedRectangle", "radius": 12},
                               bar_border_side={"width": 1, "color": "outline"},
                               view_shape={"_type": "roundedRectangle", "radius": 12},
                               view_size_constraints={"max_height": 320})),
        section("Autocomplete",
                mivo.Text("Type part of a fruit's name, then pick it with the arrows and Enter"),
                mivo.AutoComplete(suggestions=[{"key": f.lower(), "value": f} for f in fruits])),
    ]


def toggle_sections() -> list[mivo.Control]:
    """Checkboxes, radios, switches and sliders in their states."""
    row = lambda *controls: mivo.Row(list(controls), wrap=True, spacing=16)  # noqa: E731
    return [
        section("Checkboxes",
                row(mivo.Checkbox(value=False), mivo.Checkbox(value=True), mivo.Checkbox(tristate=True),
                    mivo.Checkbox(value=True, error=True), mivo.Checkbox(value=False, disabled=True),
                    mivo.Checkbox(value=True, disabled=True)),
                row(mivo.Checkbox(label="Label after", value=True),
                    mivo.Checkbox(label="Label before", label_position="left"),
                    mivo.Checkbox(label="Disabled label", disabled=True)),
                row(mivo.CupertinoCheckbox(value=False), mivo.CupertinoCheckbox(value=True),
                    mivo.CupertinoCheckbox(label="iOS", value=True),
                    mivo.CupertinoCheckbox(label="Disabled", value=True, disabled=True))),
        section("Radios",
                mivo.RadioGroup(mivo.Row([mivo.Radio(value="a", label="First"), mivo.Radio(value="b", label="Second"),
                                          mivo.Radio(value="c", label="Disabled", disabled=True),
                                          mivo.CupertinoRadio(value="a", label="iOS first"),
                                          mivo.CupertinoRadio(value="b", label="iOS second"),
                                          mivo.CupertinoRadio(value="b", label="Check style",
                                                              use_checkmark_style=True)],
                                         wrap=True, spacing=16), value="b")),
        section("Switches",
                row(mivo.Switch(value=False), mivo.Switch(value=True), mivo.Switch(value=False, disabled=True),
                    mivo.Switch(value=True, disabled=True),
                    mivo.Switch(value=True, thumb_icon={"selected": Icons.CHECK, "default": Icons.CLOSE}),
                    mivo.Switch(label="Wi-Fi", value=True)),
                row(mivo.CupertinoSwitch(value=False), mivo.CupertinoSwitch(value=True),
                    mivo.CupertinoSwitch(value=True, disabled=True), mivo.CupertinoSwitch(label="Bluetooth"))),
        section("Sliders",
                mivo.Slider(value=0.4),
                mivo.Slider(value=40, min=0, max=100, divisions=10, label="{value}"),
                mivo.Slider(value=0.3, secondary_track_value=0.6),
                mivo.Slider(value=0.6, year_2023=True),
                mivo.Slider(value=60, min=0, max=100, divisions=5, year_2023=True),
                mivo.Slider(value=0.5, disabled=True),
                mivo.RangeSlider(start_value=20, end_value=70, min=0, max=100, divisions=10, label="{value}"),
                mivo.CupertinoSlider(value=0.5)),
    ]


def gesture_detector_section() -> list[mivo.Control]:
    """A gesture detector, a keyboard listener and a window drag area."""
    taps = mivo.Text("Tapped 0 times")
    where = mivo.Text("Move the pointer over the box", theme_style="bodySmall")
    keys = mivo.Text("Click the box, then type", theme_style="bodySmall")
    count = {"taps": 0}

    def tapped(e: mivo.TapEvent):
        count["taps"] += 1
        taps.value = f"Tapped {count['taps']} times, last at ({e.local_position.x:.0f}, {e.local_position.y:.0f})"
        taps.update()

    def hovered(e: mivo.PointerEvent):
        where.value = f"Pointer at ({e.local_position.x:.0f}, {e.local_position.y:.0f})"
        where.update()

    def left(e: mivo.PointerEvent):
        where.value = "Move the pointer over the box"
        where.update()

    def key(e: mivo.KeyEvent):
        keys.value = f"{e.name.replace('_', ' ')}: {e.key}"
        keys.update()

    listener = mivo.KeyboardListener(
        mivo.Container(mivo.Text("Keys", color="onSecondaryContainer"), width=120, height=64, bgcolor="secondaryContainer",
                       border_radius=12, alignment={"x": 0, "y": 0}),
        on_key_down=key, on_key_up=key, on_key_repeat=key)
    return [
        section("Gesture detector",
                mivo.GestureDetector(
                    mivo.Container(mivo.Text("Tap or hover", color="onPrimaryContainer"), width=220, height=96,
                                   bgcolor="primaryContainer", border_radius=12, alignment={"x": 0, "y": 0}),
                    on_tap=tapped, on_hover=hovered, on_exit=left, hover_interval=30, mouse_cursor="click"),
                taps, where),
        section("Keyboard listener and window drag area",
                mivo.Row([mivo.GestureDetector(listener, on_tap=lambda e: listener.focus()), keys],
                         spacing=16),
                mivo.WindowDragArea(
                    mivo.Container(mivo.Text("Drag here to move the window; double-click to maximize",
                                             color="onTertiaryContainer"),
                                   height=40, bgcolor="tertiaryContainer", border_radius=8, padding=10),
                    maximizable=True)),
    ]


def drag_and_drop_section() -> list[mivo.Control]:
    """A small board whose cards are sorted by dragging them between columns."""
    board = {"To do": ["Write the outline", "Pick the colors", "Book the room"],
             "Doing": ["Draft the slides"],
             "Done": ["Ask for feedback"]}
    # The column and title of the card each Draggable carries.
    cards: dict[mivo.Draggable, tuple[str, str]] = {}
    columns: dict[str, mivo.Container] = {}

    def card(column: str, title: str) -> mivo.Draggable:
        face = mivo.Container(mivo.Text(title, color="onSurface"), bgcolor="surfaceContainerHighest",
                              border_radius=8, padding=10, width=160)
        ghost = mivo.Container(width=160, height=38, border_radius=8,
                               border=mivo.border_all(1, "outlineVariant"))
        draggable = mivo.Draggable(face, group="card", content_when_dragging=ghost)
        cards[draggable] = (column, title)
        return draggable

    def fill(column: str):
        for stale in [d for d, (c, _) in cards.items() if c == column]:
            del cards[stale]
        columns[column].content.controls = [mivo.Text(column, theme_style="titleSmall"),
                                            *(card(column, title) for title in board[column])]

    def mark(column: str, on: bool):
        columns[column].bgcolor = "primaryContainer" if on else "surfaceContainerLow"
        columns[column].update()

    def dropped(column: str, e: mivo.DragTargetEvent):
        source = cards.pop(e.src, None)
        if source is None:
            return
        origin, title = source
        board[origin].remove(title)
        board[column].append(title)
        for name in {origin, column}:
            fill(name)
            columns[name].bgcolor = "surfaceContainerLow"
            columns[name].update()

    def target(column: str) -> mivo.DragTarget:
        # Tall enough for every card, so that a card can be dropped below the last one.
        columns[column] = mivo.Container(mivo.Column(spacing=8), bgcolor="surfaceContainerLow", border_radius=12,
                                         padding=10, width=180, height=300)
        return mivo.DragTarget(columns[column], group="card",
                               on_will_accept=lambda e: mark(column, e.accept),
                               on_leave=lambda e: mark(column, False),
                               on_accept=lambda e: dropped(column, e))

    targets = [target(name) for name in board]
    for name in board:
        fill(name)
    return [section("Drag and drop",
                    mivo.Text("Drag the cards between the columns", theme_style="bodySmall"),
                    mivo.Row(targets, spacing=12, vertical_alignment="start"))]


def dismissible_section() -> list[mivo.Control]:
    """A list whose rows are swiped away, right to delete and left to archive: each swipe asks the
    program, which keeps the pinned row (it slides back) and removes the others on "dismiss"."""
    status = mivo.Text("Swipe a row right to delete it, left to archive it.", theme_style="bodySmall")
    rows = mivo.Column(spacing=0)

    def say(text: str):
        status.value = text
        status.update()

    def confirm(e: mivo.DismissibleDismissEvent):
        keep = e.control is pinned
        if keep:
            say("The pinned message stays.")
        e.control.confirm_dismiss(not keep)

    def dismissed(e: mivo.DismissibleDismissEvent):
        rows.controls.remove(e.control)
        rows.update()
        say(("Archived " if e.direction == mivo.DismissDirection.END_TO_START else "Deleted ") + e.control.content.title)

    def row(title: str) -> mivo.Dismissible:
        return mivo.Dismissible(
            mivo.ListTile(title=title, leading=mivo.Icon(Icons.MAIL_OUTLINE), bgcolor="surface"),
            background=mivo.Container(mivo.Icon(Icons.DELETE, color="onError"), bgcolor="error", padding=16,
                                      alignment={"x": -1, "y": 0}),
            secondary_background=mivo.Container(mivo.Icon(Icons.ARCHIVE, color="onTertiary"), bgcolor="tertiary",
                                                padding=16, alignment={"x": 1, "y": 0}),
            on_confirm_dismiss=confirm, on_dismiss=dismissed)

    pinned = row("Pinned: welcome aboard")
    rows.controls = [pinned] + [row(f"Message {i}") for i in range(1, 7)]
    return [
        section("Swipe to delete",
                status,
                mivo.Container(rows, border=mivo.border_all(1, "outlineVariant"), border_radius=12,
                               clip_behavior="antiAlias")),
    ]


def interactive_viewer_section() -> list[mivo.Control]:
    """Content panned and zoomed by wheel, pinch and buttons."""
    status = mivo.Text("Drag to pan, turn the wheel or pinch to zoom", theme_style="bodySmall")
    colors = ["primaryContainer", "secondaryContainer", "tertiaryContainer", "surfaceContainerHighest"]
    # A map of 10 x 8 labelled tiles, larger than the window shows of it.
    grid = mivo.Column(
        [mivo.Row([mivo.Container(mivo.Text(f"{chr(65 + row)}{column + 1}", color="onSurface"),
                                  width=72, height=56, bgcolor=colors[(row + column) % len(colors)],
                                  border_radius=6, alignment={"x": 0, "y": 0})
                   for column in range(10)], spacing=4)
         for row in range(8)],
        spacing=4)

    def interacted(e: mivo.ViewerInteractionEvent):
        if e.name == "interaction_end":
            status.value = "Drag to pan, turn the wheel or pinch to zoom"
        elif e.scale is not None and e.scale != 1:
            status.value = f"Zooming: {e.scale:.2f}x about ({e.local_focal_point.x:.0f}, {e.local_focal_point.y:.0f})"
        else:
            status.value = "Panning"
        status.update()

    viewer = mivo.InteractiveViewer(
        mivo.Container(grid, padding=8, bgcolor="surfaceContainerLow"),
        constrained=False, min_scale=0.5, max_scale=4, boundary_margin=40,
        on_interaction_start=interacted, on_interaction_update=interacted, on_interaction_end=interacted)

    def button(text: str, action) -> mivo.Control:
        return mivo.OutlinedButton(text, on_click=lambda e: action())

    return [
        section("Interactive viewer",
                status,
                mivo.Container(viewer, width=420, height=260, border=mivo.border_all(1, "outlineVariant"),
                               border_radius=12, clip_behavior="antiAlias"),
                mivo.Row([button("Zoom in", lambda: viewer.zoom(1.5)),
                          button("Zoom out", lambda: viewer.zoom(0.67)),
                          button("Pan right", lambda: viewer.pan(-80)),
                          button("Pan down", lambda: viewer.pan(0, -60)),
                          button("Save", viewer.save_state),
                          button("Restore", viewer.restore_state),
                          button("Reset", lambda: viewer.reset(animation_duration=400))],
                         spacing=8, wrap=True)),
    ]


def gesture_sections() -> list[mivo.Control]:
    return [*gesture_detector_section(), *drag_and_drop_section(), *dismissible_section(),
            *interactive_viewer_section()]


def dialog_sections() -> list[mivo.Control]:
    """Dialogs, sheets, snack bars and banners."""
    said = mivo.Text("Open a dialog")

    def report(text: str):
        said.value = text
        said.update()

    def closing(dialog: mivo.Control, text: str):
        def handler(e):
            report(text)
            e.control.page.close(dialog)
        return handler

    alert = mivo.AlertDialog("Discard draft?", "The message will be lost.", icon=Icons.DELETE)
    alert.actions = [mivo.TextButton("Cancel", on_click=closing(alert, "Kept the draft")),
                     mivo.TextButton("Discard", on_click=closing(alert, "Discarded the draft"))]
    alert.on_dismiss = lambda e: None
    ios_alert = mivo.CupertinoAlertDialog("Allow notifications?", "You can change this in Settings.")
    ios_alert.actions = [mivo.CupertinoDialogAction("Don't Allow", on_click=closing(ios_alert, "Not allowed")),
                         mivo.CupertinoDialogAction("Allow", default=True, on_click=closing(ios_alert, "Allowed"))]
    adaptive = mivo.AdaptiveAlertDialog("Adaptive", "An iOS alert on Apple platforms, else Material.",
                                        adaptive=True)
    adaptive.actions = [mivo.AdaptiveButton("OK", adaptive=True, on_click=closing(adaptive, "OK"))]
    sheet = mivo.BottomSheet(mivo.Container(mivo.Column([mivo.Text("A bottom sheet", theme_style="titleMedium"),
                                                          mivo.Text("Drag it down or tap outside to close it.")],
                                                         tight=True), padding=24),
                             show_drag_handle=True, draggable=True)
    action_sheet = mivo.CupertinoBottomSheet(mivo.CupertinoActionSheet(
        title="Photo", message="What do you want to do with it?",
        cancel=mivo.CupertinoActionSheetAction("Cancel", default=True)))
    action_sheet.content.actions = [
        mivo.CupertinoActionSheetAction("Share", on_click=closing(action_sheet, "Shared")),
        mivo.CupertinoActionSheetAction("Delete", destructive=True, on_click=closing(action_sheet, "Deleted"))]
    action_sheet.content.cancel.on_click = closing(action_sheet, "Cancelled")

    def show(make):
        def handler(e):
            e.control.page.open(make())
        return handler

    def snack():
        return mivo.SnackBar("Message archived", action="Undo", on_action=lambda e: report("Undone"))

    def floating():
        return mivo.SnackBar("Floating, closes by itself", behavior="floating", width=360, show_close_icon=True,
                             persist=False)

    def banner():
        b = mivo.Banner("No internet connection. Showing saved pages.", leading=mivo.Icon(Icons.WIFI_OFF))
        b.actions = [mivo.TextButton("Retry", on_click=lambda e: b.page.close(b)),
                     mivo.TextButton("Dismiss", on_click=lambda e: b.page.close(b))]
        return b

    return [
        section("Dialogs",
                mivo.Row([mivo.FilledTonalButton("Alert", on_click=show(lambda: alert)),
                          mivo.FilledTonalButton("iOS alert", on_click=show(lambda: ios_alert)),
                          mivo.FilledTonalButton("Adaptive", on_click=show(lambda: adaptive))], wrap=True),
                said),
        section("Sheets",
                mivo.Row([mivo.FilledTonalButton("Bottom sheet", on_click=show(lambda: sheet)),
                          mivo.FilledTonalButton("Action sheet", on_click=show(lambda: action_sheet))], wrap=True)),
        section("Snack bars and banners",
                mivo.Row([mivo.OutlinedButton("Snack bar", on_click=show(snack)),
                          mivo.OutlinedButton("Floating", on_click=show(floating)),
                          mivo.OutlinedButton("Banner", on_click=show(banner))], wrap=True)),
    ]


def navigation_sections() -> list[mivo.Control]:
    """App bars, navigation bars, rails, drawers and tabs, and a small app shell."""
    said = mivo.Text("Choose a destination or a tab")

    def chose(e: mivo.Event):
        said.value = f"{e.control.TYPE}: {e.data}"
        said.update()

    actions = [mivo.IconButton(Icons.SEARCH), mivo.IconButton(Icons.MORE_VERT)]
    destinations = lambda: [  # noqa: E731
        mivo.NavigationBarDestination(icon=Icons.EXPLORE_OUTLINED, selected_icon=Icons.EXPLORE, label="Explore"),
        mivo.NavigationBarDestination(icon=Icons.COMMUTE, label="Commute"),
        mivo.NavigationBarDestination(icon=Icons.BOOKMARK_BORDER, selected_icon=Icons.BOOKMARK, label="Saved"),
    ]
    rail_destinations = lambda: [  # noqa: E731
        mivo.NavigationRailDestination(icon=Icons.INBOX_OUTLINED, selected_icon=Icons.INBOX, label="Inbox"),
        mivo.NavigationRailDestination(icon=Icons.SEND_OUTLINED, selected_icon=Icons.SEND, label="Sent"),
        mivo.NavigationRailDestination(icon=Icons.DELETE_OUTLINE, selected_icon=Icons.DELETE, label="Trash"),
    ]

    # The shell: a bottom navigation bar in a narrow window, a rail in a wide one.
    shell = mivo.Container(width=360, height=320, border=mivo.border_all(1, "outlineVariant"),
                           clip_behavior="antiAlias")

    def shell_content(wide: bool) -> mivo.Control:
        body = mivo.Container(mivo.Text("Body", theme_style="bodyLarge"), expand=True, alignment="center")
        bar = mivo.AppBar(title="Shell")
        if wide:
            rail = mivo.NavigationRail(rail_destinations(), selected_index=0, on_change=chose)
            return mivo.Column([bar, mivo.Row([rail, body], expand=True, spacing=0)], spacing=0)
        nav = mivo.NavigationBar(destinations(), on_change=chose)
        return mivo.Column([bar, body, nav], spacing=0)

    def set_wide(e: mivo.Event):
        shell.width = 640 if e.control.value else 360
        shell.content = shell_content(bool(e.control.value))
        shell.update()

    shell.content = shell_content(False)

    tabs = mivo.Tabs(
        mivo.Column([
            mivo.TabBar([mivo.Tab(label="Flights", icon=Icons.FLIGHT), mivo.Tab(label="Trips", icon=Icons.LUGGAGE),
                         mivo.Tab(label="Explore", icon=Icons.EXPLORE)], scrollable=False, on_click=chose),
            mivo.TabBarView([mivo.Container(mivo.Text(t), alignment="center")
                             for t in ("Flights page", "Trips page", "Explore page")], expand=True),
        ], spacing=0),
        length=3, on_change=chose, height=220)
    scrolling_tabs = mivo.Tabs(
        mivo.TabBar([mivo.Tab(label=f"Tab {i + 1}") for i in range(12)], secondary=True, on_click=chose),
        length=12)
    return [
        said,
        section("App bars",
                mivo.AppBar(title="Title", actions=actions),
                mivo.AppBar(title="Centred title", center_title=True, leading=mivo.IconButton(Icons.MENU),
                            actions=[mivo.IconButton(Icons.ACCOUNT_CIRCLE)]),
                mivo.AppBar(title="Colored bar", bgcolor="primaryContainer", color="onPrimaryContainer"),
                mivo.CupertinoAppBar(title="iOS bar", trailing=mivo.IconButton(CupertinoIcons.PLUS)),
                mivo.CupertinoAppBar(title="Large title", large=True)),
        section("Bottom app bar",
                mivo.BottomAppBar(mivo.Row([mivo.IconButton(Icons.MENU), mivo.IconButton(Icons.SEARCH),
                                            mivo.IconButton(Icons.FAVORITE_BORDER)]),
                                  shape={"_type": "circular"})),
        section("Navigation bars",
                mivo.NavigationBar(destinations(), on_change=chose),
                mivo.NavigationBar(destinations(), selected_index=1, label_behavior="onlyShowSelected",
                                   on_change=chose),
                mivo.CupertinoNavigationBar(destinations(), on_change=chose)),
        section("Navigation rails",
                mivo.Row([
                    mivo.NavigationRail(rail_destinations(), selected_index=0, on_change=chose),
                    mivo.NavigationRail(rail_destinations(), selected_index=1, label_type="selected",
                                        group_alignment=0, on_change=chose),
                    mivo.NavigationRail(rail_destinations(), selected_index=2, extended=True,
                                        leading=mivo.FloatingActionButton(icon=Icons.EDIT), on_change=chose),
                ], height=360, spacing=8)),
        section("Navigation drawer",
                mivo.NavigationDrawer([
                    mivo.Text("Mail", theme_style="titleSmall"),
                    mivo.NavigationDrawerDestination(label="Inbox", icon=Icons.INBOX_OUTLINED,
                                                     selected_icon=Icons.INBOX),
                    mivo.NavigationDrawerDestination(label="Outbox", icon=Icons.SEND_OUTLINED),
                    mivo.Divider(),
                    mivo.NavigationDrawerDestination(label="Spam", icon=Icons.REPORT_OUTLINED, disabled=True),
                ], on_change=chose)),
        section("Tabs", tabs, scrolling_tabs),
        section("App shell",
                mivo.Switch(label="Wide window", on_change=set_wide),
                shell),
    ]


def menu_sections() -> list[mivo.Control]:
    """Menu bars, popup and context menus."""
    said = mivo.Text("Choose something from a menu")

    def chose(what: str):
        def handler(e):
            said.value = f"Chose {what}"
            said.update()
        return handler

    def item(label: str, shortcut: str | None = None, icon=None) -> mivo.MenuItemButton:
        return mivo.MenuItemButton(label, leading=mivo.Icon(icon) if icon else None,
                                   trailing_icon=mivo.Text(shortcut) if shortcut else None, on_click=chose(label))

    bar = mivo.MenuBar([
        mivo.SubmenuButton("File", [item("New", "Ctrl+N", Icons.ADD), item("Open…", "Ctrl+O", Icons.FOLDER_OPEN),
                                    mivo.SubmenuButton("Recent", [item("notes.txt"), item("plan.md")]),
                                    item("Quit", "Ctrl+Q")]),
        mivo.SubmenuButton("Edit", [item("Undo", "Ctrl+Z", Icons.UNDO), item("Redo", "Ctrl+Y", Icons.REDO),
                                    item("Cut", "Ctrl+X"), item("Copy", "Ctrl+C"), item("Paste", "Ctrl+V")]),
        mivo.SubmenuButton("View", [item("Zoom in", "Ctrl++"), item("Zoom out", "Ctrl+-"),
                                    mivo.MenuItemButton("Full screen (no handler: disabled)")]),
    ])

    wrap = mivo.PopupMenuItem("Wrap lines", checked=False)

    def toggle_wrap(e):
        wrap.checked = e.data
        said.value = f"Wrap lines {'on' if e.data else 'off'}"
        wrap.update()
        said.update()

    wrap.on_click = toggle_wrap
    popup = mivo.PopupMenuButton(items=[mivo.PopupMenuItem("Share", icon=Icons.SHARE, on_click=chose("Share")),
                                        mivo.PopupMenuItem("Rename", icon=Icons.EDIT, on_click=chose("Rename")),
                                        mivo.PopupMenuItem(), wrap,
                                        mivo.PopupMenuItem("Delete", icon=Icons.DELETE, disabled=True)],
                                 tooltip="More")

    def context_chose(e):
        said.value = f"Context menu: item {e.item_index} of {e.item_count}"
        said.update()

    context = mivo.ContextMenu(
        mivo.Card(mivo.Container(mivo.Text("Right-click or long-press this card"), padding=24)),
        secondary_items=[mivo.PopupMenuItem("Copy", icon=Icons.CONTENT_COPY),
                         mivo.PopupMenuItem("Paste", icon=Icons.CONTENT_PASTE), mivo.PopupMenuItem(),
                         mivo.PopupMenuItem("Properties")],
        primary_items=[mivo.PopupMenuItem("Opened by a long press")], primary_trigger="longPress",
        on_select=context_chose)
    cupertino = mivo.CupertinoContextMenu(
        mivo.Container(mivo.Text("Long-press me", color="white"), bgcolor="blue", padding=24, border_radius=12),
        [mivo.CupertinoContextMenuAction("Copy", trailing_icon=CupertinoIcons.DOC_ON_CLIPBOARD,
                                         on_click=chose("Copy")),
         mivo.CupertinoContextMenuAction("Favourite", default=True, trailing_icon=CupertinoIcons.HEART,
                                         on_click=chose("Favourite")),
         mivo.CupertinoContextMenuAction("Delete", destructive=True, trailing_icon=CupertinoIcons.TRASH,
                                         on_click=chose("Delete"))])
    return [section("Menu bar", bar, said),
            section("Popup menu", mivo.Row([mivo.Text("A popup menu button:"), popup])),
            section("Context menus", mivo.Row([context, cupertino], spacing=24))]


def table_sections() -> list[mivo.Control]:
    """Data tables and expanders: a sortable, selectable table of 200 rows in a scrolling box,
    expansion tiles, and an expansion panel list that keeps one panel open."""
    fruits = ["Apple", "Banana", "Cherry", "Date", "Elderberry", "Fig", "Grape", "Kiwi", "Lemon", "Mango"]
    items = [{"name": f"{fruits[i % len(fruits)]} {i + 1}", "qty": (i * 37) % 101, "price": round(0.5 + (i * 13) % 40 / 4, 2)}
             for i in range(200)]
    keys = ["name", "qty", "price"]
    selected: set[int] = set()

    def selected_changed(e: mivo.Event):
        index = e.control.data
        if e.data:
            selected.add(index)
        else:
            selected.discard(index)
        e.control.selected = bool(e.data)
        e.control.update()

    def all_selected(e: mivo.Event):
        selected.clear()
        if e.data:
            selected.update(range(len(items)))
        for row in table.rows:
            row.selected = bool(e.data)
        table.update()

    def make_row(index: int) -> mivo.DataRow:
        item = items[index]
        return mivo.DataRow([mivo.DataCell(item["name"]), mivo.DataCell(str(item["qty"])),
                             mivo.DataCell(f"{item['price']:.2f}", show_edit_icon=index % 50 == 0)],
                            selected=index in selected, data=index, on_select_change=selected_changed)

    def sorted_by(e: mivo.DataColumnSortEvent):
        key = keys[e.column_index]
        order = sorted(range(len(items)), key=lambda i: items[i][key], reverse=not e.ascending)
        table.rows = [make_row(i) for i in order]
        table.sort_column_index = e.column_index
        table.sort_ascending = e.ascending
        table.update()

    table = mivo.DataTable(
        columns=[mivo.DataColumn("Item", on_sort=sorted_by),
                 mivo.DataColumn("Quantity", numeric=True, on_sort=sorted_by),
                 mivo.DataColumn("Price", numeric=True, on_sort=sorted_by)],
        rows=[make_row(i) for i in range(len(items))],
        show_checkbox_column=True, on_select_all=all_selected)

    def one_open(e: mivo.ExpansionPanelListChangeEvent):
        if e.expanded:
            for i, panel in enumerate(panels.controls):
                if i != e.index and panel.expanded:
                    panel.expanded = False
            panels.update()

    panels = mivo.ExpansionPanelList(
        [mivo.ExpansionPanel(mivo.ListTile(title=mivo.Text(f"Panel {i + 1}")),
                             mivo.ListTile(title=mivo.Text(f"The content of panel {i + 1}"),
                                           subtitle=mivo.Text("Only one panel stays open")),
                             can_tap_header=i == 0)
         for i in range(3)],
        on_change=one_open)
    return [
        section("Data table (200 rows: sort by a heading, select rows)",
                mivo.Column([table], scroll="auto", height=320)),
        section("Expansion tiles",
                mivo.ExpansionTile("Open me", [mivo.Text("The content of the tile"), mivo.Text("Another line")],
                                   subtitle="Collapsed at first", leading=Icons.INFO_OUTLINE),
                mivo.ExpansionTile("Open from the start", [mivo.Text("Shown at once")], expanded=True,
                                   affinity="leading", controls_padding=12),
                mivo.ExpansionTile("Custom colors", [mivo.Text("On a tinted tile")], bgcolor="secondaryContainer",
                                   collapsed_bgcolor="surfaceContainerHighest", icon_color="secondary")),
        section("Expansion panel list (one open at a time)", panels),
    ]


def canvas_sections() -> list[mivo.Control]:
    """Drawing on a canvas: a small bar chart with a gradient, dashed grid lines and labels, and a
    free-hand sketch whose strokes are flattened into the picture as they are finished."""
    cv = mivo.controls.canvas
    values = [3, 7, 4, 9, 6]
    chart = [cv.Rect(0, 0, 260, 150, cv.Paint("surfaceContainerHighest"), border_radius=8)]
    for level in (50, 90, 130):
        chart.append(cv.Line(10, level, 250, level,
                             cv.Paint("outline", stroke_width=1, stroke_dash_pattern=[4, 4])))
    for i, v in enumerate(values):
        x = 24 + i * 46
        chart.append(cv.Rect(x, 140 - v * 12, 30, v * 12, cv.Paint(gradient=cv.PaintLinearGradient(
            (x, 140 - v * 12), (x, 140), ["primary", "tertiary"])), border_radius={"top_left": 6, "top_right": 6}))
        chart.append(cv.CanvasText(x + 15, 136 - v * 12, str(v), alignment={"x": 0, "y": 1},
                                   style={"size": 12, "color": "onSurface"}))
    chart.append(cv.Path([cv.Path.MoveTo(39, 140 - values[0] * 12),
                          *[cv.Path.LineTo(39 + i * 46, 140 - v * 12) for i, v in enumerate(values)]],
                         cv.Paint("error", style="stroke", stroke_width=2, stroke_join="round")))

    sketch_shapes: list = []
    sketch = cv.Canvas(sketch_shapes, width=260, height=150)
    stroke: dict = {"points": None}

    def down(e: mivo.DragEvent):
        stroke["points"] = cv.Points([[e.local_position.x, e.local_position.y]], "polygon",
                                     cv.Paint("primary", stroke_width=3, stroke_cap="round", stroke_join="round"))
        sketch_shapes.append(stroke["points"])
        sketch.update()

    def moved(e: mivo.DragEvent):
        if stroke["points"] is not None:
            stroke["points"].points = [*stroke["points"].points, [e.local_position.x, e.local_position.y]]
            stroke["points"].update()

    def finished(e):
        # The finished stroke goes into the picture; the canvas keeps only the strokes to come.
        if stroke["points"] is not None:
            sketch.capture()
            sketch_shapes.clear()
            sketch.update()
            stroke["points"] = None

    def clear(e):
        sketch.clear_capture()
        sketch_shapes.clear()
        sketch.update()

    return [
        section("Canvas chart", cv.Canvas(chart, width=260, height=150)),
        section("Sketch (drag to draw)",
                mivo.Container(mivo.GestureDetector(sketch, on_pan_start=down, on_pan_update=moved,
                                                    on_pan_end=finished, drag_interval=10),
                               border=mivo.border_all(1, "outline"), width=262, height=152),
                mivo.TextButton("Clear", on_click=clear)),
    ]


def device_sections() -> list[mivo.Control]:
    """What the device services answer on this machine: each button calls one service method and
    shows its answer (or its error) beside it."""
    from mivo import services as s

    clipboard, paths, prefs = s.Clipboard(), s.StoragePaths(), s.SharedPreferences()
    launcher, share, semantics = s.UrlLauncher(), s.Share(), s.SemanticsService()
    battery, connectivity, wakelock = s.Battery(), s.Connectivity(), s.Wakelock()
    brightness, picker, haptics = s.ScreenBrightness(), s.FilePicker(), s.HapticFeedback()
    accelerometer = s.Accelerometer()
    answer = mivo.Text("Press a button", selectable=True)

    def ask(label: str, service: mivo.Control, call):
        async def handler(e):
            page = e.control.page
            if service not in page.services:
                page.add_service(service)
                page.update()
            try:
                result = await call()
            except Exception as error:  # shown as the service's answer
                result = f"error: {error}"
            answer.value = f"{label}: {result!r}"
            answer.update()
        return mivo.OutlinedButton(label, on_click=handler)

    def readings(e):
        answer.value = f"Accelerometer: {e.x}, {e.y}, {e.z}"
        answer.update()

    def sensor_error(e):
        answer.value = f"Accelerometer error: {e.message}"
        answer.update()

    accelerometer.on_reading = readings
    accelerometer.on_error = sensor_error

    async def count_visits():
        visits = (await prefs.get_async("gallery.visits") or 0) + 1
        await prefs.set_async("gallery.visits", visits)
        return visits

    async def listen_accelerometer():
        return "listening (readings or an error appear here)"

    return [
        section("Device",
                answer,
                mivo.Row([
                    ask("Copy text", clipboard, lambda: clipboard.set_async("Copied from the gallery")),
                    ask("Paste text", clipboard, clipboard.get_async),
                    ask("Clipboard files", clipboard, clipboard.get_files_async),
                    ask("Visits (preferences)", prefs, count_visits),
                    ask("Documents", paths, paths.get_application_documents_directory_async),
                    ask("Downloads", paths, paths.get_downloads_directory_async),
                    ask("Console log", paths, paths.get_console_log_filename_async),
                ], wrap=True, spacing=8, run_spacing=8),
                mivo.Row([
                    ask("Can open https?", launcher, lambda: launcher.can_launch_url_async("https://example.org")),
                    ask("In-app web view?", launcher, lambda: launcher.supports_launch_mode_async("inAppWebView")),
                    ask("Share text", share, lambda: share.share_text_async("Hello from harbolt")),
                    ask("Pick a file", picker, lambda: picker.pick_files_async(False, dialog_title="Pick a file")),
                    ask("Vibrate", haptics, haptics.vibrate_async),
                    ask("Announce", semantics, lambda: semantics.announce_message_async("Hello")),
                    ask("Accessibility", semantics, semantics.get_accessibility_features_async),
                ], wrap=True, spacing=8, run_spacing=8),
                mivo.Row([
                    ask("Battery level", battery, battery.get_battery_level_async),
                    ask("Battery state", battery, battery.get_battery_state_async),
                    ask("Battery saver", battery, battery.is_in_battery_save_mode_async),
                    ask("Connectivity", connectivity, connectivity.get_connectivity_async),
                    ask("Keep screen on", wakelock, wakelock.enable_async),
                    ask("Let screen sleep", wakelock, wakelock.disable_async),
                    ask("Brightness", brightness, brightness.get_system_screen_brightness_async),
                    ask("Can change brightness", brightness, brightness.can_change_system_screen_brightness_async),
                    ask("Accelerometer", accelerometer, listen_accelerometer),
                ], wrap=True, spacing=8, run_spacing=8)),
    ]


def main(page: mivo.Page):
    page.title = "harbolt gallery"
    page.theme_mode = "light"
    mode = mivo.Text("Light")

    def toggle(e):
        page.theme_mode = "dark" if page.theme_mode == "light" else "light"
        mode.value = page.theme_mode.capitalize()
        page.update()

    page.views[0].scroll = "auto"
    page.add(
        mivo.Row([mivo.Text("Gallery", theme_style="headlineMedium", expand=True),
                  mivo.Container(mivo.Row([mivo.Icon(Icons.CONTRAST), mode], tight=True), on_click=toggle,
                                 ink=True, padding=8, border_radius=20, tooltip="Light or dark")]),
        section("Text",
                mivo.Text("Plain text"),
                mivo.Text("Bold and large", size=22, weight="bold"),
                mivo.Text("Italic in the primary color", italic=True, color="primary"),
                mivo.Text("A long line that is cut after one line " * 4, max_lines=1, overflow="ellipsis"),
                mivo.Text("Selectable text", selectable=True)),
        section("Icons",
                mivo.Row([mivo.Icon(Icons.HOME),
                          mivo.Semantics(mivo.Icon(Icons.FAVORITE, color="red"), label="Favorite", image=True),
                          mivo.Icon(Icons.SETTINGS_OUTLINED, size=32), mivo.Icon(CupertinoIcons.HEART_FILL)])),
        *layout_sections(),
        *display_sections(),
        *list_sections(),
        *button_sections(),
        *field_sections(),
        *toggle_sections(),
        *gesture_sections(),
        *dialog_sections(),
        *navigation_sections(),
        *menu_sections(),
        *table_sections(),
        *canvas_sections(),
        *device_sections(),
    )


if __name__ == "__main__":
    mivo.app(main)
