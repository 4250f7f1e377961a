/*
 * Builds a view's or pagelet's parts once its host has a target control, and lays them out in
 * updatePolish. init takes the control and listens for its changes and its method calls, then
 * creates the body, the parts, the decorations and the top layers. Later control changes rebuild
 * parts or decorations by key, and pageStackChanged reworks the back button and the top layers.
 * The parts are stacked by z: decoration 0.5, body and content 1, bars and bottom sheet 2, button
 * 3, drawers 11, overlay 20, dialogs 21, foreground decoration 30. Drawer state, drawerProgress
 * and the pending pop confirmation are shared between the slide, the method calls and back
 * navigation.
 */
#include "controls/page/view_element.h"

#include "backend/mivo_backend.h"
#include "controls/page/fab_placement.h"
#include "controls/page/overlay_layer.h"
#include "controls/page/page_element.h"
#include "controls/page/page_media_reporter.h"
#include "controls/page/view_body.h"
#include "kit/box_paint.h"
#include "render/control_access.h"
#include "render/control_widget.h"
#include "render/theme_object.h"
#include "utils/geometry.h"
#include "utils/log.h"

#include <QQuickWindow>

#include <cmath>

namespace {

// Worked example: a 300-wide view gets a drawer of 300 - 56 = 244, and a 600-wide view gets the
// full 360.
constexpr double kDrawerMaxWidth = 360;
// The drawer leaves at least this much of the view uncovered on narrow windows.
constexpr double kDrawerEdgeGap = 56;

} // namespace

ViewElement::ViewElement(QQuickItem *parent) : QQuickItem(parent)
{
    // A confirmation that gets no answer within kConfirmPopTimeoutMs is answered as a refusal.
    confirmTimeout_.setSingleShot(true);
    confirmTimeout_.setInterval(kConfirmPopTimeoutMs);
    connect(&confirmTimeout_, &QTimer::timeout, this, [this] { answerConfirmation(false); });
    scaffold_.setFrame(this);
    // The scaffold's two actions close the start drawer and pass a back request to the page, if
    // the view is inside one.
    scaffold_.setActions([this] { setDrawer(false, true); },
                         [this] {
                             if (PageElement *p = page())
                                 p->handleSystemBack();
                         });
}

ViewElement::~ViewElement()
{
    // Only an initialized view has a listener to remove; methodListener_ stays -1 until init sets
    // it.
    if (control_) {
        qCDebug(lcControls).noquote() << QStringLiteral("View.dispose: %1").arg(control_->id());
        if (methodListener_ >= 0)
            control_->removeInvokeMethodListener(methodListener_);
    }
}

void ViewElement::setHost(ControlWidget *host)
{
    if (host == host_)
        return;
    host_ = host;
    Q_EMIT hostChanged();
    // init runs once, from whichever of setHost and componentComplete comes last with a targeted
    // host. Once control_ is set, a later host change does not run it again.
    if (host_ && host_->target() && !control_ && isComponentComplete())
        init();
}

void ViewElement::componentComplete()
{
    QQuickItem::componentComplete();
    if (host_ && host_->target() && !control_)
        init();
}

PageElement *ViewElement::page() const
{
    return PageElement::of(this);
}

void ViewElement::init()
{
    // The control is taken from the host only here, so a host whose target changes later is not
    // followed.
    control_ = host_->target();
    qCDebug(lcControls).noquote()
        << QString::fromLatin1(pagelet_ ? "Pagelet build: %1" : "View.initState: %1").arg(control_->id());
    connect(control_, &Control::changed, this, &ViewElement::onControlChanged);
    methodListener_ = control_->addInvokeMethodListener(
        [self = QPointer<ViewElement>(this)](const QString &name, const Value &args, MethodReply reply) {
            if (self)
                self->invokeMethod(name, args, std::move(reply));
            else
                reply.resolve();
        });
    updateBody();
    updateParts();
    updateDecorations();
    // pageStackChanged also creates the overlay, dialog and media layers when this view is the top
    // one.
    pageStackChanged();
}

