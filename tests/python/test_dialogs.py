"""The dialog classes: exported with their type names, values checked where they are written,
``page.open`` and ``page.close`` putting a control in the dialog list once and setting ``open``,
the client's "open" False read back, and every declared property and event read by the client's
dialogs family."""

import pytest

import mivo
from mivo.controls import dialogs

import test_client_reads as reads


def test_every_dialog_class_is_exported():
    for name in dialogs.__all__:
        assert getattr(mivo, name) is getattr(dialogs, name)
    assert mivo.AlertDialog.TYPE == "AlertDialog"
    assert mivo.AdaptiveAlertDialog.TYPE == "AdaptiveAlertDialog"


def test_positional_arguments_and_wire_values():
    dialog = mivo.AlertDialog("Delete?", mivo.Text("It cannot be undone."), modal=True,
                              actions=[mivo.TextButton("Delete")], on_dismiss=lambda e: None)
    wire = dialog.properties()
    assert wire["title"] == "Delete?" and wire["modal"] is True and wire["on_dismiss"] is True
    assert "open" not in wire, "defaults stay off the wire"
    snack = mivo.SnackBar("Saved", action=mivo.SnackBarAction("Undo"), behavior="floating")
    assert snack.action.label == "Undo"


@pytest.mark.parametrize("make, error, message", [
    (lambda: mivo.AlertDialog(modal="yes"), TypeError, "AlertDialog.modal"),
    (lambda: mivo.SnackBar("x", behavior="sideways"), ValueError, "SnackBar.behavior"),
    (lambda: mivo.SnackBar("x", dismiss_direction="around"), ValueError, "SnackBar.dismiss_direction"),
    (lambda: mivo.AlertDialog(actions_alignment="middle"), ValueError, "AlertDialog.actions_alignment"),
    (lambda: mivo.BottomSheet(content="text"), TypeError, "BottomSheet.content"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


class _Page(mivo.Page):
    """A page that counts its updates instead of sending them."""

    def __init__(self):
        super().__init__()
        self.__dict__["updates"] = 0

    def update(self):
        self.__dict__["updates"] += 1


def test_page_open_adds_a_control_once_and_close_clears_open():
    page = _Page()
    dialog = mivo.AlertDialog("Hi")
    page.open(dialog)
    page.open(dialog)
    assert [c for c in page.dialogs if c is dialog] == [dialog]
    assert dialog.open is True and page.updates == 2
    page.close(dialog)
    assert dialog.open is False and page.updates == 3
    with pytest.raises(TypeError, match="Page.open"):
        page.open("not a control")


def test_page_open_drops_notices_the_client_dismissed():
    page = _Page()
    first, second, dialog = mivo.SnackBar("one"), mivo.SnackBar("two"), mivo.AlertDialog("kept")
    page.open(dialog)
    page.open(first)
    first._props["_dismissed"] = True  # what the client writes when the notice closes
    page.open(second)
    assert [c.type_name for c in page.dialogs] == ["AlertDialog", "SnackBar"]
    assert page.dialogs[1] is second


# Declared for apps written for other hosts; a desktop window has no on-screen keyboard and no
# system insets for these to follow.
HOST_CANNOT_APPLY = {
    "CupertinoAlertDialog": {"inset_animation"},
    "AdaptiveAlertDialog": {"inset_animation"},
    "BottomSheet": {"maintain_bottom_view_insets_padding", "use_safe_area"},
}


def _dialog_classes():
    for cls in vars(dialogs).values():
        if isinstance(cls, type) and issubclass(cls, mivo.Control) and cls.__module__ == dialogs.__name__ \
                and cls.TYPE:
            yield pytest.param(cls, id=cls.TYPE)


@pytest.mark.parametrize("cls", list(_dialog_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        return name in reads._client_names(reads.READ_BY_PARENTS.get(name, "dialogs"))

    unread = {declared for declared, name in reads._declared(cls).items()
              if not read(name) and declared not in HOST_CANNOT_APPLY.get(cls.TYPE, set())}
    assert not unread, f"the client does not read these {cls.TYPE} properties: {sorted(unread)}"
