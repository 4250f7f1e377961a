/*
 * Owns the tab controller of a Tabs control and answers its move_to method. read registers the
 * method listener, then creates, retargets or replaces the controller from length and
 * selected_index, and builds the single content widget. Bars and views find this item with around
 * and read controller, following a new one on controllerChanged. When the controller settles,
 * report writes selected_index back and fires change.
 */
#include "controls/navigation/tabs_item.h"

#include "models/control.h"
#include "models/method_call.h"
#include "utils/durations.h"
#include "utils/log.h"

namespace {

// A negative index counts from the end.
int fromEnd(int64_t index, int64_t length)
{
    // Example: −1 with length 5 gives 4; results still outside the range are left for the
    // controller to clamp.
    return int(index < 0 ? index + length : index);
}

int durationMs(const Value &value, int fallbackMs)
{
    // The fallback is turned into microseconds for parseDuration, and the result back into whole
    // milliseconds.
    return int(parseDuration(value, Micros(int64_t(fallbackMs) * 1000)).count() / 1000);
}

} // namespace

TabsItem::~TabsItem()
{
    // listening_ is a QPointer, so the listener is removed only while its control still exists.
    if (listening_ && methodListener_ >= 0)
        listening_->removeInvokeMethodListener(methodListener_);
}

TabsItem *TabsItem::around(const QQuickItem *item)
{
    // The search starts at the parent, so an item never finds itself.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (auto *tabs = qobject_cast<TabsItem *>(p))
            return tabs;
    return nullptr;
}

void TabsItem::listen(Control &c)
{
    // The listener is registered once per control; for a new control, the listener on the old one
    // is removed first.
    if (listening_ == &c)
        return;
    if (listening_ && methodListener_ >= 0)
        listening_->removeInvokeMethodListener(methodListener_);
    listening_ = &c;
    methodListener_ = c.addInvokeMethodListener(
        [self = QPointer<TabsItem>(this)](const QString &name, const Value &args, MethodReply reply) {
            if (name != u"move_to") {
                reply.reject(QStringLiteral("Unknown Tabs method: ") + name);
                return;
            }
            const Value &index = args["index"];
            if (!index.isInt()) {
                reply.reject(QStringLiteral("move_to: \"index\" must be an integer"));
                return;
            }
            if (self && self->controller_)
                self->controller_->animateTo(fromEnd(index.toInt(), self->controller_->length()),
                                             durationMs(args["duration"], 100), parseCurve(args["curve"], Curve::Ease));
            reply.resolve();
        });
}

void TabsItem::report(int index)
{
    if (Control *c = control()) {
        updateProperties(*c, ValueMap{{"selected_index", Value(int64_t(index))}}, true, false);
        triggerEvent(*c, QStringLiteral("change"), Value(int64_t(index)));
    }
}

void TabsItem::read(Control &c)
{
    qCDebug(lcControls).noquote().nospace() << "Tabs build: " << c.id();
    listen(c);
    const int64_t length = std::max<int64_t>(0, getInt(c, "length", 0));
    const int index = fromEnd(getInt(c, "selected_index", 0), length);
    const int duration = durationMs(plainValue(c, "animation_duration"), 100);
    auto make = [&](int initial) {
        controller_ = new TabController(int(length), initial, duration, this);
        connect(controller_, &TabController::settled, this, [this, ctl = controller_] {
            // Only the current controller reports, so one that is being replaced cannot send a
            // stale change.
            if (ctl == controller_)
                report(controller_->index());
        });
        Q_EMIT controllerChanged();
    };
    if (!controller_) {
        make(index);
    } else if (length == controller_->length()) {
        controller_->setDurationMs(duration);
        if (std::clamp(index, 0, std::max(0, int(length) - 1)) != controller_->index())
            controller_->animateTo(index, duration, Curve::Ease);
    } else {
        // A changed length needs a new controller: the old one is deleted later, and the current
        // tab is kept (the new controller clamps it) and written back as selected_index.
        const int keep = controller_->index();
        controller_->deleteLater();
        controller_ = nullptr;
        updateProperties(c, ValueMap{{"selected_index", Value(int64_t(keep))}}, true, false);
        make(keep);
    }

    Control *content = childControl(c, "content");
    if (!content) {
        fail(QStringLiteral("Tabs.content must be provided and visible"));
        return;
    }
    if (!content_)
        content_ = ControlWidget::create(content, this);
    else if (content_->control() != content)
        content_->setControl(content);
}

QSizeF TabsItem::layout(const BoxConstraints &constraints, bool place)
{
    // Missing content, or content that takes no space, makes the Tabs as small as the constraints
    // allow.
    if (!content_ || !content_->takesSpace())
        return constraints.constrain({0, 0});
    const QSizeF size = content_->measure(constraints);
    if (place) {
        content_->setPosition({0, 0});
        content_->setSize(size);
    }
    return size;
}
