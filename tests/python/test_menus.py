"""The menu classes: exported with their type names, handlers subscribing to exactly their
events, the focus token and triggers on the wire, the context menu's method and its event object
read from the keys the client sends, and every declared property and event read by the client's
menus family."""

import pytest

import mivo
from mivo.controls import menus

import test_client_reads as reads


def test_every_menu_class_is_exported():
    for name in menus.__all__:
        assert getattr(mivo, name) is getattr(menus, name)
    assert mivo.PopupMenuItem.TYPE == "PopupMenuItem"


def test_wire_forms():
    item = mivo.MenuItemButton("Save", trailing_icon=mivo.Text("Ctrl+S"), on_click=lambda e: None)
    item.focus_request = "t1"
    wire = item.properties()
    assert wire["content"] == "Save" and wire["on_click"] is True and wire["focus"] == "t1"
    assert "on_hover" not in wire and "close_on_click" not in wire, "defaults stay off the wire"
    menu = mivo.ContextMenu(mivo.Container(), secondary_trigger="longPress", on_select=lambda e: None)
    wire = menu.properties()
    assert wire["secondary_trigger"] == "longPress" and wire["on_select"] is True
    assert mivo.PopupMenuItem(checked=False).properties()["checked"] is False


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.ContextMenu(primary_trigger="hold"), ValueError, "ContextMenu.primary_trigger"),
    (lambda: mivo.PopupMenuButton(menu_position="beside"), ValueError, "PopupMenuButton.menu_position"),
    (lambda: mivo.MenuItemButton(close_on_click="yes"), TypeError, "MenuItemButton.close_on_click"),
    (lambda: mivo.CupertinoContextMenuAction(destructive=1), TypeError, "CupertinoContextMenuAction.destructive"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("kwargs, args", [
    ({}, {}),
    ({"local_position": (10, 20)}, {"local_position": [10, 20]}),
    ({"global_position": {"x": 1, "y": 2}}, {"global_position": {"x": 1, "y": 2}}),
])
def test_open_calls_the_client(monkeypatch, kwargs, args):
    menu = mivo.ContextMenu(mivo.Container())
    calls = []
    monkeypatch.setattr(menu, "invoke_method", lambda n, a=None, timeout=10: calls.append((n, a)))
    menu.open(**kwargs)
    assert calls == [("open", args)]


def test_open_checks_its_positions_before_the_call(monkeypatch):
    menu = mivo.ContextMenu(mivo.Container())
    monkeypatch.setattr(menu, "invoke_method", lambda *a, **k: pytest.fail("no call expected"))
    with pytest.raises(TypeError, match="ContextMenu.open"):
        menu.open(local_position="middle")


def test_context_menu_events_read_the_client_keys():
    menu = mivo.ContextMenu()
    for event in ("select", "dismiss"):
        assert getattr(type(menu), "on_" + event).event_class is menus.ContextMenuEvent
    e = menus.ContextMenuEvent(menu, "select", {"b": "secondary", "tr": "down", "id": 31, "idx": 1, "ic": 2,
                                                "g": {"x": 60, "y": 30}, "l": {"x": 60, "y": 30}})
    assert (e.button, e.trigger, e.item_id, e.item_index, e.item_count) == ("secondary", "down", 31, 1, 2)
    assert e.global_position == mivo.events.Point(60.0, 30.0)
    e = menus.ContextMenuEvent(menu, "dismiss", {"b": None, "tr": None, "id": None, "idx": None, "ic": 0,
                                                 "g": {"x": 0, "y": 0}, "l": {"x": 0, "y": 0}})
    assert e.button is None and e.item_id is None and e.item_count == 0


def test_hover_reads_entered():
    item = mivo.SubmenuButton("File")
    assert menus.HoverEvent(item, "hover", True).entered is True
    assert menus.HoverEvent(item, "hover", False).entered is False


def _menu_classes():
    for cls in vars(menus).values():
        if isinstance(cls, type) and issubclass(cls, mivo.Control) and cls.__module__ == menus.__name__:
            yield pytest.param(cls, id=cls.TYPE)


@pytest.mark.parametrize("cls", list(_menu_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        return name in reads._client_names(reads.READ_BY_PARENTS.get(name, "menus"))

    unread = {declared for declared, name in reads._declared(cls).items() if not read(name)}
    assert not unread, f"the client does not read these {cls.TYPE} properties: {sorted(unread)}"
