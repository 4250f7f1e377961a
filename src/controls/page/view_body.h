#pragma once

// The body of a view: its "controls" as a column with the view's alignment, spacing and scroll
// settings, made inside `view` for the view's ControlWidget.

class ControlWidget;
class QQuickItem;

QQuickItem *makeViewBody(QQuickItem *view, ControlWidget *widget);
