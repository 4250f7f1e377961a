"""The table and expander classes: exported with their type names, the parts of a table nested on
the wire, handlers subscribing to exactly their events, values checked where they are written,
the event objects read from the keys the client sends, and every declared property and event
read by the client's tables family."""

import pytest

import mivo
from mivo.controls import tables

import test_client_reads as reads


def test_every_table_class_is_exported_with_its_type_name():
    for name in tables.__all__:
        assert getattr(mivo, name) is getattr(tables, name)
        cls = getattr(tables, name)
        if issubclass(cls, mivo.Control):
            assert cls.TYPE == name


def test_a_table_nests_its_columns_rows_and_cells():
    table = mivo.DataTable(
        columns=[mivo.DataColumn("Name", on_sort=lambda e: None), mivo.DataColumn("Qty", numeric=True)],
        rows=[mivo.DataRow([mivo.DataCell("Apple"), mivo.DataCell(mivo.Text("3"), on_tap=lambda e: None)],
                           selected=True, on_select_change=lambda e: None)],
        sort_column_index=0, show_checkbox_column=True)
    wire = table.properties()
    assert wire["sort_column_index"] == 0 and wire["show_checkbox_column"] is True
    assert "sort_ascending" not in wire and "show_bottom_border" not in wire, "defaults stay off the wire"
    name, qty = wire["columns"]
    assert name.properties()["label"] == "Name" and name.properties()["on_sort"] is True
    assert qty.properties()["numeric"] is True and "on_sort" not in qty.properties()
    row = wire["rows"][0].properties()
    assert row["selected"] is True and row["on_select_change"] is True and "on_long_press" not in row
    first, second = row["cells"]
    assert first.properties()["content"] == "Apple" and "on_tap" not in first.properties()
    assert second.properties()["on_tap"] is True and second.properties()["content"].type_name == "Text"


def test_expanders_on_the_wire():
    tile = mivo.ExpansionTile("Title", [mivo.Text("a")], expanded=True, affinity="leading")
    wire = tile.properties()
    assert wire["title"] == "Title" and wire["expanded"] is True and wire["affinity"] == "leading"
    assert "maintain_state" not in wire and "show_trailing_icon" not in wire
    panels = mivo.ExpansionPanelList([mivo.ExpansionPanel(mivo.Text("h"), mivo.Text("c"), expanded=True)],
                                     spacing=8, on_change=lambda e: None)
    wire = panels.properties()
    assert wire["spacing"] == 8 and wire["on_change"] is True and "elevation" not in wire
    panel = wire["controls"][0].properties()
    assert panel["expanded"] is True and panel["header"].type_name == "Text"


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.DataTable(sort_column_index="first"), TypeError, "DataTable.sort_column_index"),
    (lambda: mivo.DataColumn("a", numeric="yes"), TypeError, "DataColumn.numeric"),
    (lambda: mivo.ExpansionTile("t", affinity="middle"), ValueError, "ExpansionTile.affinity"),
    (lambda: mivo.ExpansionTile("t", expanded_cross_axis_alignment="diagonal"), ValueError,
     "ExpansionTile.expanded_cross_axis_alignment"),
    (lambda: mivo.ExpansionPanelList(spacing="wide"), TypeError, "ExpansionPanelList.spacing"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


@pytest.mark.parametrize("make, event, cls, data, fields", [
    (lambda: mivo.DataColumn("a"), "sort", tables.DataColumnSortEvent, {"ci": 2, "asc": False},
     {"column_index": 2, "ascending": False}),
    (lambda: mivo.ExpansionPanelList(), "change", tables.ExpansionPanelListChangeEvent,
     {"index": 1, "expanded": True, "data": 1}, {"index": 1, "expanded": True}),
    (lambda: mivo.DataCell("a"), "tap_down", mivo.TapEvent, {"k": "mouse", "l": {"x": 3, "y": 4}, "g": {"x": 5, "y": 6}},
     {"kind": "mouse", "local_position": mivo.events.Point(3.0, 4.0)}),
])
def test_event_objects_read_the_client_keys(make, event, cls, data, fields):
    control = make()
    assert getattr(type(control), "on_" + event).event_class is cls
    e = cls(control, event, data)
    for name, value in fields.items():
        assert getattr(e, name) == value


def _table_classes():
    for cls in vars(tables).values():
        if isinstance(cls, type) and issubclass(cls, mivo.Control) and cls.__module__ == tables.__name__:
            yield pytest.param(cls, id=cls.TYPE)


@pytest.mark.parametrize("cls", list(_table_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        return name in reads._client_names(reads.READ_BY_PARENTS.get(name, "tables"))

    unread = {declared for declared, name in reads._declared(cls).items() if not read(name)}
    assert not unread, f"the client does not read these {cls.TYPE} properties: {sorted(unread)}"
