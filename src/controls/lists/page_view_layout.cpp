/*
 * Lays out a PageView's pages as equal slots along the scroll axis and keeps the page in view in
 * step with a PageController and the control's "selected_index". readSettings makes a controller
 * or queues a jump. layoutItems applies that jump once the viewport has a size, builds and places
 * the pages near the viewport, reports the page and settles a pending snap. Flicks, wheel notches,
 * keys and the program's methods all go through goTo, which has the controller animate the
 * flickable's contentX or contentY.
 */
#include "page_view_layout.h"

#include "kit/kit_tokens.h"
#include "list_keys.h"
#include "list_reversal.h"
#include "models/control.h"
#include "models/method_call.h"
#include "page_controller.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/log.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>

PageViewLayout::PageViewLayout(QQuickItem *parent) : LazyItemsLayout(parent)
{
    // Each item is one unit in slots_, so its totals and offsets count pages, not pixels.
    // pageCount rounds the total, and startOfItem multiplies an offset by the page extent.
    slots_.setEstimate(1);
}

LazyItemsLayout::Axis PageViewLayout::readSettings(const Control &control)
{
    const PageViewSettings settings = PageViewSettings::read(control);
    // A new controller is made when there is none, or when "keep_page" or "viewport_fraction"
    // changed. Otherwise only a "selected_index" that differs from reported_ queues a jump.
    // Because notePage sets reported_ before writing "selected_index", a read that returns the
    // value it wrote matches reported_ and queues nothing.
    if (!controller_ || settings.keepPage != controller_->keepPage() ||
        settings.viewportFraction != controller_->viewportFraction()) {
        // A new controller, at "selected_index".
        delete controller_;
        controller_ = new PageController(settings.viewportFraction, settings.keepPage, settings.selectedIndex, this);
        reported_ = settings.selectedIndex;
        jump_ = settings.selectedIndex;
    } else if (settings.selectedIndex != reported_) {
        // The Python program chose a page: show it without animation.
        reported_ = settings.selectedIndex;
        jump_ = settings.selectedIndex;
    }
    settings_ = settings;
    return {settings_.horizontal, settings_.reverse, EdgeInsets{}, settings_.clip};
}

ScrollbarConfiguration PageViewLayout::defaultScrollbar() const
{
    // Pages show where they are by themselves: no scrollbar.
    ScrollbarConfiguration bar;
    bar.mode = ScrollMode::Hidden;
    bar.thickness = 0;
    return bar;
}

double PageViewLayout::pageExtent() const
{
    return controller_ ? controller_->pageExtent(viewport()) : viewport();
}

int64_t PageViewLayout::pageCount() const
{
    return int64_t(std::llround(slots_.total()));
}

double PageViewLayout::offsetOfPage(int64_t page) const
{
    const double offset = controller_ ? controller_->offsetOf(double(page), viewport()) : 0;
    return std::clamp(offset, 0.0, scroller_ ? scroller_->maxExtent() : 0.0);
}

int64_t PageViewLayout::currentPage() const
{
    const int64_t n = pageCount();
    if (!controller_ || n == 0 || pageExtent() <= 0)
        return reported_;
    // The controller's fractional page is rounded to the nearest and kept within 0 to n − 1, e.g.
    // 1.6 gives page 2.
    return std::clamp<int64_t>(std::llround(controller_->pageAt(logicalOffset(), viewport())), 0, n - 1);
}

double PageViewLayout::startOfItem(int row) const
{
    return padStart() + std::llround(slots_.offsetOf(row)) * pageExtent();
}

void PageViewLayout::scrollerMade()
{
    connect(flick_, SIGNAL(draggingChanged()), this, SLOT(onDraggingChanged()));
    connect(flick_, SIGNAL(flickStarted()), this, SLOT(onFlickStarted()));
    connect(flick_, SIGNAL(movementEnded()), this, SLOT(onMovementEnded()));
}

