/*
 * Shows one page per child control side by side and slides them to follow a tab controller's
 * fractional value, which a horizontal drag can also set. read finds the surrounding Tabs element
 * and its controller through follow, then matches the page widgets to the child list. layout gives
 * every page the view's height and a fraction of its width. placePages positions the pages from
 * the controller value and runs again on each valueChanged. press, move and release carry the
 * drag; they are fed both by the child-mouse filter and by the item's own mouse handlers.
 */
#include "controls/navigation/tab_bar_view_item.h"

#include "controls/navigation/tab_controller.h"
#include "controls/navigation/tabs_item.h"
#include "models/control.h"
#include "utils/log.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cmath>

TabBarViewItem::TabBarViewItem(QQuickItem *parent) : NavItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    // Child mouse events are filtered so that a drag that starts over a page's own controls still
    // reaches press and move.
    setFiltersChildMouseEvents(true);
}

void TabBarViewItem::follow(TabsItem *tabs)
{
    // Reconnects only when the Tabs element itself changes; a new controller on the same element
    // arrives through controllerChanged, which calls refresh.
    if (tabs != tabs_) {
        if (tabs_)
            disconnect(tabs_, nullptr, this, nullptr);
        tabs_ = tabs;
        if (tabs_)
            connect(tabs_, &TabsItem::controllerChanged, this, [this] { refresh(); });
    }
    TabController *ctl = tabs_ ? tabs_->controller() : nullptr;
    // The controller is compared on its own, so a replaced controller is picked up even when the
    // Tabs element stays the same.
    if (ctl == controller_)
        return;
    if (controller_)
        disconnect(controller_, nullptr, this, nullptr);
    controller_ = ctl;
    if (controller_)
        connect(controller_, &TabController::valueChanged, this, &TabBarViewItem::placePages);
}

void TabBarViewItem::read(Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "TabBarView build: " << c.id();
    follow(TabsItem::around(this));
    if (!controller_) {
        fail(QStringLiteral("TabBarView must be used within a Tabs control"));
        return;
    }
    // Clamped to 0.01 .. 1, so the page width stays positive and no page is wider than the view.
    fraction_ = std::clamp(getDouble(c, "viewport_fraction", 1.0), 0.01, 1.0);
    expands_ = parseExpand(plainValue(c, "expand"), 0) > 0;
    hasHeight_ = !plainValue(c, "height").isNull();
    setClip(getString(c, "clip_behavior").value_or("hardEdge").toLower() != u"none");
    const std::vector<Control *> controls = childControls(c, "controls");
    // Pages are matched to controls by position: extra trailing pages are retired, missing ones
    // are created, and a slot whose control differs is pointed at the new control.
    while (pages_.size() > controls.size()) {
        pages_.back()->retire();
        pages_.pop_back();
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        if (i == pages_.size())
            pages_.push_back(ControlWidget::create(controls[i], this));
        else if (pages_[i]->control() != controls[i])
            pages_[i]->setControl(controls[i]);
    }
}

QSizeF TabBarViewItem::layout(const BoxConstraints &constraints, bool place)
{
    // With no height from any source the pages cannot be sized; the error is queued to run after
    // this layout pass, and the smallest allowed size is returned meanwhile.
    if (!box::boundedHeight(constraints) && !hasHeight_ && !expands_) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                fail(QStringLiteral("Error displaying TabBarView: height is unbounded."),
                     QStringLiteral("Set a fixed height, a non-zero expand, or place it inside a control with bounded "
                                    "height."));
            },
            Qt::QueuedConnection);
        return constraints.constrain({0, 0});
    }
    const double w = box::boundedWidth(constraints) ? constraints.maxWidth : constraints.minWidth;
    const double h = box::boundedHeight(constraints) ? constraints.maxHeight : constraints.minHeight;
    const QSizeF size = constraints.constrain({w, h});
    if (place) {
        // Example: a view 400 wide with viewport_fraction 0.8 gives pages 320 wide.
        pageWidth_ = size.width() * fraction_;
        for (ControlWidget *p : pages_) {
            p->measure(box::tight({pageWidth_, size.height()}));
            p->setSize({pageWidth_, size.height()});
        }
        placePages();
    }
    return size;
}

