"""Property values are checked where they are written: unknown map keys, names an enumeration
lacks and colors that do not read raise an error naming the property; the spellings Python code
naturally uses are converted to what the window reads; every typed property documents the forms
it accepts; the package's enumerations and color names agree with the window's tables."""

import glob
import os
import re

import pytest

import mivo
from mivo import enums, kinds
from mivo.control import Control, Prop

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


@pytest.mark.parametrize("make, error", [
    (lambda: mivo.Row(alignment="space_betwen"), r"^Row\.alignment must be one of .*'space_between'.*'space_betwen'"),
    (lambda: mivo.Column(horizontal_alignment="middle"), r"^Column\.horizontal_alignment must be one of"),
    (lambda: mivo.Text("x", weight="heavy"), r'^Text\.weight must be "normal", "bold" or "w100"'),
    (lambda: mivo.Text("x", text_align="centre"), r"^Text\.text_align must be one of"),
    (lambda: mivo.Container(bgcolor="notacolor"), r"^Container\.bgcolor: 'notacolor' is not a color"),
    (lambda: mivo.Container(bgcolor="#12345"), r"^Container\.bgcolor: '#12345' is not a color"),
    (lambda: mivo.Container(bgcolor="red,lots"), r"^Container\.bgcolor: the opacity in 'red,lots' is not a number"),
    (lambda: mivo.Text("x", color="primary,1.5"), r"^Text\.color: the opacity .* must be from 0 to 1"),
    (lambda: mivo.Container(alignment="middle_right"), r"^Container\.alignment: unknown alignment 'middle_right'"),
    (lambda: mivo.Container(alignment={"x": 1, "z": 0}), r"^Container\.alignment: unknown key 'z'"),
    (lambda: mivo.Container(padding={"horizontl": 40}), r"^Container\.padding: unknown key 'horizontl'"),
    (lambda: mivo.Container(padding={"horizontal": 4, "left": 2}), r"give 'horizontal' or 'left', not both"),
    (lambda: mivo.Text("x", style={"colour": "red"}), r"^Text\.style: unknown key 'colour'"),
    (lambda: mivo.Text("x", style={"decoration": "underlined"}), r"^Text\.style\['decoration'\]: unknown decoration"),
    (lambda: mivo.Text("x", style={"weight": "heavy"}), r"^Text\.style\['weight'\] must be"),
    (lambda: mivo.Text("x", style={"color": "blu"}), r"^Text\.style\['color'\]: 'blu' is not a color"),
    (lambda: mivo.ListTile(title_text_style={"size": "big"}), r"^ListTile\.title_text_style\['size'\] must be a number"),
    (lambda: mivo.TextField(mouse_cursor="hand"), r"^TextField\.mouse_cursor must be one of .*'click'"),
    (lambda: mivo.Container(border_radius={"top_lft": 4}), r"^Container\.border_radius: unknown key 'top_lft'"),
    (lambda: mivo.Container(border={"bottom": {"width": 1, "colour": "red"}}),
     r"^Container\.border\['bottom'\]: unknown key 'colour'"),
    (lambda: mivo.Container(shadow={"blur": 4}), r"^Container\.shadow: unknown key 'blur'"),
    (lambda: mivo.Text("x", rotate={"angle": 1, "alignment": "middle"}), r"unknown alignment 'middle'"),
    (lambda: mivo.Text("x", offset=[1, 2, 3]), r"^Text\.offset: an offset list has two numbers"),
])
def test_wrong_values_raise_naming_the_property(make, error):
    with pytest.raises((TypeError, ValueError), match=error):
        make()


