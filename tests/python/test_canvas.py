"""The canvas classes: exported with their type names, shapes and paints on the wire in the keys
the client reads, values checked where they are written, the methods calling the client by name
and answering what it answers, and every declared property and event read by the client's canvas
family."""

import inspect
import math

import pytest

import mivo
from mivo.control import Control
from mivo.controls import canvas as cv

import test_client_reads as reads


def test_every_canvas_class_is_exported():
    for name in cv.__all__:
        assert getattr(mivo, name) is getattr(cv, name)
    assert {cls.TYPE for cls in vars(cv).values() if inspect.isclass(cls) and issubclass(cls, Control) and cls.TYPE} == {
        "Canvas", "Line", "Circle", "Arc", "Oval", "Rect", "Path", "Points", "Shadow", "Color", "Fill", "Text",
        "Image"}


@pytest.mark.parametrize("make, props", [
    (lambda: cv.Line(1, 2, 3, 4, cv.Paint("red", stroke_width=2, stroke_cap=mivo.StrokeCap.ROUND)),
     {"x1": 1, "y1": 2, "x2": 3, "y2": 4, "paint": {"color": "red", "stroke_width": 2, "stroke_cap": "round"}}),
    (lambda: cv.Circle(5, 6, 7), {"x": 5, "y": 6, "radius": 7}),
    (lambda: cv.Arc(0, 0, 10, 20, 0.5, math.pi, use_center=True),
     {"x": 0, "y": 0, "width": 10, "height": 20, "start_angle": 0.5, "sweep_angle": math.pi, "use_center": True}),
    (lambda: cv.Rect(1, 2, 3, 4, border_radius={"top_left": 5}),
     {"x": 1, "y": 2, "width": 3, "height": 4, "border_radius": {"top_left": 5}}),
    (lambda: cv.Points([[1, 2], {"x": 3, "y": 4}], "lines"), {"points": [[1, 2], {"x": 3, "y": 4}], "point_mode": "lines"}),
    (lambda: cv.Color("primary", mivo.BlendMode.MULTIPLY), {"color": "primary", "blend_mode": "multiply"}),
    (lambda: cv.Fill(cv.Paint(gradient=cv.PaintSweepGradient((5, 5), ["red", "blue"], end_angle=1.0, tile_mode="decal"))),
     {"paint": {"gradient": {"_type": "sweep", "center": [5, 5], "colors": ["red", "blue"], "tile_mode": "decal",
                             "start_angle": 0.0, "end_angle": 1.0}}}),
    (lambda: cv.CanvasText(10, 20, "Hi", {"size": 12, "foreground": cv.Paint("red", style="stroke")},
                           alignment={"x": 0, "y": 0}, rotate=1.5, max_width=80),
     {"x": 10, "y": 20, "value": "Hi", "style": {"size": 12, "foreground": {"color": "red", "style": "stroke"}},
      "alignment": {"x": 0, "y": 0}, "rotate": 1.5, "max_width": 80}),
    (lambda: cv.CanvasImage(b"\x89PNG", 1, 2, width=3, height=4), {"src": b"\x89PNG", "x": 1, "y": 2, "width": 3, "height": 4}),
])
def test_shapes_on_the_wire(make, props):
    assert make().properties() == props