void PageViewLayout::onMovementEnded()
{
    // Settled in the next layout, once the offset is final.
    snapPending_ = true;
    polish();
}

void PageViewLayout::onDraggingChanged()
{
    if (flick_->property("dragging").toBool())
        dragStart_ = offset();
}

int64_t PageViewLayout::turnFrom() const
{
    // While a turn is still animating, a further turn counts from its target. So two quick wheel
    // notches go two pages on, rather than to the same next page twice.
    return turnTo_ && controller_ && controller_->animating() ? *turnTo_ : currentPage();
}

void PageViewLayout::onFlickStarted()
{
    // A flick turns one page in its direction, from where the drag left the view.
    if (!settings_.snap || !controller_ || pageExtent() <= 0)
        return;
    const double at = controller_->pageAt(logicalOffset(), viewport());
    const bool forward = offset() > dragStart_;
    // Forward goes to the page after the one at or before at, and backward to the page before the
    // one at or after it. At 2.3, forward gives 3 and backward 2; at 2.0 they give 3 and 1. The
    // 1e-6 lets an offset a hair below a boundary, such as 1.9999999, count as that page.
    const int64_t page = forward ? int64_t(std::floor(at + 1e-6)) + 1 : int64_t(std::ceil(at - 1e-6)) - 1;
    turnTo_ = std::clamp<int64_t>(page, 0, std::max<int64_t>(0, pageCount() - 1));
    goTo(*turnTo_, Micros(kit::kMediumDuration2 * 1000), kit::standardEasing(), std::nullopt);
}

bool PageViewLayout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != flick_ || event->type() != QEvent::Wheel || !settings_.snap)
        return LazyItemsLayout::eventFilter(watched, event);
    // A mouse wheel's notches turn pages; a touchpad's scroll (pixels, in phases) moves the view
    // and settles like a drag.
    auto *wheel = static_cast<QWheelEvent *>(event);
    // Returning false without accepting lets the flickable scroll by the pixels itself; the end of
    // that movement then queues a snap.
    if (wheel->phase() != Qt::NoScrollPhase || !wheel->pixelDelta().isNull())
        return false;
    const QPoint angle = wheel->angleDelta();
    const int turn = axis_.horizontal && angle.x() != 0 ? angle.x() : angle.y();
    if (turn == 0)
        return false;
    // Turns are summed in eighths of a degree and spent in whole notches of 120. Three events of
    // -40 make one notch on the third. A sum of -200 gives one notch with -80 kept, since the
    // division truncates toward zero.
    wheelAngle_ += turn;
    const int notches = wheelAngle_ / 120;
    wheelAngle_ -= notches * 120;
    if (notches != 0) {
        // Down (or right): the next page.
        turnTo_ = std::clamp<int64_t>(turnFrom() - notches, 0, std::max<int64_t>(0, pageCount() - 1));
        goTo(*turnTo_, Micros(kit::kMediumDuration2 * 1000), kit::standardEasing(), std::nullopt);
    }
    event->accept();
    return true;
}

