/*
 * Shows a modal route over an area. The route is a full-area item that paints a barrier tinted by
 * progress, hosts a panel placed by a callback, and swallows pointer input meant for what lies
 * beneath. open moves the state from Idle to Entering and animates progress to 1; pop moves it to
 * Exiting and animates progress back to 0. When the animation finishes, the state becomes Shown or
 * Closed, and Closed also emits closed. Open routes sit in a shared list, and only the newest
 * active route of a window handles back keys, cycles Tab focus among its own items and pulls stray
 * focus back inside.
 */
#include "render/modal_route.h"

#include <QKeyEvent>
#include <QQuickWindow>
#include <QSGRectangleNode>
#include <QVariantAnimation>

#include <algorithm>
#include <vector>

namespace {

// Routes shown or entering, in the order they opened (the last is on top of its window).
std::vector<QPointer<ModalRoute>> &openRoutes()
{
    static std::vector<QPointer<ModalRoute>> routes;
    return routes;
}

// Removes this route and, in the same pass, any entries whose route was destroyed.
void forget(ModalRoute *route)
{
    auto &routes = openRoutes();
    routes.erase(std::remove_if(routes.begin(), routes.end(),
                                [route](const QPointer<ModalRoute> &r) { return !r || r == route; }),
                 routes.end());
}

bool isBackKey(const QKeyEvent &e)
{
    // Alt+Left counts only when Alt is the sole modifier, because the modifiers are compared for
    // equality.
    return e.key() == Qt::Key_Escape || e.key() == Qt::Key_Back ||
           (e.key() == Qt::Key_Left && e.modifiers() == Qt::AltModifier);
}

} // namespace

ModalRoute::ModalRoute(QQuickItem *owner, QQuickItem *area) : QQuickItem(owner)
{
    setFlag(ItemHasContents);
    setFlag(ItemIsFocusScope);
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptTouchEvents(true);
    setAcceptHoverEvents(true);
    setZ(1000);
    setVisible(false);
    setArea(area);
}

ModalRoute::~ModalRoute()
{
    forget(this);
    watchWindow(nullptr);
}

void ModalRoute::setArea(QQuickItem *area)
{
    // A null area falls back to the window's content item; with no window yet the area stays null
    // until itemChange supplies one on a scene change.
    if (!area && window())
        area = window()->contentItem();
    if (area == area_)
        return;
    // The old connections are dropped before the new area is followed, so a route never tracks two
    // areas at once.
    for (const QMetaObject::Connection &c : followed_)
        disconnect(c);
    followed_.clear();
    area_ = area;
    if (area_) {
        followed_.push_back(connect(area_, &QQuickItem::widthChanged, this, &ModalRoute::follow));
        followed_.push_back(connect(area_, &QQuickItem::heightChanged, this, &ModalRoute::follow));
        // The items between the route and the area may move within it (a layer that places its
        // children at its end under right-to-left text).
        for (QQuickItem *p = parentItem(); p && p != area_; p = p->parentItem()) {
            followed_.push_back(connect(p, &QQuickItem::xChanged, this, &ModalRoute::follow));
            followed_.push_back(connect(p, &QQuickItem::yChanged, this, &ModalRoute::follow));
        }
    }
    follow();
}

void ModalRoute::follow()
{
    if (!area_ || !parentItem())
        return;
    // The route is a child of its owner but must cover the area, so its position is the area's
    // origin mapped into the parent's coordinates.
    setPosition(parentItem()->mapFromItem(area_, QPointF(0, 0)));
    setSize(area_->size());
    place();
}

void ModalRoute::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange) {
        if (!area_ && data.window)
            setArea(data.window->contentItem());
        // If the route moves to another window while open, the key filter moves with it.
        if (isActive())
            watchWindow(data.window);
    }
}

void ModalRoute::setBarrierColor(const QColor &color)
{
    if (color == barrierColor_)
        return;
    barrierColor_ = color;
    update();
}