def test_path_elements_and_gradients_use_the_client_keys():
    path = cv.Path([cv.Path.MoveTo(0, 0), cv.Path.LineTo(1, 1), cv.Path.ArcTo(5, 5, radius=3, clockwise=False),
                    cv.Path.QuadraticTo(1, 2, 3, 4), cv.Path.CubicTo(1, 2, 3, 4, 5, 6),
                    cv.Path.SubPath([cv.Path.Oval(0, 0, 2, 2)], x=4, y=5), cv.Path.Rect(0, 0, 1, 1, 2),
                    cv.Path.Arc(0, 0, 4, 4, 0, 1), cv.Path.Close()],
                   cv.Paint(gradient=cv.PaintRadialGradient((1, 2), 3, ["red", "blue"], [0.2, 0.8], focal=(0, 0))))
    wire = path.properties()
    assert [e["_type"] for e in wire["elements"]] == [
        "MoveTo", "LineTo", "ArcTo", "QuadraticTo", "CubicTo", "SubPath", "Rect", "Arc", "Close"]
    assert wire["elements"][2] == {"_type": "ArcTo", "x": 5, "y": 5, "radius": 3, "rotation": 0.0, "large_arc": False,
                                   "clockwise": False}
    assert wire["elements"][3]["w"] == 1.0, "a quadratic Bézier unless a weight is given"
    assert wire["elements"][5]["elements"] == [{"_type": "Oval", "x": 0, "y": 0, "width": 2, "height": 2}]
    assert wire["paint"]["gradient"] == {"_type": "radial", "center": [1, 2], "radius": 3, "colors": ["red", "blue"],
                                         "color_stops": [0.2, 0.8], "tile_mode": "clamp", "focal": [0, 0]}
    linear = cv.PaintLinearGradient((0, 0), (10, 0), ["red", "blue"], tile_mode=mivo.TileMode.MIRROR)
    assert linear == {"_type": "linear", "begin": [0, 0], "end": [10, 0], "colors": ["red", "blue"],
                      "tile_mode": "mirror"}
    assert cv.Paint(stroke_dash_pattern=[10, 5]) == {"stroke_dash_pattern": [10.0, 5.0]}


@pytest.mark.parametrize("make, error, message", [
    (lambda: cv.Canvas(shapes=[1]), TypeError, r"Canvas.shapes\[0\]"),
    (lambda: cv.Canvas(resize_interval="often"), TypeError, "Canvas.resize_interval"),
    (lambda: cv.Points(point_mode="dots"), ValueError, "Points.point_mode"),
    (lambda: cv.Line(paint="red"), TypeError, "Line.paint"),
    (lambda: cv.Paint(style="outline"), ValueError, "Paint.style"),
])
def test_wrong_kinds_fail_where_they_are_written(make, error, message):
    with pytest.raises(error, match=message):
        make()


def test_methods_call_the_client_by_name(monkeypatch):
    canvas = cv.Canvas([cv.Fill()])
    calls = []
    answers = {"get_capture": b"\x89PNG"}
    monkeypatch.setattr(canvas, "invoke_method",
                        lambda n, a=None, timeout=10: calls.append((n, a)) or answers.get(n))
    canvas.capture()
    canvas.capture(pixel_ratio=2)
    assert canvas.get_capture() == b"\x89PNG"
    canvas.clear_capture()
    assert calls == [("capture", None), ("capture", {"pixel_ratio": 2}), ("get_capture", None), ("clear_capture", None)]


def test_resize_event_reads_the_client_keys():
    event_class = cv.Canvas().event_class("resize")
    assert event_class is cv.CanvasResizeEvent
    handler_events = []
    canvas = cv.Canvas(on_resize=handler_events.append)
    assert canvas.properties()["on_resize"] is True
    event = cv.CanvasResizeEvent.__new__(cv.CanvasResizeEvent)
    event._read({"w": 120.0, "h": 80.0})
    assert (event.width, event.height) == (120.0, 80.0)


def _canvas_classes():
    for cls in vars(cv).values():
        if inspect.isclass(cls) and issubclass(cls, Control) and cls.TYPE and reads._declared(cls):
            yield pytest.param(cls, id=cls.__name__)


@pytest.mark.parametrize("cls", list(_canvas_classes()))
def test_the_client_reads_every_declared_property_and_event(cls):
    def read(name):
        return name in reads._client_names(reads.READ_BY_PARENTS.get(name, "canvas"))

    unread = {declared for declared, name in reads._declared(cls).items() if not read(name)}
    assert not unread, f"the client does not read these {cls.TYPE} properties: {sorted(unread)}"
