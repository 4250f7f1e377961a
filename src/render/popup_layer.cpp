/*
 * Places popups inside the window and keeps the stack of open popups for each window. A PopupLayer
 * is made on first use as the window's child and filters the window's mouse presses. open() puts a
 * popup on the content item, with a z that grows with its depth in the stack. close() takes off a
 * popup with everything above it, topmost first, hiding each one and scheduling its deletion. The
 * stack holds guarded pointers, so deleted or already closed entries are pruned before each use.
 */
#include "render/popup_layer.h"

#include <QMouseEvent>
#include <QQuickWindow>

#include <algorithm>

namespace {

// Above the page and everything the page stacks over its content.
constexpr double kPopupZ = 20000;

// Where a box of `extent` starts along one axis: at `preferred`, else at `fallback` when that
// fits, else moved inside [low, high].
double fitAxis(double preferred, double fallback, double extent, double low, double high)
{
    // The preferred start counts only if the whole extent fits between low and high: with
    // preferred 700, extent 200 and high 800 it fails, and the fallback is tried.
    if (preferred + extent <= high && preferred >= low)
        return preferred;
    if (fallback + extent <= high && fallback >= low)
        return fallback;
    // When neither side fits, the preferred start is clamped: with low 0, high 800, extent 200 and
    // preferred 700, the box starts at 600.
    return std::max(low, std::min(preferred, high - extent));
}

} // namespace

QRectF placePopup(QSizeF size, const QRectF &anchor, const QRectF &bounds, PopupPlacement placement)
{
    // The box is first cut to the bounds, so its extent never exceeds the range and the clamp in
    // fitAxis always lands the box inside.
    const double w = std::min(size.width(), bounds.width());
    const double h = std::min(size.height(), bounds.height());
    double x = 0, y = 0;
    switch (placement) {
    case PopupPlacement::Below:
        // The horizontal fallback lines up the box's right edge with the anchor's right edge.
        x = fitAxis(anchor.left(), anchor.right() - w, w, bounds.left(), bounds.right());
        // For Below the vertical fallback is above the anchor, with the box's bottom at the
        // anchor's top.
        y = fitAxis(anchor.bottom(), anchor.top() - h, h, bounds.top(), bounds.bottom());
        break;
    case PopupPlacement::Over:
        x = fitAxis(anchor.left(), anchor.right() - w, w, bounds.left(), bounds.right());
        y = fitAxis(anchor.top(), anchor.bottom() - h, h, bounds.top(), bounds.bottom());
        break;
    case PopupPlacement::Beside:
        // For Beside the fallback puts the box's right edge at the anchor's left edge.
        x = fitAxis(anchor.right(), anchor.left() - w, w, bounds.left(), bounds.right());
        y = fitAxis(anchor.top(), anchor.bottom() - h, h, bounds.top(), bounds.bottom());
        break;
    case PopupPlacement::At:
        // For At the fallbacks end the box at the point, to its left or above it.
        x = fitAxis(anchor.left(), anchor.left() - w, w, bounds.left(), bounds.right());
        y = fitAxis(anchor.top(), anchor.top() - h, h, bounds.top(), bounds.bottom());
        break;
    }
    return QRectF(x, y, w, h);
}

// ---- Popup ------------------------------------------------------------------------------------

Popup::Popup(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, false);
}

Popup::~Popup() = default;

bool Popup::holdsScenePoint(QPointF scene) const
{
    // The popup's own rectangle is tested in local coordinates; an excluded item counts only while
    // it still exists and is visible.
    if (QRectF(QPointF(0, 0), size()).contains(mapFromScene(scene)))
        return true;
    for (const QPointer<QQuickItem> &item : excluded_)
        if (item && item->isVisible() && QRectF(QPointF(0, 0), item->size()).contains(item->mapFromScene(scene)))
            return true;
    return false;
}

void Popup::close(CloseReason reason)
{
    if (!open_)
        return;
    if (QQuickWindow *w = window()) {
        PopupLayer::of(w)->close(this, reason);
        return;
    }
    open_ = false;
    Q_EMIT closed(reason);
    deleteLater();
}

// ---- PopupLayer -------------------------------------------------------------------------------

PopupLayer::PopupLayer(QQuickWindow *window) : QObject(window), window_(window)
{
    // The filter sees presses on the window before its items do; eventFilter answers false, so
    // each press still reaches them.
    window_->installEventFilter(this);
}

PopupLayer *PopupLayer::of(QQuickWindow *window)
{
    if (auto *layer = window->findChild<PopupLayer *>(QString(), Qt::FindDirectChildrenOnly))
        return layer;
    return new PopupLayer(window);
}

void PopupLayer::prune()
{
    stack_.erase(std::remove_if(stack_.begin(), stack_.end(), [](const QPointer<Popup> &p) { return !p || !p->open_; }),
                 stack_.end());
}

void PopupLayer::open(Popup *popup, Popup *parent)
{
    prune();
    if (parent) {
        // When parent is absent from the stack or already on top, nothing closes and the popup is
        // simply stacked last.
        const auto it = std::find(stack_.begin(), stack_.end(), parent);
        // Closing the entry just above parent also closes everything over it, so each level keeps
        // at most one cascade.
        if (it != stack_.end() && it + 1 != stack_.end())
            close(*(it + 1), Popup::CloseReason::Replaced);
    } else {
        closeAll(Popup::CloseReason::Replaced);
    }
    prune();
    popup->setParentItem(window_->contentItem());
    // A later popup paints over the earlier ones: the third one on the stack gets z 20002.
    popup->setZ(kPopupZ + double(stack_.size()));
    popup->open_ = true;
    stack_.emplace_back(popup);
}

void PopupLayer::close(Popup *popup, Popup::CloseReason reason)
{
    prune();
    const auto it = std::find(stack_.begin(), stack_.end(), popup);
    if (it == stack_.end())
        return;
    // The topmost first, so a submenu closes before its menu.
    std::vector<QPointer<Popup>> closing(it, stack_.end());
    // The tail leaves the stack before any closed signal, so handlers that reach the layer see it
    // already without these popups.
    stack_.erase(it, stack_.end());
    for (auto c = closing.rbegin(); c != closing.rend(); ++c) {
        Popup *p = *c;
        if (!p || !p->open_)
            continue;
        p->open_ = false;
        p->setVisible(false);
        Q_EMIT p->closed(reason);
        // Deletion waits for the event loop, so the popup outlives the event that is closing it.
        p->deleteLater();
    }
}

void PopupLayer::closeAll(Popup::CloseReason reason)
{
    prune();
    // Closing the bottom entry closes the whole stack with it.
    if (!stack_.empty())
        close(stack_.front(), reason);
}

std::vector<Popup *> PopupLayer::openPopups() const
{
    std::vector<Popup *> out;
    for (const QPointer<Popup> &p : stack_)
        if (p && p->open_)
            out.push_back(p);
    return out;
}

Popup *PopupLayer::top() const
{
    const std::vector<Popup *> open = openPopups();
    return open.empty() ? nullptr : open.back();
}

bool PopupLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::MouseButtonPress) {
        const QPointF scene = static_cast<QMouseEvent *>(event)->scenePosition();
        const std::vector<Popup *> open = openPopups();
        // A press held by any open popup, even a lower one, or by one of its excluded items keeps
        // every popup open.
        if (!open.empty() &&
            std::none_of(open.begin(), open.end(), [&](Popup *p) { return p->holdsScenePoint(scene); }))
            closeAll(Popup::CloseReason::OutsidePress);
    }
    return false;
}