void ModalRoute::setTransition(Transition transition, int enterMs, int exitMs, const QEasingCurve &enterCurve,
                               const QEasingCurve &exitCurve)
{
    transition_ = transition;
    enterMs_ = std::max(0, enterMs);
    exitMs_ = std::max(0, exitMs);
    enterCurve_ = enterCurve;
    exitCurve_ = exitCurve;
}

void ModalRoute::setPanel(QQuickItem *panel, std::function<QRectF(QSizeF)> place)
{
    panel_ = panel;
    placePanel_ = std::move(place);
    if (panel_) {
        panel_->setParentItem(this);
        panel_->setTransformOrigin(QQuickItem::Center);
    }
    relayout();
}

void ModalRoute::relayout()
{
    place();
}

void ModalRoute::place()
{
    // placing_ stops re-entry when the callback itself leads back into place.
    if (!panel_ || !placePanel_ || placing_)
        return;
    placing_ = true;
    // The callback gets the route's size and returns the panel's rectangle in route coordinates;
    // the size is applied here and the position by the transition.
    panelRect_ = placePanel_(size());
    placing_ = false;
    panel_->setSize(panelRect_.size());
    applyTransition();
}

void ModalRoute::applyTransition()
{
    if (!panel_)
        return;
    const double p = progress_;
    switch (transition_) {
    case Transition::FadeScale:
        panel_->setPosition(panelRect_.topLeft());
        panel_->setOpacity(p);
        // At progress 0.5 the panel is half opaque at scale 0.95.
        panel_->setScale(0.9 + 0.1 * p);
        break;
    case Transition::CupertinoFadeScale:
        panel_->setPosition(panelRect_.topLeft());
        panel_->setOpacity(p);
        // Entering shrinks the panel from 1.3 to 1.0 (1.15 half way), but exiting keeps full scale
        // and only fades.
        panel_->setScale(state_ == State::Exiting || state_ == State::Closed ? 1.0 : 1.3 - 0.3 * p);
        break;
    case Transition::SlideUp: {
        // The panel travels far enough to leave the area. For a 200-high panel at y 500 in an
        // 800-high route, travel is max(200, 300) = 300, so at progress 0 the panel sits at y 800,
        // just below the bottom edge.
        const double travel = std::max(panelRect_.height(), height() - panelRect_.y());
        // The drag offset pushes the sheet down by the drag distance, on top of the transition.
        panel_->setPosition({panelRect_.x(), panelRect_.y() + dragOffset_ + (1 - p) * travel});
        break;
    }
    }
    update();
}

void ModalRoute::setDragOffset(double offset)
{
    // Offsets are never negative; adding 1 to both sides lets the fuzzy compare treat values at or
    // near zero as equal.
    offset = std::max(0.0, offset);
    if (qFuzzyCompare(offset + 1, dragOffset_ + 1))
        return;
    dragOffset_ = offset;
    applyTransition();
}

void ModalRoute::animateTo(double target, int ms, const QEasingCurve &curve)
{
    // The animation and its handlers are made once and reused; the finished handler covers both
    // directions by checking state_.
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            progress_ = v.toDouble();
            applyTransition();
            Q_EMIT progressChanged();
        });
        connect(animation_, &QVariantAnimation::finished, this, [this] {
            if (state_ == State::Entering) {
                state_ = State::Shown;
            } else if (state_ == State::Exiting) {
                state_ = State::Closed;
                setVisible(false);
                Q_EMIT closed();
            }
        });
    }
    animation_->stop();
    animation_->setStartValue(progress_);
    animation_->setEndValue(target);
    animation_->setEasingCurve(curve);
    // The part of the way still to go, in its share of the whole duration.
    animation_->setDuration(std::max(1, int(ms * std::abs(target - progress_))));
    // For example, popping at progress 0.4 with a 300 ms exit animates for 120 ms; the duration is
    // never below 1 ms.
    animation_->start();
}