void PageViewLayout::layoutItems()
{
    if (!wheelWatched_ && flick_) {
        // After the reversal's filter (installed with the scroll view), so this one sees the
        // wheel first, as the user turned it.
        flick_->installEventFilter(this);
        wheelWatched_ = true;
    }
    // Worked example: viewport 800 and fraction 0.8 give page 640 and pad 80. Page 2 then starts
    // at 80 + 1280 = 1360 in the content, and offsetOf(2) = 1280 shows it from 80 to 720, centred.
    const double view = viewport(), page = pageExtent();
    // With "pad_ends", room before the first page and after the last to centre them.
    const double pad = settings_.padEnds ? std::max(0.0, (view - page) / 2) : 0;
    axis_.padding = settings_.horizontal ? EdgeInsets{pad, 0, pad, 0} : EdgeInsets{0, pad, 0, pad};
    setContentExtent(view, std::max(2 * pad + slots_.total() * page, view));
    // A queued jump waits until the viewport has a size and the flickable is still. The
    // controller's animation is stopped first, so it cannot carry the view off the page
    // afterwards.
    if (jump_ && view > 0 && !moving()) {
        controller_->stop();
        setOffset(offsetOfPage(*jump_));
        jump_.reset();
    }
    // The pages that meet the viewport, and with "implicit_scrolling" one more on either side.
    const double cache = settings_.implicitScrolling ? page : 0;
    // low and high bound the visible range, plus the cache, measured from the first page's start.
    // With the numbers above and offset 1280, low = 1200 and high = 2000, giving from = 1 and to =
    // 4. Pages 1 and 3 each show 80 pixels at the ends.
    const double low = logicalOffset() - pad - cache, high = logicalOffset() - pad + view + cache;
    int64_t from = 0, to = 1;
    if (page > 0) {
        from = std::max<int64_t>(0, int64_t(std::floor(low / page)));
        to = std::max<int64_t>(from, int64_t(std::ceil(high / page)));
    }
    const BoxConstraints tight = box::tight(sizeOf(page, crossOf(size())));
    buildSlots(slots_, from, to, tight);

    // Slot positions advance only past widgets that take space, so a hidden item leaves no gap.
    int64_t slot = firstBuiltSlot(slots_);
    for (ControlWidget *w : built_) {
        if (!w->takesSpace())
            continue;
        const double main = pad + double(slot) * page;
        w->setPosition(pointAt(reversal_->mirrored(main, page), 0));
        w->setSize(sizeOf(page, crossOf(size())));
        ++slot;
    }
    notePage();
    if (snapPending_ && !moving()) {
        snapPending_ = false;
        snap();
    }
}

void PageViewLayout::notePage()
{
    // Nothing is reported while a jump is queued, because the offset does not yet show the jumped
    // page. Nothing is reported either without a control or while there is no page to measure.
    if (jump_ || !control_ || pageCount() == 0 || pageExtent() <= 0)
        return;
    const int64_t page = currentPage();
    if (page == reported_)
        return;
    // reported_ is updated before the write, so readSettings sees the written "selected_index" as
    // already reported and queues no jump.
    reported_ = page;
    ValueMap values;
    values.insert(MapKey("selected_index"), Value(page));
    updateProperties(*control_, values);
    triggerEvent(*control_, QStringLiteral("change"), Value(page));
}

void PageViewLayout::snap()
{
    // No snap while the controller animates, so a turn begun by a flick or the wheel is not
    // redirected to the nearest page midway.
    if (!settings_.snap || !controller_ || controller_->animating() || pageExtent() <= 0)
        return;
    const double target = offsetOfPage(currentPage());
    if (std::abs(target - offset()) < 0.5)
        return;
    controller_->animate(flick_, axis_.horizontal ? "contentX" : "contentY", target,
                         Micros(kit::kMediumDuration2 * 1000), kit::standardEasing());
}

void PageViewLayout::goTo(int64_t page, Micros duration, const QEasingCurve &curve, std::optional<MethodReply> reply)
{
    const int64_t n = pageCount();
    // With nothing to animate, the reply is resolved at once so the call is still answered.
    if (!controller_ || !flick_ || n == 0) {
        if (reply)
            reply->resolve();
        return;
    }
    page = std::clamp<int64_t>(page, 0, n - 1);
    if (moving())
        QMetaObject::invokeMethod(flick_, "cancelFlick");
    controller_->animate(flick_, axis_.horizontal ? "contentX" : "contentY", offsetOfPage(page), duration, curve,
                         std::move(reply));
}

void PageViewLayout::jumpTo(double offset)
{
    if (!controller_ || !flick_)
        return;
    // The running animation is stopped first, or it would go on moving the view after the jump.
    // The offset is in pixels and is clamped to the scrollable range.
    controller_->stop();
    setOffset(std::clamp(offset, 0.0, scroller_->maxExtent()));
}

