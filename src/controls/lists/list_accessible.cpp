/*
 * Exposes a LazyItemsLayout to Qt's accessibility as a list whose children are the semantics
 * tree's accessible children of the layout. The same list is also a one-column table whose row
 * count comes from the layout's accessibleItemCount. A factory creates the wrapper for each
 * LazyItemsLayout object. Table cells map a row to the row's built widget, so rows outside the
 * built range have no cell.
 */
#include "list_accessible.h"

#include "controls/display/semantics_tree.h"
#include "lazy_items_layout.h"
#include "render/control_widget.h"

#include <QQuickWindow>

namespace {

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Other classes get null, leaving them to the other factories.
    if (className == QLatin1String("LazyItemsLayout"))
        if (auto *list = qobject_cast<LazyItemsLayout *>(object))
            return new ListAccessible(list);
    return nullptr;
}

} // namespace

ListAccessible::ListAccessible(LazyItemsLayout *list) : QAccessibleObject(list) {}

void ListAccessible::install()
{
    // Qt asks the factories installed last first, so this one answers before Qt Quick's.
    static const bool installed = (QAccessible::installFactory(&factory), true);
    (void)installed;
}

LazyItemsLayout *ListAccessible::list() const
{
    return static_cast<LazyItemsLayout *>(object());
}

QWindow *ListAccessible::window() const
{
    return list()->window();
}

QAccessibleInterface *ListAccessible::parent() const
{
    // The nearest accessible item above; the window above the top one.
    const QQuickWindow *w = list()->window();
    const QQuickItem *root = w ? w->contentItem() : nullptr;
    // The walk stops below the window's content item, so the window's own interface comes next.
    for (QQuickItem *item = list()->parentItem(); item && item != root; item = item->parentItem())
        if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(item))
            return iface;
    return w ? QAccessible::queryAccessibleInterface(list()->window()) : nullptr;
}

QList<QAccessibleInterface *> ListAccessible::children() const
{
    return accessibleChildren(list());
}

QAccessibleInterface *ListAccessible::child(int index) const
{
    // The child list is gathered again on each call; an index out of range gives null.
    const QList<QAccessibleInterface *> all = children();
    return index >= 0 && index < all.size() ? all[index] : nullptr;
}

int ListAccessible::childCount() const
{
    return int(children().size());
}

int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return int(children().indexOf(const_cast<QAccessibleInterface *>(child)));
}

QString ListAccessible::text(QAccessible::Text) const
{
    return {};
}

QAccessible::State ListAccessible::state() const
{
    QAccessible::State s;
    // Only the invisible flag is ever set.
    s.invisible = !list()->isVisible();
    return s;
}

QRect ListAccessible::rect() const
{
    const QRectF r = list()->mapRectToScene(QRectF(QPointF(), list()->size()));
    const QWindow *w = list()->window();
    // Scene coordinates plus the window's position give screen coordinates, rounded outward to
    // whole pixels.
    return (w ? r.translated(w->position()) : r).toAlignedRect();
}

void *ListAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The table interface is the only extra one offered.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return nullptr;
}

int ListAccessible::rowCount() const
{
    return list()->accessibleItemCount();
}

QAccessibleInterface *ListAccessible::cellAt(int row, int column) const
{
    if (column != 0)
        return nullptr;
    ControlWidget *w = list()->builtWidgetOf(row);
    if (!w)
        return nullptr;
    // A row's widget without its own interface answers with its first accessible descendant, else
    // null.
    if (QAccessibleInterface *own = QAccessible::queryAccessibleInterface(w))
        return own;
    const QList<QAccessibleInterface *> below = accessibleChildren(w);
    return below.isEmpty() ? nullptr : below.front();
}