void ModalRoute::open()
{
    // Only an Idle route opens, so a route that has been popped cannot open again.
    if (state_ != State::Idle)
        return;
    state_ = State::Entering;
    openRoutes().push_back(this);
    setVisible(true);
    follow();
    if (QQuickWindow *w = window()) {
        focusBefore_ = w->activeFocusItem();
        watchWindow(w);
    }
    forceActiveFocus(Qt::PopupFocusReason);
    animateTo(1, enterMs_, enterCurve_);
}

void ModalRoute::pop()
{
    if (state_ == State::Exiting || state_ == State::Closed)
        return;
    // Top position and focus are read before forget takes the route off the list, because isTop
    // would be false afterwards.
    const bool wasTop = isTop();
    const bool hadFocus = hasActiveFocus();
    state_ = State::Exiting;
    forget(this);
    watchWindow(nullptr);
    // The focus goes back to where it was before the route came, when nothing took it since.
    if (wasTop && hadFocus) {
        if (ModalRoute *below = topOf(window()))
            below->forceActiveFocus(Qt::PopupFocusReason);
        else if (focusBefore_ && focusBefore_->isVisible())
            focusBefore_->forceActiveFocus(Qt::PopupFocusReason);
    }
    // The exit starts where the route is, also mid-way through its entrance.
    if (progress_ <= 0) {
        // A route popped before its entrance moved at all closes at once, with no animation.
        state_ = State::Closed;
        setVisible(false);
        Q_EMIT closed();
        return;
    }
    animateTo(0, exitMs_, exitCurve_);
}

ModalRoute *ModalRoute::topOf(const QQuickWindow *window)
{
    const auto &routes = openRoutes();
    // The scan starts from the newest route, so the route opened most recently that is active on
    // that window wins.
    for (auto it = routes.rbegin(); it != routes.rend(); ++it)
        if (*it && (*it)->window() == window && (*it)->isActive())
            return *it;
    return nullptr;
}

bool ModalRoute::isTop() const
{
    return window() && topOf(window()) == this;
}

void ModalRoute::userDismiss()
{
    Q_EMIT dismissRequested();
    // dismissRequested is emitted even when the route is not dismissible, so the owner can react
    // to the attempt.
    if (dismissible_)
        pop();
}

// ---- pointer input: the barrier -------------------------------------------------------------

void ModalRoute::mousePressEvent(QMouseEvent *event)
{
    // Every press is accepted, so no pointer input reaches the items under the barrier.
    event->accept();
    if (event->button() == Qt::BackButton) {
        userDismiss();
        return;
    }
    const bool onPanel = panel_ && panel_->contains(panel_->mapFromItem(this, event->position()));
    // A dismiss tap needs a left press off the panel and a release off the panel; a press that
    // starts on the panel and ends on the barrier does not dismiss.
    barrierPressed_ = !onPanel && event->button() == Qt::LeftButton;
}

void ModalRoute::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const bool tap = barrierPressed_ && contains(event->position()) &&
                     !(panel_ && panel_->contains(panel_->mapFromItem(this, event->position())));
    barrierPressed_ = false;
    if (tap && isActive())
        userDismiss();
}

void ModalRoute::touchEvent(QTouchEvent *event)
{
    event->accept();
    if (event->points().size() != 1)
        return;
    const QEventPoint &p = event->points().front();
    const bool onPanel = panel_ && panel_->contains(panel_->mapFromItem(this, p.position()));
    if (p.state() == QEventPoint::Pressed)
        barrierPressed_ = !onPanel;
    else if (p.state() == QEventPoint::Released) {
        const bool tap = barrierPressed_ && !onPanel && contains(p.position());
        barrierPressed_ = false;
        if (tap && isActive())
            userDismiss();
    }
}

