/*
 * Connects a dialog control's "open" value to a ModalRoute. sync compares "open" with the recorded
 * open state. Opening validates the control, records it as open and pushes after the frame;
 * closing clears the record and pops after the frame. push creates the route, configureRoute sets
 * its barrier, dismissibility and transition for the form, and makePanel builds the panel that the
 * route places. When a route closes, onClosed forgets it if it is the current one, reports "open"
 * false and sends "dismiss". While the dialog is open, later syncs and theme changes restyle the
 * panel or rebuild it for the other alert form.
 */
#include "controls/dialogs/dialog_element.h"

#include "controls/dialogs/alert_panel.h"
#include "controls/dialogs/sheet_panel.h"
#include "kit/kit_styles.h"
#include "kit/kit_tokens.h"
#include "models/control.h"
#include "render/control_access.h"
#include "render/modal_route.h"
#include "utils/animations.h"
#include "utils/colors.h"
#include "utils/decode_error.h"
#include "utils/log.h"

namespace {

QString typeLabel(DialogElement::Form form)
{
    switch (form) {
    case DialogElement::Form::MaterialAlert: return QStringLiteral("AlertDialog");
    case DialogElement::Form::CupertinoAlert: return QStringLiteral("CupertinoAlertDialog");
    case DialogElement::Form::Sheet: return QStringLiteral("BottomSheet");
    case DialogElement::Form::CupertinoSheet: return QStringLiteral("CupertinoBottomSheet");
    }
    return {};
}

bool isAlert(DialogElement::Form form)
{
    return form == DialogElement::Form::MaterialAlert || form == DialogElement::Form::CupertinoAlert;
}

// The value is truncated to whole milliseconds; for example, 250999 µs gives 250.
int ms(Micros us)
{
    return int(us.count() / 1000);
}

} // namespace

DialogElement::DialogElement(QQuickItem *parent) : OverlayElement(parent) {}

DialogElement::~DialogElement()
{
    // The route goes with the element: the control is no longer on screen, so a new element for
    // it (the control shown again) opens it afresh.
    if (route_ && route_->isActive())
        setRecordedOpen(false);
}

DialogElement::Form DialogElement::formOf(const Control &c) const
{
    // Any type not matched here, and an AdaptiveAlertDialog whose "adaptive" is missing or false
    // or which is not on an Apple platform, becomes the Material alert.
    const std::string_view type = c.type();
    if (type == "CupertinoAlertDialog")
        return Form::CupertinoAlert;
    if (type == "BottomSheet")
        return Form::Sheet;
    if (type == "CupertinoBottomSheet")
        return Form::CupertinoSheet;
    if (type == "AdaptiveAlertDialog" && adaptiveOf(c).value_or(false) && cupertinoPlatform())
        return Form::CupertinoAlert;
    return Form::MaterialAlert;
}

QString DialogElement::validate(const Control &c, Form form) const
{
    switch (form) {
    case Form::MaterialAlert:
    case Form::CupertinoAlert: {
        // Any one of title, content or actions is enough for an alert.
        const bool something = textOrControl(c, "title").kind != ContentChoice::Kind::None ||
                               textOrControl(c, "content").kind != ContentChoice::Kind::None ||
                               !childControls(c, "actions").empty();
        if (something)
            return {};
        return typeLabel(form) + QStringLiteral(" has nothing to display. Provide at minimum one of the following: "
                                                "title, content, actions.");
    }
    case Form::Sheet:
        // A sheet needs a content control; childControl looks for a control only, not a text.
        return childControl(c, "content") ? QString() : QStringLiteral("BottomSheet.content must be visible");
    case Form::CupertinoSheet:
        return childControl(c, "content") ? QString() : QStringLiteral("CupertinoBottomSheet.content is empty.");
    }
    return {};
}

