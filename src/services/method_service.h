#pragma once

// The frame of the services driven by method calls: the handler is registered on the control at
// `init` and removed at `dispose`; `update` only writes a debug line. A handler answers through
// its reply, now or later; an exception thrown while handling becomes the call's error, and a
// method name the service does not know fails with "Unknown <Name> method: <method>".

#include "models/control.h"
#include "models/method_call.h"
#include "render/mivo_service.h"

#include <QString>

class MethodService : public MivoService {
    Q_OBJECT

public:
    MethodService(Control &control, QString serviceName, QObject *parent = nullptr);
    ~MethodService() override;

    void init() override;
    void update() override;
    void dispose() override;

    const QString &serviceName() const { return serviceName_; }

protected:
    // Answers `reply` (now or later); throws for argument errors and host failures.
    virtual void handle(const QString &method, const Value &args, MethodReply reply) = 0;
    // Fails the call as a method this service does not have.
    void rejectUnknown(const QString &method, const MethodReply &reply) const;

private:
    QString serviceName_;
    int listener_ = -1;
};
