"""The navigation classes: exported with their type names, defaults kept off the wire, wrong kinds
refused where they are written, the tab set's method, the tab bar's hover event read from the keys
the client sends, and every declared property and event read by the client's navigation family."""

import pytest

import mivo
from mivo.controls import navigation

import test_client_reads as reads

# Declared for apps written for other hosts; this client does not apply them yet.
KNOWN_GAPS = {
    "AppBar": {"exclude_header_semantics"},
    "CupertinoAppBar": {"automatic_background_visibility", "automatically_imply_title", "background_filter_blur",
                        "transition_between_routes"},
    "TabBar": {"indicator_animation"},
}
# Sent by the view that holds the drawer, not by the drawer.
READ_BY_THE_VIEW = {"dismiss": "page"}


def test_every_navigation_class_is_exported():
    for name in navigation.__all__:
        assert getattr(mivo, name) is getattr(navigation, name)
    assert mivo.NavigationRailDestination.TYPE == "NavigationRailDestination"


def test_wire_forms():
    bar = mivo.NavigationBar([mivo.NavigationBarDestination("Home", icon=mivo.Icons.HOME)], on_change=lambda e: None)
    wire = bar.properties()
    assert wire["on_change"] is True and "selected_index" not in wire, "defaults stay off the wire"
    assert mivo.NavigationRail(selected_index=0).properties()["selected_index"] == 0
    assert mivo.Tabs(mivo.Container(), length=3, selected_index=-1).properties()["selected_index"] == -1
    assert mivo.NavigationBar(label_behavior=mivo.NavigationDestinationLabelBehavior.ONLY_SHOW_SELECTED) \
        .properties()["label_behavior"] == "onlyShowSelected"


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.NavigationBar(label_behavior="sometimes"), ValueError, "NavigationBar.label_behavior"),
    (lambda: mivo.NavigationRail(label_type="few"), ValueError, "NavigationRail.label_type"),
    (lambda: mivo.TabBar(tab_alignment="middle"), ValueError, "TabBar.tab_alignment"),
    (lambda: mivo.Tabs(length="3"), TypeError, "Tabs.length"),
    (lambda: mivo.AppBar(center_title="yes"), TypeError, "AppBar.center_title"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("kwargs, args", [
    ({"index": 2}, {"index": 2, "curve": "ease"}),
    ({"index": 0, "curve": "linear", "duration": 300}, {"index": 0, "curve": "linear", "duration": 300}),
])
def test_move_to_calls_the_client(monkeypatch, kwargs, args):
    tabs = mivo.Tabs(mivo.Container(), length=3)
    calls = []
    monkeypatch.setattr(tabs, "invoke_method", lambda n, a=None, timeout=10: calls.append((n, a)))
    tabs.move_to(**kwargs)
    assert calls == [("move_to", args)]


def test_tab_bar_hover_reads_the_client_keys():
    bar = mivo.TabBar()
    assert type(bar).on_hover.event_class is navigation.TabBarHoverEvent
    e = navigation.TabBarHoverEvent(bar, "hover", {"hovering": True, "index": 2})
    assert (e.hovering, e.index) == (True, 2)
    e = navigation.TabBarHoverEvent(bar, "hover", {"hovering": False, "index": None})
    assert (e.hovering, e.index) == (False, None)


def _navigation_classes():
    for cls in vars(navigation).values():
        if isinstance(cls, type) and issubclass(cls, mivo.Control) and cls.__module__ == navigation.__name__:
            yield pytest.param(cls, id=cls.TYPE)


@pytest.mark.parametrize("cls", list(_navigation_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        family = READ_BY_THE_VIEW.get(name, reads.READ_BY_PARENTS.get(name, "navigation"))
        return name in reads._client_names("navigation") or name in reads._client_names(family)

    unread = {declared for declared, name in reads._declared(cls).items() if not read(name)}
    known = KNOWN_GAPS.get(cls.TYPE, set())
    assert not unread - known, f"{cls.TYPE} declares what the client never reads: {sorted(unread - known)}"
    assert not known - unread, f"the client reads these {cls.TYPE} properties now: {sorted(known - unread)}"
