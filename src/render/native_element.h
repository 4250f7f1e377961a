#pragma once

// Elements driven from C++: the element file is a bare Qt Quick item (`Text {}`) that declares no
// properties, and the family registers, under the element's class name, the control keys the
// element reads itself and the function that applies them. Creating such an element costs what
// the Qt Quick item costs: no declared properties (each one a slot in a QML meta-object per
// element) and no script call per batch of values.
//
// `apply` runs once with the first values (while the element is still being created, so that an
// item that lays itself out on completion does so once), then after each batch of changes to one
// of `keys`, and after every theme change. The element's QObject parent is its ControlWidget.

#include <QStringList>

class ControlWidget;
class QQuickItem;

struct NativeElement {
    QStringList keys;
    void (*apply)(QQuickItem *element, ControlWidget *widget) = nullptr;
};

namespace native_element {

// Registers `element` for the element class `className` ("TextControl"); both must outlive the
// program's elements (static objects).
bool add(const char *className, const NativeElement *element);
// The element registered for `className`, or null.
const NativeElement *find(const char *className);

} // namespace native_element