void PageViewLayout::handleMethod(const QString &name, const Value &args, const MethodReply &reply)
{
    qCDebug(lcControls).noquote().nospace()
        << "PageView." << name << "(" << QString::fromStdString(args.toDebugString()) << ")";
    static const ValueMap none;
    const ValueMap &a = args.isMap() ? args.map() : none;
    const Micros duration = parseDuration(a["duration"], settings_.animationDuration);
    const QEasingCurve curve = toEasingCurve(parseCurve(a["curve"], settings_.animationCurve));
    // Index and value: an integer, and a number.
    const Value &index = a["index"];
    if (name == u"go_to_page") {
        if (index.isInt())
            goTo(index.toInt(), duration, curve, reply);
        else
            reply.resolve();
    } else if (name == u"jump_to_page") {
        // Answered at once whatever the index; the move itself takes no time.
        if (index.isInt())
            goTo(index.toInt(), Micros(0), curve, std::nullopt);
        reply.resolve();
    } else if (name == u"jump_to") {
        if (const std::optional<double> value = parseDouble(a["value"]); value && a["value"].isNumber())
            jumpTo(*value);
        reply.resolve();
    } else if (name == u"next_page") {
        goTo(currentPage() + 1, duration, curve, reply);
    } else if (name == u"previous_page") {
        goTo(currentPage() - 1, duration, curve, reply);
    } else {
        reply.reject(QStringLiteral("Unknown PageView method: ") + name);
    }
}

void PageViewLayout::keyPressEvent(QKeyEvent *event)
{
    const double page = pageExtent();
    if (!scroller_ || !flick_ || page <= 0) {
        event->ignore();
        return;
    }
    // The keys of a list, a page at a time: the arrows and Page Up/Down turn one page, Home and
    // End go to the first and the last.
    ListKeyGeometry g;
    g.horizontal = axis_.horizontal;
    g.reversed = axis_.reverse;
    g.offset = offsetOfPage(currentPage());
    g.maxOffset = scroller_->maxExtent();
    g.viewport = 2 * page;
    g.line = page;
    const std::optional<double> target = listKeyTarget(event->key(), event->modifiers(), g);
    if (!target) {
        event->ignore();
        return;
    }
    event->accept();
    // For keys isListEndKey accepts, the last page is taken directly. Otherwise the target offset
    // is divided by the page extent and rounded, e.g. 1920 / 640 gives page 3.
    const int64_t to = isListEndKey(event->key()) ? pageCount() - 1 : std::llround(*target / page);
    goTo(to, Micros(kit::kMediumDuration2 * 1000), kit::standardEasing(), std::nullopt);
}

int PageViewLayout::accessibleItemCount() const
{
    return slots_.count() - slots_.hiddenCount();
}

QSizeF PageViewLayout::sizeFor(const BoxConstraints &c)
{
    constraints_ = c;
    const bool crossUnbounded = axis_.horizontal ? !box::boundedHeight(c) : !box::boundedWidth(c);
    if (crossUnbounded) {
        const QString side = axis_.horizontal ? QStringLiteral("height") : QStringLiteral("width");
        failUnboundedUnlessSized(axis_.horizontal ? "height" : "width",
                                 QStringLiteral("Error displaying PageView: %1 is unbounded.").arg(side),
                                 QStringLiteral("Set a fixed %1, a non-zero expand, or place it inside a control "
                                                "with bounded %1.")
                                     .arg(side));
    }
    // Pages fill the space given; along an unbounded axis there is none to fill.
    const double w = box::boundedWidth(c) ? c.maxWidth : 0, h = box::boundedHeight(c) ? c.maxHeight : 0;
    // Each bounded axis takes its maximum, and an unbounded one starts at 0, which constrain then
    // fits into the constraints.
    return c.constrain({w, h});
}
