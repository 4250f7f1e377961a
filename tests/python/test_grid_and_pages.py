"""GridView and PageView: their properties and defaults, checks at the call site, and the page
methods' wire calls."""

import datetime

import pytest

import mivo
from mivo.control import EventProp


def test_grid_defaults_and_properties_on_the_wire():
    grid = mivo.GridView([mivo.Text("a"), mivo.Text("b")], runs_count=3, max_extent=120.5, child_aspect_ratio=1.5,
                         padding=8, scroll="hidden")
    props = grid.properties()
    assert props["runs_count"] == 3 and props["max_extent"] == 120.5 and props["child_aspect_ratio"] == 1.5
    assert props["padding"] == 8 and props["scroll"] == "hidden"
    assert [c.value for c in grid.controls] == ["a", "b"]
    assert (grid.spacing, grid.run_spacing, grid.horizontal, grid.build_controls_on_demand) == (10, 10, False, True)
    assert "spacing" not in props, "defaults stay off the wire"
    assert mivo.GridView().controls == []
    assert isinstance(vars(mivo.controls.lists.ScrollableMixin)["on_scroll"], EventProp)


def test_page_view_defaults_and_change_subscription():
    pages = mivo.PageView([mivo.Text("1"), mivo.Text("2")], selected_index=1, viewport_fraction=0.8,
                          animation_duration=datetime.timedelta(milliseconds=250), animation_curve="easeInOut")
    assert (pages.horizontal, pages.keep_page, pages.pad_ends, pages.snap, pages.implicit_scrolling) == (
        True, True, True, True, False)
    seen = []
    pages.on_change = seen.append
    props = pages.properties()
    assert props["on_change"] is True and props["selected_index"] == 1 and props["viewport_fraction"] == 0.8
    assert props["animation_curve"] == "easeInOut"


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.GridView(runs_count="2"), TypeError, "GridView.runs_count must be an int"),
    (lambda: mivo.GridView(clip_behavior="soft"), ValueError, "GridView.clip_behavior"),
    (lambda: mivo.PageView(selected_index=1.5), TypeError, "PageView.selected_index must be an int"),
    (lambda: mivo.PageView(snap="yes"), TypeError, "PageView.snap must be a bool"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("call, name, args", [
    (lambda p: p.go_to_page(2), "go_to_page", {"index": 2}),
    (lambda p: p.go_to_page(2, duration=300, curve="easeIn"), "go_to_page",
     {"index": 2, "duration": 300, "curve": "easeIn"}),
    (lambda p: p.jump_to_page(4), "jump_to_page", {"index": 4}),
    (lambda p: p.jump_to(120.5), "jump_to", {"value": 120.5}),
    (lambda p: p.next_page(), "next_page", {}),
    (lambda p: p.previous_page(duration=100), "previous_page", {"duration": 100}),
])
def test_page_methods_call_the_client_by_name(monkeypatch, call, name, args):
    pages = mivo.PageView()
    calls = []
    monkeypatch.setattr(pages, "invoke_method", lambda n, a=None, timeout=10: calls.append((n, a)))
    call(pages)
    assert calls == [(name, args)]


def test_exported_from_the_package():
    assert {"GridView", "PageView"} <= set(mivo.__all__)
    assert mivo.GridView.TYPE == "GridView" and mivo.PageView.TYPE == "PageView"