void DialogElement::sync(const QStringList &)
{
    Control *c = control();
    if (!c)
        return;
    try {
        // When "open" is missing, the dialog counts as closed.
        const bool open = getBool(*c, "open", false);
        const bool recorded = recordedOpen();
        if (open && !recorded) {
            const Form form = formOf(*c);
            const QString error = validate(*c, form);
            if (!error.isEmpty()) {
                // The open state stays unrecorded, so the next change of the control tries to open
                // it again.
                fail(error);
                return;
            }
            setRecordedOpen(true);
            // The form is fixed at opening time; after that, only the two alert forms may replace
            // each other.
            form_ = form;
            // A route still running its exit is let go: its end reports only its "dismiss" and
            // must not close the dialog that opens now.
            if (route_ && !route_->isActive()) {
                route_ = nullptr;
                panel_ = nullptr;
            }
            // The push waits until the frame's work is done, and push checks again in case the
            // dialog was closed or shown in the meantime.
            afterFrame([this] { push(); });
        } else if (!open && recorded) {
            setRecordedOpen(false);
            // The QPointer is copied into the lambda, so a route that was deleted before the frame
            // is not popped.
            if (QPointer<ModalRoute> r = route_)
                afterFrame([r] {
                    if (r)
                        r->pop();
                });
        } else if (route_ && route_->isActive() && form_ != Form::CupertinoSheet) {
            // Changes apply to the open dialog; the adaptive one may change its form.
            const Form form = formOf(*c);
            // Only a change between the two alert forms builds a new panel; any other change
            // reconfigures the route and re-reads the current panel.
            if (form != form_ && isAlert(form)) {
                form_ = form;
                makePanel(*c);
            } else {
                configureRoute(*c);
                readPanel();
            }
        }
    } catch (const DecodeError &e) {
        if (widget())
            widget()->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
    }
}

void DialogElement::themeChanged()
{
    if (route_ && route_->isActive() && control()) {
        // The iOS sheet keeps the look it opened with and ignores theme changes.
        if (form_ == Form::CupertinoSheet)
            return;
        const Form form = formOf(*control());
        if (form != form_ && isAlert(form)) {
            form_ = form;
            makePanel(*control());
            return;
        }
        readPanel();
    }
}

void DialogElement::areaChanged()
{
    if (route_)
        route_->setArea(area());
}

void DialogElement::push()
{
    Control *c = control();
    // Closed again, or already shown, before the frame was done.
    if (!c || !recordedOpen() || (route_ && route_->isActive()))
        return;
    // The route is parented to this element and starts with the page's current area; areaChanged
    // keeps that area up to date.
    auto *route = new ModalRoute(this, area());
    route_ = route;
    // The lambda captures the route so that onClosed can tell a stale route from the current one.
    connect(route, &ModalRoute::closed, this, [this, route] { onClosed(route); });
    try {
        configureRoute(*c);
        makePanel(*c);
    } catch (const DecodeError &e) {
        // Not shown: closed again, so that a change that mends the value opens it.
        route_ = nullptr;
        panel_ = nullptr;
        delete route;
        setRecordedOpen(false);
        if (widget())
            widget()->fail(QStringLiteral("Error displaying ") + c->typeName(), QString::fromUtf8(e.what()));
        return;
    }
    // The route opens only after its panel is in place.
    route->open();
}

