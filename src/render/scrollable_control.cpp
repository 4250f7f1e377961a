/*
 * Connects an element to its control: it filters the control's change notifications down to those
 * the element cares about, routes method calls to a handler, and owns the optional scroll wrapper.
 * follow() attaches the control; readSettings, fail and the default handler all act on that
 * control. makeWrapper and dropWrapper manage the single wrapper that the default scroll_to uses.
 */
#include "render/scrollable_control.h"

#include "models/control.h"
#include "models/method_call.h"
#include "render/control_widget.h"
#include "utils/decode_error.h"

ScrollableControl::ScrollableControl(QQuickItem *host, LayoutHost *layoutHost,
                                     std::function<bool(const QString &)> readsKey,
                                     std::function<void(const QStringList &)> changed)
    : host_(host), layoutHost_(layoutHost), readsKey_(std::move(readsKey)), changed_(std::move(changed))
{
}

ScrollableControl::~ScrollableControl()
{
    if (control_ && methodHandle_ >= 0)
        control_->removeInvokeMethodListener(methodHandle_);
}

bool ScrollableControl::follow(Control *control, bool answersMethods)
{
    // Following the same control again changes nothing and returns false.
    if (control == control_)
        return false;
    if (control_) {
        // All signals from the old control to this object, and its method listener, are removed
        // before the new control is taken.
        disconnect(control_, nullptr, this, nullptr);
        if (methodHandle_ >= 0)
            control_->removeInvokeMethodListener(methodHandle_);
        methodHandle_ = -1;
    }
    control_ = control;
    if (control_) {
        connect(control_, &Control::changed, this, &ScrollableControl::onChanged);
        if (answersMethods) {
            // The listener can outlive this object; in that case the call is resolved at once, so
            // the caller is not left waiting.
            QPointer<ScrollableControl> self(this);
            methodHandle_ =
                control_->addInvokeMethodListener([self](const QString &name, const Value &args, MethodReply reply) {
                    if (self)
                        self->answer(name, args, reply);
                    else
                        reply.resolve();
                });
        }
    }
    return true;
}

void ScrollableControl::onChanged(const QStringList &keys)
{
    // An empty key list means anything may have changed, so it is always passed on.
    if (keys.isEmpty()) {
        changed_(keys);
        return;
    }
    // One matching key is enough; the whole list is passed on once.
    for (const QString &key : keys)
        if (readsKey_(key) || ScrollSettings::isScrollKey(key)) {
            changed_(keys);
            return;
        }
}

void ScrollableControl::answer(const QString &name, const Value &args, const MethodReply &reply)
{
    if (methodHandler_) {
        methodHandler_(name, args, reply);
        return;
    }
    // Without a wrapper, or for any other name, the call is still resolved.
    if (wrapper_ && name == u"scroll_to")
        wrapper_->scrollTo(args);
    reply.resolve();
}

ScrollSettings ScrollableControl::readSettings() const
{
    return control_ ? ScrollSettings::read(*control_) : ScrollSettings{};
}

void ScrollableControl::fail(ControlWidget *widget, const DecodeError &error) const
{
    if (widget && control_)
        widget->fail(QStringLiteral("Error displaying %1").arg(control_->typeName()), QString::fromUtf8(error.what()));
}

ScrollWrapper *ScrollableControl::makeWrapper(ControlWidget *widget)
{
    if (wrapper_)
        return wrapper_;
    auto *wrapper = new ScrollWrapper(host_, layoutHost_, widget);
    // A wrapper whose viewport could not be made is deleted and wrapper_ stays null, so the next
    // call tries again.
    if (!wrapper->isValid()) {
        delete wrapper;
        return nullptr;
    }
    wrapper_ = wrapper;
    return wrapper_;
}

void ScrollableControl::dropWrapper()
{
    delete wrapper_;
    wrapper_ = nullptr;
}