void ViewElement::updateDecorations()
{
    // "decoration" paints behind the view's parts, "foreground_decoration" in front of them.
    auto update = [this](BoxPaint *&paint, const char *key, double z) {
        std::optional<BoxDecoration> d;
        try {
            const ThemeObject *theme = host_ ? host_->theme() : nullptr;
            // A value that fails to parse is logged and then handled like an absent value, which
            // removes the paint.
            d = parseBoxDecoration(control_->value(key), theme ? &theme->scheme() : nullptr);
        } catch (const std::exception &e) {
            qCWarning(lcControls).noquote()
                << QStringLiteral("View %1: %2").arg(QLatin1String(key), QString::fromUtf8(e.what()));
        }
        if (!d) {
            delete paint;
            paint = nullptr;
            return;
        }
        if (!paint) {
            paint = new BoxPaint(this);
            paint->setZ(z);
        }
        paint->setDecoration(*d);
        // The box starts at the current size; geometryChange keeps it in step afterwards.
        paint->setBox(QRectF(0, 0, width(), height()));
    };
    update(decoration_, "decoration", 0.5);
    update(foreground_, "foreground_decoration", 30);
}

void ViewElement::onControlChanged(const QStringList &keys)
{
    static const QStringList partKeys{"appbar",
                                      "navigation_bar",
                                      "bottom_appbar",
                                      "floating_action_button",
                                      "floating_action_button_location",
                                      "drawer",
                                      "end_drawer",
                                      "padding",
                                      "content",
                                      "bottom_sheet",
                                      "height"};
    // An empty key list means anything may have changed, so the parts are rebuilt and, below, the
    // decorations too.
    bool parts = keys.isEmpty();
    for (const QString &k : keys)
        parts = parts || partKeys.contains(k);
    if (parts)
        updateParts();
    if (keys.isEmpty() || keys.contains(QStringLiteral("decoration")) ||
        keys.contains(QStringLiteral("foreground_decoration")))
        updateDecorations();
}

void ViewElement::setPart(ControlWidget *&slot, Control *control)
{
    // A slot's widget is reused when only its control changes, created when the slot was empty,
    // and retired (not deleted here) when the control goes.
    if (!control) {
        if (slot)
            slot->retire();
        slot = nullptr;
        return;
    }
    if (!slot)
        slot = ControlWidget::create(control, this);
    else if (slot->control() != control)
        slot->setControl(control);
}

void ViewElement::updateParts()
{
    if (!control_)
        return;
    // The bar is drawn by its own ControlWidget, which follows the bar's changes and reports its
    // size to this host: the bar is not marked to notify the view (its own element would then never
    // hear of them).
    // A pagelet's bar is an app bar of either design; other controls give it no bar.
    Control *bar = childControl(*control_, "appbar");
    if (pagelet_ && bar && bar->typeName() != QLatin1String("AppBar") &&
        bar->typeName() != QLatin1String("CupertinoAppBar"))
        bar = nullptr;
    setPart(appbar_, bar);
    Control *bottom = childControl(*control_, "navigation_bar");
    // The navigation bar wins over the bottom app bar, so at most one bottom bar is shown.
    setPart(bottomBar_, bottom ? bottom : childControl(*control_, "bottom_appbar"));
    setPart(fab_, childControl(*control_, "floating_action_button"));
    setPart(drawer_, childControl(*control_, "drawer"));
    setPart(endDrawer_, childControl(*control_, "end_drawer"));
    if (pagelet_) {
        setPart(content_, childControl(*control_, "content"));
        scaffold_.setBody(content_);
        setPart(bottomSheet_, childControl(*control_, "bottom_sheet"));
        if (content_)
            content_->setZ(1);
        if (bottomSheet_)
            bottomSheet_->setZ(2);
        // A drawer must not paint outside the pagelet.
        setClip(drawer_ || endDrawer_);
        // Without content the host is failed and the rest of this update is skipped.
        if (!content_ && host_) {
            host_->fail(QStringLiteral("Pagelet.content must be provided and visible"));
            return;
        }
    }
    if (appbar_)
        appbar_->setZ(2);
    if (bottomBar_)
        bottomBar_->setZ(2);
    if (fab_)
        fab_->setZ(3);
    for (ControlWidget *d : {drawer_, endDrawer_})
        if (d)
            d->setZ(11);
    scaffold_.setHasDrawer(drawer_ != nullptr);
    // A drawer removed while open is marked closed. With its widget gone, setDrawer sends no
    // "dismiss" for it.
    if (!drawer_ && drawerOpen_)
        setDrawer(false, false);
    if (!endDrawer_ && endDrawerOpen_)
        setDrawer(true, false);
    polish();
}

void ViewElement::updateBody()
{
    // The body: the view's "controls" as a column (the flex line host reads the view's own
    // alignment, spacing and scroll properties).
    if (body_ || !host_ || pagelet_)
        return;
    body_ = makeViewBody(this, host_);
    if (body_)
        body_->setZ(1);
    scaffold_.setBody(body_);
}

