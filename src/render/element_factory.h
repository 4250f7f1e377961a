#pragma once

// Making elements from their QML files.
//
// Each element file is compiled once per engine and kept (`componentFor`). Elements are made
// one at a time: Qt cannot make an instance of a component while another instance of it is still
// being made, and a control tree nests the same types (a column in a column). So a ControlWidget
// that asks to build while an element is being made waits in a queue, which runs as soon as the
// outermost element is complete, still before control returns to the event loop.

#include <QPointer>
#include <QUrl>

#include <functional>

class ControlWidget;
class ElementBindings;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
struct ElementType;

namespace element_factory {

// Adds the import path of the "Harbolt" module and registers its C++ types; once per engine.
void prepareEngine(QQmlEngine *engine);

// The compiled element file; null (with `error` set) when it fails to compile.
QQmlComponent *componentFor(QQmlEngine *engine, const QUrl &url, QString *error = nullptr);
QQmlComponent *componentFor(QQmlEngine *engine, const ElementType &type, QString *error = nullptr);
// How the elements of `component` receive values; made from its first element, before anything
// is written to it. `className` is the element's (ElementType), which may have a native driver.
ElementBindings *bindingsFor(QQmlComponent *component, QObject *firstElement, const char *className);

// Makes an item of `component`: `setup` runs between the start and the completion of the
// creation (the element's declared properties take their first values there). Null on failure,
// with `error` set. With the `className` of an element that has an item maker, the maker makes
// it instead of the component.
QQuickItem *create(QQmlComponent *component, const std::function<void(QQuickItem *)> &setup, QString *error,
                   const char *className = nullptr);

// Elements whose file is their C++ item and nothing else ("ContainerItem {}": no property, binding
// or child) may be made by the item's constructor: the same item, set up and completed as the
// component would (in the engine's root context), without the work of the QML object creator
// per element. The family registers the maker under the element's class name; the file stays
// (it is what the element's bindings are read from, and what a maker-less build uses) and must
// stay bare.
using ItemMaker = QQuickItem *(*)();
bool addItemMaker(const char *className, ItemMaker make);

// Whether an element is being made (builds must wait).
bool isCreating();
// Runs `widget`'s build now, or after the element being made is complete.
void requestBuild(ControlWidget *widget);

} // namespace element_factory
