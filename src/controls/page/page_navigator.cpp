// The page's navigator: one page per visible view, stacked in list order.

#include "backend/mivo_backend.h"
#include "controls/page/page_element.h"
#include "controls/page/page_media_reporter.h"
#include "controls/page/view_element.h"
#include "models/target_platform.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "utils/log.h"
#include "utils/theme.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

// The incoming transition's length; the outgoing one takes half, 150 ms.
constexpr int kTransitionMs = 300;

} // namespace

QString PageElement::routeOf(const Control &view)
{
    const Value &route = view.value("route");
    // A view without a string route is keyed by its id; for example, id 7 gives "7".
    return route.isString() ? route.toQString() : QString::number(view.id());
}

std::vector<Control *> PageElement::visibleViews() const
{
    // Without a control there are no views.
    return control_ ? childControls(*control_, "views") : std::vector<Control *>();
}

QStringList PageElement::shownRoutes() const
{
    QStringList out;
    for (const ViewPage &page : pages_)
        out << page.route;
    return out;
}

ControlWidget *PageElement::viewWidget(const QString &route) const
{
    for (const ViewPage &page : pages_)
        if (page.route == route)
            return page.widget;
    return nullptr;
}

bool PageElement::isTopView(const Control *view) const
{
    const auto views = visibleViews();
    // The top view is matched by pointer, while `isFirstView` compares ids.
    return !views.empty() && views.back() == view;
}

bool PageElement::isFirstView(const Control *view) const
{
    const auto views = visibleViews();
    return !views.empty() && views.front()->id() == view->id();
}

void PageElement::buildNavigator()
{
    if (!control_)
        return;
    qCDebug(lcControls).noquote() << QStringLiteral("Page navigator build: %1").arg(control_->id());
    std::vector<Control *> views = visibleViews();
    // The routes the program still lists; pop records for any other route are dropped below.
    QSet<QString> routes;
    for (Control *view : views)
        routes.insert(routeOf(*view));
    // Routes the program removed need no hiding or reporting any more.
    for (auto it = poppedRoutes_.begin(); it != poppedRoutes_.end();)
        it = routes.contains(*it) ? std::next(it) : poppedRoutes_.erase(it);
    for (auto it = reportedPops_.begin(); it != reportedPops_.end();)
        it = routes.contains(*it) ? std::next(it) : reportedPops_.erase(it);
    // A popped view disappears at once, even while the program still lists it.
    if (!poppedRoutes_.isEmpty())
        std::erase_if(views, [this](Control *v) { return poppedRoutes_.contains(routeOf(*v)); });

    // The previous top decides which leaving page gets the out transition.
    const QString oldTop = pages_.empty() ? QString() : pages_.back().route;
    std::vector<ViewPage> next;
    QSet<QString> made;
    next.reserve(views.size());
    // Widgets are reused by route and moved out of `pages_`, so what stays there afterwards went
    // away. A second view with an already-used route gets no page.
    for (Control *view : views) {
        const QString route = routeOf(*view);
        auto it = std::find_if(pages_.begin(), pages_.end(), [&](const ViewPage &p) { return p.route == route; });
        if (it != pages_.end() && it->widget) {
            // The same route bound to another control makes the widget switch controls.
            if (it->widget->control() != view)
                it->widget->setControl(view);
            next.push_back(std::move(*it));
            pages_.erase(it);
        } else if (std::none_of(next.begin(), next.end(), [&](const ViewPage &p) { return p.route == route; })) {
            // Two views with one route collide; the first one wins.
            next.push_back(ViewPage{route, makeViewWidget(view), {}});
            made.insert(route);
        }
    }
    // What is left went away: the top one leaves with its transition, the others at once.
    for (ViewPage &gone : pages_) {
        // Only the old top animates, and only when some view remains. For example, [a, b] → [a]
        // fades b out, while [a, b] → [] retires b at once.
        if (gone.route == oldTop && !next.empty())
            animateOut(std::move(gone));
        else
            gone.widget->retire();
    }
    pages_ = std::move(next);

    // No routes have been recorded before the first build that shows a view.
    const bool first = !lastViewRoutes_.has_value();
    if (!pages_.empty()) {
        // The first views appear as they are; a view pushed later comes in with the transition.
        if (!first && made.contains(pages_.back().route))
            animateIn(pages_.back());
        // Recorded only when there are pages, so an empty start still counts as first until views
        // appear.
        lastViewRoutes_ = shownRoutes().join(u',');
    }
    // The boot reporter exists exactly while there are no pages.
    showBootPage(pages_.empty());
    restack();
    // The layout itself happens in `updatePolish`.
    polish();
    Q_EMIT navigatorChanged();
}

