import Harbolt

// "Canvas" (canvas_item.h): shapes painted in order under the optional content.
CanvasItem {}
