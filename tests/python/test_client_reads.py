"""Every property and event a typed control class declares is one the client reads.

A declared property the client never reads is a promise the package cannot keep: the app sets it
and nothing happens. The client reads a control property by its name: a string literal in its C++
("spacing", QStringLiteral("spacing")) or QML (widget.get("spacing")), or a property that an
element file declares (`property real spacing`, `property color color_`: a trailing underscore
is dropped, names beginning with "__" are the element's own state; C++ base items list theirs
in a "controlProperties" class info). An event is read when the client sends its name.

Families never reach into each other, so a control's names count only in its own family's folder
of src/controls/ and in the shared code outside src/controls/ (except what a parent reads on its
children, READ_BY_PARENTS). Comments do not count.
"""

from __future__ import annotations

import functools
import inspect
import pathlib
import re

import pytest

from mivo.control import Control, EventProp, Prop
from mivo.controls import buttons, display, fields, layout, lists, menus, page, toggles

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"

# Declared by the package, named for the control, but the client does not read these yet.
KNOWN_CLIENT_GAPS = {}

# Declared so that apps written for other hosts keep working, but this host cannot apply them: its
# icon fonts are static, with no grade or optical-size axis to choose.
HOST_CANNOT_APPLY = {
    "Icon": {"grade", "optical_size"},
}

# Properties a parent reads on each of its children, whatever the child's family: they count when
# the parent's family reads them.
READ_BY_PARENTS = {
    "col": "layout",  # a ResponsiveRow's share for each child
}

_IDENTIFIER = re.compile(r"[a-z_][a-z0-9_]*")
# Comments, raw strings, strings and character literals, in the order they begin. Digit
# separators (1'000) may pair up as a character literal, which is harmless.
_CPP_TOKENS = re.compile(
    r"""//[^\n]*|/\*.*?\*/|R"(?P<delim>[^(\s"]*)\(.*?\)(?P=delim)"|"""
    r'"(?P<string>(?:\\.|[^"\\\n])*)"|' r"'(?:\\.|[^'\\\n])*'",
    re.S)
_QML_TOKENS = re.compile(
    r"""//[^\n]*|/\*.*?\*/|"(?P<double>(?:\\.|[^"\\\n])*)"|'(?P<single>(?:\\.|[^'\\\n])*)'|`(?:\\.|[^`\\])*`""",
    re.S)
_CLASS_INFO = re.compile(r'Q_CLASSINFO\(\s*"controlProperties"\s*,\s*"([^"]*)"\s*\)')
_QML_PROPERTY = re.compile(r"^\s*(?:default\s+|required\s+)*property\s+[\w.<>]+\s+(\w+)", re.M)
_QML_ROOT = re.compile(r"^([A-Z][\w.]*)\s*\{", re.M)
_ELEMENT_TYPE = re.compile(r'ElementType\s+\w+\s*\{\s*"(\w+)"')


def _cpp_names(text: str) -> set[str]:
    names = {m.group("string") for m in _CPP_TOKENS.finditer(text)
             if m.group("string") is not None and _IDENTIFIER.fullmatch(m.group("string"))}
    for m in _CLASS_INFO.finditer(text):
        names.update(n.strip() for n in m.group(1).split(","))
    return names


def _qml_code_and_names(text: str) -> tuple[str, set[str]]:
    """The file with comments and strings blanked out, and the identifier-like strings it holds."""
    names = set()

    def blank(m):
        literal = m.group("double") if m.group("double") is not None else m.group("single")
        if literal is not None and _IDENTIFIER.fullmatch(literal):
            names.add(literal)
        return " " if m[0].startswith("/") else '""'

    return _QML_TOKENS.sub(blank, text), names


def _element_files() -> set[pathlib.Path]:
    """The element files of the control table's rows that exist, with the QML files they build on."""
    qml = {p.stem: p for p in SRC.rglob("*.qml")}
    table = (SRC / "render" / "core_control_table.cpp").read_text()
    todo = [qml[name] for name in _ELEMENT_TYPE.findall(table) if name in qml]
    assert todo, "no element files found through the control table"
    files = set()
    while todo:
        path = todo.pop()
        if path in files:
            continue
        files.add(path)
        root = _QML_ROOT.search(_qml_code_and_names(path.read_text())[0])
        if root and root.group(1) in qml:
            todo.append(qml[root.group(1)])
    return files


@functools.lru_cache(maxsize=None)
def _client_names(family: str) -> frozenset[str]:
    elements = _element_files()
    names = set()
    for path in SRC.rglob("*"):
        parts = path.relative_to(SRC).parts
        if parts[0] == "controls" and len(parts) > 2 and parts[1] != family:
            continue
        if path.suffix in (".cpp", ".h"):
            names |= _cpp_names(path.read_text())
        elif path.suffix == ".qml":
            code, literals = _qml_code_and_names(path.read_text())
            names |= literals
            if path in elements:
                for name in _QML_PROPERTY.findall(code):
                    if name != "widget" and not name.startswith("__"):
                        names.add(name[:-1] if name.endswith("_") else name)
    return frozenset(names)


def _declared(cls) -> dict[str, str]:
    """What the class declares: the wire name of each property, and "on_<event>" of each event,
    each with the name the client must read (the property's, or the event's)."""
    names = {}
    for attr in dir(cls):
        member = getattr(cls, attr, None)
        if isinstance(member, Prop):
            names[member.name] = member.name
        elif isinstance(member, EventProp):
            names["on_" + member.event] = member.event
    return names


def _typed_classes():
    for module in (layout, display, lists, page, buttons, fields, toggles, menus):
        for cls in vars(module).values():
            if (inspect.isclass(cls) and issubclass(cls, Control) and cls.__module__ == module.__name__
                    and cls.TYPE and _declared(cls)):
                yield pytest.param(cls, module.__name__.rsplit(".", 1)[1], id=cls.TYPE)


@pytest.mark.parametrize("cls, family", list(_typed_classes()))
def test_the_client_reads_every_declared_property_and_event(cls, family):
    def read(name):
        return name in _client_names(family) or name in _client_names(READ_BY_PARENTS.get(name, family))

    unread = {declared for declared, name in _declared(cls).items()
              if not read(name)} - HOST_CANNOT_APPLY.get(cls.TYPE, set())
    known = KNOWN_CLIENT_GAPS.get(cls.TYPE, set())
    assert not unread - known, f"{cls.TYPE} declares what the client never reads: {sorted(unread - known)}"
    assert not known - unread, (
        f"the client reads these {cls.TYPE} properties now (out of KNOWN_CLIENT_GAPS with them): "
        f"{sorted(known - unread)}")
    assert not unread, f"the client does not read these {cls.TYPE} properties yet: {sorted(unread)}"