ControlWidget *PageElement::makeViewWidget(Control *view)
{
    return ControlWidget::create(view, this);
}

void PageElement::animateIn(ViewPage &page)
{
    // Without a theme the transition is Zoom.
    const PageTransition kind = effectiveTheme_
                                    ? effectiveTheme_->theme().pageTransitions.forPlatform(hostTargetPlatform())
                                    : PageTransition::Zoom;
    if (kind == PageTransition::None)
        return;
    ControlWidget *w = page.widget;
    // The group is a child of the widget, so it is deleted with the widget.
    auto *group = new QParallelAnimationGroup(w);
    auto add = [&](const char *property, QVariant from, QVariant to) {
        auto *a = new QPropertyAnimation(w, property, group);
        a->setDuration(kTransitionMs);
        a->setEasingCurve(QEasingCurve::OutCubic);
        a->setStartValue(from);
        a->setEndValue(to);
        group->addAnimation(a);
    };
    // Offsets follow the page size; for example, Cupertino on a page 400 wide slides x from 400 to
    // 0.
    const double wdt = width(), hgt = height();
    // A full-screen dialog comes up from the bottom where pages slide in from the side.
    // (Read leniently: this runs from the navigator's signal handlers.)
    const bool dialog = w->target() && w->target()->value("fullscreen_dialog").isBool() &&
                        w->target()->value("fullscreen_dialog").toBool();
    switch (kind) {
    case PageTransition::Cupertino:
        if (dialog)
            add("y", hgt, 0.0);
        else
            add("x", wdt, 0.0);
        break;
    case PageTransition::FadeUpwards:
        add("y", hgt * 0.25, 0.0);
        add("opacity", 0.0, 1.0);
        break;
    case PageTransition::OpenUpwards:
        add("y", hgt * 0.1, 0.0);
        add("opacity", 0.0, 1.0);
        break;
    default:
        add("scale", 0.85, 1.0);
        add("opacity", 0.0, 1.0);
        break;
    }
    w->setTransformOrigin(QQuickItem::Center);
    // All the group's animations run together, so the first one's state stands for the group in
    // `restack` and `updatePolish`.
    page.animation = qobject_cast<QPropertyAnimation *>(group->animationAt(0));
    // Once the transition is over, the position is reset and the views below are hidden again.
    connect(group, &QAbstractAnimation::finished, this, [this, w] {
        w->setPosition({0, 0});
        restack();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageElement::animateOut(ViewPage page)
{
    ControlWidget *w = page.widget;
    // `leaving_` keeps the widget sized by `updatePolish` while it fades.
    leaving_.push_back(w);
    auto *group = new QParallelAnimationGroup(w);
    auto *fade = new QPropertyAnimation(w, "opacity", group);
    // With no start value set, the animations run from the widget's current opacity and scale.
    fade->setDuration(kTransitionMs / 2);
    fade->setEndValue(0.0);
    group->addAnimation(fade);
    auto *scale = new QPropertyAnimation(w, "scale", group);
    scale->setDuration(kTransitionMs / 2);
    scale->setEndValue(0.95);
    group->addAnimation(scale);
    // 1000 places the leaving widget above the stacked pages, whose z is their index.
    w->setZ(1000);
    // `leaving_` is cleaned even if the widget has been deleted meanwhile.
    QPointer<ControlWidget> guard(w);
    connect(group, &QAbstractAnimation::finished, this, [this, guard] {
        std::erase(leaving_, guard.data());
        if (guard)
            guard->retire();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void PageElement::showBootPage(bool on)
{
    // Without views the page still reports its size, which the registration waits for.
    if (on && !bootMedia_)
        bootMedia_ = new PageMediaReporter(this);
    else if (!on && bootMedia_) {
        // Deleted later because a queued check of the reporter may still be pending.
        bootMedia_->deleteLater();
        bootMedia_ = nullptr;
    }
}

void PageElement::restack()
{
    // Views below the top one are covered; they keep their state but are not drawn, unless the
    // top one is still on its way in.
    const bool topAnimating =
        !pages_.empty() && pages_.back().animation && pages_.back().animation->state() == QAbstractAnimation::Running;
    for (size_t i = 0; i < pages_.size(); ++i) {
        ControlWidget *w = pages_[i].widget;
        w->setZ(double(i));
        // With three pages and a settled top, pages 0 and 1 are hidden. While the top is coming
        // in, only page 0 is hidden, so page 1 shows beneath it.
        const bool covered = i + 2 < pages_.size() || (i + 1 < pages_.size() && !topAnimating);
        w->setVisible(!covered);
    }
    // Every view hears of the new stack after z and visibility are set.
    for (ViewPage &page : pages_)
        if (auto *view = qobject_cast<ViewElement *>(page.widget->element()))
            view->pageStackChanged();
}

void PageElement::updatePolish()
{
    for (const ViewPage &page : pages_) {
        // Each page is laid out to exactly the page's size.
        page.widget->measure(box::tight(size()));
        // A page that is coming in gets its position from the animation.
        if (!page.animation || page.animation->state() != QAbstractAnimation::Running)
            page.widget->setPosition({0, 0});
        page.widget->setSize(size());
    }
    // Leaving widgets are only resized, not measured.
    for (ControlWidget *w : leaving_)
        w->setSize(size());
}

void PageElement::markViewAsPopped(const QString &route)
{
    // Only a route not yet popped needs a rebuild to drop its view.
    const bool hidden = !poppedRoutes_.contains(route);
    poppedRoutes_.insert(route);
    if (hidden)
        buildNavigator();
    // `view_pop` is sent once per route until the program removes that route, at which point
    // `buildNavigator` clears the record.
    if (!reportedPops_.contains(route)) {
        reportedPops_.insert(route);
        if (MivoBackend *b = backend())
            if (control_)
                b->triggerControlEventById(control_->id(), QStringLiteral("view_pop"),
                                           Value(ValueMap{{"route", Value(route)}}));
    }
}

bool PageElement::handleSystemBack()
{
    qCDebug(lcControls) << "Page._handleSystemPopRoute";
    // The newest child pages are asked first; the first one that takes the back press ends the
    // search.
    for (qsizetype i = childPages_.size() - 1; i >= 0; --i)
        if (PageElement *child = childPages_[i]; child && child->handleSystemBack())
            return true;
    // Null entries are dropped after the walk, so the indices stay valid during it.
    childPages_.removeAll(nullptr);
    const std::vector<Control *> views = visibleViews();
    // Popping needs a view below the top.
    if (views.size() >= 2) {
        Control *top = views.back();
        // Runs inside the window's event dispatch: a value of the wrong kind is logged and counts
        // as not set, instead of unwinding through Qt.
        bool canPop = true;
        try {
            // A missing `can_pop` counts as true.
            canPop = getBool(*top, "can_pop", true);
        } catch (const std::exception &e) {
            qCWarning(lcControls).noquote() << "View can_pop: " + QString::fromUtf8(e.what());
        }
        // A `confirm_pop` handler leaves the decision to the view's `maybePop`, which is told
        // whether a page lies below.
        if (canPop && !hasEventHandler(*top, "confirm_pop")) {
            markViewAsPopped(routeOf(*top));
            return true;
        }
    }
    // No decision: the top view's own pop rules apply.
    if (!pages_.empty())
        if (auto *view = qobject_cast<ViewElement *>(pages_.back().widget->element()))
            return view->maybePop(pages_.size() > 1);
    return false;
}

void PageElement::closeView(const QString &route)
{
    // Only a route that is shown gets popped; others are ignored.
    if (viewWidget(route))
        markViewAsPopped(route);
}
