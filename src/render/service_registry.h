#pragma once

// ServiceBinding: one service control and the service made for it. ServiceRegistry: the bindings
// for the service controls listed in a control's "_services" property, kept in step with it.

#include "render/mivo_service.h"

#include <QMetaObject>

#include <map>
#include <memory>

class ServiceBinding : public QObject {
    Q_OBJECT

public:
    // Makes the service (throws ControlError "Unknown service: <type>" when nobody knows the
    // type), starts it and follows the control's changes.
    ServiceBinding(Control &control, const ServiceMaker &make, QObject *parent = nullptr);
    ~ServiceBinding() override;

    MivoService *service() const { return service_; }
    void dispose();

private:
    QPointer<Control> control_;
    MivoService *service_ = nullptr;
    QMetaObject::Connection changes_;
};

class ServiceRegistry : public QObject {
    Q_OBJECT

public:
    ServiceRegistry(Control &control, ServiceMaker make, QObject *parent = nullptr);
    ~ServiceRegistry() override;

    // The binding for the service control with this id, if there is one.
    ServiceBinding *binding(int64_t id) const;
    size_t size() const { return bindings_.size(); }
    void dispose();

private:
    void synchronize();
    // A service control nobody could make a service for answers every method call at once
    // with the reason, instead of leaving the call to wait for a listener until its time-out.
    void refuseCalls(Control &control, const QString &error);
    void stopRefusing(int64_t id);

    QPointer<Control> control_;
    ServiceMaker make_;
    std::map<int64_t, std::unique_ptr<ServiceBinding>> bindings_;
    // The controls whose service failed: their refusing listener's handle.
    std::map<int64_t, std::pair<QPointer<Control>, int>> failed_;
    QMetaObject::Connection changes_;
};