void ViewElement::pageStackChanged()
{
    if (pagelet_)
        return;
    PageElement *p = page();
    const bool top = p && control_ && p->isTopView(control_);
    // A view above the first one can be left: its app bar shows a back button.
    scaffold_.setCanGoBack(p && control_ && !p->isFirstView(control_));
    if (top != top_) {
        top_ = top;
        Q_EMIT pageStackChangedSignal();
    }
    updateTopLayers();
}

void ViewElement::updateTopLayers()
{
    PageElement *p = page();
    Control *pageControl = p ? p->control() : nullptr;
    Control *overlay = pageControl ? childControl(*pageControl, "_overlay", false) : nullptr;
    Control *dialogs = pageControl ? childControl(*pageControl, "_dialogs", false) : nullptr;
    // The layers exist only on the top view, and only when the page has both an "_overlay" and a
    // "_dialogs" control.
    const bool layers = top_ && overlay && dialogs;
    auto setLayer = [this](OverlayLayer *&layer, Control *owner, double z) {
        if (!owner) {
            delete layer;
            layer = nullptr;
            return;
        }
        if (!layer) {
            layer = new OverlayLayer(this);
            layer->setZ(z);
        }
        // The model is set again on every call, so an existing layer follows the current
        // "controls" list.
        layer->setModel(owner->childList("controls"));
    };
    setLayer(overlay_, layers ? overlay : nullptr, 20);
    setLayer(dialogs_, layers ? dialogs : nullptr, 21);
    // The media reporter lives only while this view is the top one.
    if (top_ && !media_) {
        media_ = new PageMediaReporter(this);
        media_->setControl(pageControl);
    } else if (!top_ && media_) {
        delete media_;
        media_ = nullptr;
    }
    polish();
}

ControlWidget *ViewElement::part(const char *key) const
{
    const std::string_view k(key);
    if (k == "appbar")
        return appbar_;
    if (k == "navigation_bar" || k == "bottom_appbar")
        return bottomBar_;
    if (k == "floating_action_button")
        return fab_;
    if (k == "drawer")
        return drawer_;
    if (k == "end_drawer")
        return endDrawer_;
    return nullptr;
}

void ViewElement::childLayoutChanged(ControlWidget *)
{
    polish();
}

void ViewElement::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
        for (BoxPaint *paint : {decoration_, foreground_})
            if (paint)
                paint->setBox(QRectF(QPointF(0, 0), newGeometry.size()));
    }
}

