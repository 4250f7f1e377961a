/*
 * Registers a listener on the control that logs each call and forwards it to the subclass's
 * handle, turning any thrown std::exception into a rejection of that call.
 */
#include "services/method_service.h"

#include "models/control.h"
#include "utils/log.h"

#include <exception>

MethodService::MethodService(Control &control, QString serviceName, QObject *parent)
    : MivoService(control, parent), serviceName_(std::move(serviceName))
{
}

MethodService::~MethodService()
{
    // Calls this class's own dispose explicitly, since a virtual override cannot run from a
    // destructor.
    MethodService::dispose();
}

void MethodService::init()
{
    Control *c = control();
    // listener_ >= 0 marks a registered listener, so a second init adds no second one.
    if (!c || listener_ >= 0)
        return;
    listener_ = c->addInvokeMethodListener([this](const QString &method, const Value &args, MethodReply reply) {
        qCDebug(lcServices).noquote() << serviceName_ + "." + method;
        try {
            handle(method, args, reply);
        } catch (const std::exception &e) {
            reply.reject(QString::fromUtf8(e.what()));
        }
    });
}

void MethodService::update()
{
    if (Control *c = control())
        qCDebug(lcServices).noquote() << serviceName_ + "(" + QString::number(c->id()) + ").update";
}

void MethodService::dispose()
{
    if (Control *c = control(); c && listener_ >= 0)
        c->removeInvokeMethodListener(listener_);
    // Reset so that a later init registers again.
    listener_ = -1;
}

void MethodService::rejectUnknown(const QString &method, const MethodReply &reply) const
{
    reply.reject(QStringLiteral("Unknown %1 method: %2").arg(serviceName_, method));
}
