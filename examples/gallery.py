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
                mivo.ListView([mivo.Container(mivo.Text(f"Item {i + 1}"), padding=12, alignment="center")
                               for i in range(40)], horizontal=True, spacing=9, divider_thickness=1, height=48)),
        section("A grid of colored tiles",
                mivo.Container(mivo.GridView([mivo.Container(mivo.Text(f"{i + 1:,}", color=TILE_COLORS[i % 4][1]),
                                                             bgcolor=TILE_COLORS[i % 4][0], border_radius=8,
                                                             alignment="center")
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
    return []


def field_sections() -> list[mivo.Control]:
    """Text fields, the search bar and autocomplete."""
    return []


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
    )


if __name__ == "__main__":
    mivo.app(main)