void ViewElement::updatePolish()
{
    if (!control_)
        return;
    const double w = width(), h = height();
    // A view not sized yet lays nothing out: text measured in no width at all would break at
    // every letter, only to be laid out again when the window gives the view its size.
    if (w <= 0 && h <= 0)
        return;
    const bool rtl = host_ && host_->isRtl();
    double top = 0, bottom = 0;
    // Each bar's height becomes an offset for the body. With h = 800, a 56-high app bar and an
    // 80-high bottom bar, the body gets y = 56 and height 664.
    if (appbar_ && appbar_->takesSpace()) {
        const QSizeF s = appbar_->measure({w, w, 0, h});
        appbar_->setPosition({0, 0});
        appbar_->setSize(s);
        top = s.height();
    }
    if (bottomBar_ && bottomBar_->takesSpace()) {
        // The bottom bar may only take the height left under the app bar.
        const QSizeF s = bottomBar_->measure({w, w, 0, std::max(0.0, h - top)});
        bottomBar_->setPosition({0, h - s.height()});
        bottomBar_->setSize(s);
        bottom = s.height();
    }
    if (content_) {
        double sheet = 0;
        if (bottomSheet_ && bottomSheet_->takesSpace()) {
            // The sheet is centered and sits on the bottom bar. On a 400-wide view, a 300-wide
            // sheet gets x = 50.
            const QSizeF s = bottomSheet_->measure({0, w, 0, std::max(0.0, h - top - bottom)});
            sheet = s.height();
            bottomSheet_->setPosition({(w - s.width()) / 2, h - bottom - sheet});
            bottomSheet_->setSize(s);
        }
        const QSizeF area(w, std::max(0.0, h - top - bottom));
        content_->measure(box::tight(area));
        content_->setPosition({0, top});
        content_->setSize(area);
    }
    if (body_) {
        // The body keeps the view's padding inside (view_body.h).
        const QRectF area(0, top, w, std::max(0.0, h - top - bottom));
        // Only a body that is a SizedElement is measured before it is placed.
        if (auto *sized = dynamic_cast<SizedElement *>(body_))
            sized->sizeFor(box::tight(area.size()));
        body_->setPosition(area.topLeft());
        body_->setSize(area.size());
    }
    if (fab_ && fab_->takesSpace()) {
        const QSizeF s = fab_->measure(box::loose({w, h}));
        const FabPlacement placement =
            parseFloatingActionButtonLocation(control_->value("floating_action_button_location"));
        fab_->setPosition(fabPosition(placement, s, FabFrame{{w, h}, top, bottom, rtl}));
        fab_->setSize(s);
        // The guest rect tells the scaffold where the button sits; an empty rect means there is no
        // button.
        scaffold_.setGuestRect(QRectF(fab_->position(), s));
    } else {
        scaffold_.setGuestRect({});
    }
    const double drawerWidth = std::min(kDrawerMaxWidth, std::max(0.0, w - kDrawerEdgeGap));
    for (ControlWidget *d : {drawer_, endDrawer_}) {
        if (!d)
            continue;
        const bool end = d == endDrawer_;
        const bool open = end ? endDrawerOpen_ : drawerOpen_;
        const QSizeF s = d->measure({0, drawerWidth, h, h});
        // In left-to-right text the end drawer comes from the right; right-to-left text swaps the
        // sides.
        const bool fromRight = end != rtl;
        // The drawer opened last follows the slide, also on its way out.
        const double shown = end == activeEnd_ ? drawerProgress_ : 0;
        // With w = 400, a 300-wide drawer and shown = 0.5, a start drawer from the left sits at
        // -150 and an end drawer from the right at 250.
        const double x = fromRight ? w - s.width() * shown : -s.width() * (1 - shown);
        d->setPosition({x, 0});
        d->setSize(s);
        // A closed drawer stays visible while its slide still shows part of it.
        d->setVisible(open || shown > 0);
    }
    for (OverlayLayer *layer : {overlay_, dialogs_}) {
        if (!layer)
            continue;
        layer->setRtl(rtl);
        layer->sizeFor(box::tight({w, h}));
        layer->setPosition({0, 0});
        layer->setSize({w, h});
    }
}

void ViewElement::setDrawerProgress(double progress)
{
    if (qFuzzyCompare(progress, drawerProgress_))
        return;
    drawerProgress_ = progress;
    Q_EMIT drawerProgressChanged();
    polish();
}

QColor ViewElement::scaffoldBackground(ThemeObject *theme) const
{
    if (!theme)
        return Qt::white;
    // Without a theme the background is white. Otherwise it is the theme's scaffold background
    // color or, when that is unset, the surface color.
    return theme->theme().globalColor(GlobalColor::ScaffoldBackground).value_or(theme->surface());
}

void ViewElement::showDrawer(bool end)
{
    setDrawer(end, true);
}

void ViewElement::closeDrawers()
{
    if (drawerOpen_)
        setDrawer(false, false);
    if (endDrawerOpen_)
        setDrawer(true, false);
}

void ViewElement::setDrawer(bool end, bool open)
{
    ControlWidget *d = end ? endDrawer_ : drawer_;
    bool &state = end ? endDrawerOpen_ : drawerOpen_;
    // Opening a missing drawer and setting a drawer to the state it already has both do nothing,
    // so no event repeats.
    if (open && !d)
        return; // no such drawer: nothing to open
    if (state == open)
        return;
    // One drawer at a time: opening one closes the other, which reports its dismissal too.
    if (open) {
        if (end ? drawerOpen_ : endDrawerOpen_)
            setDrawer(!end, false);
        activeEnd_ = end;
    }
    state = open;
    Q_EMIT drawersChanged();
    polish();
    // "dismiss" is sent on each close of an existing drawer, including the one closed above when
    // the other drawer opens.
    if (!open && d && d->control())
        if (MivoBackend *b = backendOf(*d->control()))
            b->triggerControlEventById(d->control()->id(), QStringLiteral("dismiss"));
}

