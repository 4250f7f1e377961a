#pragma once

// The "Wakelock" service: keeps the screen on through the desktop screen saver's inhibit call
// (org.freedesktop.ScreenSaver on the session bus). "enable" inhibits (once), "disable" and the
// end of the service release the inhibition, "is_enabled" answers whether it is held. Should the
// process end without releasing, the screen saver drops the inhibition with its connection.

#include "services/method_service.h"

#include <QDBusConnection>

#include <optional>

class WakelockService : public MethodService {
    Q_OBJECT

public:
    WakelockService(Control &control, QDBusConnection sessionBus, QObject *parent = nullptr);
    ~WakelockService() override;

    void dispose() override;

    bool enabled() const { return cookie_.has_value(); }

protected:
    void handle(const QString &method, const Value &args, MethodReply reply) override;

private:
    void release();

    QDBusConnection bus_;
    std::optional<uint> cookie_;
    bool wanted_ = false;
    QList<MethodReply> pendingEnables_;
};

MivoService *makeWakelockService(Control &control, QObject *parent);