void ModalRoute::wheelEvent(QWheelEvent *event)
{
    // Wheel events are taken here so the page beneath does not scroll.
    event->accept();
}

void ModalRoute::hoverMoveEvent(QHoverEvent *event)
{
    event->accept();
}

// ---- keyboard: back keys and the focus trap -------------------------------------------------

void ModalRoute::watchWindow(QQuickWindow *window)
{
    if (watched_ == window)
        return;
    if (watched_) {
        watched_->removeEventFilter(this);
        disconnect(watched_, nullptr, this, nullptr);
    }
    watched_ = window;
    if (!watched_)
        return;
    // Filters installed later run first: the route sees keys before the page does.
    watched_->installEventFilter(this);
    connect(watched_, &QQuickWindow::activeFocusItemChanged, this, [this] {
        if (!watched_ || !isTop())
            return;
        QQuickItem *focus = watched_->activeFocusItem();
        // While the route is on top, focus that lands outside it is pulled back to its first
        // focusable item, or to the route itself when it has none.
        if (focus && focus != this && !isAncestorOf(focus))
            trapFocus(true);
    });
}

bool ModalRoute::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watched_ && isTop()) {
        if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease) {
            auto *key = static_cast<QKeyEvent *>(event);
            // The releases of keys whose presses the route consumed are taken too, so the page
            // never sees an unmatched release.
            if (isBackKey(*key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                return true;
        }
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::BackButton) {
            userDismiss();
            return true;
        }
    }
    return QQuickItem::eventFilter(watched, event);
}

bool ModalRoute::handleKey(QKeyEvent *event)
{
    if (isBackKey(*event)) {
        // A held back key dismisses once, on its first press; the repeats are still consumed.
        if (!event->isAutoRepeat())
            userDismiss();
        return true;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        trapFocus(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
        return true;
    }
    return false;
}

void ModalRoute::trapFocus(bool forward)
{
    // The focusable items inside the route, in the window's focus chain order.
    std::vector<QQuickItem *> inside;
    QQuickItem *start = this;
    QQuickItem *item = start->nextItemInFocusChain(true);
    // The guard bounds the walk in case the focus chain never returns to the route.
    for (int guard = 0; item && item != start && guard < 10000; ++guard) {
        if (isAncestorOf(item))
            inside.push_back(item);
        else if (!inside.empty())
            break; // the chain follows the item tree: the route's items come in one run
        item = item->nextItemInFocusChain(true);
    }
    if (inside.empty()) {
        forceActiveFocus(Qt::TabFocusReason);
        return;
    }
    QQuickItem *current = window() ? window()->activeFocusItem() : nullptr;
    const auto at = std::find(inside.begin(), inside.end(), current);
    QQuickItem *next = nullptr;
    // From outside the route, forward goes to the first item and backward to the last. Inside, the
    // ends wrap: Tab on the last of three items goes to the first.
    if (at == inside.end())
        next = forward ? inside.front() : inside.back();
    else if (forward)
        next = std::next(at) == inside.end() ? inside.front() : *std::next(at);
    else
        next = at == inside.begin() ? inside.back() : *std::prev(at);
    next->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// ---- the barrier's paint --------------------------------------------------------------------

QSGNode *ModalRoute::updatePaintNode(QSGNode *old, UpdatePaintNodeData *)
{
    QColor c = barrierColor_;
    // The barrier's alpha scales with progress, so a color at alpha 0.5 paints at 0.25 half way
    // through the entrance.
    c.setAlphaF(float(c.alphaF() * std::clamp(progress_, 0.0, 1.0)));
    // A fully transparent barrier drops its node, and a later paint makes a new one.
    if (c.alpha() == 0 || !window()) {
        delete old;
        return nullptr;
    }
    auto *node = static_cast<QSGRectangleNode *>(old);
    if (!node)
        node = window()->createRectangleNode();
    node->setRect(boundingRect());
    node->setColor(c);
    return node;
}