void ViewElement::invokeMethod(const QString &name, const Value &args, MethodReply reply)
{
    qCDebug(lcControls).noquote() << QStringLiteral("%1.%2(%3)")
                                         .arg(QLatin1String(pagelet_ ? "Pagelet" : "View"), name,
                                              QString::fromStdString(args.toDebugString()));
    static const QStringList drawerMethods{"show_drawer", "close_drawer", "show_end_drawer", "close_end_drawer"};
    // A pagelet accepts only the drawer methods and rejects other names. A view resolves any name,
    // and unknown names have no effect.
    if (pagelet_ && !drawerMethods.contains(name)) {
        reply.reject(QStringLiteral("Unknown Pagelet method: ") + name);
        return;
    }
    if (name == u"show_drawer")
        setDrawer(false, true);
    else if (name == u"close_drawer")
        setDrawer(false, false);
    else if (name == u"show_end_drawer")
        setDrawer(true, true);
    else if (name == u"close_end_drawer")
        setDrawer(true, false);
    else if (name == u"confirm_pop")
        answerConfirmation(args["should_pop"].toBool());
    reply.resolve();
}

QSizeF ViewElement::sizeFor(const BoxConstraints &c)
{
    // A view or pagelet takes the space it is given; a pagelet without a bounded height must
    // have its own.
    if (pagelet_) {
        qCDebug(lcControls).noquote() << QStringLiteral("Pagelet constraints.maxWidth: %1").arg(c.maxWidth);
        qCDebug(lcControls).noquote() << QStringLiteral("Pagelet constraints.maxHeight: %1").arg(c.maxHeight);
        // The failure is queued rather than raised inside sizeFor. The copied guard skips it if
        // the host is gone by then.
        if (!std::isfinite(c.maxHeight) && control_ && control_->value("height").isNull() && host_) {
            QMetaObject::invokeMethod(
                host_.data(),
                [host = host_] {
                    if (host)
                        host->fail(QStringLiteral("Error displaying Pagelet: height is unbounded."),
                                   QStringLiteral("Either set a fixed \"height\" or nest Pagelet inside expanded "
                                                  "control or control with a fixed height."));
                },
                Qt::QueuedConnection);
        }
    }
    // An unbounded side takes its minimum. Constraints 0..∞ give 0 on that side.
    return {std::isfinite(c.maxWidth) ? c.maxWidth : c.minWidth,
            std::isfinite(c.maxHeight) ? c.maxHeight : c.minHeight};
}

bool ViewElement::maybePop(bool navigatorCanPop)
{
    if (!control_)
        return false;
    // There are three outcomes. If the view may pop and a view lies below, it is marked popped and
    // true is returned. If it may pop but is the first view, false is returned. If it may not pop,
    // true is returned, after asking the program when the view subscribes to "confirm_pop".
    const bool canPop = forcePop_ || getBool(*control_, "can_pop", true);
    if (canPop) {
        if (!navigatorCanPop)
            return false; // the first view: back goes to the system, which keeps the window
        if (PageElement *p = page())
            p->markViewAsPopped(PageElement::routeOf(*control_));
        return true;
    }
    if (hasEventHandler(*control_, "confirm_pop"))
        confirmPop();
    return true;
}

void ViewElement::confirmPop()
{
    qCDebug(lcControls) << "Page.onPopInvokedWithResult()";
    // A newer confirmation replaces the pending one ("Aborted"), which then does nothing.
    pendingRoute_ = PageElement::routeOf(*control_);
    confirmTimeout_.start();
    if (MivoBackend *b = backendOf(*control_))
        b->triggerControlEvent(*control_, QStringLiteral("confirm_pop"));
}

void ViewElement::answerConfirmation(bool shouldPop)
{
    // An answer that arrives after the timeout, or a second answer, finds nothing pending and is
    // dropped.
    if (!pendingRoute_)
        return; // nothing pending: ignored
    const QString route = *pendingRoute_;
    pendingRoute_.reset();
    confirmTimeout_.stop();
    if (!shouldPop || !control_)
        return;
    PageElement *p = page();
    // The first view has nothing below it, so an accepted pop closes the whole window.
    if (p && p->isFirstView(control_)) {
        // Leaving the first view leaves the application.
        if (QQuickWindow *w = window())
            w->close();
        return;
    }
    // While forcePop_ is set, maybePop lets the view go whatever "can_pop" says. It is cleared
    // after closeView, and self is checked again because closeView may delete this view.
    forcePop_ = true;
    QPointer<ViewElement> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, route] {
            if (!self)
                return;
            if (PageElement *p = self->page())
                p->closeView(route);
            if (self)
                self->forcePop_ = false;
        },
        Qt::QueuedConnection);
}
