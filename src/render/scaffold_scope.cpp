/*
 * Finds the scaffold scope above an item and tracks the state it publishes: the set of scrolled
 * items under the body, whether there is a drawer and whether going back is possible. Each setter
 * emits changed only when its value actually changes.
 */
#include "render/scaffold_scope.h"

ScaffoldScope *ScaffoldScope::of(const QQuickItem *item)
{
    // The search starts at the parent, so an item that is itself a ScaffoldFrame gets the scope of
    // an enclosing frame.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto *frame = dynamic_cast<ScaffoldFrame *>(p))
            return frame->scaffoldScope();
    return nullptr;
}

void ScaffoldScope::setScrolled(const QQuickItem *item, bool scrolled)
{
    if (scrolled) {
        // Only the body's scrolling runs under the bars.
        if (!body_ || !(item == body_ || body_->isAncestorOf(item)))
            return;
        const bool before = scrolledUnder();
        scrolled_.insert(item);
        // Only the move from not scrolled under to scrolled under signals; further items that
        // scroll are added silently.
        if (!before)
            Q_EMIT changed();
    } else if (scrolled_.remove(item) && scrolled_.isEmpty()) {
        Q_EMIT changed();
    }
}

void ScaffoldScope::setHasDrawer(bool on)
{
    if (on == hasDrawer_)
        return;
    hasDrawer_ = on;
    Q_EMIT changed();
}

void ScaffoldScope::setCanGoBack(bool on)
{
    if (on == canGoBack_)
        return;
    canGoBack_ = on;
    Q_EMIT changed();
}