@pytest.mark.parametrize("make, prop, wire", [
    (lambda: mivo.Row(alignment="space_between"), "alignment", "spaceBetween"),
    (lambda: mivo.Row(alignment=mivo.MainAxisAlignment.SPACE_EVENLY), "alignment", "spaceEvenly"),
    (lambda: mivo.Row(alignment="spaceBetween"), "alignment", "spaceBetween"),
    (lambda: mivo.Column(horizontal_alignment="STRETCH"), "horizontal_alignment", "STRETCH"),
    (lambda: mivo.Container(clip_behavior="anti_alias"), "clip_behavior", "antiAlias"),
    (lambda: mivo.TextField(mouse_cursor="context_menu"), "mouse_cursor", "contextMenu"),
    (lambda: mivo.Container(alignment="center_right"), "alignment", {"x": 1.0, "y": 0.0}),
    (lambda: mivo.Container(alignment="topLeft"), "alignment", {"x": -1.0, "y": -1.0}),
    (lambda: mivo.Container(alignment={"x": 0.5, "y": 1}), "alignment", {"x": 0.5, "y": 1}),
    (lambda: mivo.Container(padding={"horizontal": 40}), "padding", {"left": 40, "right": 40}),
    (lambda: mivo.Container(padding={"vertical": 8, "left": 2}), "padding", {"left": 2, "top": 8, "bottom": 8}),
    (lambda: mivo.Container(padding=12), "padding", 12),
    (lambda: mivo.Container(margin={"horizontal": 4, "vertical": 2}), "margin",
     {"left": 4, "top": 2, "right": 4, "bottom": 2}),
    (lambda: mivo.Text("x", style={"decoration": "underline"}), "style", {"decoration": 1}),
    (lambda: mivo.Text("x", style={"decoration": ["underline", "line_through"]}), "style", {"decoration": 5}),
    (lambda: mivo.Text("x", style={"decoration": mivo.TextDecoration.OVERLINE}), "style", {"decoration": 2}),
    (lambda: mivo.Text("x", style={"weight": "w500", "overflow": "ellipsis"}), "style",
     {"weight": "w500", "overflow": "ellipsis"}),
    (lambda: mivo.Text("x", weight=mivo.FontWeight.BOLD), "weight", "bold"),
    (lambda: mivo.Text("x", color="on_primary"), "color", "onPrimary"),
    (lambda: mivo.Text("x", color="onSurfaceVariant"), "color", "onSurfaceVariant"),
    (lambda: mivo.Text("x", color="blue_grey_100"), "color", "blueGrey100"),
    (lambda: mivo.Text("x", color="deep_purple_accent,0.5"), "color", "deepPurpleAccent,0.5"),
    (lambda: mivo.Text("x", color="white70"), "color", "white70"),
    (lambda: mivo.Text("x", color="#abc"), "color", "#abc"),
    (lambda: mivo.Text("x", color="0xff1e88e5"), "color", "0xff1e88e5"),
    (lambda: mivo.Text("x", color="system_blue"), "color", "systemBlue"),
    (lambda: mivo.Container(border=mivo.border_all(1, "outline_variant")), "border",
     {side: {"width": 1, "color": "outlineVariant"} for side in ("top", "right", "bottom", "left")}),
    (lambda: mivo.Container(shadow=[{"blur_radius": 8, "color": "black26"}]), "shadow",
     [{"blur_radius": 8, "color": "black26"}]),
    (lambda: mivo.Text("x", scale={"scale": 2, "alignment": "top_left"}), "scale",
     {"scale": 2, "alignment": {"x": -1.0, "y": -1.0}}),
])
def test_natural_spellings_become_the_wire_form(make, prop, wire):
    assert make()[prop] == wire


def _typed_classes():
    found, todo = set(), [Control]
    while todo:
        for sub in todo.pop().__subclasses__():
            if sub not in found:
                found.add(sub)
                todo.append(sub)
    return sorted((c for c in found if c.__module__.startswith("mivo")), key=lambda c: c.__name__)


def test_every_typed_property_states_its_accepted_forms_with_an_example():
    missing = []
    count = 0
    for cls in _typed_classes():
        for klass in cls.__mro__:
            for attr, prop in vars(klass).items():
                if not isinstance(prop, Prop):
                    continue
                count += 1
                doc = prop.__doc__ or ""
                if "Accepts " not in doc or "e.g." not in doc.split("Accepts ", 1)[1]:
                    missing.append(f"{klass.__name__}.{attr}")
    assert count > 100
    assert not missing, f"properties without their forms: {sorted(set(missing))[:20]}"


def test_help_on_a_property_shows_its_forms():
    assert 'e.g. "center_right"' in mivo.Container.alignment.__doc__
    assert "horizontal" in mivo.Container.padding.__doc__
    assert "'space_between'" in mivo.Row.alignment.__doc__


def _window_enumerations():
    names = {}
    for path in glob.glob(os.path.join(SOURCE, "src", "**", "*.h"), recursive=True):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for m in re.finditer(r"struct EnumTraits<(\w+)>\s*\{.*?names\{([^}]*)\}", text, re.S):
            names[m.group(1)] = re.findall(r'"([^"]*)"', m.group(2))
    return names


def test_the_enumerations_are_the_windows():
    window = _window_enumerations()
    assert len(window) > 40
    ours = {n: c for n, c in vars(enums).items()
            if isinstance(c, type) and issubclass(c, enums.WireEnum) and c is not enums.WireEnum}
    for name, values in window.items():
        if name == "DurationUnit":
            continue  # durations are timedeltas or milliseconds in the package
        assert name in ours, f"the window's {name} has no enumeration in mivo.enums"
        assert [m.value for m in ours[name]] == values, name
        assert [m.value for m in getattr(mivo, name)] == values, f"mivo.{name} is exported"


def test_the_color_names_are_the_windows():
    with open(os.path.join(SOURCE, "src", "utils", "named_colors.cpp"), encoding="utf-8") as f:
        named = f.read()
    with open(os.path.join(SOURCE, "src", "utils", "color_scheme.cpp"), encoding="utf-8") as f:
        roles = re.findall(r'\{"[a-z_]+", "([a-z]+)",', f.read())

    def block(start):
        i = named.index(start)
        return named[i:named.index("};", i)]

    plain = re.findall(r'\{"([a-z0-9]+)",', block("constexpr Plain kPlain[]"))
    palettes = re.findall(r'\{"([a-z]+)",', block("constexpr Palette kPalettes[]"))
    accents = re.findall(r'\{"([a-z]+)",', block("constexpr Palette kAccents[]"))
    cupertino = re.findall(r'\{"([a-z]+)",', named[named.index("};", named.index("kAccents[]")):])
    lower = lambda names: [n.lower() for n in names]  # noqa: E731
    assert lower(kinds.COLOR_ROLES) == roles
    assert lower(kinds.PLAIN_COLORS) == plain
    assert lower(kinds.PALETTES) == palettes
    assert lower(kinds.ACCENT_PALETTES) == accents
    assert lower(kinds.CUPERTINO_COLORS) == cupertino
