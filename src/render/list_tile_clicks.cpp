/*
 * Keeps one process-wide map from each tile item to its click scope. The constructor registers a
 * scope and the destructor unregisters it, so the map holds only live scopes. install reuses an
 * existing scope, and enclosing walks up through parent items to the first one that has a scope.
 */
#include "render/list_tile_clicks.h"

#include <QHash>
#include <QQuickItem>

namespace {

// The scopes by the tile they are placed on.
QHash<const QQuickItem *, ListTileClicks *> &scopes()
{
    static QHash<const QQuickItem *, ListTileClicks *> map;
    return map;
}

} // namespace

ListTileClicks::ListTileClicks(QQuickItem *tile) : QObject(tile), tile_(tile)
{
    scopes().insert(tile, this);
}

ListTileClicks::~ListTileClicks()
{
    scopes().remove(tile_);
}

ListTileClicks *ListTileClicks::install(QQuickItem *tile)
{
    if (!tile)
        return nullptr;
    if (ListTileClicks *s = scopes().value(tile))
        return s;
    return new ListTileClicks(tile);
}

void ListTileClicks::remove(QQuickItem *tile)
{
    // Deleting the scope runs its destructor, which erases the map entry; when the tile has no
    // scope this deletes null and does nothing.
    delete scopes().value(tile);
}

ListTileClicks *ListTileClicks::enclosing(const QQuickItem *item)
{
    const auto &map = scopes();
    if (map.isEmpty())
        return nullptr;
    for (const QQuickItem *i = item; i; i = i->parentItem())
        if (ListTileClicks *s = map.value(i))
            return s;
    return nullptr;
}

void ListTileClicks::fire()
{
    Q_EMIT clicked();
}

ListTileClicks *ListTileScope::clicksAbove(QQuickItem *item) const
{
    return ListTileClicks::enclosing(item);
}
