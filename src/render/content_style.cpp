/*
 * Keeps a process-wide map from items to their ContentStyle, so text and icon styles can be
 * inherited down the item tree. A style is created on demand as a QObject child of its item. It
 * registers itself on creation and unregisters when destroyed, which happens along with its item.
 * at() walks up from an item and takes each value from the nearest scope that sets it. set()
 * stores new values and notifies the outermost ControlWidgets below the item.
 */
#include "render/content_style.h"

#include "render/control_widget.h"

#include <QHash>
#include <QQuickItem>

#include <vector>

namespace {

// The scopes by the item they are set on.
QHash<const QQuickItem *, ContentStyle *> &scopes()
{
    static QHash<const QQuickItem *, ContentStyle *> map;
    return map;
}

} // namespace

ContentStyle::ContentStyle(QQuickItem *item) : QObject(item), item_(item)
{
    scopes().insert(item, this);
}

ContentStyle::~ContentStyle()
{
    scopes().remove(item_);
}

ContentStyle *ContentStyle::on(QQuickItem *item, bool create)
{
    if (!item)
        return nullptr;
    if (ContentStyle *s = scopes().value(item))
        return s;
    return create ? new ContentStyle(item) : nullptr;
}

ContentStyle::Values ContentStyle::at(const QQuickItem *item)
{
    Values out;
    const auto &map = scopes();
    // With no scopes at all, the walk up the parents is skipped.
    if (map.isEmpty())
        return out;
    for (const QQuickItem *i = item; i; i = i->parentItem()) {
        const ContentStyle *s = map.value(i);
        if (!s)
            continue;
        // Nearer scopes win: a value is taken only if no closer item has already supplied it.
        if (!out.textStyle)
            out.textStyle = s->values_.textStyle;
        if (!out.iconColor)
            out.iconColor = s->values_.iconColor;
        if (!out.iconSize)
            out.iconSize = s->values_.iconSize;
        // The walk stops as soon as all three values are found.
        if (out.textStyle && out.iconColor && out.iconSize)
            break;
    }
    return out;
}

void ContentStyle::set(Values values)
{
    // Equal values trigger no restyle.
    if (values == values_)
        return;
    values_ = std::move(values);
    restyleBelow();
}

void ContentStyle::restyleBelow()
{
    // The outermost ControlWidgets below the item; each passes the change on to its own subtree.
    const QList<QQuickItem *> top = item_->childItems();
    std::vector<QQuickItem *> stack(top.begin(), top.end());
    while (!stack.empty()) {
        QQuickItem *i = stack.back();
        stack.pop_back();
        if (auto *w = qobject_cast<ControlWidget *>(i)) {
            w->inheritedThemeChanged();
            continue;
        }
        // Items that are not widgets are only passed through: their children are pushed, so
        // widgets nested inside plain items are still reached.
        const QList<QQuickItem *> children = i->childItems();
        stack.insert(stack.end(), children.begin(), children.end());
    }
}