void DialogElement::configureRoute(const Control &c)
{
    if (!route_)
        return;
    const ThemeObject &theme = *widget()->theme();
    const ColorScheme &scheme = theme.scheme();
    const Theme &t = theme.theme();
    switch (form_) {
    case Form::MaterialAlert:
    case Form::CupertinoAlert: {
        // "barrier_color", else the dialog theme's, else black at 54 %.
        const Value &own = plainValue(c, "barrier_color");
        const Value &themed = own.isNull() ? kit::componentValue(t, "dialog_theme", "barrier_color") : own;
        route_->setBarrierColor(parseColor(themed, &scheme, QColor(0, 0, 0, 138)));
        // "modal" true makes the alert not dismissible; when it is absent or false, the alert can
        // be dismissed.
        route_->setDismissible(!getBool(c, "modal", false));
        // The Material alert takes the kit's durations and emphasized easing curves; the iOS alert
        // uses fixed timings of 250 ms in and 150 ms out.
        if (form_ == Form::MaterialAlert)
            route_->setTransition(ModalRoute::Transition::FadeScale, kit::kMediumDuration1, kit::kShortDuration3,
                                  kit::emphasizedDecelerateEasing(), kit::emphasizedAccelerateEasing());
        else
            route_->setTransition(ModalRoute::Transition::CupertinoFadeScale, 250, 150, QEasingCurve::OutCubic,
                                  QEasingCurve::InOutQuad);
        break;
    }
    case Form::Sheet: {
        const Value &own = plainValue(c, "barrier_color");
        const Value &themed = own.isNull() ? kit::componentValue(t, "bottom_sheet_theme", "modal_barrier_color") : own;
        // When neither "barrier_color" nor bottom_sheet_theme's "modal_barrier_color" is set, the
        // theme's scrim at the kit's scrim opacity is used.
        QColor scrim = theme.scrim();
        scrim.setAlphaF(float(kit::kScrimOpacity));
        route_->setBarrierColor(parseColor(themed, &scheme, scrim));
        route_->setDismissible(getBool(c, "dismissible", true));
        const AnimationStyle style = parseAnimationStyle(plainValue(c, "animation_style")).value_or(AnimationStyle{});
        // Example: an animation_style duration of 300000 µs gives a 300 ms entrance; with no
        // reverse duration, the exit uses kShortDuration4.
        const int enter = style.duration ? ms(*style.duration) : kit::kMediumDuration1;
        const int exit = style.reverseDuration ? ms(*style.reverseDuration) : kit::kShortDuration4;
        route_->setTransition(ModalRoute::Transition::SlideUp, enter, exit,
                              style.curve ? toEasingCurve(*style.curve) : kit::emphasizedDecelerateEasing(),
                              style.reverseCurve ? toEasingCurve(*style.reverseCurve)
                                                 : kit::emphasizedAccelerateEasing());
        break;
    }
    case Form::CupertinoSheet:
        // The iOS sheet ignores "barrier_color". Its black barrier is more opaque in a dark theme.
        route_->setBarrierColor(theme.isDark() ? QColor(0, 0, 0, 0x7A) : QColor(0, 0, 0, 0x33));
        route_->setDismissible(!getBool(c, "modal", false));
        route_->setTransition(ModalRoute::Transition::SlideUp, 335, 335, QEasingCurve::OutCubic, QEasingCurve::InCubic);
        break;
    }
}

void DialogElement::makePanel(const Control &c)
{
    if (!route_)
        return;
    // The old panel stays until the route holds the new one and is deleted only after that.
    DialogPanel *old = panel_;
    switch (form_) {
    case Form::MaterialAlert: panel_ = new MaterialAlertPanel(widget(), route_); break;
    case Form::CupertinoAlert: panel_ = new CupertinoAlertPanel(widget(), route_); break;
    case Form::Sheet:
    case Form::CupertinoSheet: {
        auto *sheet = new SheetPanel(widget(), form_ == Form::CupertinoSheet, route_);
        sheet->setRoute(route_);
        // A drag down sends dismissRequested before the pop. The connection's context is the
        // route, so the connection ends when the route is destroyed.
        connect(sheet, &SheetPanel::dragDismissed, route_, [r = route_.data()] {
            Q_EMIT r->dismissRequested();
            r->pop();
        });
        panel_ = sheet;
        break;
    }
    }
    DialogPanel *panel = panel_;
    // Any layout change in the panel makes the route lay it out again.
    connect(panel, &DialogPanel::layoutChanged, route_, &ModalRoute::relayout);
    panel->read(c);
    // The route places the panel by calling its place with the available area.
    route_->setPanel(panel, [panel](QSizeF a) { return panel->place(a); });
    delete old;
}

void DialogElement::readPanel()
{
    if (!panel_ || !control())
        return;
    panel_->read(*control());
}

void DialogElement::onClosed(ModalRoute *route)
{
    // deleteLater is used because this runs from the route's own closed signal.
    route->deleteLater();
    // A route that is no longer current leaves the element's state alone and sends only its
    // "dismiss".
    const bool current = route == route_;
    if (current) {
        route_ = nullptr;
        panel_ = nullptr;
    }
    Control *c = control();
    if (!c)
        return;
    if (current) {
        if (isAlert(form_))
            qCDebug(lcControls).noquote() << QStringLiteral("Dismissing %1(%2)").arg(typeLabel(form_)).arg(c->id());
        setRecordedOpen(false);
        // The program is told that the dialog is closed, so its "open" no longer says true.
        updateProperties(*c, ValueMap{{"open", Value(false)}}, true, false);
    }
    // One "dismiss" is sent for each closed route while the control still exists, whether or not
    // that route is current.
    triggerEvent(*c, QStringLiteral("dismiss"));
}