void TabBarViewItem::placePages()
{
    const double value = controller_ ? controller_->value() : 0;
    const bool rtl = isRtl();
    // The current page in the middle of the view; the others beside it.
    const double first = (width() - pageWidth_) / 2;
    for (size_t i = 0; i < pages_.size(); ++i) {
        // With the 400/320 example, first is 40; at value 1.5, page 1 sits at 40 − 160 = −120 and
        // page 2 at 200, so half of each is in view.
        const double d = (double(i) - value) * pageWidth_;
        pages_[i]->setPosition({first + (rtl ? -d : d), 0});
        // Only pages more than a view plus a page away are hidden, which keeps both neighbours of
        // a fractional value drawn.
        pages_[i]->setVisible(std::abs(d) < width() + pageWidth_);
    }
}

// ---- swipes ---------------------------------------------------------------------------------------

bool TabBarViewItem::press(QPointF scenePos)
{
    // Refusing here lets the caller pass the press on; the start point, start value and clock are
    // what move and release work from.
    if (isDisabled() || !controller_)
        return false;
    pressed_ = true;
    dragging_ = false;
    pressAt_ = scenePos;
    pressValue_ = controller_->value();
    dragClock_.start();
    return true;
}

bool TabBarViewItem::move(QPointF scenePos)
{
    if (!pressed_ || !controller_ || pageWidth_ <= 0)
        return false;
    const QPointF d = scenePos - pressAt_;
    // A drag starts only once the pointer has moved further than the platform drag distance and
    // more across than up or down; until then move returns false and the page's controls keep the
    // events.
    if (!dragging_) {
        const int threshold = QGuiApplication::styleHints()->startDragDistance();
        if (std::abs(d.x()) <= threshold || std::abs(d.x()) <= std::abs(d.y()))
            return false;
        dragging_ = true;
        // The grab takes the rest of the gesture away from the child that got the press.
        grabMouse();
    }
    const double dx = isRtl() ? -d.x() : d.x();
    // Example: from value 0 with pages 320 wide, a 160 px drag to the left gives 0.5; the
    // controller clamps the result to the tab range.
    controller_->setDragValue(pressValue_ - dx / pageWidth_);
    return true;
}

void TabBarViewItem::release(QPointF scenePos)
{
    const bool dragged = dragging_;
    pressed_ = dragging_ = false;
    if (!dragged || !controller_ || pageWidth_ <= 0)
        return;
    // Mirrored in right-to-left, so a negative dx always means toward the next page.
    const double dx = (isRtl() ? -1 : 1) * (scenePos.x() - pressAt_.x());
    const double value = controller_->value();
    int target = int(std::lround(value));
    // A quick swipe turns to the next page in its direction even when it moved less than half.
    const double ms = std::max<qint64>(1, dragClock_.elapsed());
    // Speed is in pixels per millisecond, with at least 1 ms so there is no division by zero: 100
    // px in 150 ms is about 0.67, a quick swipe. The ±0.01 makes a whole pressValue_ turn one full
    // page: 1 gives 2 to the left and 0 to the right, while 1.3 gives 2 or 1.
    if (std::abs(dx) / ms > 0.5)
        target = int(dx < 0 ? std::ceil(pressValue_ + 0.01) : std::floor(pressValue_ - 0.01));
    // animateTo clamps the target, so a swipe past the first or last tab settles on that tab.
    controller_->animateTo(target);
}

bool TabBarViewItem::childMouseEventFilter(QQuickItem *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event)->scenePosition());
        return false; // the page's own controls still see the press
    // Once a drag is under way, true keeps the move from the child.
    case QEvent::MouseMove: return move(static_cast<QMouseEvent *>(event)->scenePosition());
    case QEvent::MouseButtonRelease:
        // A release that ends a drag is consumed so the child does not take it as a click;
        // otherwise the press is dropped and the child handles the release.
        if (dragging_) {
            release(static_cast<QMouseEvent *>(event)->scenePosition());
            return true;
        }
        pressed_ = false;
        return false;
    default: return false;
    }
}

void TabBarViewItem::mousePressEvent(QMouseEvent *event)
{
    // Ignoring a refused press lets it go on to the items below.
    if (!press(event->scenePosition()))
        event->ignore();
}

void TabBarViewItem::mouseMoveEvent(QMouseEvent *event)
{
    move(event->scenePosition());
}

void TabBarViewItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (dragging_)
        release(event->scenePosition());
    pressed_ = false;
}

void TabBarViewItem::mouseUngrabEvent()
{
    if (dragging_ && controller_) {
        // Taken away mid-drag: settle where it is nearest.
        dragging_ = pressed_ = false;
        controller_->animateTo(int(std::lround(controller_->value())));
    }
}
