/*
 * Keeps one service for each visible control listed in a control's "_services" child list. The
 * registry follows the control's changed signal, and synchronize() collects the visible service
 * controls, makes a ServiceBinding for each id not yet known, and drops bindings and refusals
 * whose id is no longer listed. When making a binding throws any std::exception, the id goes into
 * failed_, where an invoke-method listener rejects calls with the error text. An id is not tried
 * again while it stays listed. Each binding calls its service's init once, update on each change
 * of its control, and dispose before deleting it.
 */
#include "render/service_registry.h"

#include "models/control.h"
#include "models/control_error.h"
#include "models/control_list_model.h"
#include "utils/log.h"

#include <set>

ServiceBinding::ServiceBinding(Control &control, const ServiceMaker &make, QObject *parent)
    : QObject(parent), control_(&control)
{
    // An empty maker and a maker that returns null both end in the ControlError below, before
    // anything is connected or started.
    service_ = make ? make(control, this) : nullptr;
    if (!service_)
        throw ControlError("Unknown service: " + control.typeName().toStdString());
    // init runs before the change connection is made, so update never comes before init.
    service_->init();
    changes_ = QObject::connect(&control, &Control::changed, this, [this] {
        // update is skipped once dispose has cleared service_.
        if (service_)
            service_->update();
    });
}

ServiceBinding::~ServiceBinding()
{
    // dispose is safe to call twice: the connection is already cut and service_ is already null.
    dispose();
}

void ServiceBinding::dispose()
{
    // Disconnecting first means no update can reach a service while it is being disposed.
    QObject::disconnect(changes_);
    if (service_) {
        service_->dispose();
        delete service_;
        service_ = nullptr;
    }
}

namespace {

bool isVisible(const Control &control)
{
    const Value &v = control.value("visible");
    // Only an explicit false hides a service: a missing value or a non-bool value counts as
    // visible.
    return !v.isBool() || v.toBool();
}

} // namespace

ServiceRegistry::ServiceRegistry(Control &control, ServiceMaker make, QObject *parent)
    : QObject(parent), control_(&control), make_(std::move(make))
{
    qCDebug(lcServices).noquote() << "Init service registry: " + QString::number(control.id());
    // Connected before the first synchronize, so services listed at construction are bound at once
    // and later changes are followed.
    changes_ = QObject::connect(&control, &Control::changed, this, &ServiceRegistry::synchronize);
    synchronize();
}

ServiceRegistry::~ServiceRegistry()
{
    dispose();
}

ServiceBinding *ServiceRegistry::binding(int64_t id) const
{
    const auto it = bindings_.find(id);
    // Null for unknown ids, including ids whose service failed.
    return it == bindings_.end() ? nullptr : it->second.get();
}

void ServiceRegistry::dispose()
{
    QObject::disconnect(changes_);
    // Destroying each binding disposes and deletes its service.
    bindings_.clear();
    // Always takes the first entry, because stopRefusing erases it and a held iterator would
    // dangle.
    while (!failed_.empty())
        stopRefusing(failed_.begin()->first);
}

void ServiceRegistry::refuseCalls(Control &control, const QString &error)
{
    // The listener ignores the method name and arguments and rejects with the captured error text.
    const int handle = control.addInvokeMethodListener(
        [error](const QString &, const Value &, MethodReply reply) { reply.reject(error); });
    // A QPointer is kept so that a later stopRefusing skips a control that was already deleted.
    failed_[control.id()] = {&control, handle};
}

void ServiceRegistry::stopRefusing(int64_t id)
{
    const auto it = failed_.find(id);
    if (it == failed_.end())
        return;
    if (Control *c = it->second.first)
        c->removeInvokeMethodListener(it->second.second);
    failed_.erase(it);
}

void ServiceRegistry::synchronize()
{
    // control_ is a QPointer, so after the control is deleted synchronize does nothing.
    if (!control_)
        return;
    std::vector<Control *> services;
    // A missing "_services" list counts as empty, so every binding and refusal is then dropped.
    if (ControlListModel *list = control_->childList("_services"))
        for (int row = 0; row < list->count(); ++row)
            if (Control *c = list->controlAt(row); c && isVisible(*c))
                services.push_back(c);
    qCDebug(lcServices).noquote() << QStringLiteral("_onServicesUpdated(%1)").arg(services.size());

    std::set<int64_t> present;
    for (Control *c : services) {
        present.insert(c->id());
        // Skips ids already bound or already refused, which also covers the same control listed
        // twice. A failed id is retried only after it leaves the list and returns.
        if (bindings_.count(c->id()) || failed_.count(c->id()))
            continue;
        try {
            bindings_[c->id()] = std::make_unique<ServiceBinding>(*c, make_, this);
        } catch (const std::exception &e) {
            const QString error = QString::fromUtf8(e.what());
            qCWarning(lcServices).noquote()
                << QStringLiteral("Error creating service %1(%2): %3").arg(c->typeName()).arg(c->id()).arg(error);
            refuseCalls(*c, error);
        }
    }
    for (auto it = bindings_.begin(); it != bindings_.end();)
        it = present.count(it->first) ? std::next(it) : bindings_.erase(it);
    // Ids are gathered first, because stopRefusing erases from failed_ and would break a loop over
    // it.
    std::vector<int64_t> gone;
    for (const auto &[id, entry] : failed_)
        if (!present.count(id))
            gone.push_back(id);
    for (int64_t id : gone)
        stopRefusing(id);
}
